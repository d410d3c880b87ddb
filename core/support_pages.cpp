/*
 * Both support actions ask a yes/no question titled with g_sAppName and open their support address
 * only when the answer is Yes.
 */
#include "core/support_pages.h"

#include <QString>

#include "core/session.h"
#include "core/version.h"
#include "platform/interaction.h"

namespace {

// Any answer other than vbYes returns without opening the address.
void askAndOpen(const QString& question, const QString& address) {
  if (Seam().messageBox(question, g_sAppName, vbYesNo + vbQuestion) != vbYes) return;
  // Whether a browser came up is not ours to tell.
  Seam().openDocument(address);
}

}  // namespace

void GoHomePage() {
  askAndOpen(QStringLiteral("고객지원센터 홈페이지로 이동하시겠습니까?"),
             QString::fromUtf8(version::kSupportHomeUrl));
}

void GoRemoteSupport() {
  askAndOpen(QStringLiteral("원격지원서비스를 실행하시겠습니까?"),
             QString::fromUtf8(version::kRemoteSupportUrl));
}
