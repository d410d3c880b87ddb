#include "documents/statements/statement_numbers.h"

#include <algorithm>

#include "common/dates.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/user_action.h"
#include "documents/deal_numbers.h"

namespace {

const QString kForm = QStringLiteral("FrmPrn_sale");

NumberedStatement numberOne(const StatementToNumber& statement) {
  NumberedStatement result;
  QString number;
  const bool numbered = RunWriteAction(
      {QStringLiteral("SetDealListNo"), kForm, ActionHolder::Form}, [&]() -> WriteEnd {
        number = NextDealListNo(statement.firstDate);
        if (number.isEmpty()) {
          result.outcome = NumberingOutcome::UsedUp;
          return WriteEnd::Refused(NumberOverflowText());
        }
        // A line numbered by another workstation since the list was read
        // keeps its number: the statement is left whole for the next try.
        for (const QString& code : statement.lineCodes) {
          if (ExecOrThrow(QStringLiteral("UPDATE sale SET deallistno = ? WHERE code = ?"
                                         " AND deallistno = ''"),
                          {number, code}) != 1) {
            result.outcome = NumberingOutcome::Taken;
            return WriteEnd::Refused(QStringLiteral("명세표 번호 부여중 오류가 발생했습니다."));
          }
        }
        return true;
      });
  if (numbered) result = {NumberingOutcome::Numbered, number};
  return result;
}

}  // namespace

std::vector<StatementToNumber> StatementsOfSelection(const std::vector<SelectedLine>& lines) {
  std::vector<StatementToNumber> statements;
  QString customer;
  for (const SelectedLine& line : lines) {
    if (statements.empty() || line.customer != customer) {
      statements.push_back({line.dealdate, {}, {}});
      customer = line.customer;
    }
    statements.back().lineCodes << line.code;
    statements.back().rows.push_back(line.row);
  }
  return statements;
}

std::vector<NumberedStatement> NumberStatements(const std::vector<StatementToNumber>& statements) {
  if (std::any_of(statements.begin(), statements.end(),
                  [](const StatementToNumber& s) { return !IsValidDate(s.firstDate); })) {
    MsgInfo(NoSuchDateText());
    return std::vector<NumberedStatement>(statements.size(), {NumberingOutcome::BadDate, {}});
  }
  if (!PreparePosDealMark({QStringLiteral("SetDealListNo"), kForm, ActionHolder::Form}))
    return std::vector<NumberedStatement>(statements.size(), {NumberingOutcome::Failed, {}});
  std::vector<NumberedStatement> results;
  results.reserve(statements.size());
  for (const StatementToNumber& statement : statements) results.push_back(numberOne(statement));
  return results;
}

bool WithdrawStatements(const std::vector<IssuedLine>& lines) {
  const ActionBox box{QStringLiteral("DeleteIssued"), kForm, ActionHolder::Form};
  if (!PreparePosDealMark(box)) return false;
  return RunWriteAction(box, [&]() -> WriteEnd {
    // The list leaves the counter's numbers out; asked again under the
    // writers' lock, so that no list read earlier or by another program
    // takes a deal's number from its lines while its mark and receipt keep
    // it.
    QStringList numbers;
    for (const IssuedLine& line : lines)
      if (!line.number.isEmpty() && !numbers.contains(line.number)) numbers << line.number;
    if (!numbers.isEmpty()) {
      SqlParams params;
      for (const QString& n : numbers) params << n;
      const QString marks = QStringLiteral("?, ").repeated(int(numbers.size())).chopped(2);
      if (GetSQLValue(
              QStringLiteral("SELECT COUNT(*) FROM posdeal WHERE deallistno IN (%1)").arg(marks),
              params)
              .toInt() > 0)
        return WriteEnd::Refused(CounterNumberText());
    }
    for (const IssuedLine& line : lines) {
      // A line without a number is no issued line, though the update
      // would find it "withdrawn".
      if (line.number.isEmpty() || ExecOrThrow(QStringLiteral("UPDATE sale SET deallistno = ''"
                                                              " WHERE code = ? AND deallistno = ?"),
                                               {line.code, line.number}) != 1)
        return WriteEnd::Refused(QStringLiteral("발행내역 삭제중 오류가 발생했습니다."));
    }
    return true;
  });
}

QString CounterNumberText() {
  return QStringLiteral("POS에서 판매한 거래는 발행내역을 삭제할 수 없습니다.");
}
