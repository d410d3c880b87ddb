/*
 * Shows every message box through Seam().messageBox, building its style by adding the vb
 * constants. An empty title is replaced by the program's title, except in ShowErrMsg, which is
 * titled "오류", and the module and form boxes, which always use g_sAppName. It also fills "%N"
 * placeholders, gates the floating notice on the shared g_bFloatMsgReady flag, and keeps the texts
 * and failure numbers several windows share. Every multi-line text is joined by JoinLines.
 */
#include "core/messages.h"

#include <QDir>
#include <QFileInfo>

#include "core/session.h"
#include "core/text.h"
#include "platform/interaction.h"

namespace {

// Only an empty title is replaced. A title of one space stays a space.
QString boxTitle(const QString& title) { return title.isEmpty() ? g_sAppName : title; }

// Doubles and floats go through NumberToText, and every other value through NullToStr. For
// example, "%0 of %1" with {3, 2.5} gives "3 of " followed by NumberToText(2.5).
QString argumentText(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return NumberToText(v.toDouble());
    default:
      return NullToStr(v);
  }
}

}  // namespace

void MsgInfo(const QString& prompt, const QString& title) {
  Seam().messageBox(prompt, boxTitle(title), vbOKOnly + vbInformation);
}

void MsgWarn(const QString& prompt, const QString& title) {
  Seam().messageBox(prompt, boxTitle(title), vbOKOnly + vbExclamation);
}

int MsgYesNo(const QString& prompt, const QString& title, bool defaultYes) {
  // With defaultYes false, vbDefaultButton2 is added, so a stray Enter answers No.
  const int style = vbYesNo + vbQuestion + (defaultYes ? 0 : vbDefaultButton2);
  return Seam().messageBox(prompt, boxTitle(title), style);
}

// extraStyle is added unchanged, for example a default-button flag.
int MsgYesNoCancel(const QString& prompt, const QString& title, int extraStyle) {
  return Seam().messageBox(prompt, boxTitle(title), vbYesNoCancel + vbQuestion + extraStyle);
}

// The prompt comes first, then the number line, then the description line.
void ShowErrMsg(const QString& prompt, const ErrInfo& err) {
  const QString text =
      JoinLines({prompt, QStringLiteral("오류번호 : ") + QString::number(err.number),
                 QStringLiteral("오류내용 : ") + err.description});
  Seam().messageBox(text, ErrorTitle(), vbOKOnly + vbExclamation);
}

QString StandardErrorText(const ErrInfo& err, const QString& procedure, const QString& holderKind,
                          const QString& holderName) {
  return QStringLiteral("Error %1 (%2) in procedure %3 of %4 %5")
      .arg(QString::number(err.number), err.description, procedure, holderKind, holderName);
}

// Titled with the program name and showing only an OK button with no icon. ShowFormError differs
// only in the word "Form".
void ShowModuleError(const ErrInfo& err, const QString& procedure, const QString& module) {
  Seam().messageBox(StandardErrorText(err, procedure, QStringLiteral("Module"), module), g_sAppName,
                    vbOKOnly);
}

void ShowFormError(const ErrInfo& err, const QString& procedure, const QString& form) {
  Seam().messageBox(StandardErrorText(err, procedure, QStringLiteral("Form"), form), g_sAppName,
                    vbOKOnly);
}

// Each argument replaces every occurrence of its placeholder, in index order from %0 upward.
QString FormatMsgList(const QString& message, const QVariantList& args) {
  QString text = message;
  for (int i = 0; i < args.size(); ++i)
    text.replace(QLatin1Char('%') + QString::number(i), argumentText(args.at(i)));
  return text;
}

// These three functions share the one global flag that MyFloatMsg reads.
void InitFloatMsg() { g_bFloatMsgReady = true; }
void FreeFloatMsg() { g_bFloatMsgReady = false; }
bool FloatMsgReady() { return g_bFloatMsgReady; }

// The style and the back colour are accepted but not used. Only the text and the display time
// reach the seam.
void MyFloatMsg(const QString& text, short displayTime, int, quint32) {
  // Before InitFloatMsg or after FreeFloatMsg, the notice becomes the standard box of failure 91
  // in "modZXLib".
  if (!g_bFloatMsgReady) {
    ShowModuleError(ObjectNotSetError(), QStringLiteral("MyFloatMsg"), QStringLiteral("modZXLib"));
    return;
  }
  Seam().floatNotice(text, displayTime);
}

QString SelectToEditText() { return QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."); }
QString SelectToDeleteText() { return QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."); }

QString SavedText() { return QStringLiteral("자료가 저장되었습니다."); }
QString DeletedText() { return QStringLiteral("자료를 삭제하였습니다."); }
QString CannotDeleteText() {
  return JoinLines({QStringLiteral("자료를 삭제 할 수 없습니다."), QString(),
                    QStringLiteral("이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다.")});
}
QString SaveFailedText() {
  return QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
}
QString NoSearchResultText() { return QStringLiteral("검색된 결과가 없습니다."); }
QString ReallyDeleteText() { return QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"); }
QString QuitQuestionText() { return QStringLiteral("프로그램을 종료하시겠습니까?"); }

QString NoSuchDateText() { return QStringLiteral("존재하지 않는 날짜입니다."); }

// An empty label gives the general sentence without brackets.
QString RequiredFieldText(const QString& label) {
  return label.isEmpty()
             ? QStringLiteral("필수 입력사항을 입력하지 않았습니다.")
             : QStringLiteral("[") + label + QStringLiteral("]은(는) 필수 입력 사항입니다.");
}

QString RequiredTitle() { return QStringLiteral("필수입력"); }
QString ErrorTitle() { return QStringLiteral("오류"); }
QString FilePathErrorTitle() { return QStringLiteral("파일 경로 오류"); }

QString FileNotFoundText(const QString& path) {
  return QStringLiteral("파일을 찾을 수 없습니다: ") + path;
}

ErrInfo PathAccessError() { return {75, QStringLiteral("경로/파일 액세스 오류입니다.")}; }

ErrInfo ObjectNotSetError() {
  return {91, QStringLiteral("개체 변수 또는 With 블록 변수가 설정되어 있지 않습니다.")};
}

// Only the number is compared. The description is ignored.
bool IsLockWaitFailure(const ErrInfo& err) { return err.number == 3261; }

// With nothingSaved true the text has three lines, and with false two. The "nothing saved" line is
// left out because earlier writes of the action may have been kept.
QString LockWaitText(bool nothingSaved) {
  QStringList lines{
      QStringLiteral("다른 컴퓨터에서 시간이 오래 걸리는 작업(월마감, 매출원가 계산 등)을 하고 있어"
                     " 기다리다가 멈추었습니다.")};
  if (nothingSaved) lines << QStringLiteral("아무것도 저장되지 않았습니다.");
  lines << QStringLiteral("그 작업이 끝난 뒤에 다시 하세요.");
  return JoinLines(lines);
}

void ShowLockWaitFailure(bool nothingSaved) { MsgWarn(LockWaitText(nothingSaved)); }

QString SavedFileNotOpenedText(const QString& path) {
  return JoinLines(
      {QStringLiteral("파일은 저장되었으나 열 수 있는 프로그램을 실행하지 못했습니다."),
       QStringLiteral("저장된 파일: ") +
           QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())});
}

// When the seam cannot open the file, the user gets a warning showing the absolute path with
// native separators.
bool OpenSavedFile(const QString& path) {
  if (Seam().openDocument(path)) return true;
  MsgWarn(SavedFileNotOpenedText(path));
  return false;
}

// An empty entry in the list gives a blank line between paragraphs.
QString JoinLines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }
