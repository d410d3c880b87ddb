#pragma once

#include <QFont>
#include <QIcon>
#include <QList>
#include <QRect>
#include <QString>
#include <initializer_list>

class QAbstractButton;
class QLocale;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QKeySequence;
class QLabel;
class QLayout;
class QRect;
class QShortcut;
class QWidget;
class CaptionPanel;

// The common look of the program's windows and the keyboard habits of their
// combo boxes.

// The program's screen face (Debian's fonts-nanum) at a size in points.
inline constexpr char kScreenFontFamily[] = "NanumGothic";
QFont ScreenFont(qreal points = 9);
// Qt's own texts (the print and preview dialogs, the fields' context menu)
// in the language of `locale`, when the desktop has them installed (Debian's
// qt6-translations-l10n). False when none were found.
bool InstallQtTranslations(const QLocale& locale);
// Once the application object exists and before the first window: the
// program speaks Korean whatever the desktop's language (weekday names,
// number formats, Qt's dialogs) and shows the screen face.
void ApplyProgramLook();

// The program's icon, "Image/belmoor.png" in the program folder (a null
// icon when the file is missing).
QIcon AppIcon();

// With setIcon the window gets the program's icon. Under the green theme
// every caption panel still in the design colour turns light green, its
// text dark blue for a required field ("*…") and dark green otherwise.
void SetFormLook(QWidget* form, bool setIcon = true);
// The title strip look: grey-white, teal bold 16-point raised letters.
void StyleTitlePanel(CaptionPanel* panel);

// What the windows build their strips and panels of (sizes in twips).
// A raised panel under its design name ("pnlTop", "pnlList").
QFrame* RaisedPanel(const QString& name, QWidget* parent);
// The row of controls across a strip: `margin` at both ends, the strips'
// gap between the controls.
QHBoxLayout* StripRow(QWidget* strip, int margin = 45);
// Where an extra control of a strip stands: first, just before the
// strip's buttons (`firstButton` the first of them), or last.
enum class StripPlace { Start, BeforeButtons, End };
void AddStripControl(QHBoxLayout* row, QWidget* firstButton, QWidget* control, StripPlace place);
// The caption in front of a field, right-aligned against it.
QLabel* FieldCaption(const QString& caption, QWidget* parent = nullptr);
// The caption panel in front of a field, at `twips` (left, top, width and
// height in twips; a null rectangle leaves the placing to the caller's
// layout). With an `index` it is named "pnlLabel(index)", as the windows
// number their captions. Its caption stands at the left of a laid-out
// window's field column, or where `alignment` says (centred in the
// dialogs and the slips' headers).
CaptionPanel* FieldCaptionPanel(const QString& caption, QWidget* parent, const QRect& twips,
                                int index = -1,
                                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
// A value the window shows and the user does not type (a customer's
// telephone, a balance, a total): a sunken white panel named `name`, at
// `twips` as above, its text vertically centred at `alignment`.
CaptionPanel* ValuePanel(const QString& name, QWidget* parent, const QRect& twips = QRect(),
                         Qt::Alignment alignment = Qt::AlignLeft);
// A filter of a strip's row: the field after its caption (none: close to
// the field before it); a stretching field takes the room left.
struct StripField {
  QString caption;
  QWidget* field = nullptr;
  bool stretch = false;
};
// Appends the filters to a strip's row, a gap before each caption.
void AddStripFields(QHBoxLayout* row, QWidget* strip, const QList<StripField>& fields);
// A key that works wherever the focus is inside `form`; the caller connects
// its activated signal.
QShortcut* FormKey(QWidget* form, const QKeySequence& key);
// The search panel of a list window: the bold title "검색조건" at its left,
// beside it the row of filters over the row of commands.
void LayOutConditionPanel(QWidget* panel, QLayout* filters, QLayout* commands);

// Sends Tab (backward: Shift+Tab) to the focused control of the active
// window, through the event queue, as a typed key would arrive.
void sendTabKeystroke(bool backward);
// Tab for a key of `forward`, Shift+Tab for one of `backward`; true when
// the key was one of them.
bool sendTabForKey(const QKeyEvent* event, std::initializer_list<int> forward,
                   std::initializer_list<int> backward);

// Combo boxes: Enter and Right move on, Left moves back. True when the key
// was one of them; the caller lets the key through either way.
bool KeyNavLeftRight(QKeyEvent* event);
// Drops the list of the focused combo box; anything else is left alone.
void CmbShowList();
// The index of the first entry whose item datum (Qt::UserRole) equals the
// value, selected when `select`; -1 when none.
int FindCmbItemData(QComboBox* combo, qint64 value, bool select = false);
// The item datum of the selected entry, or `defaultValue` when none is selected.
qint64 GetCmbItemData(QComboBox* combo, qint64 defaultValue = 0);
// The width of the dropped list and the height down to the list's bottom,
// both in twips.
void CmbSetSize(QComboBox* combo, int dropWidthTwips, int listHeightTwips);

// The index of the first checked button of an option array; 0 when none.
int GetSelOptionIdx(const QList<QAbstractButton*>& buttons);
template <typename Button>
int GetSelOptionIdx(const QList<Button*>& buttons) {
  QList<QAbstractButton*> plain;
  plain.reserve(buttons.size());
  for (Button* b : buttons) plain << b;
  return GetSelOptionIdx(plain);
}

// Opens a document or web page with the program the desktop associates.
void ShellOpen(QWidget* owner, const QString& path);
// Asks the input method of the focused field for Hangul (true) or for
// Latin letters (false).
void SetIMEMode(bool hangul);
