/*
 * Builds a fixed-size start notice with a white picture area across the top and a strip below it
 * that holds a checkbox and a close button. The picture is loaded from the program folder only
 * when the file exists and decodes; otherwise the white area stays empty. Each click on the
 * checkbox writes the NoMsg setting at once, and the close button accepts the dialog.
 */
#include "shell/frmIntroMsg.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "common/ui/form_look.h"
#include "core/settings_table.h"
#include "platform/paths.h"

frmIntroMsg::frmIntroMsg(QWidget* parent) : DialogBase(QStringLiteral("frmIntroMsg"), parent) {
  setWindowTitle(QStringLiteral("안내 메세지"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  // Sizes are designed in twips and turned into pixels. The picture area is 6060 twips high, which
  // leaves a bottom strip of 6555 - 6060 = 495 twips for the controls.
  setFixedSize(TwipsToPx(6810), TwipsToPx(6555));
  SetFormLook(this, true);

  m_picture = new QLabel(this);
  m_picture->setObjectName(QStringLiteral("Picture1"));
  m_picture->setAutoFillBackground(true);
  QPalette white = m_picture->palette();
  white.setColor(QPalette::Window, Qt::white);
  m_picture->setPalette(white);
  m_picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_picture->setGeometry(0, 0, width(), TwipsToPx(6060));
  const QString path = ProgramPath(QStringLiteral("Image/SoftwareInfoMsg.jpg"));
  if (QFileInfo::exists(path)) {
    const QPixmap picture(path);
    if (!picture.isNull()) {
      m_picture->setPixmap(picture);
      // The box takes the picture's size, as it was designed to.
      m_picture->resize(picture.size());
    }
  }

  const int rowTop = TwipsToPx(6060);
  // Both controls are centred vertically in this strip.
  const int rowHeight = height() - rowTop;

  m_check = new QCheckBox(QStringLiteral("다음부터 이 화면을 띄우지 않음."), this);
  m_check->setObjectName(QStringLiteral("ChkCheck"));
  QPalette blue = m_check->palette();
  blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
  blue.setColor(QPalette::ButtonText, QColor(0, 0, 255));
  m_check->setPalette(blue);
  m_check->adjustSize();
  m_check->move(8, rowTop + (rowHeight - m_check->height()) / 2);

  m_close = new QPushButton(QStringLiteral("닫기(&C)"), this);
  m_close->setObjectName(QStringLiteral("Command1"));
  m_close->setDefault(true);
  m_close->setAutoDefault(true);
  // The button is at most 26 px high and at least 4 px shorter than the strip. A 33 px strip gives
  // 26 px; a 20 px strip gives 16 px.
  const int buttonHeight = qMin(rowHeight - 4, 26);
  // The button is 88 px wide and ends 8 px from the right edge, the same margin the checkbox keeps
  // on the left.
  m_close->setGeometry(width() - 96, rowTop + (rowHeight - buttonHeight) / 2, 88, buttonHeight);

  // Written at every click, so the choice holds even when the window is
  // closed some other way.
  connect(m_check, &QCheckBox::clicked, this, [](bool ticked) {
    WriteSetting(Setting::NoMsg, ticked ? QStringLiteral("1") : QStringLiteral("0"));
  });
  // Esc also closes (the button is the cancel button as well).
  connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
  m_close->setFocus();
}
