/*
 * Builds and reads the fixed-width byte records exchanged with a card library. BuildCardRequest
 * lays a CardRequest's fields at fixed byte places in a record of kCardRequestBytes bytes, padding
 * and cutting each. ReadCardAnswer takes both the request and an answer of kCardAnswerBytes bytes:
 * card number, expiry and amount come back from the request, the rest from the answer. The
 * answer's text is CP949, so its fields are cut by byte and not by character.
 */
#include <gtest/gtest.h>

#include "core/text.h"
#include "print_qstring.h"
#include "slips/pos/card_codec.h"

namespace {

// A card typed as number, separator and expiry, paid in three months.
TEST(CardCodecTest, TheRequestRecordByteForByte) {
  const QByteArray record = BuildCardRequest(
      {QStringLiteral("AA"), QStringLiteral("123     "), QStringLiteral("@"),
       QStringLiteral("4111111111111111=2512"), QStringLiteral("12300"), QStringLiteral("3")});
  // Counted: 2 + 8 + 1 + a 50-byte card field + 4 expiry + 8 amount + 2 instalment + 14 trailing
  // spaces = 89. The expiry "2512" is taken from after the "=", and the instalment "3" is
  // zero-padded to "03".
  const QByteArray expected = QByteArray("AA") + "123     " + "@" +
                              "4111111111111111=2512                             " + "2512" +
                              "12300   " + "03" + "              ";
  ASSERT_EQ(expected.size(), 89);
  EXPECT_EQ(record, expected);
}

TEST(CardCodecTest, TheRequestsFieldsKeepTheirPlaces) {
  struct Case {
    const char* what;
    CardRequest request;
    // Byte places are 1-based, so each mid() offset below is one less.
    const char* mode;        // bytes 11
    const char* card;        // 12-27
    const char* expiry;      // 62-65
    const char* amount;      // 66-73
    const char* instalment;  // 74-75
  };
  const QString track = QStringLiteral(";4111111111111111=25121010000000000?");
  // Text fields are padded on the right with spaces. An instalment is cut to its first two
  // characters or, when empty, written as "00". Without an "=", no expiry is written.
  const Case cases[] = {
      {"a number alone has no expiry",
       {"AA", "1", "@", "4111111111111111", "500", "00"},
       "@",
       "4111111111111111",
       "    ",
       "500     ",
       "00"},
      {"a swiped track",
       {"AA", "1", EntryModeOf(track), track, "99999999", "12"},
       "A",
       ";411111111111111",
       "=251",
       "99999999",
       "12"},
      {"an instalment longer than two",
       {"AA", "1", "@", "1", "1", "123"},
       "@",
       "1               ",
       "    ",
       "1       ",
       "12"},
      {"no instalment",
       {"AA", "1", "@", "1", "1", ""},
       "@",
       "1               ",
       "    ",
       "1       ",
       "00"},
      {"a cash receipt",
       {"B1", "1", "@", "8001011234560", "1234.5", "00"},
       "@",
       "8001011234560   ",
       "    ",
       "1234.5  ",
       "00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case checks the record length first, so the mid() slices below always have bytes to
    // read.
    const QByteArray r = BuildCardRequest(c.request);
    ASSERT_EQ(r.size(), kCardRequestBytes);
    EXPECT_EQ(r.mid(10, 1), c.mode);
    EXPECT_EQ(r.mid(11, 16), c.card);
    EXPECT_EQ(r.mid(61, 4), c.expiry);
    EXPECT_EQ(r.mid(65, 8), c.amount);
    EXPECT_EQ(r.mid(73, 2), c.instalment);
    // Whatever the input, the 14 bytes after the instalment stay spaces.
    EXPECT_EQ(r.mid(75), QByteArray(14, ' '));
  }
}

TEST(CardCodecTest, EntryModeAndAmountsThatFit) {
  // The entry mode depends only on length: 21 characters still count as keyed ("@"), and 22 or
  // more as swiped ("A").
  EXPECT_EQ(EntryModeOf(QString(21, QLatin1Char('1'))), QStringLiteral("@"));
  EXPECT_EQ(EntryModeOf(QString(22, QLatin1Char('1'))), QStringLiteral("A"));
  struct Case {
    double amount;
    const char* text;  // nullptr: does not fit
  };
  // An amount fits when its text fits the 8-byte field. 99999999 has eight digits and fits;
  // 100000000 and "123456.78" need nine and give no text.
  for (const Case& c :
       {Case{500, "500"}, Case{12300, "12300"}, Case{99999999, "99999999"}, Case{1234.5, "1234.5"},
        Case{100000000, nullptr}, Case{123456.78, nullptr}}) {
    SCOPED_TRACE(c.amount);
    const std::optional<QString> text = CardAmountText(c.amount);
    ASSERT_EQ(text.has_value(), c.text != nullptr);
    if (text) {
      EXPECT_EQ(*text, QLatin1String(c.text));
    }
  }
}

// An answer as a library writes it, in the code page of the records.
QByteArray answer(const char* result, const QString& approval, const QString& company) {
  QByteArray a(kCardAnswerBytes, ' ');
  // position is 1-based, as in the record layout; replace() overwrites without changing the size.
  const auto put = [&a](int position, const QByteArray& bytes) {
    a.replace(position - 1, bytes.size(), bytes);
  };
  put(9, result);
  put(45, ToCp949(approval));
  // The company field is 14 bytes at 53..66, and each Hangul syllable takes two CP949 bytes.
  put(53, ToCp949(company));
  // Written after the company, so an overlong company name that spilled into byte 67 is
  // overwritten here.
  put(67, "123456789012345");
  put(185, "A0042");
  return a;
}

TEST(CardCodecTest, TheAnswersFieldsWithAHangulCompanyName) {
  const QByteArray request = BuildCardRequest(
      {QStringLiteral("AA"), QStringLiteral("1"), QStringLiteral("@"),
       QStringLiteral("4111111111111111=2512"), QStringLiteral("12300"), QStringLiteral("00")});
  const CardAnswer a = ReadCardAnswer(
      request, answer("0000", QStringLiteral("12345678"), QStringLiteral("신한카드")));
  EXPECT_EQ(a.resultCode, QStringLiteral("0000"));
  EXPECT_EQ(a.approvalNo, QStringLiteral("12345678"));
  // "신한카드" is 8 bytes, so the 14-byte field keeps 6 padding spaces when decoded.
  EXPECT_EQ(a.company, QStringLiteral("신한카드      "));
  EXPECT_EQ(a.merchantNo, QStringLiteral("123456789012345"));
  EXPECT_EQ(a.slipFirst, QStringLiteral("A"));
  EXPECT_EQ(a.slipSecond, QStringLiteral("0042"));
  EXPECT_EQ(a.cardNumber, QStringLiteral("4111111111111111"));
  EXPECT_EQ(a.expiry, QStringLiteral("2512"));
  EXPECT_EQ(a.amount, QStringLiteral("12300   "));
  EXPECT_TRUE(a.approved());

  // A name that fills its 14 bytes, and one whose last syllable the field
  // cuts: the merchant number after it reads the same.
  EXPECT_EQ(
      ReadCardAnswer(request, answer("0000", QStringLiteral("1"), QStringLiteral("비씨카드주식회")))
          .company,
      QStringLiteral("비씨카드주식회"));
  // 16 bytes are written, and the field keeps only 14. Because fields are read by byte place, the
  // merchant number is still read intact.
  const CardAnswer cut = ReadCardAnswer(
      request, answer("0000", QStringLiteral("1"), QStringLiteral("비씨카드주식회사")));
  EXPECT_EQ(cut.merchantNo, QStringLiteral("123456789012345"));
}

// Only an answer that says so and carries digits is an approval.
TEST(CardCodecTest, AnApprovalNeedsItsResultAndDigits) {
  struct Case {
    const char* result;
    const char* approval;
    bool approved;
  };
  // clang-format off
  for (const Case& c : {Case{"0000", "12345678", true},
                        Case{"0000", "  123456", true},
                        Case{"8001", "12345678", false},
                        Case{"0000", "        ", false},
                        Case{"0000", "12 45678", false},
                        Case{"0000", "AB345678", false},
                        Case{"    ", "12345678", false}}) {
    // clang-format on
    SCOPED_TRACE(c.approval);
    // An all-space request is enough here, because approval depends only on the answer's result
    // code and approval number.
    EXPECT_EQ(ReadCardAnswer(QByteArray(kCardRequestBytes, ' '),
                             answer(c.result, QLatin1String(c.approval), QString()))
                  .approved(),
              c.approved);
  }
}

}  // namespace
