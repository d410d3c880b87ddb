/*
 * Tests for ucFindBox, a box where a typed name and Enter run a search of the chosen kind and
 * resolve a code and a name. Each test registers fake picker and editor factories for a kind
 * through windowsFor, types through typeAndEnter, then checks the fake windows' log, the box's
 * code and text, the FindComplete flags gathered in completions, and the message boxes the
 * fixture's seam recorded. TearDown unregisters all four kinds because the registered factories
 * capture the fixture. Property saving, FindName and the layout of the name box beside the code
 * panel are checked directly on the box.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "business/ui/ucFindBox.h"
#include "common/ui/CaptionPanel.h"
#include "common/ui/forms.h"
#include "core/database.h"
#include "fake_pickers.h"
#include "program_fixture.h"

namespace {

class FindBoxTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The box is a child of window, so the fixture's window owns and deletes it.
    box = new ucFindBox(QStringLiteral("fbCust"), &window);
    // Each FindComplete flag is appended in order, so tests can check both the sequence of change
    // reports (false) and the final success (true).
    QObject::connect(box, &ucFindBox::FindComplete, [this](bool succ) { completions << succ; });
  }
  void TearDown() override {
    // The factories capture this, so leaving them registered would let a later test call into a
    // destroyed fixture.
    for (int kind : {FindCustomer, FindProduct, FindStaff, FindDelCar}) UnregisterFindPicker(kind);
    ProgramFolderTest::TearDown();
  }

  // The kind's picker finds `matches`; shown, the user picks `chosen`
  // (empty: closes it). Its editor saves `added` (empty: not saved).
  void windowsFor(int kind, const QStringList& matches, const QString& chosen = QString(),
                  const QString& added = QString()) {
    // Calling this again for the same kind replaces the earlier factories, which the tests rely on
    // to change the matches or the choice mid-test.
    RegisterFindPicker(
        kind,
        [this, matches, chosen](QWidget*, int alignment) {
          // Every picker request from the box must pass alignment 2; a different value fails the
          // test without stopping it.
          EXPECT_EQ(alignment, 2);
          ++log.created;
          return std::make_unique<FakePicker>(log, matches, chosen);
        },
        [this, added](const QString& word, const QString& argument, QWidget*, int) {
          // Each editor opening is logged as word|argument, for example 새거래처|1 for the typed text
          // with filter 1.
          log.editors << word + QLatin1Char('|') + argument;
          return std::make_unique<FakeEditor>(added);
        });
  }

  void typeAndEnter(const QString& text) {
    box->nameBox()->setText(text);
    // Cleared after setText, so only the reports caused by the Enter key are checked.
    completions.clear();
    QTest::keyClick(box->nameBox(), Qt::Key_Return);
  }

  // Joins code and name with kNul, the form the fake picker returns as a choice and the fake
  // editor saves.
  static QString result(const QString& code, const QString& name) { return code + kNul + name; }

  QWidget window;
  ucFindBox* box = nullptr;
  PickerLog log;
  QList<bool> completions;
};

TEST_F(FindBoxTest, OneMatchIsTakenWithoutAWindowAndReportedAfterTheNameIsWritten) {
  windowsFor(FindCustomer, {result(QStringLiteral("000001"), QStringLiteral("한빛상사"))});
  box->setFilterVal(QStringLiteral("1"));
  typeAndEnter(QStringLiteral("한빛"));
  // The search receives the typed text and the filter value, logged as 한빛|1.
  EXPECT_EQ(log.searched, QStringList{QStringLiteral("한빛|1")});
  EXPECT_EQ(log.shown, 0);
  EXPECT_EQ(box->code(), QStringLiteral("000001"));
  EXPECT_EQ(box->text(), QStringLiteral("한빛상사"));
  // The name written over the typed text counts as a change first.
  EXPECT_EQ(completions, (QList<bool>{false, true}));
  EXPECT_TRUE(seam.boxes.isEmpty());

  // Enter in a resolved box searches nothing.
  QTest::keyClick(box->nameBox(), Qt::Key_Return);
  // Still one picker created, so the second Enter ran no search.
  EXPECT_EQ(log.created, 1);
  // One typed character forgets the code at once.
  completions.clear();
  QTest::keyClick(box->nameBox(), Qt::Key_A);
  EXPECT_EQ(box->code(), QString());
  EXPECT_EQ(completions, QList<bool>{false});
}

TEST_F(FindBoxTest, SeveralMatchesAreOfferedInThePicker) {
  const QStringList several = {result(QStringLiteral("000001"), QStringLiteral("한빛상사")),
                               result(QStringLiteral("000002"), QStringLiteral("한빛유통"))};
  // The user picks the second entry, 000002.
  windowsFor(FindCustomer, several, several[1]);
  typeAndEnter(QStringLiteral("한빛유통"));
  EXPECT_EQ(log.shown, 1);
  EXPECT_EQ(box->code(), QStringLiteral("000002"));
  // The name equals the typed text: no change is reported.
  EXPECT_EQ(completions, QList<bool>{true});

  // Closed without a choice: nothing taken, nothing said.
  windowsFor(FindCustomer, several, QString());
  // Re-registered with no choice, so the shown picker closes without taking anything.
  typeAndEnter(QStringLiteral("한빛"));
  EXPECT_EQ(log.shown, 2);
  EXPECT_EQ(box->code(), QString());
  EXPECT_EQ(box->text(), QStringLiteral("한빛"));
  EXPECT_EQ(completions, QList<bool>{false});
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(FindBoxTest, NoneFoundTellsOrOffersToRegister) {
  const QString question =
      QStringLiteral("검색한 거래처가 등록되어 있지 않습니다.\r\n신규 등록하겠습니까?");
  // One row per way a search with no match can end: the expected code, text, editor calls and box
  // text.
  struct Case {
    const char* name;
    bool addNew;
    // Only rows with addNew set expect a question; their answer is scripted before Enter.
    int answer;  // 0: no question expected
    QString added;
    QString code;
    QString text;
    QStringList editors;
    QString message;
  } cases[] = {
      {"told",
       false,
       0,
       QString(),
       QString(),
       QStringLiteral("새거래처"),
       {},
       QStringLiteral("검색한 거래처이(가) 등록되어 있지 않습니다.")},
      {"registered",
       true,
       vbYes,
       result(QStringLiteral("000009"), QStringLiteral("새거래처(주)")),
       QStringLiteral("000009"),
       QStringLiteral("새거래처(주)"),
       {QStringLiteral("새거래처|1")},
       question},
      {"declined", true, vbNo, QString(), QString(), QStringLiteral("새거래처"), {}, question},
      {"editorClosed",
       true,
       vbYes,
       QString(),
       QString(),
       QStringLiteral("새거래처"),
       {QStringLiteral("새거래처|1")},
       question},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The seam and the log are reset per row, so boxes and editor calls from an earlier row are
    // not counted.
    seam.clear();
    log = PickerLog{};
    windowsFor(FindCustomer, {}, QString(), c.added);
    box->setFilterVal(QStringLiteral("1"));
    box->setAddNew(c.addNew);
    if (c.answer) seam.answer(c.answer);
    typeAndEnter(QStringLiteral("새거래처"));
    EXPECT_EQ(box->code(), c.code);
    EXPECT_EQ(box->text(), c.text);
    EXPECT_EQ(log.editors, c.editors);
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].text, c.message);
    EXPECT_EQ(seam.boxes[0].title, QStringLiteral("거래처 검색"));
    // The last flag is true only in the registered row, where the editor saved 000009.
    EXPECT_EQ(completions.last(), !c.code.isEmpty());
  }
}

// The search argument depends on the kind: a customer gets the rounded filter number (1.6 gives
// 2), a product the whole filter, staff and vehicles nothing.
TEST_F(FindBoxTest, EachKindSearchesWithItsArgumentAndItsRegistrationRule) {
  struct Case {
    int kind;
    QString filter;
    int answer;
    QString searched;
    QString code;
    QString text;
    QStringList editors;
    QString message;
  } cases[] = {
      // The trade side is the filter's number, rounded.
      {FindCustomer,
       QStringLiteral("1.6"),
       vbNo,
       QStringLiteral("짐|2"),
       QString(),
       QStringLiteral("짐"),
       {},
       QStringLiteral("검색한 거래처가 등록되어 있지 않습니다.\r\n신규 등록하겠습니까?")},
      // A product kept with No: the unregistered item with the typed text.
      {FindProduct,
       QStringLiteral("1") + kNul + QStringLiteral("000001"),
       vbNo,
       QStringLiteral("짐|1") + kNul + QStringLiteral("000001"),
       QStringLiteral("000000"),
       QStringLiteral("짐") + kNul,
       {},
       QString()},
      {FindStaff,
       QStringLiteral("1"),
       vbYes,
       QStringLiteral("짐|"),
       QStringLiteral("07"),
       QStringLiteral("KIM"),
       {QStringLiteral("짐|")},
       QStringLiteral("검색한 담당자가 등록되어 있지 않습니다.\r\n신규 등록하겠습니까?")},
      // A vehicle is never registered here, whatever bAddNew says.
      {FindDelCar,
       QStringLiteral("1"),
       0,
       QStringLiteral("짐|"),
       QString(),
       QStringLiteral("짐"),
       {},
       QStringLiteral("검색한 운행차량이(가) 등록되어 있지 않습니다.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    seam.clear();
    log = PickerLog{};
    // The editor saves this row's expected code and text; in rows that open no editor it is never
    // used.
    windowsFor(c.kind, {}, QString(), result(c.code, c.text));
    box->setFindType(c.kind);
    box->setFilterVal(c.filter);
    // Registration is allowed for every row, so the vehicle row shows the kind's own rule
    // overriding it.
    box->setAddNew(true);
    if (c.answer) seam.answer(c.answer);
    typeAndEnter(QStringLiteral("짐"));
    EXPECT_EQ(log.searched, QStringList{c.searched});
    EXPECT_EQ(box->code(), c.code);
    EXPECT_EQ(box->text(), c.text);
    EXPECT_EQ(log.editors, c.editors);
    ASSERT_EQ(seam.boxes.size(), 1);
    // The product row leaves its box text unchecked but still expects exactly one box.
    if (!c.message.isEmpty()) {
      EXPECT_EQ(seam.boxes[0].text, c.message);
    }
  }
}

// Traced: a (97) is changed to b, x (120) is dropped by setting the key to 0, c (99) passes, so
// the text is bc; Enter (13) is reported with code 000001, after the search.
TEST_F(FindBoxTest, TheHostSeesEnterAfterTheSearchAndMayChangeTypedCharacters) {
  windowsFor(FindCustomer, {result(QStringLiteral("000001"), QStringLiteral("한빛상사"))});
  QStringList seen;
  QObject::connect(box, &ucFindBox::KeyPress, [&](int& key) {
    seen << QStringLiteral("%1:%2").arg(key).arg(box->code());
    if (key == 'x') key = 0;
    if (key == 'a') key = 'b';
  });
  QTest::keyClicks(box->nameBox(), QStringLiteral("axc"));
  EXPECT_EQ(box->text(), QStringLiteral("bc"));
  QTest::keyClick(box->nameBox(), Qt::Key_Return);
  EXPECT_EQ(seen, (QStringList{QStringLiteral("97:"), QStringLiteral("120:"), QStringLiteral("99:"),
                               QStringLiteral("13:000001")}));
}

TEST_F(FindBoxTest, AKindWithoutASearchSaysFixmeAndResolvesNothing) {
  // Kind 3 has no search, so Enter only shows an OK-only box and reports the change of text.
  box->setFindType(3);
  typeAndEnter(QStringLiteral("x"));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("fixme"));
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly);
  EXPECT_EQ(completions, QList<bool>{false});
  // FindName for this kind also shows a box, leaves the typed text, yet stores the given code.
  box->FindName(QStringLiteral("1"));
  EXPECT_EQ(seam.boxes.size(), 2);
  EXPECT_EQ(box->text(), QStringLiteral("x"));
  EXPECT_EQ(box->code(), QStringLiteral("1"));
}

TEST_F(FindBoxTest, FindNameShowsTheStoredNameWithoutReportingSuccess) {
  // Each insert must affect exactly one row before the lookups are checked.
  ASSERT_EQ(
      ExecuteSQL(QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, part) "
                                "VALUES ('000001', 1, '한빛상사', '한빛', 1)")),
      1);
  ASSERT_EQ(ExecuteSQL(QStringLiteral(
                "INSERT INTO product_m (code, name, norm) VALUES ('000001', 'Bolt', 'M8')")),
            1);
  ASSERT_EQ(ExecuteSQL(QStringLiteral(
                "INSERT INTO delcar (code, ocode, carno) VALUES (7, 1, '서울12가3456')")),
            1);
  // Each row gives a kind and code for FindName and the name it should show; a product shows
  // name(norm), as in Bolt(M8).
  const struct {
    int kind;
    QString code;
    QString text;
  } cases[] = {
      {FindCustomer, QStringLiteral("000001"), QStringLiteral("한빛상사")},
      {FindCustomer, QStringLiteral("999999"), QString()},  // unknown: no name, the code shown
      {FindProduct, QStringLiteral("000001"), QStringLiteral("Bolt(M8)")},
      {FindDelCar, QStringLiteral("7"), QStringLiteral("서울12가3456")},
      {FindStaff, QString(), QString()},  // empty: both emptied
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code.toStdString());
    box->setFindType(c.kind);
    // A previous text is set first so that an unknown code visibly clears it.
    box->nameBox()->setText(QStringLiteral("이전"));
    completions.clear();
    box->FindName(c.code);
    EXPECT_EQ(box->text(), c.text);
    EXPECT_EQ(box->code(), c.code);
    // Not even the "text changed" report: a host that clears what hangs on
    // the record (balances, a memo flag) would undo what it just showed.
    EXPECT_TRUE(completions.isEmpty());
  }
  EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(FindBoxTest, SavedPropertiesKeepOnlyWhatDiffersAndRestoreTheCodeAfterTheText) {
  // A box left at its defaults saves nothing.
  EXPECT_TRUE(box->writeProperties().isEmpty());
  QStringList reported;
  QObject::connect(box, &ucFindBox::propertyChanged,
                   [&](const QString& name) { reported << name; });
  box->setFindType(FindProduct);
  box->setAddNew(true);
  box->setCodeShow(false);
  box->setText(QStringLiteral("Bolt"));
  box->setCode(QStringLiteral("000001"));
  EXPECT_EQ(reported, (QStringList{QStringLiteral("FindType"), QStringLiteral("bAddNew"),
                                   QStringLiteral("CodeShow"), QStringLiteral("Text"),
                                   QStringLiteral("CODE")}));
  const QVariantMap saved = box->writeProperties();
  // QVariantMap orders keys by comparing characters, so uppercase CODE and CodeShow come before
  // the lowercase bAddNew.
  EXPECT_EQ(saved.keys(), (QStringList{QStringLiteral("CODE"), QStringLiteral("CodeShow"),
                                       QStringLiteral("FindType"), QStringLiteral("Text"),
                                       QStringLiteral("bAddNew")}));

  ucFindBox loaded(QStringLiteral("fbProd"), &window);
  // The loaded code must equal the saved one, so setting the saved text must not leave it cleared.
  loaded.readProperties(saved);
  EXPECT_EQ(loaded.text(), QStringLiteral("Bolt"));
  EXPECT_EQ(loaded.code(), QStringLiteral("000001"));
  EXPECT_EQ(loaded.findType(), FindProduct);
  EXPECT_TRUE(loaded.addNew());
  // autoTab and filterVal were not saved, so they keep their defaults, true and 0.
  EXPECT_TRUE(loaded.autoTab());
  EXPECT_FALSE(loaded.codeShow());
  EXPECT_EQ(loaded.filterVal(), QStringLiteral("0"));
  // Saving the loaded box again must give the same map.
  EXPECT_EQ(loaded.writeProperties(), saved);
}

TEST_F(FindBoxTest, TheNameBoxFollowsTheCodePanel) {
  window.show();
  box->resize(300, 23);
  const int panelWidth = box->codePanel()->width();
  // The name box starts TwipsToPx(50) pixels right of the code panel and fills the rest of the
  // 300-pixel width.
  EXPECT_EQ(box->nameBox()->geometry(),
            QRect(panelWidth + TwipsToPx(50), 0, 300 - panelWidth - TwipsToPx(50), 23));
  box->setCodeShow(false);
  EXPECT_TRUE(box->codePanel()->isHidden());
  // With the panel hidden the name box takes the whole width.
  EXPECT_EQ(box->nameBox()->geometry(), QRect(0, 0, 300, 23));
  box->setCodeShow(true);
  EXPECT_FALSE(box->codePanel()->isHidden());
  EXPECT_EQ(box->nameBox()->x(), panelWidth + TwipsToPx(50));
  // Narrower than the name box's left edge: the layout stays.
  const QRect before = box->nameBox()->geometry();
  // A width equal to the panel's is too small for the name box, so its geometry is left unchanged.
  box->resize(panelWidth, 23);
  EXPECT_EQ(box->nameBox()->geometry(), before);
}

}  // namespace
