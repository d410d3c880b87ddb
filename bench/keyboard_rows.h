#pragma once

#include <QString>
#include <cstdint>

#include "platform/db.h"
#include "replay.h"

// The rows of the keyboard table (slip_commit_bench): each drives a real
// window offscreen as a person does, the events let run between keys, and
// sets the program beside the bare SQL of the same actions, replayed on the
// second copy of the business.
namespace bench {

struct KeyboardRun {
  RecordingConnection* program = nullptr;  // the session's connection
  db::Connection* bare = nullptr;          // the second copy
  int repeats = 1000;
  std::uint64_t seed = 11;
  bool profile = false;  // where the bare SQL's time goes
};

// The events a person's pause between two keys lets run: posted events,
// deleted editors, the paint, until nothing is left to do.
void LetEventsRun();

// The sales slip of the busiest customer of the last open month: its month
// listed, a product typed by barcode on the entry row and Enter (a new
// line), a quantity typed over a stored line and Enter with the edit log on.
void MeasureSlip(const KeyboardRun& run);

// The cash book of place 1 over the year: listed (the query button until
// painted), and an income changed on the first entry (Enter until painted).
void MeasureCashBook(const KeyboardRun& run);

// The customer list on the customers' tab.
void MeasureCustomerList(const KeyboardRun& run);

}  // namespace bench
