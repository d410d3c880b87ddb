#pragma once

#include <QStringList>

#include "business/pickers.h"

// Stand-ins of a picker window and a register editor, for the find-or-create
// protocol. The log outlives the windows.
struct PickerLog {
  QStringList searched;  // word|argument of every search
  int created = 0;       // counted by the test's factory
  int shown = 0;
  bool destroyed = false;
  QStringList editors;  // word|argument of each editor the test's factory opened
};

class FakePicker : public PickerWindow {
 public:
  // Finds `matches` (one is taken at once); shown, the user picks `chosen`
  // (empty: closes it without a choice).
  FakePicker(PickerLog& log, QStringList matches, QString chosen)
      : m_log(log), m_matches(std::move(matches)), m_chosen(std::move(chosen)) {}
  ~FakePicker() override { m_log.destroyed = true; }
  int FindRecords(const QString& word, const QString& argument) override {
    m_log.searched << word + QLatin1Char('|') + argument;
    if (m_matches.size() == 1) m_result = m_matches.first();
    return int(m_matches.size());
  }
  void showModal() override {
    ++m_log.shown;
    m_result = m_chosen;
  }
  QString Result() const override { return m_result; }

 private:
  PickerLog& m_log;
  QStringList m_matches;
  QString m_chosen;
  QString m_result;
};

// Saves `added` (empty: closed without saving).
class FakeEditor : public RegisterEditor {
 public:
  explicit FakeEditor(QString added) : m_added(std::move(added)) {}
  void showModal() override {}
  QString AddedRec() const override { return m_added; }

 private:
  QString m_added;
};
