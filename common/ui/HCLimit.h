#pragma once

#include <QVariantMap>
#include <QWidget>

#include "common/row_limit.h"

class QCheckBox;
class QToolButton;
class TextField;

// The row limiter of a list or picker window (always named "hclimit"): a
// tick and a row count that cap the rows the host's query reads. Whether
// it is ticked is remembered per host window; the count starts at 50.
// The host appends GetSQL() after its ORDER BY.
class HCLimit : public QWidget {
  Q_OBJECT
  Q_PROPERTY(short CheckLimit READ CheckLimit WRITE setCheckLimit)

 public:
  explicit HCLimit(QWidget* parent = nullptr);

  short CheckLimit() const { return m_limit.CheckLimit(); }
  // Sets the tick; remembers nothing.
  void setCheckLimit(short value);

  // The host's saved setting ("CheckLimit", default 0, not written when 0),
  // then the tick remembered for the host window. Runs by itself before
  // the first query or showing when the host has not called it.
  void readProperties(const QVariantMap& saved = {});
  QVariantMap writeProperties() const;

  // The tail of the host's query: " LIMIT ?" with the cap bound, or nothing.
  SqlCond GetSQL();
  void appendTo(QString& sql, SqlParams& params);
  int limit();

  QCheckBox* checkBox() const { return m_chkRecLimit; }
  TextField* countField() const { return m_htLimit; }
  QToolButton* upButton() const { return m_btnUp; }
  QToolButton* downButton() const { return m_btnDown; }

  QSize sizeHint() const override;

 signals:
  // Every click of the check box, before its state is remembered.
  void Click();
  void propertyChanged(const QString& savedName);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ensureLoaded();
  void step(int direction);
  QString hostName() const;

  RowLimit m_limit;
  bool m_loaded = false;
  QCheckBox* m_chkRecLimit;
  TextField* m_htLimit;
  QWidget* m_udLimit;
  QToolButton* m_btnUp;
  QToolButton* m_btnDown;
};
