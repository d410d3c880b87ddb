#pragma once

// A small entity of our own on the master-data pattern, declared as the
// customer, product and finance windows declare theirs: it takes every
// extension point of the pattern, so that the tests of the pattern prove
// them apart from any one area.
//
// A "tally" (table `tally`) is kept under a number, on a trade side (the
// opener's, kept in a hidden field), with an amount, a rate of two
// decimals and a memo reached by the mouse only. The list shows the
// amount and rate columns and keeps the code in a hidden last column; it
// has a side combo and a repair button on its top strip and a check box
// on its search strip, prints landscape with the side as subtitle. The
// picker takes several rows (a mark column), joins code and name with a
// blank and the rows with "|", U+0000, U+0000, "|", wraps around, filters
// by a section combo of its own and deletes; a tally named by a receipt of
// means 6 or a cash-book row of means 2 is not deleted.

#include <QList>
#include <QString>

#include "masterdata/numbered_store.h"
#include "masterdata/ui/MasterListForm.h"
#include "masterdata/ui/MasterPickForm.h"
#include "masterdata/ui/NumberedEditForm.h"

class CodeCombo;
class CommandButton;
class DateField;
class QCheckBox;
class ucFindBox;

enum TallyField {
  kTallyCode = 0,
  kTallyName = 1,
  kTallyAmount = 2,
  kTallyRate = 3,
  kTallySide = 17,  // hidden: the trade side the opener handed
  kTallyMemo = 21,  // reached by the mouse only
};
using TallyRecord = FieldRecord<22>;

// Creates the table in the main database.
void CreateTallyTable();
const NumberedStore& TallyStore();
// Grid rows: 이름, 구분, 금액, 비율, 메모, 코드 (hidden).
QStringList TallyListRow(const TallyRecord& tally);

class TallyEdit : public NumberedEditForm {
  Q_OBJECT
 public:
  explicit TallyEdit(QWidget* parent = nullptr);

  CodeCombo* cmbKind = nullptr;
  DateField* dtpSince = nullptr;
  ucFindBox* fbUser = nullptr;
  QCheckBox* chkStop = nullptr;
  // What afterFormMode was given, in order.
  QList<QVariant> presetsSeen;

 protected:
  void afterFormMode(int mode, const QVariant& preset) override;
};

class TallyList : public MasterListForm {
  Q_OBJECT
 public:
  explicit TallyList(Setup setup = listSetup(), QWidget* parent = nullptr);
  Q_INVOKABLE void SyncUpdateTally(QWidget* Frm, int eUpdateMode) { syncUpdate(Frm, eUpdateMode); }

  static Setup listSetup();
  CodeCombo* cmbSide = nullptr;
  CommandButton* btnRepair = nullptr;
  QCheckBox* chkViewMemo = nullptr;

 protected:
  QVariant editorPreset(int mode) const override;
  QString printSubtitle() const override;
};

class TallyPick : public MasterPickForm {
  Q_OBJECT
 public:
  explicit TallyPick(QWidget* parent = nullptr);
  Q_INVOKABLE void SyncUpdateTally(QWidget* Frm, int eUpdateMode) { syncUpdate(Frm, eUpdateMode); }

  CodeCombo* cmbSection = nullptr;

 protected:
  GridRows pickRows(const PickSearch& search, const RowLimit& limit) override;
  QVariant editorPreset(int mode) const override;
};

// The same rows in a picker that only chooses: no search box, no limiter,
// no add, edit or delete; the tallies of the sales side written in blue,
// and a text of its own when nothing is chosen.
class TallyChooser : public MasterPickForm {
  Q_OBJECT
 public:
  explicit TallyChooser(QWidget* parent = nullptr);

 protected:
  void afterRefresh() override;
};
