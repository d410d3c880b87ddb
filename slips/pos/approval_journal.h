#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The approvals of this workstation whose receipt is not known to be
// stored. An approval at the terminal charges the card at once, while its
// receipt may still wait for the writers' lock (behind a costing, up to
// two minutes); if the program ends meanwhile, this file is the only trace
// of the payment on the counter's side. An approval is written here right
// after the exchange and taken out once its receipt has committed; what is
// left is shown at the next start of the counter.
//
// The file lies beside the workstation's settings in the user's
// configuration folder (platform/settings_store.h), readable by the user
// only: it belongs to this workstation and its user, like the terminal
// number, and the program folder may be shared or not writable. Plain
// UTF-8, one approval a line, its fields separated by a tab: deal number,
// amount, approval number, time ("yyyy-MM-dd HH:mm:ss").

struct JournaledApproval {
  QString deallistno;
  QString amount;      // the amount approved, as the request carried it
  QString approvalNo;  // as the terminal returned it
  QString time;

  bool operator==(const JournaledApproval&) const = default;
};

QString ApprovalJournalFile();

// The approvals the file holds, oldest first; none when there is no file.
std::vector<JournaledApproval> ReadApprovalJournal();

// Adds one approval. The file is replaced whole and made lasting (written
// to a new file, flushed to the disk, renamed over the old one), so that
// neither an end of the program nor a power cut leaves half a file. False
// when it could not be written.
bool JournalApproval(const JournaledApproval& approval);

// Takes out the approval of the deal with that approval number, once its
// receipt is stored. False when the file could not be written.
bool ClearJournaledApproval(const QString& deallistno, const QString& approvalNo);

// The counter's start: the approvals left from an earlier run. Those whose
// receipt (the deal with that approval number) is stored go silently; the
// others are listed for the cashier to check the receipt or cancel the
// approval at the terminal, and stay until the cashier says they are dealt
// with.
void ShowLeftCardApprovals();

// "카드 승인 내역을 이 컴퓨터에 기록하지 못했습니다." and the approval: told
// when the file cannot take it, so that the cashier notes it by hand.
QString ApprovalNotJournaledText(const JournaledApproval& approval);
