#pragma once

#include <optional>

#include "common/ui/GridWindow.h"
#include "documents/claim_statement.h"

class DateRange;
class QCheckBox;
class TextField;
class TickList;

// "청구서 발행": the claim statements of a period. The query builds the
// statements of every customer of the place with something in the period
// and lists one row per customer with what it owed before (전미수), its
// sales, discounts, receipts and what it owes now (미수금) under a bold
// "[합 계]". The user ticks customers and types the remittance note; F7
// shows the ticked customers' statements in the preview, from which they
// go to a printer or a file. The statements print the period of the list
// shown, whatever the period field says since; F8 exports the list.
//
// Options, saved the moment the user changes them: statement-numbered
// sales lines only, one line per day, and the note ("미설정" until the
// user writes one: the sample note stands).
class FrmPrn_bill : public GridWindow {
  Q_OBJECT

 public:
  explicit FrmPrn_bill(QWidget* parent = nullptr);

  // The remittance note a new workstation starts with.
  static QString SampleNote();

 protected:
  bool queryUnload() override;

 private:
  void buildTop();
  void InitSheet();
  void readOptions();
  void optionClicked();
  void Refresh_Sheet();
  void fill(const std::vector<ClaimListRow>& rows, int rememberedRow);
  void PrintBills();
  void focusPeriod();

  DateRange* m_hmDate;
  QCheckBox* m_chkDraftOnly;
  QCheckBox* m_chkDailySum;
  TextField* m_txtMent;
  TickList* m_ticks = nullptr;
  // The period of the list shown; none before the first query and after a
  // query that failed.
  std::optional<ClaimPeriod> m_built;
};
