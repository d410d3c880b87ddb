/*
 * Turns the editor's state into plain values. It reads the twelve editor settings from the
 * settings table and fills a grid line's shown boxes and pieces from its quantity. It also moves
 * the work month and the day. The date helpers work on the text "YYYY-MM" and "DD" and return
 * their input unchanged when it does not parse, so a caller never gets an empty month back.
 */
#include "slips/trade/slip_state.h"

#include <QDate>

#include "core/settings_table.h"

namespace slip {

QString SlipTable(int side) { return side == 1 ? QStringLiteral("sale") : QStringLiteral("buy"); }

EditorSettings ReadEditorSettings() {
  EditorSettings s;
  s.autoMVCol = ReadSettingNumber(Setting::AutoMvCol);
  s.skipQnt = ReadSettingNumber(Setting::SkipQnt);
  s.viewOnlyMine = ReadSettingNumber(Setting::OnlyViewMine);
  s.useSpecPri = ReadSettingNumber(Setting::UseSpecPri);
  s.noLock = ReadSettingNumber(Setting::SlipNoLock);
  s.useSpecDC = ReadSettingNumber(Setting::UseSpecDC);
  s.typeBatchDC = ReadSettingNumber(Setting::TypeBatchDC);
  s.inputTypeDC = ReadSettingNumber(Setting::InputTypeDC);
  s.inputTypePri = ReadSettingNumber(Setting::InputTypePri);
  s.allowEditSale = ReadSettingNumber(Setting::AllowEditSale);
  s.allowTStop = ReadSettingNumber(Setting::AllowTStop);
  s.editLog = ReadSettingNumber(Setting::EditLog);
  return s;
}

void ShowBoxPieces(SlipLine& line, int boxUse, bool boxInput) {
  const ShownBoxes shown =
      ShowBoxes({line.qnt, line.pack, line.storedBoxes, line.storedPieces}, boxUse, boxInput);
  line.boxes = shown.boxes;
  line.pieces = shown.pieces;
}

// Works from the month's first day, so a step of -1 from a January month gives December of the
// year before; text that does not parse comes back as it was.
QString MoveMonth(const QString& month, int step) {
  const QDate first =
      QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
  if (!first.isValid()) return month;
  return first.addMonths(step).toString(QStringLiteral("yyyy-MM"));
}

// A day the month does not have is clamped to the month's last day: "31" in a 30-day month gives
// "30". An unparsable day also gives the last day, while a bad month returns the day untouched.
QString DayInMonth(const QString& month, const QString& day) {
  if (IsValidDate(month + QLatin1Char('-') + day)) return day;
  const QDate first =
      QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
  if (!first.isValid()) return day;
  return QStringLiteral("%1").arg(first.daysInMonth(), 2, 10, QLatin1Char('0'));
}

QString TwoDigitDay(const QString& typed) {
  bool ok = false;
  const int n = typed.trimmed().toInt(&ok);
  // Negative and non-numeric text comes back as typed. Width 2 is only a minimum, so " 7 " gives
  // "07" and "123" stays "123".
  if (!ok || n < 0) return typed;
  return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace slip
