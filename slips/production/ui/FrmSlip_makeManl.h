#pragma once

#include <QString>

#include "common/ui/forms.h"

class LineGrid;
class TextField;
struct LineEdit;
enum class CommitOutcome;

namespace sheet {
class SpreadGrid;
}  // namespace sheet

// The columns of the manual component list.
enum ManlCol { kManlCode = 1, kManlClass = 2, kManlName = 3, kManlNorm = 4, kManlUnit = 5 };

// "생산소요량 수동설정": what one production entry consumes, set by hand. For
// every semi-finished or raw product the list shows the quantity the entry
// uses per unit made; a typed quantity adds, changes or (0) removes that
// component's line with its stock at once. Closing after a change works the
// entry's unit cost out again from its lines. An entry in a closed month
// refuses every change.
class FrmSlip_makeManl : public DialogBase {
  Q_OBJECT

 public:
  explicit FrmSlip_makeManl(QWidget* parent = nullptr);

  // The entry `key`, its product named in the caption as `pname`.
  void InitForm(qint64 key, const QString& pname);

  sheet::SpreadGrid* spList() const { return m_spList; }
  TextField* txtinput() const { return m_txtinput; }

 protected:
  bool queryUnload() override;

 private:
  void Refresh_Sheet();
  CommitOutcome commitUnit(const LineEdit& edit);

  TextField* m_txtinput;
  sheet::SpreadGrid* m_spList;
  LineGrid* m_lines = nullptr;
  qint64 m_key = 0;
  QString m_pcode;  // the product made, never its own component
  bool m_changed = false;
};
