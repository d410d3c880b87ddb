#pragma once

#include <QMetaObject>
#include <QString>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <variant>

#include "core/text.h"

class QObject;

// The one table of the program's settings: for each, where it is kept, its
// key (byte for byte, Korean included), what a missing key reads as, the
// session value it fills and the slip editor's variable that follows it.
// Every reader and writer names a setting by its entry here; no key is
// spelled anywhere else. Keys made up at run time stay with their makers: a
// window's layout file (FormIni/), the row limiter's "LimitRec.INI", the
// per-window keys of find fields and auto-numbering, a report's remembered
// options (its Setup), the caller-ID device paths of the platform layer.

enum class SettingStore {
  Options,      // a row of the `options` table: the same for every workstation
  Workstation,  // the per-workstation settings store (platform/settings_store.h)
};

enum class Setting {
  // `options`, filled into the session by ReadOptions in this order.
  LockMon,
  WonRound,
  QntDec,
  PriDec,
  AmtDec,
  BomQntDec,
  PTypeFilterBuy,
  PTypeFilterSale,
  VATRound,
  BasePriUpdBuy,
  BasePriUpdSale,
  StockAlert,
  BoxInput,
  // `options`, read where they are used.
  UseSpecPri,
  UseSpecDC,
  AllowEditSale,
  AllowTStop,
  EditLog,
  OnlyViewMine,
  TypeBatchDC,
  InputTypePri,
  InputTypeDC,
  // The cost of sales: the method's number and the averaging window's
  // position (business/costing/cost_of_sales.h).
  CostMethod,
  CostMethodSub,
  // This workstation: start-up.
  AppPath,
  AppExeName,
  CSType,
  DBFolder,
  NetShare,
  NetDrive,
  DBServer,
  DBPort,
  DBName,
  DBUser,
  MdacSkip,
  BoxUse,
  BackupDBFolder,
  BackupHardDiskFolder,
  BackupServerFolder,
  // This workstation: login and the start notice.
  RecentID,
  SavePWD,
  RememberedPassword,
  NoMsg,
  // This workstation: the main window and the settings dialog.
  StartForm,
  DelCarUse,
  CIDPort1,
  CIDPort2,
  PreProduct,
  PreBPrice,
  PreSPrice,
  ShowJego,
  SlipNoLock,
  SkipQnt,
  AutoMvCol,
  // This workstation: the slip editor's own habits.
  SlipListMonth,
  SlipBlockMode,
  SlipHideSum,
  CashDrawerDevice,
  // This workstation: the point of sale's card terminal and settlement.
  CardTerminalLibrary,
  CardServerAddress,
  CardTimeout,
  PosTerminalNo,
  PosOpenCashDrawer,
  // This workstation: habits of windows of other areas.
  PostFastFind,
  CommEditLock,
  StandbyWindowX,
  StandbyWindowY,
  DelCarDetail,
  // The product editor, picker, catalogue and multiple prices.
  HideBuyPrice,
  ProductSkipBarCode,
  ProductSkipCode,
  ProdIME,
  LastMPriceType,
  // The edit locks of the opening stock and the customer rates ("1" on).
  BaseInvnLock,
  PClsDCLock,
  QltyDCLock,
  // The printer and the top and left margins (centimetres) of each kind of
  // document, in the order of the kinds (printing/print_settings.h).
  TaxBillPrinter,
  TaxBillMarginT,
  TaxBillMarginL,
  DealListPrinter,
  DealListMarginT,
  DealListMarginL,
  DMPrinter,
  DMMarginT,
  DMMarginL,
  A4Printer,
  A4MarginT,
  A4MarginL,
  // The blank forms' footer: the shared switches that leave it out ("1"),
  // read only, and the paper-enquiry line's telephone and web address.
  DealListA4FooterOff,
  TaxBillFooterOff,
  PaperEnquiryTel,
  PaperEnquiryWeb,
  // The transaction statement's print options (documents/statements).
  DealListPaperStyle,
  DealListVatDiv,
  DealListPhone,
  DealListPrnBox,
  DealListNonKum,
  DealListPrevBalance,
  DealListReceive,
  DealListDCSum,
  DealListQntTot,
  DealListPrnDate,
  DealListPrnSerial,
  DealListDateCust,
  DealListPrnSEQ,
  DealListPrnBCode,
  DealListTwoCopies,
  DealListSumProd,
  DealListSplitNorm,
  DealListNormLen,
  DealListCPPrn,
  DealListBBookNo,
  DealListSealPath,
  // The claim statement window's options.
  ClaimDraftOnly,
  ClaimDailySum,
  ClaimNote,
  // The tax invoice's print options (documents/taxinvoices).
  TaxBillPaperStyle,
  TaxBillCPPrn,
  TaxBillPrnBookNo,
  TaxBillPrnSerial,
  TaxBillVatDiv,
  TaxBillFreeTaxForm,
  TaxBillPhone,
  TaxBillBillType,
  TaxBillPrnDate,
  TaxBillDateCust,
  TaxBillBPlace,
  TaxBillSealPath,
  DirectTaxVatCalc,
  Count_
};

// The session value a setting fills (core/session_options.h and
// core/session.h); none for most.
using SessionSlot = std::variant<std::monostate, QString*, int*, short*, bool*>;

struct SettingEntry {
  Setting id;
  SettingStore store;
  // The per-workstation store: the application name ("Backup" for the
  // archiver's file; null for the program's own, g_sAppName) and the
  // section ("Config", "환경설정", "Registration"). Null for `options`.
  const char* appName;
  const char* section;
  const char* key;           // UTF-8
  const char* defaultValue;  // what a missing key reads as
  SessionSlot session;
  // The open slip editor's public variable ("m_iUseSpecPri") that takes the
  // stored number whenever the setting changes (ConnectEditorSettings).
  const char* editorVariable;
};

std::span<const SettingEntry> AllSettings();
const SettingEntry& SettingOf(Setting setting);
QString SettingKey(Setting setting);

// The stored text; the table's default when missing (a missing `options`
// row is stored with it, as GetOption does). The second form gives the
// default where it is worked out at run time (the database folder).
QString ReadSetting(Setting setting);
QString ReadSetting(Setting setting, const QString& defaultValue);
// The stored text's leading number, rounded.
int ReadSettingNumber(Setting setting);

// Stores the value. When stored, the session value follows and the change
// is announced (AppEvents::settingChanged). False when it could not be
// stored: the user has been told.
bool WriteSetting(Setting setting, const QString& value);

// A stored text as a whole number of T's size: the leading numeric part,
// rounded to the nearest (halves to even, as the conversion always did);
// nullopt when it does not fit.
template <typename T>
std::optional<T> StoredWholeNumber(const QString& stored) {
  const double v = std::nearbyint(LeadingNumber(stored));
  if (!std::isfinite(v) || v < double(std::numeric_limits<T>::min()) ||
      v > double(std::numeric_limits<T>::max()))
    return std::nullopt;
  return static_cast<T>(v);
}

// Reads the setting into its session value. False, with the value kept as
// it was, when the stored number does not fit the value's type; the caller
// reports it as its own error.
bool FillSessionValue(Setting setting);
// What the session holds now for a setting that fills one, as text ("1"/"0"
// for a flag); the stored text for the others.
QString CurrentSettingText(Setting setting);

// Makes `editor` follow the settings it keeps in public variables: each
// announced change of such a setting sets the editor's property named by
// the table to the stored number. The slip editor calls it when it opens.
QMetaObject::Connection ConnectEditorSettings(QObject* editor);
