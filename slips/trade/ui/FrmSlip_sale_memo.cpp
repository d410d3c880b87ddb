#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include "business/ui/ucFindBox.h"
#include "common/ui/CommandButton.h"
#include "common/ui/forms.h"
#include "core/app_events.h"
#include "core/database.h"
#include "core/messages.h"
#include "masterdata/master_store.h"
#include "masterdata/ui/late_call.h"
#include "platform/ui/SpreadGrid.h"
#include "slips/trade/slip_memo.h"
#include "slips/trade/slip_openers.h"
#include "slips/trade/ui/FrmSlip_sale.h"
#include "slips/trade/ui/named_windows.h"

using namespace slip;
using namespace named_window;

namespace {

// Typing stops at the memo box's length. A longer memo stored by another
// window is shown whole, and may still be shortened, instead of being cut
// to the box's length and saved so at the next change.
class MemoLengthLimit : public QValidator {
 public:
  explicit MemoLengthLimit(QLineEdit* box) : QValidator(box) {
    connect(box, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_shown = text.size(); });
  }
  State validate(QString& input, int&) const override {
    return input.size() > kMemoMaxLength && input.size() > m_shown ? Invalid : Acceptable;
  }

 private:
  qsizetype m_shown = 0;  // the length of the text the box holds
};

// The memo box's focus and its Up key, seen before the box.
class MemoBoxEvents : public QObject {
 public:
  MemoBoxEvents(QObject* parent, std::function<bool(QEvent*)> handler)
      : QObject(parent), m_handler(std::move(handler)) {}
  bool eventFilter(QObject*, QEvent* event) override { return m_handler(event); }

 private:
  std::function<bool(QEvent*)> m_handler;
};

const QColor kMemoColor(128, 128, 255);

}  // namespace

void FrmSlip_sale::buildMemo() {
  txtMemo->setValidator(new MemoLengthLimit(txtMemo));
  txtMemo->installEventFilter(new MemoBoxEvents(txtMemo, [this](QEvent* event) {
    switch (event->type()) {
      case QEvent::FocusIn:
        txtMemo_GotFocus();
        break;
      case QEvent::FocusOut:
        txtMemo_LostFocus();
        break;
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Up) {
          spList->setFocus(Qt::OtherFocusReason);
          return true;
        }
        break;
      default:
        break;
    }
    return false;
  }));
  connect(txtMemo, &QLineEdit::textEdited, this, &FrmSlip_sale::txtMemo_Change);
  connect(btnMemo, &QPushButton::clicked, this, &FrmSlip_sale::btnMemo_Click);
  // A memo saved in the memo window for the slip's customer.
  connect(&AppEvents::instance(), &AppEvents::custMemoChanged, this,
          [this](const QString& ccode, bool exists) {
            if (!ccode.isEmpty() && ccode == fbCust->code()) SetMemoExist(exists);
          });
}

void FrmSlip_sale::SetMemoExist(bool existMemo) {
  btnMemo->setForeColor(existMemo ? kMemoColor : QColor(Qt::black));
}

void FrmSlip_sale::btnMemo_Click() { ShowCustMemo(false); }

void FrmSlip_sale::ShowCustMemo(bool refreshOnly) {
  const QString name = SlipOpenerFor(SlipCommand::CustMemo, m_iBusiMode)->window;
  QWidget* memo = nullptr;
  if (refreshOnly) {
    memo = FindForm(name);
    if (!memo) return;
    if (memo->property("changed").toBool()) {
      // A memo typed there and not yet saved stays; the flag comes from
      // what is stored.
      if (!fbCust->code().isEmpty()) SetMemoExist(CustomerHasMemo(fbCust->code()));
      return;
    }
  } else {
    if (!canRun(SlipCommand::CustMemo)) return;
    memo = ReopenForm(name);
    if (!memo) return;
    setMember(memo, controlOf(memo, "fbCust"), "FilterVal", QString::number(m_iBusiMode));
  }
  if (!fbCust->code().isEmpty()) {
    showCustomer(memo, fbCust->text(), fbCust->code());
    CallByName(*memo, "Proc_Load");
    SetMemoExist(!textOf(memo, "Text1").trimmed().isEmpty());
  }
  if (!refreshOnly) ShowChildForm(memo);
}

void FrmSlip_sale::showMemoFlag() {
  try {
    if (IsFormLoaded(SlipOpenerFor(SlipCommand::CustMemo, m_iBusiMode)->window))
      ShowCustMemo(true);
    else
      SetMemoExist(CustomerHasMemo(fbCust->code()));
  } catch (const DbException& e) {
    ShowFormError(e.info(), QStringLiteral("fbCust_FindComplete"), objectName());
  }
}

void FrmSlip_sale::txtMemo_GotFocus() {
  if (m_bMemoAsking) return;
  m_sMemoOld = txtMemo->text();
  // The line the memo belongs to stands out while it is typed.
  spList->setSelectMode(sheet::SpreadGrid::Select::Row);
}

void FrmSlip_sale::txtMemo_Change() {
  if (!MemoTooLong(txtMemo->text())) return;
  m_bMemoAsking = true;
  MsgInfo(MemoTooLongText());
  m_bMemoAsking = false;
  txtMemo->setFocus(Qt::OtherFocusReason);
}

void FrmSlip_sale::txtMemo_LostFocus() {
  // The length message takes the focus for a moment: the typing goes on.
  if (m_bMemoAsking) return;
  spList->setSelectMode(sheet::SpreadGrid::Select::Cell);
  const QString memo = txtMemo->text();
  if (memo == m_sMemoOld) return;
  const QString code = GetRowCode(-2);
  if (code.isEmpty()) {
    MsgInfo(MemoNeedsLineText());
    return;
  }
  const int changed = SaveLineMemo(m_iBusiMode, code, memo);
  if (changed == 0) MsgInfo(SaveFailedText());
  if (changed <= 0) return;
  sheet::Sheet& s = spList->sheet();
  const int row = s.activeRow();
  s.setText(row, kColMemo, memo);
  s.setBold(sheet::Range::cell(row, kColPName), MemoShowsBold(memo));
}
