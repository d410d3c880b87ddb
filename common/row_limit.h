#pragma once

#include <QString>

#include "common/search_conditions.h"

// The row limiter of a list or picker (the control HCLimit is a view over
// this): a tick and a row count. Whether it is ticked is remembered per host
// window in the program folder's "LimitRec.INI", section "RecentCheckVal",
// under the host's form name; the count starts at 50 every time.
class RowLimit {
 public:
  static constexpr int kDefaultCount = 50;
  static constexpr int kStep = 50;
  static constexpr int kMaxCount = 99999;

  // The host's form name, the key of its remembered tick.
  void setHostName(const QString& formName) { m_host = formName; }
  const QString& hostName() const { return m_host; }

  // Loading with the host: the design-time value first, then the remembered
  // one. A remembered value other than 1 reads as not ticked.
  void load(short savedCheckLimit = 0);

  // The check box's value, 0 or 1. Setting it remembers nothing.
  short CheckLimit() const { return m_checked ? 1 : 0; }
  void setCheckLimit(short value) { m_checked = value == 1; }
  // A click of the user: the new tick is remembered at once.
  void click(bool checked);

  // The row count as typed; its value is the number it starts with.
  const QString& countText() const { return m_countText; }
  void setCountText(const QString& text) { m_countText = text; }
  // The up-down: a step of 50 up or down, kept within 0 and kMaxCount.
  void stepCount(int direction);

  // The cap in force: the whole row count when ticked and positive, else 0.
  int limit() const;
  // The tail the host appends after its ORDER BY: " LIMIT ?" with the cap
  // bound, or empty when no cap is in force.
  SqlCond GetSQL() const;
  void appendTo(QString& sql, SqlParams& params) const;

  static QString iniPath();

 private:
  QString m_host;
  QString m_countText = QString::number(kDefaultCount);
  bool m_checked = false;
};
