/*
 * Closes months of slips up to a chosen year and month, or reopens them from one. load reads the
 * first month still open into m_firstOpen and puts it in the year and month fields. Each change to
 * the month field asks whether that month is closed and enables reopening only if it is. lock
 * checks the target against m_firstOpen and today, sizes the total bar, and runs CloseMonths from
 * the first open month through the target. unlock asks first, runs ReopenFrom and makes the
 * reopened month the new first open one. The up and down buttons roll the month between 1 and 12
 * without touching the year.
 */
#include "tools/ui/FrmTool_LockMon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include "business/progress.h"
#include "common/ui/CommandButton.h"
#include "common/ui/form_look.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/user_action.h"
#include "platform/interaction.h"
#include "tools/month_closing.h"
#include "tools/ui/UpDownButtons.h"

namespace {

// The month and phase on the window's own bars: the total bar counts the
// phases, the current one the steps of the phase under its caption.
class LockMonBars : public ProgressSink {
 public:
  LockMonBars(QProgressBar* total, QProgressBar* current) : m_total(total), m_current(current) {}
  void open(const QString& caption, int steps) override {
    // Each open counts one phase on the total bar, capped at its maximum.
    m_total->setValue(std::min(m_total->value() + 1, m_total->maximum()));
    // A phase with zero steps still gets a 0..1 range instead of Qt's 0..0 busy indicator.
    m_current->setRange(0, std::max(steps, 1));
    m_current->setValue(0);
    m_current->setFormat(caption);
    m_total->repaint();
    m_current->repaint();
  }
  void step() override {
    m_current->setValue(std::min(m_current->value() + 1, m_current->maximum()));
    m_current->repaint();
  }
  void close() override {
    // Close fills the current bar even when fewer steps arrived than the phase announced.
    m_current->setValue(m_current->maximum());
    m_current->repaint();
  }

 private:
  QProgressBar* m_total;
  QProgressBar* m_current;
};

CommandButton* lockMonButton(const QString& name, const QString& caption, QWidget* parent,
                             bool bold) {
  auto* b = new CommandButton(name, caption, parent, 0, 0);
  QFont f = b->font();
  f.setBold(bold);
  b->setFont(f);
  return b;
}

}  // namespace

FrmTool_LockMon::FrmTool_LockMon(QWidget* parent)
    : DialogBase(QStringLiteral("FrmTool_LockMon"), parent) {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("월 마감"));

  auto* notes = new QVBoxLayout;
  for (const char* line :
       {"- 마감된 월의 전표는 해제하기 전까지는 변경이 불가능합니다.",
        "- 마감을 하지 않아도 문제가 발생하지는 않습니다. 단, 마감을 하면 "
        "처리속도가 빨라집니다.",
        "- 최종적으로 마감할 년월을 입력하면 그 전달도 자동으로 마감처리됩니다."}) {
    auto* l = new QLabel(QString::fromUtf8(line), this);
    l->setObjectName(QStringLiteral("Label2"));
    notes->addWidget(l);
  }

  auto* pnlLabel = new QLabel(QStringLiteral("마감년월"), this);
  pnlLabel->setObjectName(QStringLiteral("pnlLabel"));
  pnlLabel->setFrameShape(QFrame::StyledPanel);
  pnlLabel->setAlignment(Qt::AlignCenter);
  pnlLabel->setMinimumWidth(80);
  m_htYear = new QLineEdit(this);
  m_htYear->setObjectName(QStringLiteral("htYear"));
  m_htYear->setMaxLength(4);
  m_htYear->setFixedWidth(56);
  m_htMon = new QLineEdit(this);
  m_htMon->setObjectName(QStringLiteral("htMon"));
  m_htMon->setMaxLength(2);
  m_htMon->setFixedWidth(36);
  m_udLimit = new UpDownButtons(QStringLiteral("udLimit"), this);

  auto* month = new QHBoxLayout;
  month->addWidget(pnlLabel);
  month->addWidget(m_htYear);
  month->addWidget(new QLabel(QStringLiteral("년"), this));
  month->addWidget(m_htMon);
  month->addWidget(m_udLimit);
  month->addWidget(new QLabel(QStringLiteral("월"), this));
  month->addStretch(1);

  m_btnLock = lockMonButton(QStringLiteral("btnLock"), QStringLiteral("마감시작"), this, true);
  m_btnUnLock = lockMonButton(QStringLiteral("btnUnLock"), QStringLiteral("마감해제"), this, true);
  // Reopening starts disabled; monthEdited turns it on for a month that is already closed.
  m_btnUnLock->setEnabled(false);
  m_btnClose = lockMonButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C"), this, false);
  month->addWidget(m_btnLock);
  month->addWidget(m_btnUnLock);
  month->addWidget(m_btnClose);

  m_pBarTot = new QProgressBar(this);
  m_pBarTot->setObjectName(QStringLiteral("pBarTot"));
  m_pbarCur = new QProgressBar(this);
  m_pbarCur->setObjectName(QStringLiteral("pbarCur"));
  for (QProgressBar* bar : {m_pBarTot, m_pbarCur}) {
    bar->setRange(0, 1);
    bar->setValue(0);
    bar->setTextVisible(true);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(notes);
  layout->addLayout(month);
  layout->addWidget(m_pBarTot);
  layout->addWidget(m_pbarCur);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  SetFormLook(this, true);

  connect(m_btnLock, &QPushButton::clicked, this, &FrmTool_LockMon::lock);
  connect(m_btnUnLock, &QPushButton::clicked, this, &FrmTool_LockMon::unlock);
  connect(m_btnClose, &QPushButton::clicked, this, &QWidget::close);
  // This is connected before load runs, so load's setText calls reach monthEdited.
  connect(m_htMon, &QLineEdit::textChanged, this, &FrmTool_LockMon::monthEdited);
  connect(m_htMon, &QLineEdit::editingFinished, this, &FrmTool_LockMon::monthLeft);
  connect(m_udLimit, &UpDownButtons::up, this, [this] { stepMonth(1); });
  connect(m_udLimit, &UpDownButtons::down, this, [this] { stepMonth(-1); });
  load();
}

void FrmTool_LockMon::load() {
  const bool read = RunUserAction(
      QStringLiteral("Form_Load"), QStringLiteral("FrmTool_LockMon"),
      [&] { m_firstOpen = FirstOpenMonth(); }, ActionHolder::Form);
  // The year is set before the month, so the month's textChanged checks the new year and month
  // together.
  if (read && !m_firstOpen.isEmpty()) {
    m_htYear->setText(m_firstOpen.left(4));
    m_htMon->setText(m_firstOpen.right(2));
    return;
  }
  const QDate today = Seam().today();
  m_htYear->setText(QString::number(today.year()));
  m_htMon->setText(QString::number(today.month()));
  // These run after the month's setText, so they override whatever monthEdited just enabled for
  // today's month.
  m_btnLock->setEnabled(false);
  m_btnUnLock->setEnabled(false);
  // The nothing-to-close message appears only when the read itself succeeded.
  if (read) MsgInfo(NothingToCloseText());
}

void FrmTool_LockMon::lock() {
  // An empty result means the two fields do not form a valid month.
  const QString to = MonthOfFields(m_htYear->text(), m_htMon->text());
  if (to.isEmpty()) {
    MsgInfo(ClosingBadDateText());
    m_htYear->setFocus();
    return;
  }
  // Any refusal text stops the closing and is shown as it stands.
  const QString refusal = CloseMonthsRefusal(m_firstOpen, to, Seam().today());
  if (!refusal.isEmpty()) {
    MsgInfo(refusal);
    return;
  }
  const QDate first = QDate::fromString(m_firstOpen + QStringLiteral("-01"), Qt::ISODate);
  const QDate last = QDate::fromString(to + QStringLiteral("-01"), Qt::ISODate);
  // m_firstOpen and to are year-month texts that parse as dates once "-01" is added. For example,
  // 2024-11 through 2025-02 gives 12 + 2 - 11 + 1 = 4 months.
  const int months = (last.year() - first.year()) * 12 + last.month() - first.month() + 1;
  // The total bar is sized for two phases per month, since each open of the sink advances it by
  // one.
  m_pBarTot->setRange(0, 2 * months);
  m_pBarTot->setValue(0);
  LockMonBars bars(m_pBarTot, m_pbarCur);
  m_btnLock->setEnabled(false);
  // The run happens inside this call, with the button off until it returns.
  const bool done = CloseMonths(m_firstOpen, to, &bars);
  m_btnLock->setEnabled(true);
  if (!done) {
    // The months closed before a failure stay closed: the next closing
    // goes on from the first month still open.
    RunUserAction(
        QStringLiteral("btnLock_Click"), QStringLiteral("FrmTool_LockMon"),
        [&] { m_firstOpen = FirstOpenMonth(); }, ActionHolder::Form);
    // Rechecks the reopen button for the month in the fields against the refreshed state.
    monthEdited();
    return;
  }
  MsgInfo(ClosingDoneText());
  // After success the dialog closes as accepted.
  accept();
}

void FrmTool_LockMon::unlock() {
  const QString from = MonthOfFields(m_htYear->text(), m_htMon->text());
  if (from.isEmpty()) {
    MsgInfo(ReopeningBadDateText());
    return;
  }
  if (MsgYesNo(ReopenQuestionText(from), QString(), false) != vbYes) return;
  // On failure this returns with no message from here, and the buttons keep their state.
  if (!ReopenFrom(from)) return;
  // Every month from this one on is now open, so later closings start here.
  m_firstOpen = from;
  m_btnUnLock->setEnabled(false);
  m_btnLock->setEnabled(true);
  MsgInfo(ReopeningDoneText());
}

void FrmTool_LockMon::monthEdited() {
  const QString month = MonthOfFields(m_htYear->text(), m_htMon->text());
  if (month.isEmpty()) {
    m_btnUnLock->setEnabled(false);
    return;
  }
  bool closed = false;
  RunUserAction(
      QStringLiteral("htMon_Change"), QStringLiteral("FrmTool_LockMon"),
      [&] { closed = IsMonthClosed(month); }, ActionHolder::Form);
  m_btnUnLock->setEnabled(closed);
}

void FrmTool_LockMon::monthLeft() {
  bool ok = false;
  const int m = m_htMon->text().trimmed().toInt(&ok);
  // Pads a numeric month to two digits, turning "3" into "03"; the setText triggers monthEdited
  // again. Text that is not a number is left as typed.
  if (ok) m_htMon->setText(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
}

void FrmTool_LockMon::stepMonth(int by) {
  bool ok = false;
  int m = m_htMon->text().trimmed().toInt(&ok);
  if (!ok) m = 1;
  // Wraps within 1 to 12. For example, 12 stepped up gives (12 - 1 + 1 + 12) % 12 + 1 = 1, and 1
  // stepped down gives (0 - 1 + 12) % 12 + 1 = 12.
  m = (m - 1 + by + 12) % 12 + 1;
  m_htMon->setText(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
}
