/*
 * Shows a warning and a fixed explanatory text. On the delete button it checks the user's code,
 * compares the typed administrator password, asks for confirmation and then clears the work slips
 * while a bar follows the run. The bar is driven through a ProgressSink adapter. Wrong passwords
 * are counted for the window's whole life, and the third one closes it.
 */
#include "tools/ui/FrmTool_ClearAll.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include "business/progress.h"
#include "common/ui/CommandButton.h"
#include "common/ui/form_look.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/user_action.h"
#include "platform/interaction.h"
#include "tools/work_slips.h"

namespace {

// Feeds the run's progress into the single bar: open ignores the caption and resets the range, and
// step advances the bar by one.
class ClearAllBar : public ProgressSink {
 public:
  explicit ClearAllBar(QProgressBar* bar) : m_bar(bar) {}
  void open(const QString& caption, int steps) override {
    (void)caption;
    m_bar->setRange(0, steps);
    m_bar->setValue(0);
  }
  void step() override {
    // The value is capped at the maximum, so surplus steps only keep the bar full. repaint draws
    // at once, because the run holds the GUI thread until it ends.
    m_bar->setValue(std::min(m_bar->value() + 1, m_bar->maximum()));
    m_bar->repaint();
  }
  void close() override {}

 private:
  QProgressBar* m_bar;
};

// clang-format off
constexpr const char* kClearAllText[] = {
    "", "*작업전표 삭제란?", nullptr,
    "입력된 매입, 매출전표등을 한꺼번에 모두 삭제하는 기능으로서",
    "테스트로 입력한 모든 자료를 삭제하는 등의 용도로 사용됩니다.", nullptr,
    "※상품, 거래처등의 기초자료는 그대로 보존됩니다.", nullptr,
    "삭제목록은 아래와 같습니다.",
    " - 매입, 매출전표", " - 입금, 출금전표", " - 어음", " - 경비입출  전표",
    " - 기초미수금, 기초재고", " - 견적서", " - 주문서", " - 재고조정(수정)", " - 재고이동",
    " - 주문자 공지사항", " - 매출전표 수정로그", " - 거래명세표, 세금계산서 발행내역",
};
// clang-format on

}  // namespace

FrmTool_ClearAll::FrmTool_ClearAll(QWidget* parent)
    : DialogBase(QStringLiteral("FrmTool_ClearAll"), parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("작업전표 삭제"));

  auto* warning = new QLabel(QStringLiteral("- 삭제된 자료는 절대 복구할 수 없습니다."), this);
  warning->setObjectName(QStringLiteral("Label1"));
  QFont bold = warning->font();
  bold.setBold(true);
  warning->setFont(bold);
  warning->setStyleSheet(QStringLiteral("color: red;"));

  m_txtLog = new QPlainTextEdit(this);
  m_txtLog->setObjectName(QStringLiteral("txtLog"));
  m_txtLog->setReadOnly(true);
  QFont gulim(QStringLiteral("굴림"));
  gulim.setPointSizeF(9.75);
  m_txtLog->setFont(gulim);
  QStringList lines;
  // Null entries become blank lines; every other line is indented by four spaces.
  for (const char* line : kClearAllText)
    lines << (line ? QStringLiteral("    ") + QString::fromUtf8(line) : QString());
  m_txtLog->setPlainText(lines.join(QLatin1Char('\n')));
  m_txtLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_txtLog->setFixedSize(440, 360);

  m_htPwd = new QLineEdit(this);
  m_htPwd->setObjectName(QStringLiteral("htPwd"));
  m_htPwd->setEchoMode(QLineEdit::Password);
  // With the input method off, typed characters go straight into the password field without any
  // composition step.
  m_htPwd->setAttribute(Qt::WA_InputMethodEnabled, false);

  m_btnDelete =
      new CommandButton(QStringLiteral("btnDelete"), QStringLiteral("삭제시작"), this, 0, 0);
  QFont f = m_btnDelete->font();
  f.setBold(true);
  m_btnDelete->setFont(f);
  m_btnClose = new CommandButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C"), this, 0, 0);
  m_progressBar1 = new QProgressBar(this);
  m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  // A 0..1 range at zero shows an empty bar until the run's open sets the real range.
  m_progressBar1->setRange(0, 1);
  m_progressBar1->setValue(0);

  auto* password = new QHBoxLayout;
  auto* label2 = new QLabel(QStringLiteral("관리자 암호:"), this);
  label2->setObjectName(QStringLiteral("Label2"));
  password->addWidget(label2);
  password->addWidget(m_htPwd, 1);
  password->addWidget(m_btnDelete);
  password->addWidget(m_btnClose);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(warning);
  layout->addWidget(m_txtLog);
  layout->addLayout(password);
  layout->addWidget(m_progressBar1);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  SetFormLook(this, true);

  connect(m_btnDelete, &QPushButton::clicked, this, &FrmTool_ClearAll::clearAll);
  connect(m_btnClose, &QPushButton::clicked, this, &QWidget::close);
}

void FrmTool_ClearAll::clearAll() {
  // Only the user code "00" goes on; anyone else gets the admin-only message before any password
  // check.
  if (g_sUCode != QLatin1String("00")) {
    MsgInfo(AdminOnlyText());
    return;
  }
  bool matches = false;
  // The comparison runs inside RunUserAction. When that call returns false, the click ends with no
  // message from here.
  if (!RunUserAction(
          QStringLiteral("btnDelete_Click"), QStringLiteral("FrmTool_ClearAll"),
          [&] { matches = AdminPasswordMatches(m_htPwd->text()); }, ActionHolder::Form))
    return;
  if (!matches) {
    MsgInfo(AdminPasswordWrongText());
    m_htPwd->setFocus();
    // m_tries is never reset, so three wrong passwords in any order of attempts close the window.
    if (++m_tries >= 3) close();
    return;
  }
  // Any answer other than yes stops before anything is deleted.
  if (MsgYesNo(ClearQuestionText(), QString(), false) != vbYes) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ClearAllBar bar(m_progressBar1);
  // The wait cursor stays on until ClearWorkSlips returns, and the done message appears only when
  // it reports success.
  const bool done = ClearWorkSlips(&bar);
  QApplication::restoreOverrideCursor();
  if (done) MsgInfo(ClearDoneText());
}
