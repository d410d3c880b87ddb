/*
 * Runs the find-or-create flow behind the find boxes. SelectRecord asks the picker for matches and
 * takes one silently or shows the picker for several. When nothing matches and `offerNew` is set,
 * SelectOrRegister and SelectProductRecord ask whether to register and open the editor through
 * takeAdded. Results travel as fields joined by U+0000 and are split by SplitCodeName. Each picker
 * and editor is owned through unique_ptr and released right after its result is read.
 */
#include "business/pickers.h"

#include "business/product_types.h"
#include "common/numbers.h"
#include "core/messages.h"
#include "platform/interaction.h"

namespace {

QString wordStart(const QString& word) {
  // An empty word means nothing was typed, so the prompt speaks of registered records rather than
  // searched ones.
  return word.isEmpty() ? QStringLiteral("등록된 ") : QStringLiteral("검색한 ");
}

QString missingEnding(const QString& particle, const QString& word) {
  return particle + (word.isEmpty() ? QStringLiteral(" 없습니다.")
                                    : QStringLiteral(" 등록되어 있지 않습니다."));
}

// The subject particle after a Korean word: "이" after a final consonant
// (운행차량이), "가" after a vowel (담당자가, 거래처가).
QString subjectParticle(const QString& label) {
  if (label.isEmpty()) return QStringLiteral("가");
  // Hangul syllables run from U+AC00 to U+D7A3, and (code − 0xAC00) % 28 is the final-consonant
  // index, where 0 means none. For example, 량 in 운행차량 has a final consonant and takes "이", while 처
  // in 거래처 takes "가". Any non-Hangul ending takes "가".
  const char16_t last = label.back().unicode();
  const bool syllable = last >= 0xAC00 && last <= 0xD7A3;
  return syllable && (last - 0xAC00) % 28 != 0 ? QStringLiteral("이") : QStringLiteral("가");
}

QString takeAdded(const EditorFactory& editor, QString& code) {
  // A null factory or a null window returns empty without touching `code`.
  std::unique_ptr<RegisterEditor> window = editor ? editor() : nullptr;
  if (!window) return QString();
  window->showModal();
  const QString added = window->AddedRec();
  window.reset();
  QString answer;
  // An unsaved editor gives an empty AddedRec, which leaves `code` as it was and the answer empty.
  if (!added.isEmpty()) SplitCodeName(added, code, answer);
  return answer;
}

}  // namespace

void SplitCodeName(const QString& text, QString& code, QString& name) {
  const qsizetype nul = text.indexOf(QChar(0));
  // No U+0000 (-1) or one at position 0 leaves both outputs untouched. For example, "12\0Kim"
  // gives code "12" and name "Kim".
  if (nul < 1) return;
  code = text.left(nul);
  name = text.mid(nul + 1);
}

QString JoinPickerResult(const QStringList& fields) { return fields.join(QChar(0)); }

QString SearchTitle(const QString& label) { return label + QStringLiteral(" 검색"); }

QString NotFoundPrompt(const QString& label, const QString& word) {
  return wordStart(word) + label + missingEnding(QStringLiteral("이(가)"), word);
}

QString RegisterPrompt(const QString& label, const QString& word) {
  return JoinLines({wordStart(word) + label + missingEnding(subjectParticle(label), word),
                    QStringLiteral("신규 등록하겠습니까?")});
}

QString ProductRegisterPrompt(const QString& word) {
  return JoinLines(
      {wordStart(word) + QStringLiteral("상품") + missingEnding(QStringLiteral("이"), word),
       QStringLiteral("신규 등록하겠습니까?"), QString(),
       QStringLiteral("상품 기초등록을 하고 전표를 등록하려면 [예]를"),
       QStringLiteral("기초등록을 하지 않고 전표를 등록하려면 [아니오]를"),
       QStringLiteral("등록을 취소하실려면 [취소]를 누르세요.")});
}

bool SelectRecord(const QString& label, std::unique_ptr<PickerWindow> picker, const QString& word,
                  QString& code, QString& name, bool offerNew, const QString& argument) {
  // Cleared first, so an empty `code` afterwards tells callers that nothing was taken.
  code.clear();
  const int found = picker->FindRecords(word, argument);
  // After the read's error box nothing is said and nothing is offered.
  if (found < 0) return true;
  if (found == 0) {
    // The picker is destroyed before any box or registration question appears.
    picker.reset();
    if (offerNew) return false;
    MsgInfo(NotFoundPrompt(label, word), SearchTitle(label));
    return true;
  }
  // A single match skips the window, since Result() already holds it.
  if (found >= 2) picker->showModal();
  const QString result = picker->Result();
  picker.reset();
  // An empty Result() after the window closes leaves `code` empty and `name` unchanged.
  SplitCodeName(result, code, name);
  return true;
}

QString SelectOrRegister(const QString& label, std::unique_ptr<PickerWindow> picker,
                         const QString& word, QString& code, bool offerNew, const QString& argument,
                         const EditorFactory& editor) {
  QString name;
  if (SelectRecord(label, std::move(picker), word, code, name, offerNew, argument)) return name;
  // Any answer other than Yes returns empty and leaves `code` empty.
  if (MsgYesNo(RegisterPrompt(label, word), SearchTitle(label)) != vbYes) return QString();
  return takeAdded(editor, code);
}

QString SelectProductRecord(std::unique_ptr<PickerWindow> picker, const QString& word,
                            QString& code, bool offerNew, bool raw, const QString& options,
                            const EditorFactory& editor) {
  const QString label = QStringLiteral("상품");
  QString fields;
  if (SelectRecord(label, std::move(picker), word, code, fields, offerNew, options)) {
    // The picker window was closed without a choice.
    if (code.isEmpty()) return QString();
    return raw ? fields : ProductAnswer(fields);
  }
  switch (MsgYesNoCancel(ProductRegisterPrompt(word), SearchTitle(label))) {
    case vbYes:
      return takeAdded(editor, code);
    case vbNo:
      // No keeps the unregistered product code, and the answer is the typed word ended by one
      // U+0000.
      code = QLatin1String(kUnregisteredProductCode);
      return word + QChar(0);
    default:
      return QString();
  }
}

QString ProductAnswer(const QString& fieldsAfterCode) {
  const QStringList fields = fieldsAfterCode.split(QChar(0));
  // With fewer than two fields, such as "name" alone, the text is returned unchanged.
  if (fields.size() < 2) return fieldsAfterCode;
  return AppendParen(fields.at(0), fields.at(1));
}
