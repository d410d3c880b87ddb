/*
 * Tests FindFieldList, which turns a search word and the ticked fields of a picker into an SQL
 * condition with ? placeholders, and keeps each picker's ticks and chosen modes in settings. A
 * picker is set up in order: the parent name that prefixes its settings keys, then the fields with
 * their columns and match modes, then the default ticks, and finally ReadSetting, which lays the
 * user's stored choices over the defaults. GetSQL and appendSearch build the condition from the
 * fields ticked at that moment. setChecked, setAllChecked and setMode write back under keys such
 * as FrmProd_sel_3 and FrmProd_sel_3_OP.
 */
#include <gtest/gtest.h>

#include "common/find_fields.h"
#include "core/session.h"
#include "platform/settings_store.h"
#include "program_fixture.h"

namespace {

class FindFieldsTest : public SeamTest {
 protected:
  // The product picker's fields as it sets them up at load.
  static void setUpPicker(FindFieldList& list) {
    list.setParentName(QStringLiteral("FrmProd_sel"));
    list.AddFItem(QStringLiteral("상품코드"), QStringLiteral("p.code"), QStringLiteral("s*"));
    list.AddFItem(QStringLiteral("상품명"), QStringLiteral("p.name"), QStringLiteral("*s*"));
    list.AddFItem(QStringLiteral("규격"), QStringLiteral("norm"), QStringLiteral("*s*"));
    list.AddFItem(QStringLiteral("바코드"), QStringLiteral("p.bcode"), QStringLiteral("="));
    list.SelDefFItem(0);
    list.SelDefFItem(1);
    list.ReadSetting();
  }

  static QString stored(const QString& key) {
    return GetSetting(g_sAppName, QStringLiteral("Config"), key, QStringLiteral("<none>"));
  }

  static QList<bool> ticks(const FindFieldList& list) {
    QList<bool> t;
    for (const auto& f : list.fields()) t << f.checked;
    return t;
  }
};

TEST_F(FindFieldsTest, GetSqlJoinsTheTickedFieldsWithOrInListOrder) {
  FindFieldList list;
  setUpPicker(list);
  // Field 2 is ticked on top of the default fields 0 and 1, which makes three ticked fields.
  list.setChecked(2, true);
  EXPECT_EQ(list.SelCount(), 3);
  const SqlCond cond = list.GetSQL(QStringLiteral("x"));
  // Each ticked field becomes a case-insensitive LIKE on its column cast to text, and the terms
  // are joined with OR in field order. Mode "s*" binds "x%", and mode "*s*" binds "%x%".
  EXPECT_EQ(cond.sql, QStringLiteral("UPPER(CAST(p.code AS TEXT)) LIKE UPPER(?) OR "
                                     "UPPER(CAST(p.name AS TEXT)) LIKE UPPER(?) OR "
                                     "UPPER(CAST(norm AS TEXT)) LIKE UPPER(?)"));
  EXPECT_EQ(cond.params,
            (SqlParams{QStringLiteral("x%"), QStringLiteral("%x%"), QStringLiteral("%x%")}));

  QString sql = QStringLiteral("SELECT p.code FROM product_m p WHERE p.hidden = ?");
  // This parameter fills the first placeholder; the three search parameters follow it, which makes
  // four.
  SqlParams params{0};
  list.appendSearch(sql, params, QStringLiteral("x"));
  // The OR terms are wrapped in parentheses after AND, so that they narrow the existing condition
  // instead of widening it.
  EXPECT_EQ(sql, QStringLiteral("SELECT p.code FROM product_m p WHERE p.hidden = ? AND "
                                "(UPPER(CAST(p.code AS TEXT)) LIKE UPPER(?) "
                                "OR UPPER(CAST(p.name AS TEXT)) LIKE UPPER(?) OR UPPER(CAST(norm "
                                "AS TEXT)) LIKE UPPER(?))"));
  EXPECT_EQ(params.size(), 4);
}

TEST_F(FindFieldsTest, ANumberFieldComparesNumbersWithEqualsAndItsTextOtherwise) {
  FindFieldList list;
  list.setParentName(QStringLiteral("FrmBBook_sel"));
  list.AddFItem(QStringLiteral("코드"), QStringLiteral("code"), QStringLiteral("="), true);
  list.AddFItem(QStringLiteral("은행명"), QStringLiteral("bkname"), QStringLiteral("*s*"));
  list.SelDefFItem(0);
  list.SelDefFItem(1);
  EXPECT_TRUE(list.field(0).numeric);
  // A numeric field in mode "=" binds the word as a qint64, so "07" matches code 7. The text field
  // still gets "%07%".
  SqlCond cond = list.GetSQL(QStringLiteral("07"));
  EXPECT_EQ(cond.sql, QStringLiteral("code = ? OR UPPER(CAST(bkname AS TEXT)) LIKE UPPER(?)"));
  EXPECT_EQ(cond.params, (SqlParams{qint64(7), QStringLiteral("%07%")}));
  // A word that is no number finds no code, but still the names.
  cond = list.GetSQL(QStringLiteral("국민"));
  EXPECT_EQ(cond.sql, QStringLiteral("1 = 0 OR UPPER(CAST(bkname AS TEXT)) LIKE UPPER(?)"));
  // Another mode chosen for the code compares its text.
  list.setMode(0, QStringLiteral("s*"));
  // section takes the first OR term, which is the code field's.
  EXPECT_EQ(list.GetSQL(QStringLiteral("07")).sql.section(QStringLiteral(" OR "), 0, 0),
            QStringLiteral("UPPER(CAST(code AS TEXT)) LIKE UPPER(?)"));
}

TEST_F(FindFieldsTest, NothingIsAddedWithoutAWordOrWithoutTickedFields) {
  FindFieldList list;
  setUpPicker(list);
  QString sql = QStringLiteral("SELECT 1");
  SqlParams params;
  // An empty word adds nothing, even with fields ticked.
  list.appendSearch(sql, params, QString());
  EXPECT_EQ(sql, QStringLiteral("SELECT 1"));

  list.setAllChecked(false);
  EXPECT_EQ(list.SelCount(), 0);
  // With nothing ticked, GetSQL gives an empty condition, and appendSearch leaves both sql and
  // params alone.
  EXPECT_TRUE(list.GetSQL(QStringLiteral("x")).isEmpty());
  list.appendSearch(sql, params, QStringLiteral("x"));
  EXPECT_EQ(sql, QStringLiteral("SELECT 1"));
  EXPECT_TRUE(params.isEmpty());
}

TEST_F(FindFieldsTest, ANewPickerShowsItsDefaultsAndRemembersTheUsersTicksPerPicker) {
  {
    FindFieldList list;
    setUpPicker(list);
    // Only the fields passed to SelDefFItem start ticked.
    EXPECT_EQ(ticks(list), (QList<bool>{true, true, false, false}));
    // Setting up writes nothing.
    EXPECT_FALSE(HasSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("FrmProd_sel_0")));
    list.setChecked(0, false);  // a default field unticked by the user
    list.setChecked(3, true);
  }
  // Ticks are stored as "0" or "1", with one key per field index.
  EXPECT_EQ(stored(QStringLiteral("FrmProd_sel_0")), QStringLiteral("0"));
  EXPECT_EQ(stored(QStringLiteral("FrmProd_sel_3")), QStringLiteral("1"));

  FindFieldList again;
  setUpPicker(again);
  // The stored ticks override the defaults: field 0 is now off and field 3 is on.
  EXPECT_EQ(ticks(again), (QList<bool>{false, true, false, true}));

  // Another picker keeps its own keys.
  FindFieldList other;
  other.setParentName(QStringLiteral("FrmCust_sel"));
  other.AddFItem(QStringLiteral("거래처명"), QStringLiteral("compname"), QStringLiteral("*s*"));
  other.ReadSetting();
  // This picker has no defaults and no stored keys, so its field starts unticked; the FrmProd_sel
  // keys do not apply to it.
  EXPECT_EQ(ticks(other), QList<bool>{false});
}

TEST_F(FindFieldsTest, TickAllSavesEveryFieldAndShowsTickedOnlyWhenAllAre) {
  {
    FindFieldList list;
    setUpPicker(list);
    EXPECT_FALSE(list.allChecked());
    list.setAllChecked(true);
  }
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(stored(QStringLiteral("FrmProd_sel_%1").arg(i)), QStringLiteral("1"));
  FindFieldList again;
  setUpPicker(again);
  EXPECT_TRUE(again.allChecked());
  // setChecked stores its tick at once: the third list reads settings while this one is still
  // alive, and already sees field 2 unticked.
  again.setChecked(2, false);
  FindFieldList third;
  setUpPicker(third);
  EXPECT_FALSE(third.allChecked());
}

TEST_F(FindFieldsTest, AChosenModeReplacesTheDefaultOfThatFieldOnly) {
  {
    FindFieldList list;
    setUpPicker(list);
    EXPECT_EQ(list.modeIndex(1), 0);
    // Only the leading mode of the offered text is kept, so the stored value is "=".
    list.setMode(1, QStringLiteral("=  : 검색어와 일치"));
    list.setMode(-1, QStringLiteral("s*"));  // no current field: nothing happens
    // An index past the four fields is ignored as well.
    list.setMode(9, QStringLiteral("s*"));
  }
  EXPECT_EQ(stored(QStringLiteral("FrmProd_sel_1_OP")), QStringLiteral("="));
  // No mode was chosen for field 0, so no key is written for it and field 0 keeps its set-up mode.
  EXPECT_EQ(stored(QStringLiteral("FrmProd_sel_0_OP")), QStringLiteral("<none>"));
  FindFieldList again;
  setUpPicker(again);
  EXPECT_EQ(again.field(0).mode, QStringLiteral("s*"));
  EXPECT_EQ(again.field(1).mode, QStringLiteral("="));
  // modeIndex gives the mode's position in the picker's list of modes: "*s*" is at 0 and "=" is at
  // 3.
  EXPECT_EQ(again.modeIndex(1), 3);
  EXPECT_EQ(again.GetSQL(QStringLiteral("볼트")).params,
            (SqlParams{QStringLiteral("볼트%"), QStringLiteral("볼트")}));
}

TEST_F(FindFieldsTest, TelephoneFieldsAreSearchedWithTheDashedNumber) {
  FindFieldList list;
  list.setParentName(QStringLiteral("FrmCust_sel"));
  list.AddFItem(QStringLiteral("전화번호"), QStringLiteral("telno1,telno2,hpno"),
                QStringLiteral("*s"));
  list.AddFItem(QStringLiteral("전화(별칭)"), QStringLiteral("c.telno1"), QStringLiteral("*s"));
  list.SelDefFItem(0);
  list.SelDefFItem(1);
  // The field that names three columns gives one parameter per column, each with the number dashed
  // as FormatTelNo formats it. The single-column field gets the digits as typed.
  const SqlCond cond = list.GetSQL(QStringLiteral("01012345678"));
  EXPECT_EQ(cond.params,
            (SqlParams{QStringLiteral("%010-1234-5678"), QStringLiteral("%010-1234-5678"),
                       QStringLiteral("%010-1234-5678"), QStringLiteral("%01012345678")}));
  // Five digits stay undashed, just as FormatTelNo leaves them.
  EXPECT_EQ(list.GetSQL(QStringLiteral("12345")).params.first(),
            QVariant(QStringLiteral("%12345")));
}

TEST_F(FindFieldsTest, AHandEditedModeThatIsNoneOfTheFourShowsFixme) {
  // A stored mode can be any text; here it is one the picker does not offer.
  SaveSetting(g_sAppName, QStringLiteral("Config"), QStringLiteral("FrmProd_sel_1_OP"),
              QStringLiteral("~~"));
  FindFieldList list;
  setUpPicker(list);
  EXPECT_EQ(list.modeIndex(1), -1);
  const SqlCond cond = list.GetSQL(QStringLiteral("x"));
  EXPECT_EQ(cond.sql, QStringLiteral("UPPER(CAST(p.code AS TEXT)) LIKE UPPER(?)"));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("fixme"));
}

}  // namespace
