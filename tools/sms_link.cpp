/*
 * Hands ticked phone-list rows to one of two outside sender programs. senderOf picks the sender by
 * index. FindSenderFolder looks for its program in the program folder first, then in the folder
 * stored in the sender's own settings. TransFromSpread writes the rows to a list file in that
 * folder and starts the program with the list's path, or with "0" when nothing is ticked or the
 * list was not written.
 */
#include "tools/sms_link.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/messages.h"
#include "core/text.h"
#include "platform/interaction.h"
#include "platform/paths.h"
#include "platform/settings_store.h"

namespace {

const QString kSmsModule = QStringLiteral("modSMSLink");

struct Sender {
  const char* exe;
  const char* word;     // what the question calls it
  const char* appName;  // its own settings
};

const Sender& senderOf(int index) {
  static const Sender kSenders[] = {{"ZXSMS.exe", "문자전송", "다스트로SMS"},
                                    {"ZXBrimcall.exe", "팩스/음성전송", "다스트로브림콜"}};
  // Any index other than 0 selects the second sender, so no index reads outside the table.
  return kSenders[index == 0 ? 0 : 1];
}

QString senderPath(const QString& folder, int index) {
  return QDir(folder).filePath(SenderExeName(index));
}

// The numbers of a cell, in order: split at each comma and trimmed, as far
// as a comma follows the first character.
QStringList splitNumbers(QString rest) {
  QStringList numbers;
  while (!rest.isEmpty()) {
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    // comma <= 0 covers both no comma (-1) and a comma in first place; either way the rest is kept
    // whole and untrimmed. Example: "a, b" gives "a" and "b", while ",a" stays as the one number
    // ",a".
    if (comma <= 0) {
      numbers << rest;
      break;
    }
    numbers << rest.left(comma).trimmed();
    rest = rest.mid(comma + 1).trimmed();
  }
  return numbers;
}

}  // namespace

QString SenderExeName(int index) { return QString::fromLatin1(senderOf(index).exe); }

bool CreateTelListFile(const QString& path, const QList<TelListRow>& rows) {
  QString text;
  for (const TelListRow& row : rows) {
    QString name = row.name;
    // Semicolons and colons are taken out of the name before it is written as the first field of
    // each line.
    name.remove(QLatin1Char(';')).remove(QLatin1Char(':'));
    for (const QString& number : splitNumbers(row.numbers))
      text += name + QLatin1Char(',') + number + QStringLiteral("\r\n");
  }
  // The old list goes first, so that a list that cannot be written leaves
  // none behind for the sender; the new one appears whole or not at all.
  if (QFileInfo::exists(path) && !QFile::remove(path)) {
    ShowModuleError({75, QStringLiteral("파일을 지울 수 없습니다: ") + path},
                    QStringLiteral("CreateTelListFile"), kSmsModule);
    return false;
  }
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces the path only on commit, so a failed write
  // leaves no partial list. The text is encoded with ToCp949 before it is written.
  if (!file.open(QIODevice::WriteOnly) || file.write(ToCp949(text)) < 0 || !file.commit()) {
    ShowModuleError({75, file.errorString() + QStringLiteral(": ") + path},
                    QStringLiteral("CreateTelListFile"), kSmsModule);
    return false;
  }
  return true;
}

QString FindSenderFolder(int index) {
  // A sender found in the program folder wins over any stored path.
  if (QFileInfo(senderPath(ProgramFolder(), index)).isFile()) return ProgramFolder();
  const Sender& sender = senderOf(index);
  const QString stored = GetSetting(QString::fromUtf8(sender.appName), QStringLiteral("환경설정"),
                                    QStringLiteral("AppPath"));
  // Both messages say "문자전송", whichever sender was asked for.
  if (stored.trimmed().isEmpty()) {
    MsgInfo(QStringLiteral("문자전송 실행파일을 찾을 수 없습니다."));
    return QString();
  }
  // NativePath is applied to the stored setting before the executable name is appended to it.
  const QString folder = NativePath(stored);
  const QString exe = senderPath(folder, index);
  if (!QFileInfo(exe).isFile()) {
    MsgInfo(JoinLines({QStringLiteral("문자전송 프로그램을 찾을 수 없습니다."),
                       QStringLiteral("파일명:") + QDir::toNativeSeparators(exe),
                       QStringLiteral("다스트로소프트 홈페이지에서 문자전송 프로그램을 다운받아 "
                                      "설치하세요.")}));
    return QString();
  }
  return folder;
}

bool TransFromSpread(const QList<TelListRow>& tickedRows, int index) {
  const QString folder = FindSenderFolder(index);
  if (folder.isEmpty()) return false;
  QString parameter = QStringLiteral("0");
  if (tickedRows.isEmpty()) {
    if (MsgYesNo(JoinLines({QStringLiteral("전송할 자료를 선택하지 않았습니다."),
                            QStringLiteral("그래도, ") + QString::fromUtf8(senderOf(index).word) +
                                QStringLiteral(" 프로그램을 실행할까요?")}),
                 QStringLiteral("SMS")) != vbYes)
      return false;
  } else {
    const QString list = QDir(folder).filePath(QString::fromLatin1(kTelListFile));
    // When the list cannot be written, its error has already been shown and the sender still
    // starts, with "0" instead of a list path.
    if (CreateTelListFile(list, tickedRows)) parameter = list;
  }
  const QString exe = senderPath(folder, index);
  // The sender runs with its own folder as its working folder, and a failed start shows the module
  // error box.
  if (!Seam().startProgram(exe, {parameter}, folder)) {
    ShowModuleError({75, QStringLiteral("프로그램을 시작할 수 없습니다: ") + exe},
                    QStringLiteral("TransFromSpread"), kSmsModule);
    return false;
  }
  return true;
}
