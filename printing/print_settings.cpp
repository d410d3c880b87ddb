/*
 * Maps each document kind to its name and its three consecutive settings, reads a kind's margins
 * and printer from them, and checks the seal picture and typed margin entries before they are
 * used.
 */
#include "printing/print_settings.h"

#include <QRegularExpression>

#include "core/messages.h"
#include "core/text.h"
#include "printing/recording_surface.h"

namespace {

constexpr const char* kKindNames[kPrnKindCount] = {"세금계산서", "거래명세표", "DM", "A4일반"};

// The three settings of each kind follow each other in the table, kind by
// kind.
constexpr Setting kFirstOfKind[kPrnKindCount] = {Setting::TaxBillPrinter, Setting::DealListPrinter,
                                                 Setting::DMPrinter, Setting::A4Printer};

}  // namespace

QString PrnKindName(short kind) {
  if (kind < 0 || kind >= kPrnKindCount) return {};
  return QString::fromUtf8(kKindNames[kind]);
}

Setting PrnSettingOf(short kind, PrnSetting which) {
  // An out-of-range kind falls back to the statement kind; kind 7 with MarginT gives the setting
  // one after DealListPrinter.
  const short k = kind >= 0 && kind < kPrnKindCount ? kind : short(PrnKindDealList);
  return Setting(int(kFirstOfKind[k]) + int(which));
}

PrintMargins ReadPrintMargins(short kind) {
  // Stored centimetres become inches: a stored "2.54" gives 1.0.
  return {LeadingNumber(ReadSetting(PrnSettingOf(kind, PrnSetting::MarginL))) / 2.54,
          LeadingNumber(ReadSetting(PrnSettingOf(kind, PrnSetting::MarginT))) / 2.54};
}

QString ReadKindPrinter(short kind) { return ReadSetting(PrnSettingOf(kind, PrnSetting::Printer)); }

QString SealToPrint(const QString& path) {
  if (path.isEmpty() || PictureReadable(path)) return path;
  MsgInfo(
      JoinLines({QStringLiteral("공급자도장 그림을 읽을 수 없어 도장 없이 인쇄합니다."), path}));
  return {};
}

std::optional<double> ParseMarginEntry(const QString& entry) {
  static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
  // The pattern admits only plain decimals with an optional sign and surrounding blanks before the
  // trimmed text is converted.
  if (!number.match(entry).hasMatch()) return std::nullopt;
  bool ok = false;
  const double value = entry.trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}
