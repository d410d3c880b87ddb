#pragma once

#include <QStringList>

#include "common/ui/forms.h"

class QListWidget;

// The result list of the memo search "메모검색": one line per customer
// (code, name padded to one width, memo), in a fixed-pitch face so that the
// colons line up. Double click, Enter or Space chooses a line, Esc closes
// without a choice.
class FrmCust_memoFind : public DialogBase {
  Q_OBJECT

 public:
  explicit FrmCust_memoFind(QWidget* parent = nullptr);

  // The lines, the first one selected.
  void setLines(const QStringList& lines);
  // The code of the chosen line; empty when none was chosen.
  QString Result() const { return m_result; }
  QListWidget* List1() const { return m_list; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void choose();

  QListWidget* m_list;
  QString m_result;
};
