/*
 * Shared look and small helpers for the program's windows. They set the program-wide locale, Qt
 * translations and font, and give windows their icon and green-theme caption colours. Other
 * helpers build panels, captions and strip rows laid out in twips. The keyboard helpers turn Enter
 * and arrow keys into Tab presses, open a combo's list or steer the input method. Most keyboard
 * helpers act on the widget that has the focus, so they belong in a key or focus handler. The
 * combo helpers keep item values in Qt::UserRole.
 */
#include "common/ui/form_look.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QRect>
#include <QShortcut>
#include <QTranslator>
#include <QWidget>

#include "common/ui/CaptionPanel.h"
#include "common/ui/forms.h"
#include "core/session.h"
#include "platform/interaction.h"
#include "platform/paths.h"

namespace {

// Colours the green theme gives to caption panels still in their design colour: the background,
// then the text of a caption starting with '*', then any other caption text.
const QColor kThemeBack(185, 220, 185);
const QColor kThemeRequired(3, 55, 150);
const QColor kThemeCaption(3, 55, 6);

// Used as the strip spacing, the gap before each strip field caption and the condition panel's
// margins and spacing.
constexpr int kStripControlGap = 45;  // twips

// A null rectangle (zero width and height) means the caller lays the widget out itself, so its
// geometry is left alone.
void placeInTwips(QWidget* widget, const QRect& twips) {
  if (twips.isNull()) return;
  widget->setGeometry(TwipsToPx(twips.x()), TwipsToPx(twips.y()), TwipsToPx(twips.width()),
                      TwipsToPx(twips.height()));
}

}  // namespace

QFont ScreenFont(qreal points) {
  QFont font(QString::fromLatin1(kScreenFontFamily));
  font.setPointSizeF(points);
  return font;
}

// The translator is owned by the application object. When the qtbase file for the locale cannot be
// loaded it is deleted and false is returned; otherwise installTranslator's result is returned.
bool InstallQtTranslations(const QLocale& locale) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

// The default locale is set before translations and the application font; whether the translations
// were found is ignored.
void ApplyProgramLook() {
  const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
  QLocale::setDefault(korean);
  InstallQtTranslations(korean);
  QApplication::setFont(ScreenFont());
}

QIcon AppIcon() {
  // Tests and the running program may point at different program folders.
  static QString cachedPath;
  static QIcon cached;
  const QString path = ProgramPath(QStringLiteral("Image/belmoor.png"));
  // The icon is reloaded only when ProgramPath gives a different path. A missing file caches a
  // null icon, which SetFormLook then does not apply.
  if (path != cachedPath) {
    cachedPath = path;
    cached = QFileInfo::exists(path) ? QIcon(path) : QIcon();
  }
  return cached;
}

void SetFormLook(QWidget* form, bool setIcon) {
  if (!form) return;
  if (setIcon) {
    const QIcon icon = AppIcon();
    if (!icon.isNull()) form->setWindowIcon(icon);
  }
  // Without the green theme only the icon is set.
  if (!g_bGreenTheme) return;
  for (CaptionPanel* panel : form->findChildren<CaptionPanel*>()) {
    // Panels whose back colour was changed from the design colour keep their own colours.
    if (panel->backColor() != CaptionPanel::kDesignColor) continue;
    panel->setBackColor(kThemeBack);
    panel->setForeColor(panel->caption().startsWith(QLatin1Char('*')) ? kThemeRequired
                                                                      : kThemeCaption);
  }
}

void StyleTitlePanel(CaptionPanel* panel) {
  if (!panel) return;
  panel->setBackColor(QColor(234, 233, 233));
  panel->setForeColor(QColor(87, 159, 174));
  QFont f = panel->font();
  f.setBold(true);
  panel->setFont3D(CaptionPanel::Font3DRaisedHeavy);
  f.setPointSize(16);
  panel->setFont(f);
}

QFrame* RaisedPanel(const QString& name, QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(name);
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  return frame;
}

// The margin is in twips and applies left and right only; top and bottom margins are zero.
QHBoxLayout* StripRow(QWidget* strip, int margin) {
  auto* layout = new QHBoxLayout(strip);
  layout->setContentsMargins(TwipsToPx(margin), 0, TwipsToPx(margin), 0);
  layout->setSpacing(TwipsToPx(kStripControlGap));
  return layout;
}

// For BeforeButtons, if firstButton is not in the row, indexOf gives -1 and a negative insert
// index appends the control at the end.
void AddStripControl(QHBoxLayout* row, QWidget* firstButton, QWidget* control, StripPlace place) {
  switch (place) {
    case StripPlace::Start:
      row->insertWidget(0, control);
      break;
    case StripPlace::BeforeButtons:
      row->insertWidget(row->indexOf(firstButton), control);
      break;
    case StripPlace::End:
      row->addWidget(control);
      break;
  }
}

QLabel* FieldCaption(const QString& caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

CaptionPanel* FieldCaptionPanel(const QString& caption, QWidget* parent, const QRect& twips,
                                int index, Qt::Alignment alignment) {
  auto* panel = new CaptionPanel(caption, parent);
  // A negative index leaves the panel unnamed; index 3 names it "pnlLabel(3)".
  if (index >= 0) panel->setObjectName(QStringLiteral("pnlLabel(%1)").arg(index));
  panel->setAlignment(alignment);
  placeInTwips(panel, twips);
  return panel;
}

CaptionPanel* ValuePanel(const QString& name, QWidget* parent, const QRect& twips,
                         Qt::Alignment alignment) {
  auto* panel = new CaptionPanel(QString(), parent);
  panel->setObjectName(name);
  panel->setBevel(CaptionPanel::BevelInset);
  panel->setBackColor(Qt::white);
  panel->setAlignment(alignment | Qt::AlignVCenter);
  placeInTwips(panel, twips);
  return panel;
}

// A captioned field gets a gap and a right-aligned caption before it. Stretch fields get stretch 1
// and share the leftover width; the others keep their size.
void AddStripFields(QHBoxLayout* row, QWidget* strip, const QList<StripField>& fields) {
  for (const StripField& f : fields) {
    if (!f.caption.isEmpty()) {
      row->addSpacing(TwipsToPx(kStripControlGap));
      row->addWidget(FieldCaption(f.caption, strip));
    }
    row->addWidget(f.field, f.stretch ? 1 : 0);
  }
}

// The key fires only while the focus is inside the form or its children, so several open windows
// can bind the same key.
QShortcut* FormKey(QWidget* form, const QKeySequence& key) {
  auto* shortcut = new QShortcut(key, form);
  shortcut->setContext(Qt::WidgetWithChildrenShortcut);
  return shortcut;
}

// Row 0 holds the bold title in column 0 and the filters in column 1, and row 1 holds the commands
// under the filters. Only column 1 stretches; the margins are twice the gap at the sides and one
// gap above and below.
void LayOutConditionPanel(QWidget* panel, QLayout* filters, QLayout* commands) {
  auto* grid = new QGridLayout(panel);
  const int m = TwipsToPx(kStripControlGap);
  grid->setContentsMargins(2 * m, m, 2 * m, m);
  grid->setHorizontalSpacing(m);
  grid->setVerticalSpacing(m);
  auto* title = new QLabel(QStringLiteral("검색조건"), panel);
  title->setObjectName(QStringLiteral("lblCondition"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  grid->addWidget(title, 0, 0);
  grid->addLayout(filters, 0, 1);
  grid->addLayout(commands, 1, 1);
  grid->setColumnStretch(1, 1);
}

// The Tab is posted, not sent, so it arrives after the current key event is done; Qt takes
// ownership of the event. Backward uses Key_Backtab with Shift, as a Shift+Tab press gives.
void sendTabKeystroke(bool backward) {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (!target) return;
  auto* key = backward ? new QKeyEvent(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier)
                       : new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::postEvent(target, key);
}

// Forward keys are checked before backward ones, so a key in both lists moves forward. True tells
// the caller a Tab was posted and the key can be consumed.
bool sendTabForKey(const QKeyEvent* event, std::initializer_list<int> forward,
                   std::initializer_list<int> backward) {
  if (!event) return false;
  const int key = event->key();
  for (const bool back : {false, true})
    for (int k : back ? backward : forward)
      if (k == key) {
        sendTabKeystroke(back);
        return true;
      }
  return false;
}

bool KeyNavLeftRight(QKeyEvent* event) {
  return sendTabForKey(event, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Right}, {Qt::Key_Left});
}

void CmbShowList() {
  QWidget* w = QApplication::focusWidget();
  auto* combo = qobject_cast<QComboBox*>(w);
  // When the focus is in an editable combo's line edit, the combo is its parent.
  if (!combo && w) combo = qobject_cast<QComboBox*>(w->parentWidget());
  if (combo && combo->isVisible() && combo->count() > 0) combo->showPopup();
}

// The first item whose UserRole value, read as a 64-bit integer, equals value wins; items without
// data are skipped, and -1 means no match.
int FindCmbItemData(QComboBox* combo, qint64 value, bool select) {
  if (!combo) return -1;
  for (int i = 0; i < combo->count(); ++i) {
    const QVariant datum = combo->itemData(i, Qt::UserRole);
    if (datum.isValid() && datum.toLongLong() == value) {
      if (select) combo->setCurrentIndex(i);
      return i;
    }
  }
  return -1;
}

qint64 GetCmbItemData(QComboBox* combo, qint64 defaultValue) {
  // No current item gives defaultValue; a current item without data gives 0.
  if (!combo || combo->currentIndex() < 0) return defaultValue;
  return combo->itemData(combo->currentIndex(), Qt::UserRole).toLongLong();
}

void CmbSetSize(QComboBox* combo, int dropWidthTwips, int listHeightTwips) {
  if (!combo) return;
  // Integer division by 15 truncates: 3000 gives 200 px. With a 20 px high combo and 18 px rows,
  // (200 - 20) / 18 = 10 visible items; at least 1 always shows.
  const int dropPx = dropWidthTwips / 15;
  const int listPx = listHeightTwips / 15;
  // The height counts from the combo's top: what lies below the combo itself
  // is the dropped list.
  const int rowPx =
      qMax(1, combo->view()->sizeHintForRow(0) > 0 ? combo->view()->sizeHintForRow(0)
                                                   : combo->fontMetrics().height() + 2);
  combo->setMaxVisibleItems(qMax(1, (listPx - combo->height()) / rowPx));
  combo->view()->setMinimumWidth(qMax(dropPx, 0));
}

// A null entry is skipped; when no button is checked, or the list is empty, 0 is returned, so the
// first option is the default.
int GetSelOptionIdx(const QList<QAbstractButton*>& buttons) {
  for (int i = 0; i < buttons.size(); ++i)
    if (buttons[i] && buttons[i]->isChecked()) return i;
  return 0;
}

void ShellOpen(QWidget* owner, const QString& path) {
  Q_UNUSED(owner);
  Seam().openDocument(path);
}

// Hangul clears ImhPreferLatin and any other mode sets it; other hints are kept, and the input
// method is told to re-read them.
void SetIMEMode(bool hangul) {
  QWidget* w = QApplication::focusWidget();
  if (!w) return;
  Qt::InputMethodHints hints = w->inputMethodHints();
  if (hangul)
    hints &= ~Qt::ImhPreferLatin;
  else
    hints |= Qt::ImhPreferLatin;
  w->setInputMethodHints(hints);
  QGuiApplication::inputMethod()->update(Qt::ImHints);
}
