#include "tools/work_slips.h"

#include "business/progress.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/passwords.h"
#include "core/session.h"
#include "core/session_options.h"
#include "core/settings_table.h"
#include "core/user_action.h"

namespace {

// In the order the clearing has always run them; an empty entry is the
// step of the orderers' notices, which keep no table here. The stock moves
// go too: kept, they would leave the stock unequal to opening plus
// movements once the opening is zero.
// clang-format off
constexpr const char* kClearing[] = {
    "DELETE FROM sale",
    "DELETE FROM buy",
    "DELETE FROM posdeal",
    "DELETE FROM payment",
    "DELETE FROM receive",
    "DELETE FROM billnote",
    "DELETE FROM cashbook",
    "DELETE FROM cust_base WHERE yyyymm <> '000000'",
    "UPDATE cust_base SET baln_buy = 0, baln_sale = 0",
    "UPDATE customer SET cust_base_buy = 0, cust_base_sale = 0, curn_baln_buy = 0, curn_baln_sale = 0",
    "DELETE FROM invn_base WHERE yyyymm <> '000000'",
    "UPDATE invn_base SET qnt = 0",
    "UPDATE invn_real SET qnt = 0",
    "DELETE FROM estimate_m",
    "DELETE FROM ordbook_m",
    "DELETE FROM invn_edit",
    "",
    "DELETE FROM sale_log",
    "DELETE FROM taxlist_m",
    "DELETE FROM makelist_m",
    "DELETE FROM invn_move",
};
// clang-format on

}  // namespace

QString AdminOnlyText() {
  return JoinLines({QStringLiteral("이 기능은 관리자(ADMIN)로 로그인한 경우만 처리가능합니다."),
                    QStringLiteral("관리자로 로그인후 다시 시도 하세요.")});
}
QString AdminPasswordWrongText() { return QStringLiteral("관리자암호가 일치하지 않습니다."); }
QString ClearQuestionText() { return QStringLiteral("정말로 삭제할까요?"); }
QString ClearDoneText() { return QStringLiteral("삭제가 완료되었습니다."); }

bool AdminPasswordMatches(const QString& typed) {
  DbQuery row(QStringLiteral("SELECT loginpwd FROM local_user WHERE loginid = 'ADMIN'"));
  return row.next() && PasswordMatches(row.text(0), typed);
}

bool ClearWorkSlips(ProgressSink* progress) {
  if (g_sUCode != QLatin1String("00")) {
    MsgInfo(AdminOnlyText());
    return false;
  }
  const int steps = int(std::size(kClearing)) + 1;
  ProgressRun bar(progress, QStringLiteral("작업전표 삭제"), steps);
  const bool done = RunWriteAction(
      {QStringLiteral("btnDelete_Click"), QStringLiteral("FrmTool_ClearAll"), ActionHolder::Form},
      [&]() -> WriteEnd {
        for (const char* statement : kClearing) {
          if (*statement) ExecOrThrow(QString::fromUtf8(statement));
          bar.step();
        }
        // The month rows that a kept closed month would lock are gone.
        SetOptionOrThrow(SettingKey(Setting::LockMon), QStringLiteral("000000"));
        bar.step();
        return true;
      });
  if (done) g_sLockMon = QStringLiteral("000000");
  return done;
}
