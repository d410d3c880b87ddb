/*
 * Checks Radix64Encode and Radix64Decode in three ways: against fixed pairs, against QByteArray's
 * standard Base64 for texts of every length up to 299, and on input they must refuse. Both
 * functions take an optional bool that reports success. A text that cannot be converted comes back
 * empty with the flag false. A trailing group too short to form a whole group is dropped without
 * clearing the flag.
 */
#include <gtest/gtest.h>

#include "common/base64.h"

namespace {

TEST(Radix64, EncodesAndDecodesWithPads) {
  const struct {
    const char* text;
    const char* encoded;
  } cases[] = {
      {"", ""},        {"a", "YQ=="},        {"ab", "YWI="},
      {"abc", "YWJj"}, {"abcd", "YWJjZA=="}, {"secret 12!", "c2GbegS4LPLyJH=="},
      {"Man", "TWFu"}, {"\xFF\x80", "/4A="}, {"~~~?", "fn5+Pw=="},
  };
  // Each pair is checked in both directions. ok is reset to false before each call, so a true left
  // over from an earlier call cannot pass the check.
  for (const auto& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    bool ok = false;
    EXPECT_EQ(Radix64Encode(text, &ok), QLatin1String(c.encoded)) << c.text;
    EXPECT_TRUE(ok);
    ok = false;
    EXPECT_EQ(Radix64Decode(QLatin1String(c.encoded), &ok), text) << c.encoded;
    EXPECT_TRUE(ok);
  }
}

TEST(Radix64, EveryByteTextOfEveryLengthComesBack) {
  QString text;
  for (int i = 0; i < 300; ++i) {
    const QString encoded = Radix64Encode(text);
    // There are four characters for each started group of three: a 4-character text gives (4 + 2)
    // / 3 * 4 = 8.
    EXPECT_EQ(encoded.size(), (text.size() + 2) / 3 * 4);
    EXPECT_EQ(encoded, QString::fromLatin1(text.toLatin1().toBase64())) << i;
    EXPECT_EQ(Radix64Decode(encoded), text) << i;
    // 37 shares no factor with 256, so any 256 consecutive steps give 256 different values, and
    // every byte from 0 to 255 appears in the text.
    text += QChar(char16_t((i * 37 + 11) % 256));
  }
}

TEST(Radix64, AnIncompleteLastGroupGivesNothing) {
  const struct {
    const char* encoded;
    const char* text;
  } cases[] = {
      {"YWJjZ", "abc"}, {"YWJjZA", "abc"}, {"YWJjZA=", "abc"}, {"YWJ", ""}, {"=", ""},
  };
  for (const auto& c : cases) {
    bool ok = false;
    // Whole groups decode and the leftover characters are dropped, so even "YWJ" and "=" give
    // empty text and still report success.
    EXPECT_EQ(Radix64Decode(QLatin1String(c.encoded), &ok), QLatin1String(c.text)) << c.encoded;
    EXPECT_TRUE(ok) << c.encoded;
  }
}

TEST(Radix64, WhatCannotBeEncodedOrDecodedGivesEmptyTextAndNotOk) {
  const struct {
    QString (*convert)(const QString&, bool*);
    QString text;
  } cases[] = {
      {Radix64Encode, QStringLiteral("가")},    {Radix64Encode, QStringLiteral("pass가")},
      {Radix64Decode, QStringLiteral("YW Jj")}, {Radix64Decode, QStringLiteral("YWJj\r\n")},
      {Radix64Decode, QStringLiteral("YWJj*")}, {Radix64Decode, QStringLiteral("YWJj가")},
      {Radix64Decode, QStringLiteral("=YWJ")},
  };
  for (const auto& c : cases) {
    // ok starts true so the test shows that the call clears it. The cases cover text outside
    // Latin-1, a blank, a line break, a character outside the alphabet and a pad before the data.
    bool ok = true;
    EXPECT_EQ(c.convert(c.text, &ok), QString()) << c.text.toStdString();
    EXPECT_FALSE(ok) << c.text.toStdString();
  }
}

}  // namespace
