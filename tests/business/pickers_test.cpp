/*
 * Exercises the record-picker helpers. SplitCodeName parses NUL-separated picker results, and
 * SelectRecord handles zero, one or several matches. Also covered are the registration prompt and
 * SelectOrRegister, plus the product variants that answer with a formatted name or the raw fields.
 * The fixture builds pickers whose match count and chosen row are set per call, and each picker
 * writes what it did into the shared log. Editor factories count how often registration opened
 * them, while message boxes and their scripted answers are read back from the inherited seam.
 */
#include <gtest/gtest.h>

#include "business/pickers.h"
#include "fake_pickers.h"
#include "program_fixture.h"

namespace {

class PickersTest : public SeamTest {
 protected:
  // The single text becomes the one match only when count is 1; otherwise the picker gets count
  // empty matches and chosen is the row a user would pick. Every picker writes into the same log,
  // so a test resets log before a call whose log it checks.
  std::unique_ptr<PickerWindow> picker(int count, const QString& single = QString(),
                                       const QString& chosen = QString()) {
    QStringList matches(count, QString());
    if (count == 1) matches = {single};
    return std::make_unique<FakePicker>(log, matches, chosen);
  }
  // Each run of the factory bumps editorsOpened, so a test can tell that registration opened an
  // editor even when that editor saved nothing.
  EditorFactory editor(const QString& added) {
    return [this, added] {
      ++editorsOpened;
      return std::make_unique<FakeEditor>(added);
    };
  }

  PickerLog log;
  int editorsOpened = 0;
};

// Each row starts code and name at "old". A text with a NUL after at least one character splits at
// the first NUL and keeps any later NULs in the name. A leading NUL, a text without a NUL, or an
// empty text leaves both outputs untouched.
TEST_F(PickersTest, SplitCodeNameNeedsASeparatorAfterTheFirstCharacter) {
  const QString old = QStringLiteral("old");
  const struct {
    QString text;
    QString code;
    QString name;
  } cases[] = {
      {QStringLiteral("000001") + kNul + QStringLiteral("한빛상사"), QStringLiteral("000001"),
       QStringLiteral("한빛상사")},
      {JoinPickerResult({QStringLiteral("7"), QStringLiteral("a"), QStringLiteral("b")}),
       QStringLiteral("7"), QStringLiteral("a") + kNul + QStringLiteral("b")},
      {QStringLiteral("7") + kNul, QStringLiteral("7"), QString()},
      {kNul + QStringLiteral("name"), old, old},
      {QStringLiteral("nocode"), old, old},
      {QString(), old, old},
  };
  for (const auto& c : cases) {
    QString code = old;
    QString name = old;
    SplitCodeName(c.text, code, name);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(name, c.name);
  }
}

// One match fills code and name without showing the picker, and the picker is still destroyed. The
// logged search joins the typed text and the extra argument with a bar, so "본" with no extra logs
// "본|".
TEST_F(PickersTest, OneMatchIsTakenSilentlyAndSeveralAreShown) {
  QString code = QStringLiteral("stale");
  QString name;
  EXPECT_TRUE(SelectRecord(QStringLiteral("창고"),
                           picker(1, QStringLiteral("3") + kNul + QStringLiteral("본창고")),
                           QStringLiteral("본"), code, name, false));
  EXPECT_EQ(code, QStringLiteral("3"));
  EXPECT_EQ(name, QStringLiteral("본창고"));
  EXPECT_EQ(log.shown, 0);
  EXPECT_TRUE(log.destroyed);
  EXPECT_EQ(log.searched, QStringList{QStringLiteral("본|")});

  // Resetting log makes shown and searched count only the next call.
  log = PickerLog{};
  EXPECT_TRUE(
      SelectRecord(QStringLiteral("거래처"),
                   picker(3, QString(), QStringLiteral("000002") + kNul + QStringLiteral("둘째")),
                   QString(), code, name, false, QStringLiteral("1")));
  EXPECT_EQ(log.shown, 1);
  EXPECT_EQ(log.searched, QStringList{QStringLiteral("|1")});
  EXPECT_EQ(code, QStringLiteral("000002"));
  EXPECT_TRUE(seam.boxes.isEmpty());

  // Closed without a choice: nothing taken, nothing said.
  name = QStringLiteral("as before");
  // Two matches with no chosen row: SelectRecord still returns true and empties code, but name
  // keeps its earlier value.
  EXPECT_TRUE(
      SelectRecord(QStringLiteral("거래처"), picker(2), QStringLiteral("x"), code, name, false));
  EXPECT_TRUE(code.isEmpty());
  EXPECT_EQ(name, QStringLiteral("as before"));
  EXPECT_TRUE(seam.boxes.isEmpty());
}

// With registration not offered, no match shows a notice titled with the label and returns true;
// an empty search word switches to the none-registered wording. With registration offered, the
// call returns false and adds no box of its own, which is why only two boxes are recorded.
TEST_F(PickersTest, NoneFoundIsToldUnlessRegisteringIsOffered) {
  QString code, name;
  EXPECT_TRUE(
      SelectRecord(QStringLiteral("창고"), picker(0), QStringLiteral("없는"), code, name, false));
  EXPECT_TRUE(SelectRecord(QStringLiteral("출고구분"), picker(0), QString(), code, name, false));
  EXPECT_FALSE(
      SelectRecord(QStringLiteral("거래처"), picker(0), QStringLiteral("x"), code, name, true));
  ASSERT_EQ(seam.boxes.size(), 2);
  EXPECT_EQ(seam.boxes[0].text, QStringLiteral("검색한 창고이(가) 등록되어 있지 않습니다."));
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("창고 검색"));
  // An OK-only information box, with no question to answer.
  EXPECT_EQ(seam.boxes[0].style, vbOKOnly + vbInformation);
  EXPECT_EQ(seam.boxes[1].text, QStringLiteral("등록된 출고구분이(가) 없습니다."));
  EXPECT_TRUE(code.isEmpty());
}

// The particle after the label follows the label itself: 가 after 담당자 and 거래처, 이 after 운행차량. An
// empty search word switches the prompt to the none-registered sentence.
TEST_F(PickersTest, RegisteringAsksInTheLabelsOwnWordsAndTakesTheSavedRecord) {
  const struct {
    const char* label;
    const char* word;
    const char* prompt;
  } prompts[] = {
      {"담당자", "KIM", "검색한 담당자가 등록되어 있지 않습니다.\r\n신규 등록하겠습니까?"},
      {"거래처", "", "등록된 거래처가 없습니다.\r\n신규 등록하겠습니까?"},
      {"운행차량", "12가", "검색한 운행차량이 등록되어 있지 않습니다.\r\n신규 등록하겠습니까?"},
      {"운행차량", "", "등록된 운행차량이 없습니다.\r\n신규 등록하겠습니까?"},
  };
  for (const auto& p : prompts)
    EXPECT_EQ(RegisterPrompt(QString::fromUtf8(p.label), QString::fromUtf8(p.word)),
              QString::fromUtf8(p.prompt));

  // A Yes answer opens the editor; the saved record's code replaces the stale code and its name is
  // returned. The only box is the Yes/No question titled with the label.
  QString code = QStringLiteral("stale");
  seam.answer(vbYes);
  EXPECT_EQ(SelectOrRegister(QStringLiteral("거래처"), picker(0), QStringLiteral("새상사"), code,
                             true, QStringLiteral("1"),
                             editor(QStringLiteral("000009") + kNul + QStringLiteral("새상사"))),
            QStringLiteral("새상사"));
  EXPECT_EQ(code, QStringLiteral("000009"));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("거래처 검색"));
  EXPECT_EQ(seam.boxes[0].style, vbYesNo + vbQuestion);

  // No: no editor. Yes but not saved: nothing.
  seam.answer(vbNo);
  // A No answer returns empty text and empties code; editorsOpened stays at 1 from the previous
  // call.
  EXPECT_EQ(SelectOrRegister(QStringLiteral("담당자"), picker(0), QStringLiteral("KIM"), code, true,
                             QString(), editor(QStringLiteral("x"))),
            QString());
  EXPECT_TRUE(code.isEmpty());
  EXPECT_EQ(editorsOpened, 1);
  seam.answer(vbYes);
  // A Yes answer opens the editor (count 2), but its empty record yields empty text and an empty
  // code.
  EXPECT_EQ(SelectOrRegister(QStringLiteral("운행차량"), picker(0), QStringLiteral("12가"), code,
                             true, QString(), editor(QString())),
            QString());
  EXPECT_TRUE(code.isEmpty());
  EXPECT_EQ(editorsOpened, 2);
}

// The single match is the code followed by NUL-separated product fields. Without raw the answer is
// the name with the norm in brackets, as in 볼트(M8); with raw it is the fields after the code,
// unchanged.
TEST_F(PickersTest, ProductsAnswerWithTheNormOrTheRawFields) {
  const QString fields = QStringLiteral("볼트") + kNul + QStringLiteral("M8") + kNul +
                         QStringLiteral("880") + kNul + QStringLiteral("120") + kNul +
                         QStringLiteral("EA");
  QString code;
  EXPECT_EQ(SelectProductRecord(picker(1, QStringLiteral("000001") + kNul + fields),
                                QStringLiteral("볼"), code, false, false, QString(), nullptr),
            QStringLiteral("볼트(M8)"));
  EXPECT_EQ(
      SelectProductRecord(picker(1, QStringLiteral("000001") + kNul + fields), QStringLiteral("볼"),
                          code, false, true, QStringLiteral("opts"), nullptr),
      fields);
  // The options string follows the typed text after a bar in the logged search.
  EXPECT_EQ(log.searched.last(), QStringLiteral("볼|opts"));
  // ProductAnswer drops the brackets when the norm field is empty, and returns a text without
  // separators as it stands.
  EXPECT_EQ(ProductAnswer(QStringLiteral("너트") + kNul + QString() + kNul + QStringLiteral("1")),
            QStringLiteral("너트"));
  EXPECT_EQ(ProductAnswer(QStringLiteral("이름만")), QStringLiteral("이름만"));
}

// The product is not found and registration is offered. A No answer keeps the typed name plus a
// trailing NUL as the answer and sets code to "000000", so a slip can be saved without a
// registered product.
TEST_F(PickersTest, AProductNotFoundIsRegisteredKeptUnregisteredOrCancelled) {
  QString code;
  seam.answer(vbNo);
  EXPECT_EQ(SelectProductRecord(picker(0), QStringLiteral("특수볼트"), code, true, false, QString(),
                                nullptr),
            QStringLiteral("특수볼트") + kNul);
  EXPECT_EQ(code, QStringLiteral("000000"));
  ASSERT_EQ(seam.boxes.size(), 1);
  EXPECT_EQ(seam.boxes[0].text,
            QStringLiteral("검색한 상품이 등록되어 있지 않습니다.\r\n신규 등록하겠습니까?\r\n\r\n"
                           "상품 기초등록을 하고 전표를 등록하려면 [예]를\r\n"
                           "기초등록을 하지 않고 전표를 등록하려면 [아니오]를\r\n"
                           "등록을 취소하실려면 [취소]를 누르세요."));
  EXPECT_EQ(seam.boxes[0].title, QStringLiteral("상품 검색"));
  // A three-way Yes/No/Cancel question, unlike the Yes/No prompt the other labels get.
  EXPECT_EQ(seam.boxes[0].style, vbYesNoCancel + vbQuestion);

  seam.answer(vbCancel);
  EXPECT_EQ(SelectProductRecord(picker(0), QStringLiteral("특수볼트"), code, true, false, QString(),
                                nullptr),
            QString());
  EXPECT_TRUE(code.isEmpty());

  // Yes: the editor's whole record after the code, whatever `raw` says.
  seam.answer(vbYes);
  const QString added =
      QStringLiteral("000007") + kNul + QStringLiteral("특수볼트") + kNul + QStringLiteral("M12");
  EXPECT_EQ(SelectProductRecord(picker(0), QStringLiteral("특수볼트"), code, true, false, QString(),
                                editor(added)),
            QStringLiteral("특수볼트") + kNul + QStringLiteral("M12"));
  EXPECT_EQ(code, QStringLiteral("000007"));
}

}  // namespace
