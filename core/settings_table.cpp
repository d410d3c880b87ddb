/*
 * Keeps one table entry per setting, giving its store (the shared options or a workstation
 * settings file), the settings application, section and key, the default text, an optional session
 * variable and an optional slip-editor property name. ReadSetting sends each read to GetOption or
 * GetSetting by the entry's store and falls back to the entry's default. WriteSetting saves the
 * value first, then copies it into the session variable and emits AppEvents::settingChanged.
 * ConnectEditorSettings turns that signal into property changes on an editor. Because the table is
 * checked against the enum at compile time, SettingOf finds an entry by indexing with the enum
 * value, without searching.
 */
#include "core/settings_table.h"

#include <QObject>
#include <cmath>

#include "core/app_events.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/text.h"
#include "platform/settings_store.h"

namespace {

// Short names keep the table's columns narrow. Options entries leave app and section null because
// ReadSetting and WriteSetting use only the key for that store.
constexpr auto O = SettingStore::Options;
constexpr auto W = SettingStore::Workstation;
// A null app name is resolved by appNameOf at call time to g_sAppName, so it follows whatever name
// start-up has set. A literal such as "Backup" names another program's settings file instead.
constexpr const char* kOwn = nullptr;  // the program's own settings file (g_sAppName)
// The default-constructed slot, given to entries with no session variable. When it is the
// std::monostate alternative, fill leaves everything as it is and CurrentSettingText reads the
// store instead.
constexpr SessionSlot kNone{};

// clang-format off
constexpr SettingEntry kSettings[] = {
  // id                          store app    section         key                 default   session                    slip editor
  {Setting::LockMon,             O, nullptr, nullptr,        "마감년월",          "000000", &g_sLockMon,               nullptr},
  {Setting::WonRound,            O, nullptr, nullptr,        "원단위처리",        "0",      &g_nWonRound,              nullptr},
  {Setting::QntDec,              O, nullptr, nullptr,        "수량소수점수",      "0",      &g_nQntDec,                nullptr},
  {Setting::PriDec,              O, nullptr, nullptr,        "단가소수점수",      "0",      &g_nPriDec,                nullptr},
  {Setting::AmtDec,              O, nullptr, nullptr,        "금액소수점수",      "0",      &g_nAmtDec,                nullptr},
  {Setting::BomQntDec,           O, nullptr, nullptr,        "소요수량소수점수",  "0",      &g_nBomQntDec,             nullptr},
  {Setting::PTypeFilterBuy,      O, nullptr, nullptr,        "매입상품검색필터",  "7",      g_iPTypeFilter.data(),     nullptr},
  {Setting::PTypeFilterSale,     O, nullptr, nullptr,        "매출상품검색필터",  "7",      g_iPTypeFilter.data() + 1, nullptr},
  {Setting::VATRound,            O, nullptr, nullptr,        "부가세소수처리",    "0",      &g_nVATRound,              nullptr},
  {Setting::BasePriUpdBuy,       O, nullptr, nullptr,        "기초단가변경_0",    "0",      g_nBasePriUpd.data(),      nullptr},
  {Setting::BasePriUpdSale,      O, nullptr, nullptr,        "기초단가변경_1",    "0",      g_nBasePriUpd.data() + 1,  nullptr},
  {Setting::StockAlert,          O, nullptr, nullptr,        "적정재고부족알림",  "3",      &g_nStockAlert,            nullptr},
  {Setting::BoxInput,            O, nullptr, nullptr,        "박스직접입력",      "0",      &g_bBoxInput,              nullptr},
  {Setting::UseSpecPri,          O, nullptr, nullptr,        "특별단가사용",      "1",      kNone,                     "m_iUseSpecPri"},
  {Setting::UseSpecDC,           O, nullptr, nullptr,        "특별DC사용",        "1",      kNone,                     "m_iUseSpecDC"},
  {Setting::AllowEditSale,       O, nullptr, nullptr,        "기능제한_전표수정", "0",      kNone,                     "m_iAllowEditSale"},
  {Setting::AllowTStop,          O, nullptr, nullptr,        "기능제한_거래중지", "0",      kNone,                     "m_iAllowTStop"},
  {Setting::EditLog,             O, nullptr, nullptr,        "전표수정로그기록",  "0",      kNone,                     "m_iEditLog"},
  {Setting::OnlyViewMine,        O, nullptr, nullptr,        "자기전표만보기",    "0",      kNone,                     "m_iViewOnlyMine"},
  {Setting::TypeBatchDC,         O, nullptr, nullptr,        "일괄DC적용방식",    "0",      kNone,                     "m_iTypeBatchDC"},
  {Setting::InputTypePri,        O, nullptr, nullptr,        "전표단가입력방식",  "0",      kNone,                     "m_iInputTypePri"},
  {Setting::InputTypeDC,         O, nullptr, nullptr,        "전표DC입력방식",    "0",      kNone,                     "m_iInputTypeDC"},
  {Setting::CostMethod,          O, nullptr, nullptr,        "재고금액계산법",    "0",      kNone,                     nullptr},
  {Setting::CostMethodSub,       O, nullptr, nullptr,        "재고금액계산법sub", "0",      kNone,                     nullptr},
  {Setting::AppPath,             W, kOwn,    "Config",       "AppPath",           "",       kNone,                     nullptr},
  {Setting::AppExeName,          W, kOwn,    "Config",       "AppExeName",        "",       kNone,                     nullptr},
  {Setting::CSType,              W, kOwn,    "환경설정",     "CSType",            "0",      &g_iCSType,                nullptr},
  // Missing: the program folder followed by "/DBS", which start-up gives.
  {Setting::DBFolder,            W, kOwn,    "Config",       "DB경로",            "",       &g_sDBFolder,              nullptr},
  {Setting::NetShare,            W, kOwn,    "환경설정",     "네트웍경로",        "",       kNone,                     nullptr},
  {Setting::NetDrive,            W, kOwn,    "환경설정",     "네트웍드라이브",    "",       kNone,                     nullptr},
  // The database server in place of the shared folder (core/server_db.h);
  // an empty server means the SQLite file in the database folder.
  {Setting::DBServer,            W, kOwn,    "환경설정",     "DB서버",            "",       kNone,                     nullptr},
  {Setting::DBPort,              W, kOwn,    "환경설정",     "DB포트",            "",       kNone,                     nullptr},
  {Setting::DBName,              W, kOwn,    "환경설정",     "DB이름",            "",       kNone,                     nullptr},
  {Setting::DBUser,              W, kOwn,    "환경설정",     "DB사용자",          "",       kNone,                     nullptr},
  {Setting::MdacSkip,            W, kOwn,    "Config",       "MDAC_SKIP",         "",       kNone,                     nullptr},
  {Setting::BoxUse,              W, kOwn,    "Config",       "박스관리여부",      "0",      &g_nBoxUse,                nullptr},
  // Read by the archiver of backup and restore.
  {Setting::BackupDBFolder,      W, "Backup", "DB경로",      "경로",              "",       kNone,                     nullptr},
  // The archiver's own: where hard-disk, automatic and A/S archives go
  // (missing: "Backup" in the program folder) and the server backup's
  // folder on a mounted share (missing: asked at the first server backup).
  {Setting::BackupHardDiskFolder,W, "Backup", "Config",       "하드백업경로",      "",       kNone,                     nullptr},
  {Setting::BackupServerFolder,  W, "Backup", "Config",       "서버백업경로",      "",       kNone,                     nullptr},
  {Setting::RecentID,            W, kOwn,    "Config",       "RecentID",          "",       kNone,                     nullptr},
  {Setting::SavePWD,             W, kOwn,    "Config",       "SavePWD",           "0",      kNone,                     nullptr},
  {Setting::RememberedPassword,  W, kOwn,    "Config",       "passwd",            "",       kNone,                     nullptr},
  {Setting::NoMsg,               W, kOwn,    "Config",       "NoMsg",             "0",      kNone,                     nullptr},
  {Setting::StartForm,           W, kOwn,    "Config",       "시작화면",          "2",      kNone,                     nullptr},
  {Setting::DelCarUse,           W, kOwn,    "Registration", "DelCarUse",         "",       &g_bDelCarUse,             nullptr},
  {Setting::CIDPort1,            W, kOwn,    "Config",       "OpenSeeIDPort1",    "1",      kNone,                     nullptr},
  {Setting::CIDPort2,            W, kOwn,    "Config",       "OpenSeeIDPort2",    "2",      kNone,                     nullptr},
  {Setting::PreProduct,          W, kOwn,    "Config",       "전거래상품표시",    "0",      kNone,                     nullptr},
  {Setting::PreBPrice,           W, kOwn,    "Config",       "매입가변동표시",    "0",      kNone,                     nullptr},
  {Setting::PreSPrice,           W, kOwn,    "Config",       "매출가변동인쇄",    "0",      kNone,                     nullptr},
  {Setting::ShowJego,            W, kOwn,    "Config",       "전표에재고량보기",  "1",      kNone,                     nullptr},
  {Setting::SlipNoLock,          W, kOwn,    "Config",       "전표수정묻지않기",  "0",      kNone,                     "m_iNoLOCK"},
  {Setting::SkipQnt,             W, kOwn,    "Config",       "전표수량Skip",      "0",      kNone,                     "m_iSkipQnt"},
  {Setting::AutoMvCol,           W, kOwn,    "Config",       "전표_수량NextPos",  "0",      kNone,                     "m_iAutoMVCol"},
  // The slip editor's listing (0 one day, 1 the month), block mode and hidden day sums.
  {Setting::SlipListMonth,       W, kOwn,    "Config",       "전표일월설정",      "0",      kNone,                     nullptr},
  {Setting::SlipBlockMode,       W, kOwn,    "Config",       "전표블럭설정모드",  "0",      kNone,                     nullptr},
  {Setting::SlipHideSum,         W, kOwn,    "Config",       "전표_HideSum",      "0",      kNone,                     nullptr},
  {Setting::CashDrawerDevice,    W, kOwn,    "Config",       "CashDrawerDevice",  "/dev/lp0", kNone,                   nullptr},
  // The card terminal's library (empty: none installed), the approval
  // server it is given, and the seconds the counter waits for its answer.
  {Setting::CardTerminalLibrary, W, kOwn,    "Config",       "CardTerminalLibrary", "",     kNone,                     nullptr},
  {Setting::CardServerAddress,   W, kOwn,    "Config",       "CardServerAddress", "",       kNone,                     nullptr},
  {Setting::CardTimeout,         W, kOwn,    "Config",       "CardTimeout",       "60",     kNone,                     nullptr},
  // Stored already padded with blanks to 8 bytes; "1" opens the drawer on a plain settlement.
  {Setting::PosTerminalNo,       W, kOwn,    "Config",       "POS단말기번호",     "",       kNone,                     nullptr},
  {Setting::PosOpenCashDrawer,   W, kOwn,    "Config",       "POS계산시금전함열기", "0",    kNone,                     nullptr},
  {Setting::PostFastFind,        W, kOwn,    "Config",       "빠른검색",          "1",      kNone,                     nullptr},
  {Setting::CommEditLock,        W, kOwn,    "Config",       "CommEdit_Lock",     "0",      kNone,                     nullptr},
  // The stand-by call window's place in twips; "-1" none saved.
  {Setting::StandbyWindowX,      W, kOwn,    "환경설정",     "발신번호대기창x",   "-1",     kNone,                     nullptr},
  {Setting::StandbyWindowY,      W, kOwn,    "환경설정",     "발신번호대기창y",   "-1",     kNone,                     nullptr},
  // The vehicle editor's detail panel: "1" shown.
  {Setting::DelCarDetail,        W, kOwn,    "Config",       "운행차량등록폼_상세정보", "0", kNone,                   nullptr},
  // The purchase price masked ("1") in the product editor, picker and catalogue.
  {Setting::HideBuyPrice,        W, kOwn,    "Config",       "HideBuyPrice",      "0",      kNone,                     nullptr},
  // The product editor's barcode and management code left out of the tab order ("1").
  {Setting::ProductSkipBarCode,  W, kOwn,    "Config",       "Product_SkipBarCode", "0",    kNone,                     nullptr},
  {Setting::ProductSkipCode,     W, kOwn,    "Config",       "Product_SkipCode",  "1",      kNone,                     nullptr},
  // Product names typed in Hangul (0) or in Latin letters (1).
  {Setting::ProdIME,             O, nullptr, nullptr,        "prod_IME",          "0",      kNone,                     nullptr},
  // The price type a new multiple price starts with (0, 1, 2).
  {Setting::LastMPriceType,      W, kOwn,    "Config",       "LastMPriceType",    "0",      kNone,                     nullptr},
  // Every change in these grids asked first ("1").
  {Setting::BaseInvnLock,        W, kOwn,    "Config",       "BaseInvn_Lock",     "0",      kNone,                     nullptr},
  {Setting::PClsDCLock,          W, kOwn,    "Config",       "PClsDC_Lock",       "0",      kNone,                     nullptr},
  {Setting::QltyDCLock,          W, kOwn,    "Config",       "QltyDC_Lock",       "0",      kNone,                     nullptr},
  // An empty printer: the one current when the document prints.
  {Setting::TaxBillPrinter,      W, kOwn,    "Config",       "세금계산서_Printer", "",      kNone,                     nullptr},
  {Setting::TaxBillMarginT,      W, kOwn,    "Config",       "세금계산서_Margin_T", "0",    kNone,                     nullptr},
  {Setting::TaxBillMarginL,      W, kOwn,    "Config",       "세금계산서_Margin_L", "0",    kNone,                     nullptr},
  {Setting::DealListPrinter,     W, kOwn,    "Config",       "거래명세표_Printer", "",      kNone,                     nullptr},
  {Setting::DealListMarginT,     W, kOwn,    "Config",       "거래명세표_Margin_T", "0",    kNone,                     nullptr},
  {Setting::DealListMarginL,     W, kOwn,    "Config",       "거래명세표_Margin_L", "0",    kNone,                     nullptr},
  {Setting::DMPrinter,           W, kOwn,    "Config",       "DM_Printer",        "",       kNone,                     nullptr},
  {Setting::DMMarginT,           W, kOwn,    "Config",       "DM_Margin_T",       "0",      kNone,                     nullptr},
  {Setting::DMMarginL,           W, kOwn,    "Config",       "DM_Margin_L",       "0",      kNone,                     nullptr},
  {Setting::A4Printer,           W, kOwn,    "Config",       "A4일반_Printer",    "",       kNone,                     nullptr},
  {Setting::A4MarginT,           W, kOwn,    "Config",       "A4일반_Margin_T",   "0",      kNone,                     nullptr},
  {Setting::A4MarginL,           W, kOwn,    "Config",       "A4일반_Margin_L",   "0",      kNone,                     nullptr},
  {Setting::DealListA4FooterOff, W, "다스트로공통", "양식인쇄", "명세표A4전체PR제거", "",     kNone,                     nullptr},
  {Setting::TaxBillFooterOff,    W, "다스트로공통", "양식인쇄", "계산서A4반장PR제거", "",     kNone,                     nullptr},
  // Empty: the blank forms print no paper-enquiry line.
  {Setting::PaperEnquiryTel,     W, kOwn,    "Config",       "용지문의전화번호",  "",       kNone,                     nullptr},
  {Setting::PaperEnquiryWeb,     W, kOwn,    "Config",       "용지문의홈페이지",  "",       kNone,                     nullptr},
  // The statement's paper style is a code 0..9; its issue date override
  // "YYYY-MM-DD" or empty; the size column's width 2..40 characters.
  {Setting::DealListPaperStyle,  W, kOwn,    "Config",       "거래명세표_양식종류", "0",    kNone,                     nullptr},
  {Setting::DealListVatDiv,      W, kOwn,    "Config",       "거래명세표_부가세포함", "0",  kNone,                     nullptr},
  {Setting::DealListPhone,       W, kOwn,    "Config",       "거래명세표_전화번호", "0",    kNone,                     nullptr},
  {Setting::DealListPrnBox,      W, kOwn,    "Config",       "거래명세표_박스인쇄", "0",    kNone,                     nullptr},
  {Setting::DealListNonKum,      W, kOwn,    "Config",       "거래명세표_미수금인쇄", "0",  kNone,                     nullptr},
  {Setting::DealListPrevBalance, W, kOwn,    "Config",       "거래명세표_전미수계산법", "0", kNone,                    nullptr},
  {Setting::DealListReceive,     W, kOwn,    "Config",       "거래명세표_입금인쇄", "0",    kNone,                     nullptr},
  {Setting::DealListDCSum,       W, kOwn,    "Config",       "거래명세표_DC계산법", "0",    kNone,                     nullptr},
  {Setting::DealListQntTot,      W, kOwn,    "Config",       "거래명세표_수량합계인쇄", "0", kNone,                    nullptr},
  {Setting::DealListPrnDate,     W, kOwn,    "Config",       "거래명세표_발행일자인쇄", "1", kNone,                    nullptr},
  {Setting::DealListPrnSerial,   W, kOwn,    "Config",       "거래명세표_일련번호인쇄", "1", kNone,                    nullptr},
  {Setting::DealListDateCust,    W, kOwn,    "Config",       "거래명세표_발행일임의지정", "", kNone,                    nullptr},
  {Setting::DealListPrnSEQ,      W, kOwn,    "Config",       "거래명세표_거래순번인쇄", "0", kNone,                    nullptr},
  {Setting::DealListPrnBCode,    W, kOwn,    "Config",       "거래명세표_바코드인쇄", "0",  kNone,                     nullptr},
  {Setting::DealListTwoCopies,   W, kOwn,    "Config",       "거래명세표_2부인쇄", "0",     kNone,                     nullptr},
  {Setting::DealListSumProd,     W, kOwn,    "Config",       "거래명세표_동일상품묶기", "0", kNone,                    nullptr},
  {Setting::DealListSplitNorm,   W, kOwn,    "Config",       "거래명세표_규격분리", "0",    kNone,                     nullptr},
  {Setting::DealListNormLen,     W, kOwn,    "Config",       "거래명세표_규격넓이", "20",   kNone,                     nullptr},
  {Setting::DealListCPPrn,       W, kOwn,    "Config",       "거래명세표_공급자인쇄", "1",  kNone,                     nullptr},
  {Setting::DealListBBookNo,     W, kOwn,    "Config",       "거래명세표_계좌번호", "",     kNone,                     nullptr},
  {Setting::DealListSealPath,    W, kOwn,    "Config",       "거래명세표_공급자도장경로", "", kNone,                    nullptr},
  // "미설정": no note saved, the window's sample note stands.
  {Setting::ClaimDraftOnly,      W, kOwn,    "Config",       "청구서_명세표발행분", "0",    kNone,                     nullptr},
  {Setting::ClaimDailySum,       W, kOwn,    "Config",       "청구서_일별집계",   "0",      kNone,                     nullptr},
  {Setting::ClaimNote,           W, kOwn,    "Config",       "청구서_멘트",       "미설정", kNone,                     nullptr},
  // The paper 0 form paper, 1 blank with the form drawn; the date mode 0
  // none, 1 the whole date, 2 year and month; the fixed issue date
  // "YYYY-MM-DD" or empty for today; the business place of new invoices,
  // missing: the session's.
  {Setting::TaxBillPaperStyle,   W, kOwn,    "Config",       "세금계산서_양식종류", "0",    kNone,                     nullptr},
  {Setting::TaxBillCPPrn,        W, kOwn,    "Config",       "세금계산서_공급자인쇄", "1",  kNone,                     nullptr},
  {Setting::TaxBillPrnBookNo,    W, kOwn,    "Config",       "세금계산서_책번호인쇄", "1",  kNone,                     nullptr},
  {Setting::TaxBillPrnSerial,    W, kOwn,    "Config",       "세금계산서_일련번호인쇄", "1", kNone,                    nullptr},
  {Setting::TaxBillVatDiv,       W, kOwn,    "Config",       "세금계산서_부가세포함", "0",  kNone,                     nullptr},
  {Setting::TaxBillFreeTaxForm,  W, kOwn,    "Config",       "세금계산서_면세양식인쇄", "0", kNone,                    nullptr},
  {Setting::TaxBillPhone,        W, kOwn,    "Config",       "세금계산서_전화번호", "0",    kNone,                     nullptr},
  {Setting::TaxBillBillType,     W, kOwn,    "Config",       "세금계산서_영수청구", "영수", kNone,                     nullptr},
  {Setting::TaxBillPrnDate,      W, kOwn,    "Config",       "세금계산서_발행일자인쇄", "1", kNone,                    nullptr},
  {Setting::TaxBillDateCust,     W, kOwn,    "Config",       "세금계산서_발행일임의지정", "", kNone,                    nullptr},
  {Setting::TaxBillBPlace,       W, kOwn,    "Config",       "세금계산서_처리사업장", "",   kNone,                     nullptr},
  {Setting::TaxBillSealPath,     W, kOwn,    "Config",       "세금계산서_공급자도장경로", "", kNone,                    nullptr},
  // How a new line of a direct invoice splits its VAT: 0 included, 1 added.
  {Setting::DirectTaxVatCalc,    W, kOwn,    "Config",       "계산서임의발행_부가세계산", "0", kNone,                   nullptr},
};
// clang-format on

constexpr bool inEnumOrder() {
  // Each index i must hold Setting(i), and the count must equal Setting::Count_. Together these
  // make kSettings[size_t(setting)] the entry for that setting. An entry that is inserted out of
  // place, left out or added twice fails the build instead of answering for the wrong key.
  for (size_t i = 0; i < std::size(kSettings); ++i)
    if (kSettings[i].id != Setting(i)) return false;
  return std::size(kSettings) == size_t(Setting::Count_);
}
// Evaluated at compile time, so a table that is out of order never reaches a run.
static_assert(inEnumOrder(), "one entry per setting, in the order of the enum");

// Keys, sections and defaults are written as UTF-8 literals, many of them Hangul. They must be
// converted with fromUtf8: a Latin-1 conversion would garble them and read or write a different
// key.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// kOwn (null) becomes the session's g_sAppName, and any other app name is converted from its UTF-8
// literal.
QString appNameOf(const SettingEntry& e) { return e.appName ? text(e.appName) : g_sAppName; }

// Writes the target only when StoredWholeNumber yields a value. Otherwise the session variable
// keeps its previous value and false is returned, so the caller can tell the stored text was not
// taken.
template <typename T>
bool assignNumber(T* target, const QString& stored) {
  const std::optional<T> n = StoredWholeNumber<T>(stored);
  if (n) *target = *n;
  return n.has_value();
}

// Copies stored text into the entry's session variable by the slot's type. QString takes the text
// unchanged. bool is true only for exactly "1", so "true" or " 1" gives false. int and short go
// through assignNumber. The result is false only when a number could not be read.
bool fill(const SettingEntry& e, const QString& stored) {
  struct Filler {
    const QString& stored;
    bool operator()(std::monostate) const { return true; }
    bool operator()(QString* v) const {
      *v = stored;
      return true;
    }
    bool operator()(bool* v) const {
      *v = stored == QLatin1String("1");
      return true;
    }
    bool operator()(int* v) const { return assignNumber(v, stored); }
    bool operator()(short* v) const { return assignNumber(v, stored); }
  };
  // std::visit picks the Filler overload matching the pointer type held in the slot. A slot type
  // with no overload here would fail to compile.
  return std::visit(Filler{stored}, e.session);
}

}  // namespace

// The whole table in enum order, for callers that walk every setting.
std::span<const SettingEntry> AllSettings() { return kSettings; }

// The setting must be one of the real entries, below Setting::Count_. The index is valid because
// of the static_assert above.
const SettingEntry& SettingOf(Setting setting) { return kSettings[size_t(setting)]; }

// Only the key is returned, without the section or app name; for Options entries the key is all
// that identifies the row.
QString SettingKey(Setting setting) { return text(SettingOf(setting).key); }

// The default comes from the table. For example, when the LockMon key is missing this returns
// "000000", and when CardTimeout is missing it returns "60".
QString ReadSetting(Setting setting) {
  return ReadSetting(setting, text(SettingOf(setting).defaultValue));
}

// Options entries are looked up by key alone in the shared options. Every other entry goes to the
// settings file named by appNameOf, under the entry's section and key. defaultValue is returned by
// those calls when nothing is stored.
QString ReadSetting(Setting setting, const QString& defaultValue) {
  const SettingEntry& e = SettingOf(setting);
  if (e.store == SettingStore::Options) return GetOption(text(e.key), defaultValue);
  return GetSetting(appNameOf(e), text(e.section), text(e.key), defaultValue);
}

// Takes the leading number of the stored text and rounds it to the nearest int. std::lround rounds
// halves away from zero, so 2.5 gives 3 and -2.5 gives -3. A missing CardTimeout gives 60.
int ReadSettingNumber(Setting setting) {
  return int(std::lround(LeadingNumber(ReadSetting(setting))));
}

// The store is written first. The session variable and the listeners change only once the store
// has accepted the value, so after a failed write the memory copy and the open windows still agree
// with what is stored.
bool WriteSetting(Setting setting, const QString& value) {
  const SettingEntry& e = SettingOf(setting);
  if (e.store == SettingStore::Options) {
    // SetOption has shown its own box when the row could not be written.
    if (!SetOption(text(e.key), value)) return false;
  } else if (!SaveSetting(appNameOf(e), text(e.section), text(e.key), value)) {
    // Names the settings file of the entry's application, so the user can see which file could not
    // be saved.
    MsgWarn(JoinLines({QStringLiteral("설정을 저장하지 못했습니다."), SettingsFile(appNameOf(e))}));
    return false;
  }
  // The result of fill is ignored. Text that is not a number is still saved for an int or short
  // entry, but the session variable keeps its old value.
  fill(e, value);
  // Emitted only after a successful save. Listeners such as the ones ConnectEditorSettings makes
  // therefore see only values that are stored.
  emit AppEvents::instance().settingChanged(setting, value);
  return true;
}

// Reads the stored value, or the table's default, into the session variable. Returns false when a
// number entry holds text that StoredWholeNumber does not accept; the variable is then left
// unchanged.
bool FillSessionValue(Setting setting) { return fill(SettingOf(setting), ReadSetting(setting)); }

// Settings with a session variable answer from memory without reading the store, so the text is
// the variable's current value and not the stored text. A bool entry whose stored text was "true"
// was filled as false and therefore answers "0". Numbers come back in QString::number form.
QString CurrentSettingText(Setting setting) {
  struct Text {
    Setting setting;
    // Settings without a session variable are read from the store, with the table's default.
    QString operator()(std::monostate) const { return ReadSetting(setting); }
    QString operator()(const QString* v) const { return *v; }
    QString operator()(const bool* v) const {
      return *v ? QStringLiteral("1") : QStringLiteral("0");
    }
    QString operator()(const int* v) const { return QString::number(*v); }
    QString operator()(const short* v) const { return QString::number(*v); }
  };
  return std::visit(Text{setting}, SettingOf(setting).session);
}

// editor is the connection's context object, so Qt drops the connection when the editor is
// destroyed. The returned handle lets the caller disconnect earlier.
QMetaObject::Connection ConnectEditorSettings(QObject* editor) {
  return QObject::connect(&AppEvents::instance(), &AppEvents::settingChanged, editor,
                          [editor](Setting setting, const QString& value) {
                            // Only entries that name an editor variable set a property; all other
                            // settings pass by. The value becomes an int the way ReadSettingNumber
                            // does it, so writing "1" for UseSpecPri sets the editor's
                            // m_iUseSpecPri property to 1.
                            if (const char* variable = SettingOf(setting).editorVariable)
                              editor->setProperty(variable, int(std::lround(LeadingNumber(value))));
                          });
}
