#include "core/system.h"

#include <QFile>
#include <QProcess>

#include "core/messages.h"
#include "core/settings_table.h"
#include "platform/interaction.h"

void ShellAndWait(const QString& program, long ownerWindow, const QString& parameters,
                  const QString& workingFolder, bool hide) {
  // Owner windows have no meaning for a process started here; the wait
  // itself is what keeps the caller's windows still.
  Q_UNUSED(ownerWindow);
  Seam().runAndWait(program, QProcess::splitCommand(parameters), workingFolder, hide);
}

QString CashDrawerDevice() { return ReadSetting(Setting::CashDrawerDevice); }

void OpenCashDrawer() {
  // ESC p 0 90 90: pulse drawer pin 2, on and off 90 × 2 ms each.
  static const char kKick[] = {0x1B, 0x70, 0x30, 0x5A, 0x5A};
  const QString procedure = QStringLiteral("OpenCashDrawer");
  const QString module = QStringLiteral("modMain");

  // Each step goes on after its own failure, as the sale must go on without
  // a drawer: a port that will not open gives one box here and one for the write.
  QFile port(CashDrawerDevice());
  if (!port.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    ShowModuleError(PathAccessError(), procedure, module);

  if (!port.isOpen())
    ShowModuleError({52, QStringLiteral("파일 이름이나 번호가 잘못되었습니다.")}, procedure,
                    module);
  else if (port.write(kKick, sizeof kKick) != qint64(sizeof kKick))
    ShowModuleError({57, QStringLiteral("장치 입/출력 오류입니다.")}, procedure, module);

  port.close();
}
