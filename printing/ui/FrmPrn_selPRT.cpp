/*
 * Shows a fixed-size list of the installed printers, filled at construction with the current
 * printer preselected. InitForm then records the kind and moves the selection to that kind's saved
 * printer if it is listed. The OK button, a double-click and Return or Enter in the list all lead
 * to onOK. onOK stores the selected name for the kind and accepts.
 */
#include "printing/ui/FrmPrn_selPRT.h"

#include <QKeyEvent>
#include <QListWidget>

#include "common/ui/CommandButton.h"
#include "common/ui/form_look.h"
#include "printing/print_settings.h"
#include "printing/printers.h"

namespace {

// The design, in twips.
constexpr int kListWidth = 4200;
constexpr int kListMargin = 90;
constexpr int kListBoxHeight = 2700;
constexpr int kChoiceButtonWidth = 1125;
constexpr int kChoiceButtonHeight = 375;
// The buttons sit below the list: 90 + 2700 + 90 = 2880 twips, giving a dialog height of 2880 +
// 375 + 120 = 3375.
constexpr int kChoiceButtonTop = kListMargin + kListBoxHeight + 90;
constexpr int kListDialogHeight = kChoiceButtonTop + kChoiceButtonHeight + 120;

}  // namespace

FrmPrn_selPRT::FrmPrn_selPRT(QWidget* parent)
    : DialogBase(QStringLiteral("FrmPrn_selPRT"), parent),
      m_list1(new QListWidget(this)),
      m_btnOK(new CommandButton(QStringLiteral("btnOK"), QStringLiteral("선택 &O"), this,
                                kListWidth - kListMargin - 2 * kChoiceButtonWidth - 60,
                                kChoiceButtonTop)),
      m_btnCancel(new CommandButton(QStringLiteral("btnCancel"), QStringLiteral("닫기 &C"), this,
                                    kListWidth - kListMargin - kChoiceButtonWidth,
                                    kChoiceButtonTop)) {
  setWindowTitle(QStringLiteral("프린터 드라이버 선택"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(TwipsToPx(kListWidth), TwipsToPx(kListDialogHeight));
  SetFormLook(this, false);
  m_list1->setObjectName(QStringLiteral("List1"));
  m_list1->setGeometry(TwipsToPx(kListMargin), TwipsToPx(kListMargin),
                       TwipsToPx(kListWidth - 2 * kListMargin), TwipsToPx(kListBoxHeight));
  m_list1->installEventFilter(this);
  setTabOrder(m_list1, m_btnOK);
  setTabOrder(m_btnOK, m_btnCancel);

  m_list1->addItems(InstalledPrinters());
  // If the current printer's name is not in the list, no row is selected.
  selectEntry(CurrentPrinterName());

  connect(m_btnOK, &QPushButton::clicked, this, &FrmPrn_selPRT::onOK);
  connect(m_list1, &QListWidget::itemDoubleClicked, this, &FrmPrn_selPRT::onOK);
  connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmPrn_selPRT::InitForm(short PrnKind) {
  m_kind = PrnKind;
  setWindowTitle(QStringLiteral("프린터 드라이버 선택 ") + PrnKindName(PrnKind));
  const QString saved = ReadKindPrinter(PrnKind);
  // A saved printer that is no longer installed leaves the current one
  // chosen.
  if (!saved.isEmpty()) selectEntry(saved);
}

// The first row whose text matches exactly is chosen. With no match, the earlier selection stays.
void FrmPrn_selPRT::selectEntry(const QString& name) {
  for (int i = 0; i < m_list1->count(); ++i) {
    if (m_list1->item(i)->text() == name) {
      m_list1->setCurrentRow(i);
      return;
    }
  }
}

// With no printer installed (or none chosen) there is nothing to store:
// the saved choice stays as it was.
void FrmPrn_selPRT::onOK() {
  const QListWidgetItem* chosen = m_list1->currentItem();
  // With no current item, nothing is written but the dialog still accepts. A failed write keeps it
  // open.
  if (chosen && !WriteSetting(PrnSettingOf(m_kind, PrnSetting::Printer), chosen->text())) return;
  accept();
}

bool FrmPrn_selPRT::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Both the main Return key and the keypad Enter key count. Returning true stops the key at the
    // filter, so onOK runs once and the list never receives it.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      onOK();
      return true;
    }
  }
  return DialogBase::eventFilter(watched, event);
}
