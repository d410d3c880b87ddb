/*
 * Keeps format settings on three levels — the whole grid, single columns, and column spans of
 * storage rows — and stamps each one from a single increasing counter. For each attribute, a
 * cell's effective setting is the covering setting with the highest stamp, so the latest setting
 * wins whatever its level, and a stamp of 0 never beats a real one. setGrid erases narrower
 * settings, while setRow and the clear methods prune or split spans.
 */
#include "platform/sheet_format.h"

#include <algorithm>

namespace sheet::detail {

void FormatStore::reset() {
  m_grid = Settings{};
  for (auto& c : m_columns) c = Settings{};
  m_rows.clear();
}

void FormatStore::setColumnCount(int cols) { m_columns.resize(size_t(qMax(0, cols))); }

// Only shrinks; setRow grows the table on demand.
void FormatStore::setStorageRows(size_t n) {
  if (n < m_rows.size()) m_rows.resize(n);
}

void FormatStore::setGrid(Attr a, double v) {
  m_grid[a] = {next(), v};
  // Every narrower setting of the attribute is older now and can never win.
  for (auto& c : m_columns) c[a] = Setting{};
  for (auto& spans : m_rows) {
    std::erase_if(spans, [a](const Span& s) { return s.attr == a; });
  }
}

void FormatStore::setColumn(int col, Attr a, double v) {
  if (col < 1 || size_t(col) > m_columns.size()) return;
  m_columns[size_t(col - 1)][a] = {next(), v};
}

void FormatStore::setRow(quint32 storageRow, int col1, int col2, Attr a, double v) {
  if (storageRow >= m_rows.size()) m_rows.resize(size_t(storageRow) + 1);
  auto& spans = m_rows[storageRow];
  // Same-attribute spans lying wholly inside the new span are dropped. Spans that only overlap
  // stay, and lose where the newer stamp covers them. Example: span 2–4 followed by span 1–6
  // removes 2–4.
  std::erase_if(spans,
                [&](const Span& s) { return s.attr == a && s.col1 >= col1 && s.col2 <= col2; });
  spans.push_back({col1, col2, a, {next(), v}});
}

void FormatStore::clearColumns(int col1, int col2) {
  for (int c = qMax(1, col1); c <= col2 && size_t(c) <= m_columns.size(); ++c)
    m_columns[size_t(c - 1)] = Settings{};
  for (quint32 r = 0; r < m_rows.size(); ++r) {
    if (!m_rows[r].empty()) clearRowSpan(r, col1, col2);
  }
}

// Example: a span 2–8 cleared over columns 4–5 leaves spans 2–3 and 6–8 with the original stamp.
void FormatStore::clearRowSpan(quint32 storageRow, int col1, int col2) {
  if (storageRow >= m_rows.size()) return;
  auto& spans = m_rows[storageRow];
  std::vector<Span> kept;
  kept.reserve(spans.size());
  for (const Span& s : spans) {
    if (s.col2 < col1 || s.col1 > col2) {
      kept.push_back(s);
      continue;
    }
    // Keep the parts of the span left and right of the cleared columns.
    if (s.col1 < col1) kept.push_back({s.col1, col1 - 1, s.attr, s.setting});
    if (s.col2 > col2) kept.push_back({col2 + 1, s.col2, s.attr, s.setting});
  }
  spans = std::move(kept);
}

void FormatStore::clearRow(quint32 storageRow) {
  if (storageRow < m_rows.size()) {
    m_rows[storageRow].clear();
    m_rows[storageRow].shrink_to_fit();
  }
}

Settings FormatStore::effective(quint32 storageRow, int col) const {
  Settings out = m_grid;
  if (col >= 1 && size_t(col) <= m_columns.size()) {
    const Settings& c = m_columns[size_t(col - 1)];
    for (int a = 0; a < kAttrCount; ++a) {
      if (c[a].seq > out[a].seq) out[a] = c[a];
    }
  }
  if (storageRow < m_rows.size()) {
    for (const Span& s : m_rows[storageRow]) {
      if (col >= s.col1 && col <= s.col2 && s.setting.seq > out[s.attr].seq)
        out[s.attr] = s.setting;
    }
  }
  return out;
}

}  // namespace sheet::detail
