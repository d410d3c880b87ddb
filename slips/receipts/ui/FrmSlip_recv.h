#pragma once

#include <QHash>
#include <QString>

#include "common/ui/forms.h"

class CaptionPanel;
class CodeCombo;
class CommandButton;
class DateField;
class QCheckBox;
class QFrame;
class QLabel;
class TextField;
class ucFindBox;

// The receipt and payment slip "입출금 전표": one receipt from a customer
// (side 1, "입금") or one payment to a supplier (side 0, "출금"), entered
// new or changed, with the partner's balance before and after it and the
// details its settlement means needs (bill or cheque, card, bank book).
//
// The opener creates it, calls SetFormMode(mode, side, param) once, may
// show and tick chkContinueAdd (the menus do), may set hdField(0) (the sales
// slip gives its date), places it and shows it modally. The card, bank-book
// and bill editors opened from it call it back by name.
class FrmSlip_recv : public DialogBase {
  Q_OBJECT

 public:
  explicit FrmSlip_recv(QWidget* parent = nullptr);

  // Mode 1 a new slip, for the partner whose code is param when it is not
  // empty; 2 the stored row whose code is param. Side 0 payment, 1 receipt.
  Q_INVOKABLE void SetFormMode(int mode, int side, const QString& param);

  // After the editors saved: a card or bank book joins its combo, chosen;
  // a bill fills the bill panel.
  Q_INVOKABLE void SyncUpdateCRCard(QWidget* Frm, int eUpdateMode);
  Q_INVOKABLE void SyncUpdateBBook(QWidget* Frm, int eUpdateMode);
  Q_INVOKABLE void SyncUpdateBNote(QWidget* Frm, int eUpdateMode);

  // 0 the deal date, 1 the card's settlement date.
  DateField* hdField(int index) const { return m_hdField[index]; }
  // 2 amount, 3 discount, 4 fee, 6 bill number, 13 memo.
  TextField* htField(int index) const { return m_htField.value(index); }
  QCheckBox* chkContinueAdd() const { return m_chkContinueAdd; }

  // The save of btnSave and F2: the checks, then the row with its
  // postings; afterwards a new slip (continue-add ticked) or closing. True
  // when the row was written.
  bool Save();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The window's name: its error boxes and remembered choices go by it.
  static QString formName() { return QStringLiteral("FrmSlip_recv"); }
  // ---- building (FrmSlip_recv.cpp) ----------------------------------------
  void buildMain();
  void buildDetail();
  void connectEvents();
  CaptionPanel* addLabel(QWidget* parent, int index, const QString& caption, int left, int top,
                         int width);
  TextField* addField(QWidget* parent, int index, int left, int top, int width);
  QLabel* addLabel1(QWidget* parent, int index, const QString& text, int left, int top, int width);

  // ---- the record (FrmSlip_recv_records.cpp) ------------------------------
  void InitRecord(int saveMode, const QString& param);
  void ClearFields();
  void DispRec(qint64 code);
  void DispCustBaln(const QString& ccode);
  void CalcTotal();
  void ShowCurBaln(double total);
  void DesignByCashType();
  int cashType() const;
  // The remembered choices of the side, "FrmSlip_recv" + side + suffix.
  QString settingKey(const char* suffix) const;
  void onRememberedBox(QCheckBox* box, bool ticked);
  void openList();

  // ---- means details (FrmSlip_recv_detail.cpp) ----------------------------
  void offerCardTerms();
  void newCardOrBankBook();
  void onBillNumberKey(int& keyAscii);
  void lookUpBill();
  void NewBillNote();
  void editBill();
  void DispNoteInfo();
  void ClearNoteInfo();
  void showNoteInfo(double amount, const QString& expiredate, const QString& publisher,
                    const QString& bigo);

  // ---- saving (FrmSlip_recv_save.cpp) --------------------------------------
  bool passChecks();
  bool RecSave();

  // Window state.
  int m_iBusiMode = 1;
  int m_iSaveMode = 0;
  QString m_sSideWord;
  qint64 m_nCode = 0;
  int m_nDesignHeight = 0;
  // What the balance panels show.
  double m_dPrevBaln = 0;
  double m_dTotal = 0;
  QString m_sOrgDate;
  // The window designs its own state; its text handlers wait for it.
  bool m_loading = true;

  QFrame* m_pnlMain = nullptr;
  QFrame* m_pnlDetail = nullptr;
  QFrame* m_pnlDetailSub[6] = {};
  ucFindBox* m_fbCust = nullptr;
  ucFindBox* m_fbUser = nullptr;
  DateField* m_hdField[2] = {};
  QHash<int, TextField*> m_htField;
  QHash<int, CaptionPanel*> m_pnlLabel;
  QHash<int, QLabel*> m_label1;
  CodeCombo* m_cmbCashType = nullptr;
  CodeCombo* m_cmbCRCard = nullptr;
  CodeCombo* m_cmbBBook = nullptr;
  QCheckBox* m_chkCashTypeFix = nullptr;
  QCheckBox* m_chkSkipAmt = nullptr;
  QCheckBox* m_chkSkipDC = nullptr;
  QCheckBox* m_chkContinueAdd = nullptr;
  CaptionPanel* m_pnlPrevBaln = nullptr;
  CaptionPanel* m_pnlTotal = nullptr;
  CaptionPanel* m_pnlCurBaln = nullptr;
  CaptionPanel* m_pnlNoteInfo[4] = {};
  CommandButton* m_btnSave = nullptr;
  CommandButton* m_btnListRecv = nullptr;
  CommandButton* m_btnNewRecv = nullptr;
  CommandButton* m_btnClose = nullptr;
  CommandButton* m_bntEditBNote = nullptr;
  CommandButton* m_btnNewCRcard = nullptr;
};
