#include "slips/trade/slip_state.h"

#include <QDate>
#include <cmath>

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

BoxSplit SplitIntoBoxes(double qnt, double pack) {
  const auto q = qint64(std::nearbyint(qnt));
  const auto k = qint64(std::nearbyint(pack));
  const qint64 wholeBoxes = q / k;  // the pieces left over are the remainder
  return {double(wholeBoxes), double(q % k)};
}

void ShowBoxPieces(SlipLine& line, int boxUse, bool boxInput) {
  if (boxUse == 1 && line.pack > 1) {
    if (boxInput) {
      line.boxes = line.storedBoxes;
      line.pieces = line.storedPieces;
    } else {
      const BoxSplit split = SplitIntoBoxes(line.qnt, line.pack);
      line.boxes = split.boxes;
      line.pieces = split.pieces;
    }
    return;
  }
  line.boxes.reset();
  line.pieces = line.qnt;
}

QString MoveMonth(const QString& month, int step) {
  const QDate first =
      QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
  if (!first.isValid()) return month;
  return first.addMonths(step).toString(QStringLiteral("yyyy-MM"));
}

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
  if (!ok || n < 0) return typed;
  return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace slip
