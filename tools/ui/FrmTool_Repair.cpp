/*
 * Runs the balance repair from a small window with a checklist of repair kinds, a start button,
 * two progress bars and a read-only log. start counts the ticked kinds and, when the listed kind
 * is ticked, calls calcBaln for side 0 and then side 1. Each calcBaln runs RepairBalances inside
 * RunUserAction, feeding its steps to the current bar through RepairBar and its lines to the log
 * through appendLog.
 */
#include "tools/ui/FrmTool_Repair.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include "business/progress.h"
#include "common/ui/CommandButton.h"
#include "common/ui/form_look.h"
#include "core/messages.h"
#include "core/user_action.h"
#include "tools/balance_repair.h"

namespace {

// Adapts the repair's progress reports to one QProgressBar; the caption passed to open is not
// shown anywhere.
class RepairBar : public ProgressSink {
 public:
  explicit RepairBar(QProgressBar* bar) : m_bar(bar) {}
  void open(const QString& caption, int steps) override {
    (void)caption;
    // A range of at least 1 keeps a zero-step run from turning the bar into Qt's busy indicator,
    // which a 0 to 0 range shows.
    m_bar->setRange(0, std::max(steps, 1));
    m_bar->setValue(0);
  }
  void step() override {
    // Steps past the maximum hold the bar full; repaint draws the new value at once instead of
    // waiting for the event loop, which the running repair keeps busy.
    m_bar->setValue(std::min(m_bar->value() + 1, m_bar->maximum()));
    m_bar->repaint();
  }
  void close() override {}

 private:
  QProgressBar* m_bar;
};

}  // namespace

FrmTool_Repair::FrmTool_Repair(QWidget* parent)
    : FormBase(QStringLiteral("FrmTool_Repair"), parent) {
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("자료복구"));

  auto* title = new QLabel(QStringLiteral("자료복구란?"), this);
  title->setObjectName(QStringLiteral("Label1"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto* text =
      new QLabel(QStringLiteral("자료처리중 정전이나 기타 오류로 인해 잔액등이 일치하지 않는 "
                                "문제를 자동으로 수정하는 기능입니다."),
                 this);
  text->setObjectName(QStringLiteral("Label1"));
  text->setWordWrap(true);

  m_list1 = new QListWidget(this);
  m_list1->setObjectName(QStringLiteral("List1"));
  m_list1->setFixedHeight(60);
  // This is the list's only item, and start reads it as item 0.
  auto* item = new QListWidgetItem(QStringLiteral("외상잔액 복구"), m_list1);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Checked);

  m_btnLock = new CommandButton(QStringLiteral("btnLock"), QStringLiteral("복구시작"), this, 0, 0);
  QFont f = m_btnLock->font();
  f.setBold(true);
  m_btnLock->setFont(f);
  m_btnClose = new CommandButton(QStringLiteral("btnClose"), QStringLiteral("닫기 &C"), this, 0, 0);

  m_current = new QProgressBar(this);
  m_current->setObjectName(QStringLiteral("ProgressBar1_0"));
  m_overall = new QProgressBar(this);
  m_overall->setObjectName(QStringLiteral("ProgressBar1_1"));
  for (QProgressBar* bar : {m_current, m_overall}) {
    bar->setRange(0, 1);
    bar->setValue(0);
  }
  m_txtLog = new QPlainTextEdit(this);
  m_txtLog->setObjectName(QStringLiteral("txtLog"));
  m_txtLog->setReadOnly(true);
  m_txtLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  auto* top = new QHBoxLayout;
  auto* words = new QVBoxLayout;
  words->addWidget(title);
  words->addWidget(text);
  top->addLayout(words, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(m_btnLock);
  buttons->addWidget(m_btnClose);
  buttons->addStretch(1);
  top->addLayout(buttons);

  auto* bars = new QGridLayout;
  bars->addWidget(new QLabel(QStringLiteral("현재:"), this), 0, 0);
  bars->addWidget(m_current, 0, 1);
  bars->addWidget(new QLabel(QStringLiteral("전체:"), this), 1, 0);
  bars->addWidget(m_overall, 1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(m_list1);
  layout->addLayout(bars);
  layout->addWidget(m_txtLog, 1);
  resize(460, 400);
  SetFormLook(this, true);

  connect(m_btnLock, &QPushButton::clicked, this, &FrmTool_Repair::start);
  connect(m_btnClose, &QPushButton::clicked, this, &QWidget::close);
}

void FrmTool_Repair::start() {
  int ticked = 0;
  // With nothing ticked nothing runs, and the log keeps its last text.
  for (int i = 0; i < m_list1->count(); ++i)
    if (m_list1->item(i)->checkState() == Qt::Checked) ++ticked;
  if (ticked == 0) {
    MsgInfo(QStringLiteral("복구할 자료가 선택되지 않았습니다."));
    return;
  }
  m_overall->setRange(0, ticked);
  m_overall->setValue(0);
  m_txtLog->clear();
  if (m_list1->item(0)->checkState() == Qt::Checked) {
    m_overall->setMaximum(m_overall->maximum() + 1);
    // The second side runs only when RunUserAction reported that the first one ran.
    if (calcBaln(0)) calcBaln(1);
  }
}

bool FrmTool_Repair::calcBaln(int side) {
  // Each side advances the overall bar by one, never beyond its maximum.
  m_overall->setValue(std::min(m_overall->value() + 1, m_overall->maximum()));
  RepairBar bar(m_current);
  // The start button is disabled for the run and enabled again whatever the result.
  m_btnLock->setEnabled(false);
  const bool ran = RunUserAction(
      QStringLiteral("CalcBaln"), QStringLiteral("FrmTool_Repair"),
      [&] {
        RepairBalances(
            side, [this](const QString& line) { appendLog(line); }, &bar);
      },
      ActionHolder::Form);
  m_btnLock->setEnabled(true);
  return ran;
}

void FrmTool_Repair::appendLog(const QString& text) {
  // Moving to the end first puts each line after the last one, even when the user has clicked
  // elsewhere in the log.
  m_txtLog->moveCursor(QTextCursor::End);
  m_txtLog->insertPlainText(text + QLatin1Char('\n'));
}
