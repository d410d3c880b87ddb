/*
 * Keeps a small local file of card approvals, one tab-separated line each (deal number, amount,
 * approval number, time). Every change reads the whole file, edits the lines and writes them back
 * through a temporary file that replaces the old one. JournalApproval adds a line and
 * ClearJournaledApproval removes matching ones. ShowLeftCardApprovals checks each approval against
 * the stored receipts, drops the ones recorded and asks the user about the rest. An unreadable
 * file is never overwritten.
 */
#include "slips/pos/approval_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <optional>

#include "common/numbers.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/session_options.h"
#include "core/user_action.h"
#include "platform/interaction.h"
#include "platform/settings_store.h"
#include "slips/pos/pos_deal.h"
#include "slips/pos/pos_store.h"

namespace {

// The folder also gets the owner's execute bit so it can be entered.
constexpr QFileDevice::Permissions kJournalOwnerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The field order here is the order journalEntry reads back.
QString journalLine(const JournaledApproval& a) {
  return QStringList{a.deallistno, a.amount, a.approvalNo, a.time}.join(QLatin1Char('\t'));
}

std::optional<JournaledApproval> journalEntry(const QString& line) {
  const QStringList fields = line.split(QLatin1Char('\t'));
  // Lines with any other field count, e.g. three fields, are skipped.
  if (fields.size() != 4) return std::nullopt;
  return JournaledApproval{fields[0], fields[1], fields[2], fields[3]};
}

// The file's lines; none when there is no file, nothing when it is there
// and cannot be read (then it is not replaced either).
std::optional<QStringList> journalLines() {
  QFile file(ApprovalJournalFile());
  // A missing file is an empty journal, so the first approval creates it.
  if (!file.exists()) return QStringList();
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QStringList lines;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
    if (!line.isEmpty()) lines << line;
  return lines;
}

bool syncJournalFolder(const QString& folder) {
  // Syncing the folder itself puts a rename or removal on the disk.
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// The file replaced by `lines`: a new file beside it, on the disk before it
// takes the old one's name, and the folder's entry on the disk after.
bool writeJournalLines(const QStringList& lines) {
  const QString path = ApprovalJournalFile();
  const QString folder = QFileInfo(path).absolutePath();
  if (!QFileInfo::exists(folder)) {
    if (!QDir().mkpath(folder)) return false;
    QFile::setPermissions(folder, kJournalOwnerOnly | QFileDevice::ExeOwner);
  }
  // An empty journal removes the file instead of leaving it empty.
  if (lines.isEmpty()) {
    if (QFile::exists(path) && !QFile::remove(path)) return false;
    return syncJournalFolder(folder);
  }
  // The temporary file is made in the same folder, so the rename replaces the journal in one step.
  QTemporaryFile out(path + QStringLiteral(".XXXXXX"));
  if (!out.open() || !out.setPermissions(kJournalOwnerOnly)) return false;
  const QByteArray bytes = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
  // On a short write or a failed flush or sync, the temporary file is dropped and the journal
  // stays as it was.
  if (out.write(bytes) != bytes.size() || !out.flush() || ::fsync(out.handle()) != 0) return false;
  if (::rename(QFile::encodeName(out.fileName()).constData(),
               QFile::encodeName(path).constData()) != 0)
    return false;
  // After the rename, the temporary name no longer exists, so the object must not try to remove
  // it.
  out.setAutoRemove(false);
  return syncJournalFolder(folder);
}

bool receiptOfApprovalStored(const JournaledApproval& a) {
  // A receipt counts as stored when its bigo holds the approval number for the same deal.
  return CountRows(QStringLiteral("receive"), QStringLiteral("deallistno = ? AND bigo = ?"),
                   {a.deallistno, a.approvalNo}) > 0;
}

QString approvalShown(const JournaledApproval& a) {
  return QStringLiteral("거래번호 %1, 금액 %2, 승인번호 %3, %4")
      .arg(FormatDealNo(a.deallistno), FormatNum(a.amount.toDouble(), g_nAmtDec),
           a.approvalNo.trimmed(), a.time);
}

}  // namespace

QString ApprovalJournalFile() { return SettingsFolder() + QStringLiteral("/card-approvals.txt"); }

std::vector<JournaledApproval> ReadApprovalJournal() {
  std::vector<JournaledApproval> approvals;
  // An unreadable file reads as empty, and malformed lines are skipped.
  for (const QString& line : journalLines().value_or(QStringList()))
    if (std::optional<JournaledApproval> a = journalEntry(line)) approvals.push_back(*a);
  return approvals;
}

bool JournalApproval(const JournaledApproval& approval) {
  std::optional<QStringList> lines = journalLines();
  // When the file is there but cannot be read, nothing is written, so the lines it holds are kept.
  if (!lines) return false;
  *lines << journalLine(approval);
  return writeJournalLines(*lines);
}

bool ClearJournaledApproval(const QString& deallistno, const QString& approvalNo) {
  std::optional<QStringList> lines = journalLines();
  if (!lines) return false;
  const qsizetype before = lines->size();
  lines->removeIf([&](const QString& line) {
    const std::optional<JournaledApproval> a = journalEntry(line);
    return a && a->deallistno == deallistno && a->approvalNo == approvalNo;
  });
  // Every matching line goes, duplicates included. When nothing matches, the file is left
  // untouched and the call returns true.
  return lines->size() == before || writeJournalLines(*lines);
}

void ShowLeftCardApprovals() {
  const std::vector<JournaledApproval> left = ReadApprovalJournal();
  if (left.empty()) return;
  std::vector<JournaledApproval> stored;
  std::vector<JournaledApproval> open;
  // When the receipts cannot be read, every approval is listed: none is
  // taken for recorded unseen.
  if (!RunUserAction(
          QStringLiteral("ShowLeftCardApprovals"), QLatin1String(kPosForm),
          [&] {
            for (const JournaledApproval& a : left)
              (receiptOfApprovalStored(a) ? stored : open).push_back(a);
          },
          ActionHolder::Form)) {
    stored.clear();
    open = left;
  }
  // The return values are ignored; a line not cleared simply comes back on the next call.
  for (const JournaledApproval& a : stored) ClearJournaledApproval(a.deallistno, a.approvalNo);
  if (open.empty()) return;

  QStringList lines{QStringLiteral("입금 자료가 저장되었는지 확인되지 않은 카드 승인이 있습니다."),
                    QString()};
  for (const JournaledApproval& a : open) lines << approvalShown(a);
  lines << QString() << QStringLiteral("전표 검색으로 해당 거래의 입금 여부를 확인하시고,")
        << QStringLiteral("입금 자료가 없는 승인은 단말기에서 취소하세요.") << QString()
        << QStringLiteral("확인을 마치셨으면 [예]를 누르세요.")
        << QStringLiteral("[아니오]를 누르면 다음에 다시 알려 드립니다.");
  // On [아니오] the approvals stay in the file and are shown again the next time.
  if (MsgYesNo(JoinLines(lines), QString(), false) != vbYes) return;
  for (const JournaledApproval& a : open) ClearJournaledApproval(a.deallistno, a.approvalNo);
}

// Message for an approval that JournalApproval could not record, ending with the approval itself.
QString ApprovalNotJournaledText(const JournaledApproval& approval) {
  return JoinLines({QStringLiteral("카드 승인 내역을 이 컴퓨터에 기록하지 못했습니다."),
                    QStringLiteral("입금 자료가 저장되지 않으면 아래 승인을 확인하세요."),
                    QString(), approvalShown(approval)});
}
