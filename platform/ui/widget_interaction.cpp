/*
 * Provides the program's system interaction on Qt widgets: message and input boxes, the floating
 * notice, file and folder pickers, opening documents through the desktop, and printer names. Every
 * dialog is parented to BoxOwner(). messageBox and inputBox use Centred, which calls CentreOnOwner
 * after each show. CentreOnOwner centres on BoxOwnerArea, which is the focused MDI sub-window or
 * the owner, and keeps the dialog on the screen. Texts are given plain \n line breaks before
 * display. messageBox turns a style bitmask into an icon, buttons and a default button, then maps
 * the click back to an answer code.
 */
#include "platform/ui/widget_interaction.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include "platform/ui/float_notice.h"

namespace {

// The program's texts separate lines with CR LF or a lone CR.
QString displayText(QString text) {
  // CR LF must be replaced first; otherwise the lone-CR pass would turn each pair into two line
  // breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

// A dialog that, once it knows its size, stands in the middle of the
// window it belongs to.
template <typename Dialog>
class Centred : public Dialog {
 public:
  explicit Centred(QWidget* owner) : Dialog(owner) {}

 protected:
  void showEvent(QShowEvent* event) override {
    Dialog::showEvent(event);
    // The base showEvent runs first, so the dialog's size is settled before it is centred; the
    // centring is redone on every show.
    CentreOnOwner(this);
  }
};

}  // namespace

QWidget* BoxOwner() {
  // A modal dialog in front takes precedence over the window beneath it.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  // No window is active (the desktop did not activate the frameless login,
  // say): the window shown last, as the user sees it in front.
  const QWindowList windows = QGuiApplication::topLevelWindows();
  // Walks Qt's top-level windows from the end of the list. It takes the first visible one that
  // belongs to a visible, non-minimised widget of plain window or dialog type, so tooltips, popups
  // and notices are passed over.
  for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
    if (!(*it)->isVisible()) continue;
    // The inner loop maps the QWindow back to the top-level widget that owns it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      const Qt::WindowType type = w->windowType();
      if (w->windowHandle() == *it && w->isVisible() && !w->isMinimized() &&
          (type == Qt::Window || type == Qt::Dialog))
        return w;
    }
  }
  return nullptr;
}

QRect BoxOwnerArea(QWidget* owner) {
  if (!owner) return QRect();
  // In the main window, the child window the user works in.
  QWidget* focus = QApplication::focusWidget();
  // Only when the focus is inside the owner: walks up from the focus widget to the nearest
  // QMdiSubWindow and returns its rectangle, with the top-left mapped to global coordinates.
  if (focus && focus->window() == owner)
    for (QWidget* w = focus; w && w != owner; w = w->parentWidget())
      if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
        return QRect(sub->mapToGlobal(QPoint(0, 0)), sub->size());
  return owner->geometry();
}

void CentreOnOwner(QWidget* dialog) {
  QRect area = BoxOwnerArea(dialog->parentWidget());
  // The parent's screen is used when there is a parent, so the clamp below keeps the dialog on the
  // owner's monitor.
  QScreen* screen = dialog->parentWidget() ? dialog->parentWidget()->screen() : dialog->screen();
  const QRect desk = screen ? screen->availableGeometry() : QRect();
  // With no owner, or an empty area, the dialog centres on the available screen. With no screen
  // either, Qt's own placement is left alone.
  if (area.isEmpty()) area = desk;
  if (area.isEmpty()) return;
  QRect placed(QPoint(0, 0), dialog->size());
  placed.moveCenter(area.center());
  // Never off the screen, whatever the owner's position.
  if (!desk.isEmpty()) {
    // Right and bottom are clamped before left and top. A dialog larger than the screen therefore
    // ends with its top-left corner on the screen and overflows to the right or bottom.
    placed.moveRight(std::min(placed.right(), desk.right()));
    placed.moveBottom(std::min(placed.bottom(), desk.bottom()));
    placed.moveLeft(std::max(placed.left(), desk.left()));
    placed.moveTop(std::max(placed.top(), desk.top()));
  }
  dialog->setGeometry(placed);
}

int WidgetInteraction::messageBox(const QString& text, const QString& title, int style) {
  Centred<QMessageBox> box(BoxOwner());
  box.setWindowTitle(title);
  box.setText(displayText(text));
  // The icon kind comes from the bits under 0x70 and the button set from the low four bits. A
  // value that matches no case gives no icon, or a single OK button.
  switch (style & 0x70) {
    case vbCritical:
      box.setIcon(QMessageBox::Critical);
      break;
    case vbQuestion:
      box.setIcon(QMessageBox::Question);
      break;
    case vbExclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case vbInformation:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
  }
  // Ties each button's caption to the code returned when it is clicked and to the role Qt uses for
  // it.
  struct Choice {
    QString caption;
    int answer;
    QMessageBox::ButtonRole role;
  };
  QList<Choice> choices;
  switch (style & 0x0f) {
    case vbOKCancel:
      choices = {{QStringLiteral("확인"), vbOK, QMessageBox::AcceptRole},
                 {QStringLiteral("취소"), vbCancel, QMessageBox::RejectRole}};
      break;
    case vbYesNoCancel:
      choices = {{QStringLiteral("예(&Y)"), vbYes, QMessageBox::YesRole},
                 {QStringLiteral("아니오(&N)"), vbNo, QMessageBox::NoRole},
                 {QStringLiteral("취소"), vbCancel, QMessageBox::RejectRole}};
      break;
    case vbYesNo:
      choices = {{QStringLiteral("예(&Y)"), vbYes, QMessageBox::YesRole},
                 {QStringLiteral("아니오(&N)"), vbNo, QMessageBox::NoRole}};
      break;
    default:
      choices = {{QStringLiteral("확인"), vbOK, QMessageBox::AcceptRole}};
  }
  // vbDefaultButton3 is tested before vbDefaultButton2. The index chosen here is clamped to the
  // buttons that actually exist.
  const int defaultIndex = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
  QList<QPushButton*> buttons;
  for (const Choice& c : choices) buttons << box.addButton(c.caption, c.role);
  // Example: a default of the third button on a Yes/No box gives min(2, 1) = 1, so "아니오" becomes
  // the default.
  box.setDefaultButton(buttons.value(std::min<int>(defaultIndex, int(buttons.size()) - 1)));
  box.exec();
  // Escape or the close button leaves clickedButton() null or not one of ours, which gives −1.
  const int index = int(buttons.indexOf(static_cast<QPushButton*>(box.clickedButton())));
  if (index < 0) {
    // Closed with Escape or the window's close button.
    const int buttonsKind = style & 0x0f;
    // A Yes/No box has no cancel button, so closing it answers No.
    if (buttonsKind == vbYesNo) return vbNo;
    if (buttonsKind == vbOKCancel || buttonsKind == vbYesNoCancel) return vbCancel;
    return vbOK;
  }
  return choices.at(index).answer;
}

bool WidgetInteraction::inputBox(const QString& prompt, const QString& title, QString* value) {
  Centred<QInputDialog> box(BoxOwner());
  box.setWindowTitle(title);
  box.setLabelText(displayText(prompt));
  box.setInputMode(QInputDialog::TextInput);
  // A null value starts the field empty. The text is written back only when the dialog is
  // accepted.
  box.setTextValue(value ? *value : QString());
  const bool ok = box.exec() == QDialog::Accepted;
  if (ok && value) *value = box.textValue();
  return ok;
}

void WidgetInteraction::floatNotice(const QString& text, int displayMs) {
  FloatNotice::show(text, displayMs);
}

QString WidgetInteraction::openFileName(const QString& title, const QString& folder,
                                        const QString& filter) {
  return QFileDialog::getOpenFileName(BoxOwner(), title, folder, filter);
}

QString WidgetInteraction::saveFileName(const QString& title, const QString& path,
                                        const QString& filter) {
  return QFileDialog::getSaveFileName(BoxOwner(), title, path, filter);
}

QString WidgetInteraction::folderName(const QString& title, const QString& folder) {
  return QFileDialog::getExistingDirectory(BoxOwner(), title, folder);
}

bool WidgetInteraction::openDocument(const QString& pathOrUrl) {
  // A string containing "://" is taken as a URL; anything else is taken as a local file path.
  const QUrl url =
      pathOrUrl.contains(QStringLiteral("://")) ? QUrl(pathOrUrl) : QUrl::fromLocalFile(pathOrUrl);
  return QDesktopServices::openUrl(url);
}

QStringList WidgetInteraction::printerNames() { return QPrinterInfo::availablePrinterNames(); }

QString WidgetInteraction::defaultPrinterName() { return QPrinterInfo::defaultPrinterName(); }
