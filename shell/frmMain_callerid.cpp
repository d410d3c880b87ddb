#include <QMdiArea>
#include <QMdiSubWindow>

#include "common/ui/forms.h"
#include "core/session.h"
#include "core/settings_table.h"
#include "platform/caller_id.h"
#include "platform/interaction.h"
#include "shell/frmMain.h"
#include "tools/ui/standby_calls.h"

namespace {

// The port number of a device as the settings hold it ("0" = no device),
// read afresh at every call: the settings dialog may have changed it.
QString portNumber(int index) {
  return ReadSetting(index == 0 ? Setting::CIDPort1 : Setting::CIDPort2);
}

void portMessage(const QString& text) { Seam().messageBox(text, g_sAppName, vbOKOnly); }

}  // namespace

void frmMain::createCallerIdDevices() {
  for (int i = 0; i < 2; ++i) {
    m_seeid[i] = new CallerIdDevice(i, this);
    m_seeid[i]->setObjectName(QStringLiteral("seeid%1").arg(i));
    connect(m_seeid[i], &CallerIdDevice::CallReceived, this, &frmMain::onCallReceived);
  }
}

void frmMain::OpenSeeID() {
  CallerIdDevice::SetSettingsAppName(g_sAppName);
  for (int i = 0; i < 2; ++i) {
    const QString p = portNumber(i);
    if (m_seeid[i]->IsPortOpen() || p == QLatin1String("0")) continue;
    const int result = m_seeid[i]->PortOpen(QStringLiteral("COM") + p, QString());
    // No device attached at the port's default place: nothing to tell.
    if (result != CallerIdDevice::kPortOk && result != CallerIdDevice::kPortNoDevice)
      portMessage(QStringLiteral("포트 COM") + p +
                  QStringLiteral("으로 SEE ID OPEN에 실패했습니다."));
  }
}

void frmMain::CloseSeeID() {
  for (int i = 0; i < 2; ++i) {
    const QString p = portNumber(i);
    if (!m_seeid[i]->IsPortOpen() || p == QLatin1String("0")) continue;
    if (m_seeid[i]->PortClose(QStringLiteral("COM") + p, QString()) != 0)
      portMessage(QStringLiteral("포트 COM") + p +
                  QStringLiteral("으로 SEE ID CLOSE에 실패했습니다."));
  }
}

void frmMain::onCallReceived(int, int kind, const QString& text) {
  // Kinds 1 and 2 carry the caller's number; the others are device news.
  if (kind == 1 || kind == 2) ProcessCallerID(text);
}

void frmMain::ProcessCallerID(const QString& number) {
  AddSeeIdLog(number + QStringLiteral(" [") + GeneralDateTimeText(Seam().now()) +
              QStringLiteral("]"));

  // Only the sales slip standing open in front takes a call at once (into
  // its customer finder, when the user stands there); every other call
  // waits on the stand-by list.
  QWidget* active = ActiveForm();
  if (active && active->objectName().toUpper() == QLatin1String("FRMSLIP_SALE")) {
    QWidget* frame = active;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(active->parentWidget())) frame = sub;
    auto* slip = qobject_cast<FormBase*>(active);
    if (slip && !frame->isMinimized() && slip->InputFromSeeID(number)) return;
  }
  AddStandbyCall(number);
}

void frmMain::askTestNumber() {
  QString number;
  if (!Seam().inputBox(
          QStringLiteral("발신번호 테스트! 테스트할 전화번호 입력( '-' 없이 숫자만 입력)"),
          QStringLiteral("발신번호 테스트"), &number))
    return;
  if (!number.isEmpty()) ProcessCallerID(number);
}
