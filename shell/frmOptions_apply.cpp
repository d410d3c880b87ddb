#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>

#include "common/ui/form_look.h"
#include "common/ui/main_services.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/text.h"
#include "shell/frmOptions.h"

namespace {

int number(const QString& text) { return int(std::lround(LeadingNumber(text))); }

QString ticked(const QCheckBox* box) {
  return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void restartNotice() {
  MsgInfo(QStringLiteral("프로그램을 다시 시작하셔야 박스관리가 제대로 적용됩니다."));
}

// The product kinds a side offers: box k stands for bit 2 to the power k.
int kindBits(const QList<QCheckBox*>& boxes) {
  int kinds = 0;
  for (int k = 0; k < boxes.size(); ++k) kinds += (boxes[k]->isChecked() ? 1 : 0) << k;
  return kinds;
}

}  // namespace

void frmOptions::bindSettings() {
  auto option = [this](Setting setting, OptionGroup& group) {
    return Binding{setting, [this, &group](const QString& v) { selectOption(group, number(v)); },
                   [&group] { return QString::number(GetSelOptionIdx(group.buttons)); }};
  };
  auto check = [](Setting setting, QCheckBox* box) {
    return Binding{setting, [box](const QString& v) { box->setChecked(number(v) != 0); },
                   [box] { return ticked(box); }};
  };
  // The list index is the number of decimals; a stored value the list
  // cannot show selects nothing and stays as it is.
  auto decimals = [](Setting setting, QComboBox* combo) {
    return Binding{setting,
                   [combo](const QString& v) {
                     const int n = number(v);
                     combo->setCurrentIndex(n >= 0 && n < combo->count() ? n : -1);
                   },
                   [combo]() -> std::optional<QString> {
                     if (combo->currentIndex() < 0) return std::nullopt;
                     return QString::number(combo->currentIndex());
                   }};
  };
  auto kinds = [](Setting setting, const QList<QCheckBox*>& boxes) {
    return Binding{setting,
                   [boxes](const QString& v) {
                     for (int k = 0; k < boxes.size(); ++k)
                       boxes[k]->setChecked((number(v) & (1 << k)) != 0);
                   },
                   [boxes] { return QString::number(kindBits(boxes)); }};
  };
  // The port boxes show the stored text's number and store what was typed.
  auto port = [](Setting setting, QLineEdit* box) {
    return Binding{setting,
                   [box](const QString& v) { box->setText(NumberToText(LeadingNumber(v))); },
                   [box] { return box->text(); }};
  };
  // Both boxes make one number: bit 1 below the safety stock, bit 2 out of stock.
  const Binding stockAlert{Setting::StockAlert,
                           [this](const QString& v) {
                             m_chkStockAlert[0]->setChecked(number(v) % 2 != 0);
                             m_chkStockAlert[1]->setChecked(number(v) / 2 != 0);
                           },
                           [this] {
                             return QString::number((m_chkStockAlert[0]->isChecked() ? 1 : 0) +
                                                    2 * (m_chkStockAlert[1]->isChecked() ? 1 : 0));
                           }};

  m_bindings = {
      decimals(Setting::QntDec, m_cmbDecNum[0]),
      decimals(Setting::PriDec, m_cmbDecNum[1]),
      option(Setting::VATRound, m_optTaxCalcType),
      option(Setting::StartForm, m_optStartForm),
      option(Setting::UseSpecPri, m_optSpecPri),
      option(Setting::UseSpecDC, m_optSpecDC),
      option(Setting::WonRound, m_optMPriCalcType),
      check(Setting::AllowEditSale, m_chkAdminAllow[0]),
      check(Setting::AllowTStop, m_chkAdminAllow[1]),
      check(Setting::BoxUse, m_chkBoxUse),
      check(Setting::BoxInput, m_chkBoxInput),
      check(Setting::EditLog, m_chkEditLog),
      check(Setting::PreProduct, m_chkPreProduct),
      check(Setting::PreBPrice, m_chkPreBPrice),
      check(Setting::PreSPrice, m_chkPreSPrice),
      check(Setting::SlipNoLock, m_chkSlipNoLock),
      check(Setting::ShowJego, m_chkShowJego),
      check(Setting::SkipQnt, m_chkSkipQnt),
      check(Setting::OnlyViewMine, m_chkOnlyViewMine),
      check(Setting::BasePriUpdBuy, m_chkCngBasicUnit[0]),
      check(Setting::BasePriUpdSale, m_chkCngBasicUnit[1]),
      stockAlert,
      check(Setting::DelCarUse, m_chkDelCarUse),
      option(Setting::AutoMvCol, m_optAutoMvCol),
      option(Setting::TypeBatchDC, m_optDCBatch),
      option(Setting::InputTypePri, m_optPriceType),
      option(Setting::InputTypeDC, m_optDCType),
      kinds(Setting::PTypeFilterBuy, m_chkFilterPType[0]),
      kinds(Setting::PTypeFilterSale, m_chkFilterPType[1]),
      port(Setting::CIDPort1, m_txtCIDPortNo[0]),
      port(Setting::CIDPort2, m_txtCIDPortNo[1]),
  };
}

const frmOptions::Binding& frmOptions::binding(Setting setting) const {
  for (const Binding& b : m_bindings)
    if (b.setting == setting) return b;
  qFatal("frmOptions: no control shows setting %d", int(setting));
}

void frmOptions::DispOptions() {
  // Another workstation may have changed the shared settings since start-up:
  // the dialog, and the session from now on, use what the database holds now.
  ReadOptions();
  // Settings kept in the session show the session's value; the others are
  // read from their store (a missing `options` row is stored with its default).
  for (const Binding& b : m_bindings) b.show(CurrentSettingText(b.setting));
  m_chkBoxInput->setEnabled(m_chkBoxUse->isChecked());

  // What was filled in counts as no change.
  for (QWidget* w : findChildren<QWidget*>())
    if (w->property("Tag").isValid()) w->setProperty("Tag", QString());
  m_tabs->setCurrentIndex(0);
  pageChanged(0);
  m_btnApply->setEnabled(false);
}

void frmOptions::storeGroup(std::initializer_list<QWidget*> marks,
                            std::initializer_list<Setting> settings,
                            const std::function<void()>& stored) {
  bool marked = false;
  for (QWidget* mark : marks) marked = takeMark(mark) || marked;
  if (!marked) return;
  for (Setting setting : settings) {
    const std::optional<QString> value = binding(setting).value();
    if (value && WriteSetting(setting, *value) && stored) stored();
  }
}

void frmOptions::ApplyOptions() {
  if (!m_btnApply->isEnabled()) return;

  // Each group is stored on its own, in this order: a side refused for its
  // product kinds stops the rest, and what came before stays stored.
  storeGroup({m_fraDecNum}, {Setting::QntDec, Setting::PriDec});
  storeGroup({m_optTaxCalcType.frame}, {Setting::VATRound});
  storeGroup({m_optStartForm.frame}, {Setting::StartForm});
  storeGroup({m_optSpecPri.frame}, {Setting::UseSpecPri});
  storeGroup({m_optSpecDC.frame}, {Setting::UseSpecDC});
  storeGroup({m_optMPriCalcType.frame}, {Setting::WonRound});
  storeGroup({m_chkBoxUse}, {Setting::BoxUse}, restartNotice);
  storeGroup({m_chkBoxInput}, {Setting::BoxInput}, restartNotice);
  storeGroup({m_chkEditLog}, {Setting::EditLog});
  storeGroup({m_chkPreProduct}, {Setting::PreProduct});
  storeGroup({m_chkPreBPrice}, {Setting::PreBPrice});
  storeGroup({m_chkPreSPrice}, {Setting::PreSPrice});
  storeGroup({m_chkAdminAllow[0]}, {Setting::AllowEditSale});
  storeGroup({m_chkAdminAllow[1]}, {Setting::AllowTStop});
  storeGroup({m_chkCngBasicUnit[0]}, {Setting::BasePriUpdBuy});
  storeGroup({m_chkCngBasicUnit[1]}, {Setting::BasePriUpdSale});
  storeGroup({m_chkShowJego}, {Setting::ShowJego});
  storeGroup({m_chkSlipNoLock}, {Setting::SlipNoLock});
  storeGroup({m_chkStockAlert[0], m_chkStockAlert[1]}, {Setting::StockAlert});
  storeGroup({m_chkSkipQnt}, {Setting::SkipQnt});
  storeGroup({m_chkOnlyViewMine}, {Setting::OnlyViewMine});
  storeGroup({m_optAutoMvCol.frame}, {Setting::AutoMvCol});
  storeGroup({m_optDCBatch.frame}, {Setting::TypeBatchDC});
  storeGroup({m_optPriceType.frame}, {Setting::InputTypePri});
  storeGroup({m_optDCType.frame}, {Setting::InputTypeDC});

  // The ports close with the numbers still stored and open with the new
  // ones, on every apply.
  MainCloseSeeID();
  storeGroup({m_txtCIDPortNo[0]}, {Setting::CIDPort1});
  storeGroup({m_txtCIDPortNo[1]}, {Setting::CIDPort2});
  MainOpenSeeID();

  storeGroup({m_chkDelCarUse}, {Setting::DelCarUse});

  const Setting kindSettings[2] = {Setting::PTypeFilterBuy, Setting::PTypeFilterSale};
  const QString kindMessages[2] = {
      QStringLiteral("매입가능 품목은 최소 하나이상 선택되어야 합니다."),
      QStringLiteral("매출가능 품목은 최소 하나이상 선택되어야 합니다.")};
  for (int side = 0; side < 2; ++side) {
    QGroupBox* frame = m_fraFilterPType[side];
    if (frame->property("Tag").toString() != QLatin1String("Y")) continue;
    if (kindBits(m_chkFilterPType[side]) == 0) {
      // The refused side keeps its mark, and the dialog its unsaved state.
      MsgInfo(kindMessages[side]);
      return;
    }
    storeGroup({frame}, {kindSettings[side]});
  }

  MyFloatMsg(QStringLiteral("자료가 저장되었습니다."), 500, 1);
  m_btnApply->setEnabled(false);
}
