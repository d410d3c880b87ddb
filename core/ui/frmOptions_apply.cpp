#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <functional>

#include "common/ui/form_look.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/session.h"
#include "core/text.h"
#include "core/ui/frmOptions.h"
#include "core/ui/frmOptions_stores.h"
#include "core/ui/main_services.h"
#include "platform/settings_store.h"

namespace settings_dialog {

QString configText(const QString& key, const QString& defaultValue) {
  return GetSetting(g_sAppName, QStringLiteral("Config"), key, defaultValue);
}

int configNumber(const QString& key, const QString& defaultValue) {
  return int(std::lround(LeadingNumber(configText(key, defaultValue))));
}

void saveConfig(const QString& key, const QString& value, const QString& section) {
  SaveSetting(g_sAppName, section, key, value);
}

int optionNumber(const QString& key, const QString& defaultValue) {
  return int(std::lround(LeadingNumber(GetOption(key, defaultValue))));
}

}  // namespace settings_dialog

using namespace settings_dialog;

namespace {

// The open slip editor keeps these settings in its own variables; it is
// told the stored value. Without an open editor nothing is told: it reads
// the settings when it next opens.
void tellSlipEditor(const char* variable, int value) {
  if (QWidget* editor = FindForm(QStringLiteral("FrmSlip_sale")))
    editor->setProperty(variable, value);
}

void restartNotice() {
  MsgInfo(QStringLiteral("프로그램을 다시 시작하셔야 박스관리가 제대로 적용됩니다."));
}

}  // namespace

void frmOptions::ApplyOptions() {
  if (!m_btnApply->isEnabled()) return;

  // A marked group of the shared settings: stored, and `stored` runs only
  // when the store succeeded. A group of this workstation's settings is
  // simply written.
  auto shared = [this](QWidget* holder, const QString& key, int value,
                       const std::function<void(int)>& stored) {
    if (takeMark(holder) && SetOption(key, QString::number(value)) && stored) stored(value);
  };
  auto local = [this](QWidget* holder, const QString& key, int value,
                      const std::function<void(int)>& written) {
    if (!takeMark(holder)) return;
    saveConfig(key, QString::number(value));
    if (written) written(value);
  };
  auto editor = [](const char* variable) {
    return [variable](int v) { tellSlipEditor(variable, v); };
  };
  auto index = [](const OptionGroup& g) { return GetSelOptionIdx(g.buttons); };
  auto ticked = [](const QCheckBox* box) { return box->isChecked() ? 1 : 0; };

  // Each group is stored on its own, in this order: a side refused for its
  // product kinds stops the rest, and what came before stays stored.
  if (takeMark(m_fraDecNum)) {
    const QString keys[2] = {QStringLiteral("수량소수점수"), QStringLiteral("단가소수점수")};
    int* session[2] = {&g_nQntDec, &g_nPriDec};
    for (int i = 0; i < 2; ++i) {
      // A stored value the list cannot show stays as it is.
      const int chosen = m_cmbDecNum[i]->currentIndex();
      if (chosen < 0) continue;
      if (SetOption(keys[i], QString::number(chosen))) *session[i] = chosen;
    }
  }
  shared(m_optTaxCalcType.frame, QStringLiteral("부가세소수처리"), index(m_optTaxCalcType),
         [](int v) { g_nVATRound = v; });
  local(m_optStartForm.frame, QStringLiteral("시작화면"), index(m_optStartForm), nullptr);
  shared(m_optSpecPri.frame, QStringLiteral("특별단가사용"), index(m_optSpecPri),
         editor("m_iUseSpecPri"));
  shared(m_optSpecDC.frame, QStringLiteral("특별DC사용"), index(m_optSpecDC),
         editor("m_iUseSpecDC"));
  shared(m_optMPriCalcType.frame, QStringLiteral("원단위처리"), index(m_optMPriCalcType),
         [](int v) { g_nWonRound = v; });
  local(m_chkBoxUse, QStringLiteral("박스관리여부"), ticked(m_chkBoxUse), [](int v) {
    g_nBoxUse = v;
    restartNotice();
  });
  shared(m_chkBoxInput, QStringLiteral("박스직접입력"), ticked(m_chkBoxInput), [](int v) {
    g_bBoxInput = short(v);
    restartNotice();
  });
  shared(m_chkEditLog, QStringLiteral("전표수정로그기록"), ticked(m_chkEditLog),
         editor("m_iEditLog"));
  local(m_chkPreProduct, QStringLiteral("전거래상품표시"), ticked(m_chkPreProduct), nullptr);
  local(m_chkPreBPrice, QStringLiteral("매입가변동표시"), ticked(m_chkPreBPrice), nullptr);
  local(m_chkPreSPrice, QStringLiteral("매출가변동인쇄"), ticked(m_chkPreSPrice), nullptr);
  shared(m_chkAdminAllow[0], QStringLiteral("기능제한_전표수정"), ticked(m_chkAdminAllow[0]),
         editor("m_iAllowEditSale"));
  shared(m_chkAdminAllow[1], QStringLiteral("기능제한_거래중지"), ticked(m_chkAdminAllow[1]),
         editor("m_iAllowTStop"));
  for (int i = 0; i < 2; ++i)
    shared(m_chkCngBasicUnit[i], QStringLiteral("기초단가변경_") + QString::number(i),
           ticked(m_chkCngBasicUnit[i]), [i](int v) { g_nBasePriUpd[size_t(i)] = v; });
  local(m_chkShowJego, QStringLiteral("전표에재고량보기"), ticked(m_chkShowJego), nullptr);
  local(m_chkSlipNoLock, QStringLiteral("전표수정묻지않기"), ticked(m_chkSlipNoLock),
        editor("m_iNoLOCK"));
  // Both boxes make one number: either change stores it.
  const bool alertBelow = takeMark(m_chkStockAlert[0]);
  const bool alertOut = takeMark(m_chkStockAlert[1]);
  if (alertBelow || alertOut) {
    const int v = ticked(m_chkStockAlert[0]) + 2 * ticked(m_chkStockAlert[1]);
    if (SetOption(QStringLiteral("적정재고부족알림"), QString::number(v))) g_nStockAlert = v;
  }
  local(m_chkSkipQnt, QStringLiteral("전표수량Skip"), ticked(m_chkSkipQnt), editor("m_iSkipQnt"));
  shared(m_chkOnlyViewMine, QStringLiteral("자기전표만보기"), ticked(m_chkOnlyViewMine),
         editor("m_iViewOnlyMine"));
  local(m_optAutoMvCol.frame, QStringLiteral("전표_수량NextPos"), index(m_optAutoMvCol),
        editor("m_iAutoMVCol"));
  shared(m_optDCBatch.frame, QStringLiteral("일괄DC적용방식"), index(m_optDCBatch),
         editor("m_iTypeBatchDC"));
  shared(m_optPriceType.frame, QStringLiteral("전표단가입력방식"), index(m_optPriceType),
         editor("m_iInputTypePri"));
  shared(m_optDCType.frame, QStringLiteral("전표DC입력방식"), index(m_optDCType),
         editor("m_iInputTypeDC"));

  // The ports close with the numbers still stored and open with the new
  // ones, on every apply.
  MainCloseSeeID();
  const QString portKeys[2] = {QStringLiteral("OpenSeeIDPort1"), QStringLiteral("OpenSeeIDPort2")};
  for (int i = 0; i < 2; ++i)
    if (takeMark(m_txtCIDPortNo[i])) saveConfig(portKeys[i], m_txtCIDPortNo[i]->text());
  MainOpenSeeID();

  if (takeMark(m_chkDelCarUse)) {
    saveConfig(QStringLiteral("DelCarUse"), QString::number(ticked(m_chkDelCarUse)),
               QStringLiteral("Registration"));
    g_bDelCarUse = m_chkDelCarUse->isChecked();
  }

  const QString kindKeys[2] = {QStringLiteral("매입상품검색필터"),
                               QStringLiteral("매출상품검색필터")};
  const QString kindMessages[2] = {
      QStringLiteral("매입가능 품목은 최소 하나이상 선택되어야 합니다."),
      QStringLiteral("매출가능 품목은 최소 하나이상 선택되어야 합니다.")};
  for (int side = 0; side < 2; ++side) {
    QGroupBox* frame = m_fraFilterPType[side];
    if (frame->property("Tag").toString() != QLatin1String("Y")) continue;
    int kinds = 0;
    for (int k = 0; k < 3; ++k) kinds += ticked(m_chkFilterPType[side][k]) << k;
    if (kinds == 0) {
      // The refused side keeps its mark, and the dialog its unsaved state.
      MsgInfo(kindMessages[side]);
      return;
    }
    shared(frame, kindKeys[side], kinds,
           [side](int v) { g_iPTypeFilter[size_t(side)] = short(v); });
  }

  MyFloatMsg(QStringLiteral("자료가 저장되었습니다."), 500, 1);
  m_btnApply->setEnabled(false);
}
