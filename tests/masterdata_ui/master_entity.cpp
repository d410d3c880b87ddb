/*
 * Defines the tally entity that exercises the master-data forms: a SQL table, a NumberedStore that
 * describes its fields and rules, and a list-row builder that all of its forms share. TallyEdit
 * lays out its fields and extra inputs in twips and takes the trade side from the opener's preset.
 * TallyList reads rows through tallyRows, TallyPick through PickQueryRows, and both hand a side
 * preset to a new editor. TallyChooser lists the same rows with its columns reordered. The list
 * row (name, side, amount, rate, memo, code) is the shape they all share: pickRow and the chooser
 * index into it, so its order must stay in step with TallyListRow.
 */
#include "master_entity.h"

#include <QCheckBox>

#include "business/lookups.h"
#include "business/ui/ucFindBox.h"
#include "common/ui/CodeCombo.h"
#include "common/ui/CommandButton.h"
#include "common/ui/DateField.h"
#include "core/database.h"
#include "core/session.h"
#include "platform/db.h"
#include "platform/ui/SpreadGrid.h"

namespace {

// Every column except code has a NOT NULL default, so an insert that names only some fields still
// succeeds; the queries below skip rows whose hidden flag is set.
const char* const kTableSql = R"(
  CREATE TABLE tally (code INTEGER PRIMARY KEY, name TEXT NOT NULL DEFAULT '',
    side INTEGER NOT NULL DEFAULT 0, amount REAL NOT NULL DEFAULT 0, rate REAL NOT NULL DEFAULT 0,
    memo TEXT NOT NULL DEFAULT '', note TEXT NOT NULL DEFAULT '', hidden INTEGER NOT NULL DEFAULT 0);
)";

// Side "1" reads as sales; any other value, empty included, reads as purchase.
QString sideName(const QString& side) {
  return side == QLatin1String("1") ? QStringLiteral("매출") : QStringLiteral("매입");
}

// extra is appended after the hidden filter, so it must begin with AND, and params bind its
// placeholders in order; rows are sorted by name, then code.
GridRows tallyRows(const QString& extra, const SqlParams& params, const ListSearch& search,
                   const RowLimit& limit) {
  return ListQueryRows({.sql = QStringLiteral("SELECT * FROM tally WHERE hidden = 0") + extra,
                        .conditioned = true,
                        .params = params,
                        .order = QStringLiteral("name, code")},
                       search, limit, TallyStore().fields(), TallyRecord::kCount,
                       RowFrom(TallyListRow));
}

// Turns a list row into a pick row: an empty mark cell first, then name, side and amount, then the
// code taken from index 5; rate and memo are dropped.
QStringList pickRow(const QStringList& listRow) {
  // 선택, 이름, 구분, 금액, 코드.
  return {QString(), listRow.at(0), listRow.at(1), listRow.at(2), listRow.at(5)};
}

}  // namespace

// Must run before any form or store touches tally, since the table exists only after this script.
void CreateTallyTable() { g_oMainConn->execScript(QString::fromUtf8(kTableSql), nullptr); }

// A function-local static, built on the first call and then shared by the editor, the list, the
// picker and the store calls in the remove lambdas.
const NumberedStore& TallyStore() {
  // clang-format off
  static const NumberedStore store({
      .table = QStringLiteral("tally"),
      .formName = QStringLiteral("FrmTally_save"),
      .fields = {
          {kTallyCode, "code", 4, FieldInput::Number},
          {kTallyName, "name", 20},
          {kTallyAmount, "amount", 0, FieldInput::Amount, kAmountDecimals},
          {kTallyRate, "rate", 0, FieldInput::Amount, 2},
          {kTallySide, "side", 1, FieldInput::Number},
          {kTallyMemo, "memo", 50},
      },
      .required = {{kTallyName, "이름"}},
      .duplicateField = kTallyName,
      .duplicateLabel = QStringLiteral("이름"),
      .firstIsSystem = false,
      .insertOnly = {{"note", [] { return QVariant(QStringLiteral("신규")); }}},
      .inUse = {
          {.table = "receive", .field = "subcode", .label = "입금전표", .extra = "type = 6",
           .quoted = true},
          {.table = "cashbook", .field = "subcode", .label = "경비관리", .extra = "ctype = 2"},
      },
  });
  // clang-format on
  return store;
}

// This order fixes the list's columns; the code comes last, so the list can hide it and pickRow
// can read it at index 5.
QStringList TallyListRow(const TallyRecord& t) {
  return {t[kTallyName], sideName(t[kTallySide]), t[kTallyAmount],
          t[kTallyRate], t[kTallyMemo],           t[kTallyCode]};
}

TallyEdit::TallyEdit(QWidget* parent)
    : NumberedEditForm(
          {.name = QStringLiteral("FrmTally_save"),
           .designCaption = QStringLiteral("보관 추가, 수정"),
           .entity = QStringLiteral("보관"),
           .callback = QStringLiteral("SyncUpdateTally"),
           .clientWidth = 7200,
           .clientHeight = 3300,
           .autoCodeName = QStringLiteral("NewTally"),
           .autoCodeLockedText = QStringLiteral("자동에 체크된 경우 코드는 입력할 수 없습니다.")},
          TallyStore(), parent) {
  // clang-format off
  addFields({
      {kTallyCode, 0, QStringLiteral("*코    드"), 90, 135, 1050, 900},
      {kTallyName, 1, QStringLiteral("*이    름"), 90, 510, 1050, 3000},
  });
  // clang-format on
  cmbKind = new CodeCombo(QStringLiteral("cmbKind"), this);
  // The combo is filled from FillCustTypeCombo and is tied to no field index of the record.
  cmbKind->fill(FillCustTypeCombo(false));
  // Positions are given in twips and converted with TwipsToPx, as they are for every control on
  // this form.
  cmbKind->setGeometry(TwipsToPx(4300), TwipsToPx(510), TwipsToPx(1500), TwipsToPx(315));
  // Added between the two addFields calls, so it takes its place in the input sequence after the
  // name.
  addInput(cmbKind);
  // clang-format off
  addFields({
      {.index = kTallyAmount, .label = 2, .caption = QStringLiteral(" 금    액"),
       .left = 90, .top = 885, .labelWidth = 1050, .width = 1800},
      {.index = kTallyRate, .label = 3, .caption = QStringLiteral(" 비    율"),
       .left = 3100, .top = 885, .labelWidth = 1050, .width = 900},
      {.index = kTallySide, .hidden = true},
  });
  // clang-format on
  dtpSince = new DateField(QStringLiteral("dtpSince"), this);
  dtpSince->setGeometry(TwipsToPx(1170), TwipsToPx(1260), TwipsToPx(1500), TwipsToPx(315));
  addInput(dtpSince);
  fbUser = new ucFindBox(QStringLiteral("fbUser"), this);
  fbUser->setFindType(FindStaff);
  fbUser->setGeometry(TwipsToPx(3100), TwipsToPx(1260), TwipsToPx(2400), TwipsToPx(315));
  addInput(fbUser);
  chkStop = new QCheckBox(QStringLiteral("거래중지"), this);
  chkStop->setObjectName(QStringLiteral("chkStop"));
  chkStop->setGeometry(TwipsToPx(5600), TwipsToPx(1260), TwipsToPx(1400), TwipsToPx(315));
  // The stop box keeps its state for the next record.
  addInput(chkStop, OnClear::Keep);
  // tabStop false keeps the memo out of keyboard traversal.
  addField({.index = kTallyMemo,
            .label = 4,
            .caption = QStringLiteral(" 메    모"),
            .left = 90,
            .top = 1635,
            .labelWidth = 1050,
            .width = 5000,
            .tabStop = false});
  // Applies the store's field rules to the widgets, after every field has been created.
  applyFieldRules(TallyStore().fields());
  // Comes last, once every input has been added.
  loadForm();
}

// Each preset is recorded, but only an Int preset in new mode sets the hidden side. TallyList's
// QVariant(0) for editing and the picker's invalid QVariant are recorded and change nothing.
void TallyEdit::afterFormMode(int mode, const QVariant& preset) {
  presetsSeen << preset;
  // A new tally starts on the opener's side.
  if (mode == kModeNew && preset.typeId() == QMetaType::Int)
    htField(kTallySide)->setText(QString::number(preset.toInt()));
}

// clang-format off
MasterListForm::Setup TallyList::listSetup() {
  // codeCol 6 counts from 1 and names the hidden code column, the sixth entry of TallyListRow;
  // activeCol 1 is the name.
  return {
      .name = QStringLiteral("FrmTally_admin"),
      .caption = QStringLiteral("보관 관리"),
      .widthTwips = 13455,
      .heightTwips = 7000,
      .columns = {{QStringLiteral("이름"), 14},
                  {QStringLiteral("구분"), 6, ColumnKind::Text, 0, false, sheet::Merge::Always},
                  {QStringLiteral("금액"), 11, ColumnKind::Amount},
                  {QStringLiteral("비율"), 7, ColumnKind::Decimal, 2},
                  {QStringLiteral("메모"), 12},
                  {QStringLiteral("코드"), 5, ColumnKind::Integer, 0, true}},
      .findKeys = {{QStringLiteral("이름"), QStringLiteral("name")},
                   {QStringLiteral("메모"), QStringLiteral("memo")}},
      .defaultFindKey = 0,
      .activeCol = 1,
      .codeCol = 6,
      .print = {.title = QStringLiteral("보관 목록"), .orientation = 2,
                .margins = {0.4, 0.3, 0.5, 0.5}},
      .rows = [](const ListSearch& search, const RowLimit& limit) {
        // The list adds no filter of its own, so extra and params are empty.
        return tallyRows(QString(), {}, search, limit);
      },
      .count = [] { return CountAllRows(QStringLiteral("tally"), QStringLiteral("FrmTally_admin")); },
      .rowFromEditor = RowOfFields(TallyListRow),
      .editor = EditorOf<TallyEdit>(),
      .remove = [](const QString& code) { return TallyStore().remove(TypedNumber(code)); },
  };
}
// clang-format on

TallyList::TallyList(Setup setup, QWidget* parent) : MasterListForm(std::move(setup), parent) {
  // Codes 0 and 1 match the side values in the table, and since they equal the item indexes,
  // editorPreset can hand on currentIndex(); index 1, sales, starts selected.
  cmbSide = new CodeCombo(QStringLiteral("cmbSide"), this);
  cmbSide->addCodeItem(QStringLiteral("매입"), 0);
  cmbSide->addCodeItem(QStringLiteral("매출"), 1);
  cmbSide->setCurrentIndex(1);
  addTopControl(cmbSide, StripPlace::Start);
  btnRepair = new CommandButton(QStringLiteral("btnRepair"), QStringLiteral("잔액복구"), this, 0, 0,
                                1050, 375);
  // The size from the constructor is fixed in pixels as well, so the strip keeps the button at
  // that size.
  btnRepair->setFixedSize(TwipsToPx(1050), TwipsToPx(375));
  addTopControl(btnRepair, StripPlace::BeforeButtons);
  chkViewMemo = new QCheckBox(QStringLiteral("메모 보기(&N)"), this);
  chkViewMemo->setObjectName(QStringLiteral("chkViewMemo"));
  addSearchControl(chkViewMemo, StripPlace::Start);
}

// A new record gets the combo's index, e.g. 1 for sales as selected at start; any other mode gets
// 0, which TallyEdit ignores.
QVariant TallyList::editorPreset(int mode) const {
  return mode == MasterEditForm::kModeNew ? QVariant(cmbSide->currentIndex()) : QVariant(0);
}

// With the starting selection this gives "( 매출 )".
QString TallyList::printSubtitle() const {
  return QStringLiteral("( ") + cmbSide->currentText() + QStringLiteral(" )");
}

TallyPick::TallyPick(QWidget* parent)
    : MasterPickForm(
          {
              .name = QStringLiteral("FrmTally_sel"),
              .caption = QStringLiteral("보관 검색"),
              .clientWidth = 12600,
              .columns = {{QStringLiteral("선택"), 4, ColumnKind::Mark},
                          {QStringLiteral("이름"), 16},
                          {QStringLiteral("구분"), 6, ColumnKind::Text, 0, false,
                           sheet::Merge::Always},
                          {QStringLiteral("금액"), 11, ColumnKind::Amount},
                          {QStringLiteral("코드"), 5, ColumnKind::Integer, 0, true}},
              .codeCol = 5,
              .resultColumns = {5, 2},
              .resultSeparator = QStringLiteral(" "),
              .markCol = 1,
              .rowsSeparator = QStringLiteral("|") + QChar(0) + QChar(0) + QStringLiteral("|"),
              .wrapRows = true,
              .searchFields = {{"이름", "name", "*s*", true}, {"메모", "memo", "*s*"}},
              .rowFromEditor =
                  [](const MasterEditForm& editor) {
                    // The editor's record becomes a list row and then a pick row, so rows added
                    // after a save have the same five cells as searched rows.
                    return pickRow(TallyListRow(editor.fieldRecord<TallyRecord>()));
                  },
              .editor = EditorOf<TallyEdit>(),
              .remove = [](const QString& code) { return TallyStore().remove(TypedNumber(code)); },
          },
          parent) {
  // The first item is added without a code; pickRows filters by side only when code() is valid.
  cmbSection = new CodeCombo(QStringLiteral("cmbSection"), this);
  cmbSection->addCodeItem(QStringLiteral("전체"));
  cmbSection->addCodeItem(QStringLiteral("매입"), 0);
  cmbSection->addCodeItem(QStringLiteral("매출"), 1);
  cmbSection->setCurrentIndex(0);
  addTopControl(cmbSection, StripPlace::BeforeButtons);
  // Lists again on a section change only while the window is shown, so setting up the combo before
  // it opens runs no query.
  connect(cmbSection, &QComboBox::currentIndexChanged, this, [this] {
    if (isVisible()) Refresh_Sheet();
  });
}

GridRows TallyPick::pickRows(const PickSearch& search, const RowLimit& limit) {
  // The caller's side (FindRecords' argument) and the section chosen here
  // narrow the search alike.
  QString extra;
  SqlParams params;
  // Each valid value adds one placeholder and one parameter: argument "1" with section purchase
  // (code 0) gives " AND side = ? AND side = ?" with 1 and 0, which no row satisfies.
  for (const QVariant& side :
       {search.argument.isEmpty() ? QVariant() : QVariant(search.argument), cmbSection->code()})
    if (side.isValid()) {
      extra += QStringLiteral(" AND side = ?");
      params << side.toInt();
    }
  QString sql = QStringLiteral("SELECT * FROM tally WHERE hidden = 0") + extra;
  // The ticked fields and the word are handed on, so the search condition is built there; rows
  // come back in list-row shape.
  GridRows rows = PickQueryRows(
      {.sql = sql, .params = params, .order = QStringLiteral("name, code")}, search.fields,
      search.word, limit, TallyStore().fields(), TallyRecord::kCount, RowFrom(TallyListRow));
  // Converted in place, so the grid receives the picker's five columns.
  for (QStringList& row : rows) row = pickRow(row);
  return rows;
}

// Only a new record with a non-empty argument gets a preset, the argument read as an int: "1"
// presets sales. Otherwise an invalid QVariant, which TallyEdit ignores.
QVariant TallyPick::editorPreset(int mode) const {
  return mode == MasterEditForm::kModeNew && !argument().isEmpty() ? QVariant(argument().toInt())
                                                                   : QVariant();
}

TallyChooser::TallyChooser(QWidget* parent)
    : MasterPickForm(
          {
              .name = QStringLiteral("FrmTally_choose"),
              .caption = QStringLiteral("보관 선택"),
              .clientWidth = 5000,
              .clientHeight = 4000,
              .columns = {{QStringLiteral("이름"), 14},
                          {QStringLiteral("코드"), 5},
                          {QStringLiteral("구분"), 4, ColumnKind::Text, 0, true}},
              .resultColumns = {2, 1},
              .chooseRowText = QStringLiteral("리스트에서 보관을 선택하세요."),
              .searchBox = false,
              .rowLimiter = false,
              .rows =
                  [](const PickSearch&, const RowLimit&) {
                    // Reads every visible tally with no search and no limit, reordered as name,
                    // code, side, so resultColumns 2 and 1 give code, then name.
                    GridRows rows;
                    for (const QStringList& row : tallyRows(QString(), {}, {}, RowLimit()))
                      rows.append({row.at(0), row.at(5), row.at(1)});
                    return rows;
                  },
          },
          parent) {}

void TallyChooser::afterRefresh() {
  // Runs after each refresh: rows whose third column, the hidden side, reads sales get blue text.
  // Sheet rows and columns count from 1.
  sheet::Sheet& s = spList()->sheet();
  for (int r = 1; r <= s.rows(); ++r)
    if (s.text(r, 3) == QStringLiteral("매출"))
      s.setForeColor(sheet::Range::row(r), sheet::rgb(0, 80, 250));
}
