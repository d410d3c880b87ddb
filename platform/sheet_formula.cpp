/*
 * Parses R1C1-style formula text into a flat node vector with a root index, then evaluates it
 * recursively against a Context. Each parse function returns a node index or -1, and -1 propagates
 * upward, so one bad token makes the whole formula invalid. The grammar is expr (+, -) over term
 * (*, /) over unary signs over primary: parentheses, number literals, SUM(...) and cell
 * references. parse also records whether every reference stays on the formula's own row.
 * Evaluation gives no value for invalid formulas, division by zero or non-finite results.
 */
#include "platform/sheet_formula.h"

#include <cmath>

namespace sheet {

// A recursive-descent parser over the formula text; any character it does
// not expect makes the whole formula invalid.
class FormulaParser {
 public:
  FormulaParser(const QString& text, Formula& f) : m_s(text), m_f(f) {}

  // An optional leading = is skipped, and the whole text must be consumed, so =1+2 x fails.
  bool run() {
    skip();
    if (at(QLatin1Char('='))) {
      ++m_pos;
      skip();
    }
    const int root = expr();
    skip();
    if (root < 0 || m_pos != m_s.size()) return false;
    m_f.m_root = root;
    return true;
  }

 private:
  using Node = Formula::Node;

  int add(Node n) {
    m_f.m_nodes.push_back(std::move(n));
    return int(m_f.m_nodes.size()) - 1;
  }
  void skip() {
    while (m_pos < m_s.size() && m_s[m_pos].isSpace()) ++m_pos;
  }
  bool at(QChar c) const { return m_pos < m_s.size() && m_s[m_pos] == c; }
  bool atLetter(char c) const {
    return m_pos < m_s.size() && m_s[m_pos].toUpper() == QLatin1Char(c);
  }
  bool atDigit(qsizetype p) const {
    return p < m_s.size() && m_s[p] >= QLatin1Char('0') && m_s[p] <= QLatin1Char('9');
  }
  // Accumulation stops once the value reaches 10,000,000, leaving any further digits unread. So
  // R123456789C1 stops at its ninth digit, finds no C, and fails. No digits at all give 0.
  int digits() {
    int v = 0;
    while (atDigit(m_pos) && v < 10'000'000) v = v * 10 + (m_s[m_pos++].unicode() - '0');
    return v;
  }

  int binary(int a, int b, Node::Type t) {
    if (a < 0 || b < 0) return -1;
    Node n;
    n.type = t;
    n.a = a;
    n.b = b;
    return add(std::move(n));
  }

  // Loops rather than recursing, which makes the operators left-associative: 8-2-1 is (8-2)-1.
  int expr() {
    int left = term();
    for (;;) {
      skip();
      if (at(QLatin1Char('+')) || at(QLatin1Char('-'))) {
        const auto t = at(QLatin1Char('+')) ? Node::Add : Node::Sub;
        ++m_pos;
        left = binary(left, term(), t);
      } else {
        return left;
      }
    }
  }

  int term() {
    int left = unary();
    for (;;) {
      skip();
      if (at(QLatin1Char('*')) || at(QLatin1Char('/'))) {
        const auto t = at(QLatin1Char('*')) ? Node::Mul : Node::Div;
        ++m_pos;
        left = binary(left, unary(), t);
      } else {
        return left;
      }
    }
  }

  // A minus sign nests a Neg node and a plus sign is dropped, so --3 is Neg(Neg(3)).
  int unary() {
    skip();
    if (at(QLatin1Char('-'))) {
      ++m_pos;
      const int a = unary();
      if (a < 0) return -1;
      Node n;
      n.type = Node::Neg;
      n.a = a;
      return add(std::move(n));
    }
    if (at(QLatin1Char('+'))) {
      ++m_pos;
      return unary();
    }
    return primary();
  }

  // R, optional row number, C, optional column number; 0 = the cell's own.
  bool ref(int& row, int& col) {
    // Letters match in either case: rc is the cell itself, and R2C is row 2 of the cell's own
    // column.
    if (!atLetter('R')) return false;
    ++m_pos;
    row = digits();
    if (!atLetter('C')) return false;
    ++m_pos;
    col = digits();
    return true;
  }

  int primary() {
    skip();
    if (at(QLatin1Char('('))) {
      ++m_pos;
      const int inner = expr();
      skip();
      if (!at(QLatin1Char(')'))) return -1;
      ++m_pos;
      return inner;
    }
    if (atDigit(m_pos) || at(QLatin1Char('.'))) {
      const qsizetype start = m_pos;
      while (atDigit(m_pos) || at(QLatin1Char('.'))) ++m_pos;
      bool ok = false;
      Node n;
      n.number = m_s.mid(start, m_pos - start).toDouble(&ok);
      return ok ? add(std::move(n)) : -1;
    }
    // SUM needs at least one argument, so SUM() fails.
    if (m_s.mid(m_pos, 3).compare(QLatin1String("SUM"), Qt::CaseInsensitive) == 0) {
      m_pos += 3;
      skip();
      if (!at(QLatin1Char('('))) return -1;
      ++m_pos;
      Node sum;
      sum.type = Node::Sum;
      for (;;) {
        const int arg = sumArgument();
        if (arg < 0) return -1;
        sum.args.push_back(arg);
        skip();
        if (at(QLatin1Char(','))) {
          ++m_pos;
          continue;
        }
        if (!at(QLatin1Char(')'))) return -1;
        ++m_pos;
        return add(std::move(sum));
      }
    }
    Node n;
    n.type = Node::Ref;
    if (!ref(n.row1, n.col1)) return -1;
    return add(std::move(n));
  }

  // A block "ref:ref" or any expression.
  int sumArgument() {
    // If no colon follows the first reference, the position goes back to start, so R1C1+2 is read
    // as an expression.
    skip();
    const qsizetype start = m_pos;
    Node n;
    n.type = Node::Block;
    if (ref(n.row1, n.col1)) {
      skip();
      if (at(QLatin1Char(':'))) {
        ++m_pos;
        skip();
        return ref(n.row2, n.col2) ? add(std::move(n)) : -1;
      }
    }
    m_pos = start;
    return expr();
  }

  const QString& m_s;
  Formula& m_f;
  qsizetype m_pos = 0;
};

std::shared_ptr<const Formula> Formula::parse(const QString& text) {
  auto f = std::make_shared<Formula>();
  f->m_text = text;
  FormulaParser parser(text, *f);
  f->m_valid = parser.run();
  if (!f->m_valid) f->m_nodes.clear();
  // A reference or block with an explicit row number marks the formula as reading other rows;
  // explicit columns do not. RC1*2 stays row-local, while R1C2 does not.
  for (const Node& n : f->m_nodes) {
    if ((n.type == Node::Ref || n.type == Node::Block) && (n.row1 != 0 || n.row2 != 0))
      f->m_rowLocal = false;
  }
  return f;
}

std::optional<double> Formula::evaluate(Context& context, int row, int col) const {
  if (!m_valid) return std::nullopt;
  const auto v = eval(m_root, context, row, col);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  // Negative zero is returned as 0.
  return *v == 0 ? 0.0 : *v;
}

std::optional<double> Formula::eval(int node, Context& context, int row, int col) const {
  const Node& n = m_nodes[size_t(node)];
  // A 0 in a reference means the evaluated cell's own row or column.
  const auto at = [&](int r, int c) {
    return context.cellValue(r == 0 ? row : r, c == 0 ? col : c);
  };
  switch (n.type) {
    case Node::Number:
      return n.number;
    case Node::Ref:
      return at(n.row1, n.col1);
    case Node::Block: {
      const int r1 = n.row1 == 0 ? row : n.row1, r2 = n.row2 == 0 ? row : n.row2;
      const int c1 = n.col1 == 0 ? col : n.col1, c2 = n.col2 == 0 ? col : n.col2;
      // The corners are ordered first, so R5C1:R2C1 sums rows 2–5.
      return context.blockSum(qMin(r1, r2), qMin(c1, c2), qMax(r1, r2), qMax(c1, c2));
    }
    case Node::Sum: {
      double total = 0;
      for (int arg : n.args) {
        const auto v = eval(arg, context, row, col);
        if (!v) return std::nullopt;
        total += *v;
      }
      return total;
    }
    case Node::Neg: {
      const auto v = eval(n.a, context, row, col);
      return v ? std::optional<double>(-*v) : std::nullopt;
    }
    default:
      break;
  }
  // Only the binary operators reach this point, and both sides are evaluated before any failure
  // check.
  const auto a = eval(n.a, context, row, col);
  const auto b = eval(n.b, context, row, col);
  if (!a || !b) return std::nullopt;
  switch (n.type) {
    case Node::Add:
      return *a + *b;
    case Node::Sub:
      return *a - *b;
    case Node::Mul:
      return *a * *b;
    default:
      // Division by zero gives no value.
      if (*b == 0) return std::nullopt;
      return *a / *b;
  }
}

}  // namespace sheet
