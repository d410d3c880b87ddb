#pragma once

#include "platform/sheet.h"

// Rows added to a sheet one at a time as a read hands them over, when their
// number is only known at its end: a list writes each row as it is read
// instead of keeping every row's texts until the read is done. Meant for
// inside an update (Sheet::UpdateBlocker); the sheet grows in blocks so that
// a long list costs few steps, and the rows grown but never handed out are
// taken away again when the appender goes (also when the read throws).
class AppendedRows {
 public:
  explicit AppendedRows(sheet::Sheet& sheet) : m_sheet(sheet), m_last(sheet.rows()) {}
  ~AppendedRows() { m_sheet.setRows(m_last); }
  AppendedRows(const AppendedRows&) = delete;
  AppendedRows& operator=(const AppendedRows&) = delete;

  // The row after the last one handed out; the sheet has it.
  int next() {
    if (m_last == m_sheet.rows()) m_sheet.setRows(m_last + kBlock);
    return ++m_last;
  }
  // The last row handed out (the sheet's rows before the first one).
  int last() const { return m_last; }

 private:
  static constexpr int kBlock = 512;
  sheet::Sheet& m_sheet;
  int m_last;
};
