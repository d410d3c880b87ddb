/*
 * Two QObject helpers, parented to an options dialog, that create widgets on it and wire them
 * together. PrinterChoice opens the printer and margin dialogs modally for its kind, refreshes its
 * label after the printer dialog, and opens a paper-ordering page built from a stored web address.
 * SealPicture keeps a picture path under one Setting and writes it through the caller's store
 * function. It shows the picture as a 40-pixel thumbnail plus a hidden full-size label. Event
 * filters on the two labels turn clicks and the Delete key into enlarging, hiding and forgetting.
 * The dialog calls DispDestPrinter and DispSealPicture to show the starting state.
 */
#include "printing/ui/document_option_parts.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

#include "common/ui/CommandButton.h"
#include "common/ui/form_look.h"
#include "common/ui/forms.h"
#include "core/messages.h"
#include "platform/interaction.h"
#include "platform/paths.h"
#include "printing/print_settings.h"
#include "printing/printers.h"
#include "printing/ui/FrmPrn_margin.h"
#include "printing/ui/FrmPrn_selPRT.h"

namespace {

constexpr int kSealThumbPx = 40;

}  // namespace

PrinterChoice::PrinterChoice(QWidget* parent, short kind)
    : QObject(parent),
      m_parent(parent),
      m_kind(kind),
      m_label(new QLabel(parent)),
      m_printer(new CommandButton(QStringLiteral("btnPrnterSetup"),
                                  QStringLiteral("프린터선택(&P)"), parent, 0, 0, 1500)),
      m_margin(new CommandButton(QStringLiteral("btnMargin"), QStringLiteral("여백설정(&M)"),
                                 parent, 0, 0, 1500)),
      m_sample(new CommandButton(QStringLiteral("btnPaperSample"), QStringLiteral("용지 견본 보기"),
                                 parent, 0, 0, 1500)) {
  m_label->setObjectName(QStringLiteral("Label2"));
  // The dialogs live on the stack while ShowModal blocks. The label is refreshed whatever the
  // dialog's result, since that result is not checked.
  connect(m_printer, &QPushButton::clicked, this, [this] {
    FrmPrn_selPRT dialog(m_parent);
    dialog.InitForm(m_kind);
    ShowModal(&dialog);
    DispDestPrinter();
  });
  // No refresh follows here, because nothing these parts show depends on the margins.
  connect(m_margin, &QPushButton::clicked, this, [this] {
    FrmPrn_margin dialog(m_parent);
    dialog.InitForm(m_kind);
    ShowModal(&dialog);
  });
  connect(m_sample, &QPushButton::clicked, this, [this] {
    QString host = ReadSetting(Setting::PaperEnquiryWeb).trimmed();
    if (host.isEmpty()) return;
    if (!host.contains(QStringLiteral("://"))) host.prepend(QStringLiteral("http://"));
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    ShellOpen(m_parent, host + QStringLiteral("/order_buy.php"));
  });
  // The setting is read once, at construction.
  m_sample->setEnabled(!ReadSetting(Setting::PaperEnquiryWeb).trimmed().isEmpty());
}

void PrinterChoice::DispDestPrinter() {
  QString printer = ReadKindPrinter(m_kind).trimmed();
  // The current printer is shown only while some printer is installed. Otherwise the label shows
  // the prefix with an empty name.
  if (printer.isEmpty() && !InstalledPrinters().isEmpty()) printer = CurrentPrinterName();
  m_label->setText(QStringLiteral("프린터: ") + printer);
}

SealPicture::SealPicture(QWidget* parent, Setting setting,
                         std::function<void(Setting, const QString&)> store)
    : QObject(parent),
      m_setting(setting),
      m_store(std::move(store)),
      m_cmdSeal(
          new CommandButton(QStringLiteral("cmdSeal"), QStringLiteral("도장"), parent, 0, 0, 900)),
      m_imgPic(new QLabel(parent)),
      m_picSign(new QLabel(parent)) {
  m_imgPic->setObjectName(QStringLiteral("imgPic"));
  m_imgPic->setFixedSize(kSealThumbPx, kSealThumbPx);
  m_imgPic->setFrameStyle(QFrame::Box | QFrame::Plain);
  m_imgPic->setScaledContents(true);
  m_imgPic->setToolTip(QStringLiteral("확대: 클릭"));
  m_imgPic->installEventFilter(this);
  m_picSign->setObjectName(QStringLiteral("picSign"));
  m_picSign->setFrameStyle(QFrame::Box | QFrame::Plain);
  m_picSign->setToolTip(QStringLiteral("도장삭제: DEL키"));
  m_picSign->setFocusPolicy(Qt::StrongFocus);
  m_picSign->hide();
  m_picSign->installEventFilter(this);
  connect(m_cmdSeal, &QPushButton::clicked, this, &SealPicture::onSeal);
}

void SealPicture::DispSealPicture() {
  // There are three cases. An empty path clears the full-size label, an existing file is loaded,
  // and a path whose file is gone leaves the previous picture.
  const QString path = ReadSetting(m_setting);
  if (path.isEmpty()) {
    m_picSign->clear();
  } else if (QFileInfo::exists(path)) {
    const QPixmap picture(path);
    m_picSign->setPixmap(picture);
    // The full-size label takes the picture's own size because it is shown unscaled, whereas the
    // thumbnail scales into 40 × 40.
    m_picSign->resize(picture.size());
  }
  // The thumbnail copies whatever the full-size label now holds, so the two always show the same
  // picture.
  const QPixmap shown = m_picSign->pixmap();
  if (shown.isNull())
    m_imgPic->clear();
  else
    m_imgPic->setPixmap(shown);
}

void SealPicture::onSeal() {
  const QString path =
      Seam().openFileName(QStringLiteral("공급자도장 이미지(그림) 선택"), ProgramFolder(),
                          QStringLiteral("Pictures (*.bmp *.jpg *.gif)"));
  // A cancelled file dialog returns an empty path, and nothing is stored.
  if (path.isEmpty()) return;
  m_store(m_setting, path);
  DispSealPicture();
}

void SealPicture::onDeleteSeal() {
  const QString question = JoinLines({QStringLiteral("공급자도장을 삭제하시겠습니까?"),
                                      QStringLiteral("삭제시 도장인쇄를 하지 않게 됩니다."),
                                      QStringLiteral("※도장파일이 삭제되지는 않습니다. 언제든지 "
                                                     "재지정 가능합니다.")});
  // Any answer but Yes leaves the setting unchanged.
  if (MsgYesNo(question, QStringLiteral("공급자도장 삭제"), false) != vbYes) return;
  m_store(m_setting, QString());
  DispSealPicture();
  m_picSign->hide();
}

bool SealPicture::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_imgPic && event->type() == QEvent::MouseButtonPress) {
    // With no picture, the click is swallowed and nothing opens.
    if (m_picSign->pixmap().isNull()) return true;
    // Full size from the seal button's corner.
    m_picSign->move(m_cmdSeal->x(), m_cmdSeal->y());
    m_picSign->show();
    m_picSign->raise();
    // Focus is needed so the Delete key reaches this filter; picSign takes strong focus for that
    // reason.
    m_picSign->setFocus(Qt::MouseFocusReason);
    return true;
  }
  if (watched == m_picSign) {
    if (event->type() == QEvent::MouseButtonPress) {
      m_picSign->hide();
      return true;
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
      onDeleteSeal();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}
