#pragma once

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>

#include "business/ui/ucFindBox.h"
#include "common/ui/DateField.h"
#include "common/ui/DateRange.h"
#include "common/ui/form_preset.h"
#include "common/ui/forms.h"

// Stand-ins for the windows of later areas that the slip editor opens, with
// the members their openers set (design names) and the typed preset. Each
// tells what it was handed when it is shown, one line per opening, into
// `opened`.
namespace recording {

inline QStringList& opened() {
  static QStringList lines;
  return lines;
}

// The statement, tax-invoice, date-report, order-book and memo windows.
class RecordingWindow : public FormBase {
  Q_OBJECT

 public:
  explicit RecordingWindow(const QString& name)
      : FormBase(name),
        fbCust(new ucFindBox(QStringLiteral("fbCust"), this)),
        hmDate(new DateRange(QStringLiteral("hmDate"), this)),
        Text1(new QPlainTextEdit(this)) {
    // Whatever the opener sets shows against these.
    fbCust->setFilterVal(QStringLiteral("-"));
    hmDate->setStartDate(QString());
    hmDate->setEndDate(QString());
    for (int i = 0; i < 3; ++i) {
      optFilter[i] = new QRadioButton(this);
      optFilter[i]->setObjectName(QStringLiteral("optFilter(%1)").arg(i));
    }
    optFilter[0]->setChecked(true);
    connect(optFilter[2], &QRadioButton::clicked, this, [this] { m_returnsClicked = true; });
    Text1->setObjectName(QStringLiteral("Text1"));
    resize(300, 200);
  }

  void InitForm(int busimode, int kind) override {
    Q_UNUSED(kind);
    m_side = busimode;
  }
  // Takes it as the program's windows do: into the same controls.
  bool takePreset(const FormPreset& preset) override {
    if (preset.period) {
      hmDate->setStartDate(preset.period->first);
      hmDate->setEndDate(preset.period->second);
    }
    if (preset.customer) {
      fbCust->setText(preset.customer->name);
      fbCust->setCode(preset.customer->code);
    }
    m_bCalledSub = preset.automatic;
    if (preset.filter) optFilter[*preset.filter]->click();
    return true;
  }
  Q_INVOKABLE bool Proc_Load() {
    m_loaded = true;
    Text1->setPlainText(QStringLiteral("memo of ") + fbCust->code());
    return true;
  }

  // "name side=… cust=text/code filter=… period=start~end sub returns load",
  // each only when the opener set it.
  QString record() const {
    QStringList parts{objectName()};
    if (m_side >= 0) parts << QStringLiteral("side=%1").arg(m_side);
    if (!fbCust->text().isEmpty() || !fbCust->code().isEmpty())
      parts << QStringLiteral("cust=") + fbCust->text() + QLatin1Char('/') + fbCust->code();
    if (fbCust->filterVal() != QLatin1String("-"))
      parts << QStringLiteral("filter=") + fbCust->filterVal();
    if (!hmDate->startDate().isEmpty() || !hmDate->endDate().isEmpty())
      parts << QStringLiteral("period=") + hmDate->startDate() + QLatin1Char('~') +
                   hmDate->endDate();
    if (m_bCalledSub) parts << QStringLiteral("sub");
    if (optFilter[2]->isChecked()) parts << QStringLiteral("returns");
    if (m_loaded) parts << QStringLiteral("load");
    return parts.join(QLatin1Char(' '));
  }

  bool returnsClicked() const { return m_returnsClicked; }

 protected:
  void showEvent(QShowEvent* event) override {
    FormBase::showEvent(event);
    if (!m_shown) opened() << record();
    m_shown = true;
  }

 private:
  ucFindBox* fbCust;
  DateRange* hmDate;
  QPlainTextEdit* Text1;
  QRadioButton* optFilter[3];
  int m_side = -1;
  bool m_bCalledSub = false;
  bool m_loaded = false;
  bool m_shown = false;
  bool m_returnsClicked = false;
};

// The receipt and payment slip, shown modally.
class RecordingReceipt : public DialogBase {
  Q_OBJECT

 public:
  RecordingReceipt()
      : DialogBase(QStringLiteral("FrmSlip_recv")),
        chkContinueAdd(new QCheckBox(this)),
        hdField0(new DateField(QStringLiteral("hdField(0)"), this)) {
    chkContinueAdd->setObjectName(QStringLiteral("chkContinueAdd"));
    chkContinueAdd->setVisible(false);
    hdField0->setText(QString());
  }

  Q_INVOKABLE void SetFormMode(int mode, int side, const QString& param) {
    m_mode = QStringLiteral("mode=%1 side=%2 cust=%3").arg(mode).arg(side).arg(param);
  }

  // "FrmSlip_recv mode=… side=… cust=… date=… more[=ticked]" as it is shown.
  QString record() const {
    QStringList parts{objectName(), m_mode, QStringLiteral("date=") + hdField0->text()};
    if (!chkContinueAdd->isHidden())
      parts << (chkContinueAdd->isChecked() ? QStringLiteral("more=ticked")
                                            : QStringLiteral("more"));
    return parts.join(QLatin1Char(' '));
  }

 private:
  QCheckBox* chkContinueAdd;
  DateField* hdField0;
  QString m_mode;
};

}  // namespace recording
