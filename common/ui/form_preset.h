#pragma once

#include <QString>
#include <optional>
#include <utility>

// What a window hands another that it opens for its own row (the sales slip
// its statements, tax invoices and date report): the customer, the period
// and how the opened window goes on. The opened window takes it through
// FormBase::takePreset, typed, instead of having its controls set by name.
struct FormPreset {
  struct Customer {
    QString name{};
    QString code{};
  };
  std::optional<Customer> customer{};
  std::optional<std::pair<QString, QString>> period{};  // start, end ("YYYY-MM-DD")
  // The window lists at once and goes on by itself (prints, or asks and
  // records) once it stands.
  bool automatic = false;
  // An option of the window's filter group, chosen as a click would choose
  // it (the trade reports' returns filter: 0 전체, 1 반품제외, 2 반품만 보기).
  std::optional<int> filter{};
};
