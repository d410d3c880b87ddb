#pragma once

#include <QPointer>
#include <QString>

#include "common/ui/forms.h"

class CaptionPanel;
class CodeCombo;
class CommandButton;
class DateField;
class TextField;

// "재고조정": one stock adjustment of a product in a warehouse, entered new
// or changed. The stock report opens it for the product of its active row:
// SetFormMode(1, the report, the product code), then it may choose the
// warehouse in hcmbSHouse, write the unit cost into htField(1), disable
// both, place it and show it modally. After every save the dialog calls
// the opener's SyncUpdateInvnEdit(QWidget* dialog, int mode) by name
// (Q_INVOKABLE there), while its fields still hold what was saved, and
// closes. 닫기 writes nothing.
class FrmSlip_invn : public DialogBase {
  Q_OBJECT

 public:
  explicit FrmSlip_invn(QWidget* parent = nullptr);

  // Mode 1 a new adjustment of the product `param`; 2 the stored
  // adjustment whose code is `param` (nothing loaded when there is none).
  // `Frm`, when given, is called back after each save.
  Q_INVOKABLE void SetFormMode(int Mode, QWidget* Frm, const QString& param);

  // 0 the product code, 1 its name and size.
  CaptionPanel* lblPInfo(int index) const { return m_lblPInfo[index]; }
  DateField* hdField(int index) const { return index == 0 ? m_hdField : nullptr; }
  // 0 the quantity, 1 the unit cost, 2 the reason.
  TextField* htField(int index) const { return m_htField[index]; }
  CodeCombo* hcmbSHouse() const { return m_hcmbSHouse; }

  // btnSave and F2: the checks, the write with its stock posting, the
  // callback, closing. True when it was saved.
  bool Save();

 private:
  void build();
  void ClearFields();
  void DispRec(qint64 code);

  CaptionPanel* m_lblPInfo[2];
  DateField* m_hdField;
  CodeCombo* m_hcmbSHouse;
  TextField* m_htField[3];
  CommandButton* m_btnSave;
  CommandButton* m_btnClose;

  int m_mode = 0;  // 0 before SetFormMode, 1 new, 2 change
  QPointer<QWidget> m_opener;
  qint64 m_code = 0;
  // The date of the adjustment as loaded; empty for a new one. The stock
  // is posted against the adjustment as stored when it is saved.
  QString m_prevDate;
};
