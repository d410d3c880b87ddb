#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// The formulas the windows write, in R1C1 notation: numbers, references
// RnCm (absolute), RCm (this row), RnC (this column), RC, the four operators,
// unary minus, parentheses and SUM over references and blocks
// ("SUM(R1C8:R30C8)", "RC14+RC15-RC16", "SUM(RC5:RC16)").
namespace sheet {

class Formula {
 public:
  // What a formula needs of the sheet while it is evaluated.
  class Context {
   public:
    virtual ~Context() = default;
    // The value of a cell; rows or columns outside the sheet are 0.
    virtual double cellValue(int row, int col) = 0;
    // The sum of the values of a block (corners ordered).
    virtual double blockSum(int row1, int col1, int row2, int col2) = 0;
  };

  // Never null; a text that does not parse gives a formula that is not valid.
  static std::shared_ptr<const Formula> parse(const QString& text);

  bool valid() const { return m_valid; }
  const QString& text() const { return m_text; }
  // Reads only cells of its own row (RCm, RC): no other row can change it.
  bool rowLocal() const { return m_rowLocal; }
  // The result at (row, col); none for an invalid formula, a division by
  // zero or a result that is not a finite number.
  std::optional<double> evaluate(Context& context, int row, int col) const;

  struct Node;

 private:
  friend class FormulaParser;
  QString m_text;
  bool m_valid = false;
  bool m_rowLocal = true;
  std::vector<Node> m_nodes;
  int m_root = -1;
  std::optional<double> eval(int node, Context& context, int row, int col) const;
};

struct Formula::Node {
  enum Type { Number, Ref, Block, Sum, Add, Sub, Mul, Div, Neg } type = Number;
  double number = 0;
  // A reference: a row or column of 0 means "the cell's own".
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  int a = -1, b = -1;
  std::vector<int> args;
};

}  // namespace sheet
