#include "platform/ui/widget_interaction.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "platform/ui/float_notice.h"

namespace {

// The program's texts separate lines with CR LF or a lone CR.
QString displayText(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

int WidgetInteraction::messageBox(const QString& text, const QString& title, int style) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(title);
  box.setText(displayText(text));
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
  const int defaultIndex = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
  QList<QPushButton*> buttons;
  for (const Choice& c : choices) buttons << box.addButton(c.caption, c.role);
  box.setDefaultButton(buttons.value(std::min<int>(defaultIndex, int(buttons.size()) - 1)));
  box.exec();
  const int index = int(buttons.indexOf(static_cast<QPushButton*>(box.clickedButton())));
  if (index < 0) {
    // Closed with Escape or the window's close button.
    const int buttonsKind = style & 0x0f;
    if (buttonsKind == vbYesNo) return vbNo;
    if (buttonsKind == vbOKCancel || buttonsKind == vbYesNoCancel) return vbCancel;
    return vbOK;
  }
  return choices.at(index).answer;
}

bool WidgetInteraction::inputBox(const QString& prompt, const QString& title, QString* value) {
  bool ok = false;
  const QString answer =
      QInputDialog::getText(QApplication::activeWindow(), title, displayText(prompt),
                            QLineEdit::Normal, value ? *value : QString(), &ok);
  if (ok && value) *value = answer;
  return ok;
}

void WidgetInteraction::floatNotice(const QString& text, int displayMs) {
  FloatNotice::show(text, displayMs);
}

QString WidgetInteraction::openFileName(const QString& title, const QString& folder,
                                        const QString& filter) {
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
}

QString WidgetInteraction::saveFileName(const QString& title, const QString& path,
                                        const QString& filter) {
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, path, filter);
}

QString WidgetInteraction::folderName(const QString& title, const QString& folder) {
  return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, folder);
}

bool WidgetInteraction::openDocument(const QString& pathOrUrl) {
  const QUrl url =
      pathOrUrl.contains(QStringLiteral("://")) ? QUrl(pathOrUrl) : QUrl::fromLocalFile(pathOrUrl);
  return QDesktopServices::openUrl(url);
}
