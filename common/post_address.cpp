/*
 * Looks up a typed word's post code and address, showing the window only when several rows match.
 */
#include "common/post_address.h"

#include "common/postcode.h"
#include "core/messages.h"

bool GetPostAddr(const QString& word, QString& post, QString& addr,
                 const PostWindowRunner& showWindow) {
  PostCodeLookup lookup;
  if (!lookup.open()) return false;  // its warning has been shown
  switch (lookup.InitForm(word)) {
    case 0:
      MsgInfo(QStringLiteral("해당 주소를 찾을 수 없습니다."));
      return false;
    case 1:
      break;
    // An empty word also lands here, since InitForm returns 2 for it before any search.
    default:
      if (showWindow) showWindow(lookup);
      if (lookup.Post().isEmpty()) return false;
  }
  post = lookup.Post();
  addr = lookup.Addr();
  return true;
}
