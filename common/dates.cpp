/*
 * Reads typed dates into "yyyy-MM-dd", gives a month's last day and Korean weekday names, puts
 * dashes into telephone numbers and checks a resident number's check digit. CheckDateInput sends
 * all-digit input of up to four, six or eight digits to the digit reader and anything else to the
 * spelled reader. Both readers go through calendarDate, so a year outside 1–9999 gives an invalid
 * date.
 */
#include "common/dates.h"

#include <QLocale>
#include <QRegularExpression>

#include "core/messages.h"
#include "core/text.h"
#include "platform/interaction.h"

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

QString onlyDigits(const QString& text) {
  QString digits;
  for (QChar c : text)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  return digits;
}

// Years outside 1-9999 cannot be written with four digits and are refused.
QDate calendarDate(int year, int month, int day) {
  if (year < 1 || year > 9999) return QDate();
  return QDate(year, month, day);
}

// The short digit forms users type into search boxes, read against today.
QDate readDigitForm(const QString& typed, const QDate& today) {
  // The number holds the typed digits; the length alone chooses the form.
  const int n = typed.toInt();
  switch (typed.size()) {
    case 1:
    case 2:
      // One or two digits are a day of today's month. A day that month lacks, or 0, gives an
      // invalid QDate.
      return calendarDate(today.year(), today.month(), n);
    case 3:
    case 4:
      // "101" reads as month 1, day 1, and "1001" as month 10, day 1, both in today's year.
      return calendarDate(today.year(), n / 100, n % 100);
    case 6:
      // Six digits take 2000 plus the first two as the year, so they can only give years
      // 2000–2099.
      return calendarDate(2000 + n / 10000, n / 100 % 100, n % 100);
    case 8:
      return calendarDate(n / 10000, n / 100 % 100, n % 100);
    default:
      return QDate();
  }
}

// Any other spelling: a four-digit year, then month and day of one or two
// digits, separated alike by "-", "/" or ".", as dates are written here.
QDate readSpelledDate(const QString& typed) {
  // The backreference \2 makes the second separator match the first.
  static const QRegularExpression spelled(
      QStringLiteral("^([0-9]{4})([-/.])([0-9]{1,2})\\2([0-9]{1,2})$"));
  const QRegularExpressionMatch m = spelled.match(typed);
  if (!m.hasMatch()) return QDate();
  return calendarDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
}

}  // namespace

QString GetLastDay(const QString& year, const QString& month) {
  // Takes January 1 of the year, adds `month` months and steps back one day. A month of 2 gives
  // February's last day. A month of 0 or one that is not a number gives the last day of the year
  // before.
  const QDate first = calendarDate(year.trimmed().toInt(), 1, 1);
  if (!first.isValid()) return QString(QLatin1String(""));
  return first.addMonths(month.trimmed().toInt()).addDays(-1).toString(kDateFormat);
}

QString GetWeekdayName(const QDate& date, bool abbreviate) {
  if (!date.isValid()) return QString(QLatin1String(""));
  return QLocale(QLocale::Korean)
      .dayName(date.dayOfWeek(), abbreviate ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString InvalidDateText() { return QStringLiteral("날짜를 정확히 입력하세요."); }

bool CheckDateInput(QString& date) {
  const qsizetype n = date.size();
  // Digit strings of 5 or 7 characters go to the spelled reader, which rejects them.
  const bool digitForm = IsAsciiDigits(date) && (n <= 4 || n == 6 || n == 8);
  const QDate read = digitForm ? readDigitForm(date, Seam().today()) : readSpelledDate(date);
  if (read.isValid()) {
    date = read.toString(kDateFormat);
    return true;
  }
  MsgInfo(JoinLines(
      {QStringLiteral("[") + date + QStringLiteral("]는 날짜형식이 아닙니다.             "),
       QString(), QStringLiteral(" 가능한 형식은 아래와 같습니다."), QString(),
       QStringLiteral("   * 2004-01-01"), QStringLiteral("   * 20040101"),
       QStringLiteral("   * 040101"), QStringLiteral("   * 0101"),
       QStringLiteral("   * 101 (※10월1일은 1001)"),
       QStringLiteral("   * 1 (당월의 일자지정시)")}));
  return false;
}

QString FormatTelNo(const QString& telNo, QString* localPart) {
  // Texts of five characters or fewer come back unchanged, even if they hold non-digits.
  if (telNo.size() <= 5) return telNo;
  QString digits = IsAsciiDigits(telNo) ? telNo : onlyDigits(telNo);
  const qsizetype n = digits.size();
  if (n <= 4) return digits;

  qsizetype area = 0;
  // "02" is a two-digit area code; another leading 0 gives a three-digit code only when there are
  // more than eight digits.
  if (digits.startsWith(QLatin1String("02")))
    area = 2;
  else if (digits.startsWith(QLatin1Char('0')) && n > 8)
    area = 3;
  // "02" with five or six digits leaves no exchange between area code and
  // the last four: read such a short number without an area code.
  if (n - area - 4 < 1) area = 0;

  // Ten digits starting with 0 but not 02 split 3-3-4, and localPart gets the last two parts.
  const QString lastFour = digits.right(4);
  if (area == 0) {
    // Without an area code, eight digits split 4-4.
    QString result = digits.left(n - 4) + QLatin1Char('-') + lastFour;
    if (localPart) *localPart = result;
    return result;
  }
  const QString local = digits.mid(area, n - area - 4) + QLatin1Char('-') + lastFour;
  if (localPart) *localPart = local;
  return digits.left(area) + QLatin1Char('-') + local;
}

bool IDNo_Check(const QString& idNo) {
  QString digits;
  // The seventh of 14 characters is dropped, whatever it is.
  if (idNo.size() == 14)
    digits = idNo.left(6) + idNo.mid(7);
  else if (idNo.size() == 13)
    digits = idNo;
  else
    return false;
  if (!IsAsciiDigits(digits)) return false;

  static const char kWeights[] = "234567892345";
  int sum = 0;
  // Each of the first twelve digits is weighted by the matching digit of kWeights.
  for (int i = 0; i < 12; ++i) sum += (digits.at(i).unicode() - '0') * (kWeights[i] - '0');
  // A remainder of 1 gives 10, which becomes 0; a remainder of 0 gives 11, which becomes 1;
  // otherwise the check digit is 11 minus the remainder.
  int check = 11 - sum % 11;
  if (check == 10) check = 0;
  if (check == 11) check = 1;
  return digits.at(12).unicode() - '0' == check;
}
