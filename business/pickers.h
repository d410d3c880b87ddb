#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The find-or-create protocol behind every find box and typed code: a
// picker searches for the typed text; one match is taken silently, several
// are offered in the picker, none is told or, where allowed, registered at
// once through the entity's editor. The picker and editor windows implement
// the two interfaces below; the placement next to the caller's control is
// theirs.

// A picker result ("code", U+0000, "name", …) split at its first U+0000 when
// that stands after the first character; otherwise both are left alone.
void SplitCodeName(const QString& text, QString& code, QString& name);
// Fields joined into a picker result.
QString JoinPickerResult(const QStringList& fields);

// A picker window created for one search and destroyed after it.
class PickerWindow {
 public:
  virtual ~PickerWindow() = default;
  // Lists the matches of the word and returns their number; with exactly
  // one, Result() holds it at once. `argument` is passed only when not empty.
  // -1: the read failed and its error box has been shown.
  virtual int FindRecords(const QString& word, const QString& argument) = 0;
  // Shown modally below the caller's control, until the user chooses or closes.
  virtual void showModal() = 0;
  // The chosen record's picker result, empty when nothing was chosen.
  virtual QString Result() const = 0;
};

// An editor opened in new mode with the typed text, to register a record.
class RegisterEditor {
 public:
  virtual ~RegisterEditor() = default;
  virtual void showModal() = 0;
  // The saved record's picker result, empty when it was not saved.
  virtual QString AddedRec() const = 0;
};

using EditorFactory = std::function<std::unique_ptr<RegisterEditor>()>;

// The title "<label> 검색" and the prompts of the search outcomes.
QString SearchTitle(const QString& label);
// "등록된 상품이(가) 없습니다." / "검색한 창고이(가) 등록되어 있지 않습니다."
QString NotFoundPrompt(const QString& label, const QString& word);
// The registration question of staff users, customers and vehicles.
QString RegisterPrompt(const QString& label, const QString& word);
// The three-way question of products (Yes register, No keep unregistered).
QString ProductRegisterPrompt(const QString& word);

// The generic search. `code` is emptied first; on a record taken it holds
// the code and `name` the rest of the result. Returns the done flag: false
// only when nothing matched, `offerNew` is set and nothing was said.
bool SelectRecord(const QString& label, std::unique_ptr<PickerWindow> picker, const QString& word,
                  QString& code, QString& name, bool offerNew, const QString& argument = QString());

// Search, then (none found, `offerNew`) the registration question and the
// editor: staff users ("담당자"), customers ("거래처"), vehicles ("운행차량").
// Returns the answer text (the name), empty when nothing was taken.
QString SelectOrRegister(const QString& label, std::unique_ptr<PickerWindow> picker,
                         const QString& word, QString& code, bool offerNew, const QString& argument,
                         const EditorFactory& editor);

// The product search: the answer is "name(norm)" unless `raw`, when it is
// the fields after the code as they came. None found with `offerNew` asks
// Yes (register), No (code "000000", answer the word and one U+0000) or Cancel.
QString SelectProductRecord(std::unique_ptr<PickerWindow> picker, const QString& word,
                            QString& code, bool offerNew, bool raw, const QString& options,
                            const EditorFactory& editor);

// The answer of a product result's text after the code: the name followed
// by the norm in parentheses when it has one.
QString ProductAnswer(const QString& fieldsAfterCode);
