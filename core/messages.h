#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// Message boxes, floating notices and the error boxes every window shows.
// All go through the interaction seam; an empty title means the program's
// title (g_sAppName), any other title, a blank included, is used as given.

void MsgInfo(const QString& prompt, const QString& title = QString());
void MsgWarn(const QString& prompt, const QString& title = QString());
// vbYes or vbNo. With defaultYes false, No is the default button.
int MsgYesNo(const QString& prompt, const QString& title = QString(), bool defaultYes = true);
// vbYes, vbNo or vbCancel.
int MsgYesNoCancel(const QString& prompt, const QString& title = QString(), int extraStyle = 0);

// A failure being handled: its number and description.
struct ErrInfo {
  int number = 0;
  QString description;
};

// The user-facing failure box, titled "오류": the prompt, then the failure's
// number and description on their own lines.
void ShowErrMsg(const QString& prompt, const ErrInfo& err);

// The standard error box of a procedure that caught a failure:
// "Error N (description) in procedure P of Module M" (or "of Form F").
void ShowModuleError(const ErrInfo& err, const QString& procedure, const QString& module);
void ShowFormError(const ErrInfo& err, const QString& procedure, const QString& form);
QString StandardErrorText(const ErrInfo& err, const QString& procedure, const QString& holderKind,
                          const QString& holderName);

// Fills "%0", "%1", … with the arguments in increasing order of index.
QString FormatMsgList(const QString& message, const QVariantList& args);
template <typename... Args>
QString FormatMsg(const QString& message, const Args&... args) {
  return FormatMsgList(message, QVariantList{QVariant::fromValue(args)...});
}

// The floating notice. Shown only between InitFloatMsg and FreeFloatMsg;
// otherwise the standard error box of MyFloatMsg stands in for it.
void InitFloatMsg();
void FreeFloatMsg();
bool FloatMsgReady();
void MyFloatMsg(const QString& text, short displayTime = 500, int style = 1,
                quint32 backColor = 0x8000000F);

// What a list says when an edit or delete finds no row chosen.
QString SelectToEditText();    // "먼저 그리드에서 수정할 자료를 선택하세요."
QString SelectToDeleteText();  // "먼저 그리드에서 삭제할 자료를 선택하세요."

// The texts many windows share, each written here once.
QString SavedText();         // "자료가 저장되었습니다."
QString DeletedText();       // "자료를 삭제하였습니다."
QString CannotDeleteText();  // "자료를 삭제 할 수 없습니다." …
QString SaveFailedText();  // "수정된 내용이 없거나, 자료저장을 실패하였습니다."
QString NoSearchResultText();  // "검색된 결과가 없습니다."
QString ReallyDeleteText();    // "선택된 자료를 정말로 삭제 하시겠습니까?"
QString QuitQuestionText();    // "프로그램을 종료하시겠습니까?"
QString NoSuchDateText();      // "존재하지 않는 날짜입니다."
// An empty required field: "[label]은(는) 필수 입력 사항입니다.", without a
// label "필수 입력사항을 입력하지 않았습니다."; the box is titled
// RequiredTitle() "필수입력".
QString RequiredFieldText(const QString& label);
QString RequiredTitle();
QString ErrorTitle();                           // "오류"
QString FilePathErrorTitle();                   // "파일 경로 오류"
QString FileNotFoundText(const QString& path);  // "파일을 찾을 수 없습니다: " and the path

// The failures of the standard error box that several modules report.
ErrInfo PathAccessError();  // 75 "경로/파일 액세스 오류입니다."
ErrInfo ObjectNotSetError();  // 91 "개체 변수 또는 With 블록 변수가 설정되어 있지 않습니다."

// A statement that waited for a lock longer than the lock wait and gave up
// (number 3261, see DbErrInfo): another workstation's long write (a month
// closing, a costing run) held the writers' lock all that time.
bool IsLockWaitFailure(const ErrInfo& err);
// What the user is told then, in place of the engine's words: that another
// workstation is running a long job, and, for a write that rolled back
// whole (`nothingSaved`), that nothing was saved. Without it the text says
// only what happened and when to try again: an action of several writes may
// have kept the ones before.
QString LockWaitText(bool nothingSaved);
void ShowLockWaitFailure(bool nothingSaved);

// Opens a file the program has just written with the desktop's program for
// it. When none opens it, the user is told that the file is kept and where
// it lies (its full path); false then.
bool OpenSavedFile(const QString& path);
QString SavedFileNotOpenedText(const QString& path);

// Lines of a box text are joined with CR LF, as every message of the program.
QString JoinLines(const QStringList& lines);
