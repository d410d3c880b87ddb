#pragma once

#include <QString>

#include "masterdata/ui/MasterEditForm.h"

class CodeCombo;
class DateField;
class QRadioButton;

// The bill and cheque editor "어음(수표) 추가, 수정", opened by the receipt
// and payment slip: in new mode for a number typed on the slip (the slip
// fills the number and face value, sets m_sCCode and m_sDealDate, ticks
// the part and chooses the kind), in edit mode for the bill the slip
// shows. It closes after every save and calls the opener's
// SyncUpdateBNote(Frm, eUpdateMode); the opener reads the number
// (htField(0)), face value (htField(1)), issuer (htField(2)), remarks
// (htField(13)) and due date (hdField(0)) while the editor is still there.
class FrmBNote_save : public MasterEditForm {
  Q_OBJECT

 public:
  explicit FrmBNote_save(QWidget* parent = nullptr);

  // The customer and deal date of the receipt or payment that brings a new
  // bill; empty until the opener sets them after SetFormMode.
  QString m_sCCode;
  QString m_sDealDate;

  // 0 the due date (만기일자), 1 the issue date (발행일자).
  DateField* hdField(int index) const;
  CodeCombo* cmbBank() const { return m_cmbBank; }
  // The kinds 어음, 당좌, 가계 with the codes 1, 2, 3.
  CodeCombo* cboType() const { return m_cboType; }
  // 0 issued by the business (a payment), 1 received from a customer.
  QRadioButton* optNoteSubType(int index) const;

  void ClearFields() override;

 protected:
  bool DispRec(const QString& code) override;
  Saved SaveRec(bool autoCode) override;
  void afterFormMode(int mode, const QVariant& preset) override;
  void focusFirstField() override;

 private:
  void onNumberKey(int& keyAscii);
  void onNumberLeaving(bool& cancel);

  DateField* m_hdField[2];
  CodeCombo* m_cmbBank;
  CodeCombo* m_cboType;
  QRadioButton* m_optNoteSubType[2];
};
