#pragma once

#include <QByteArray>
#include <QString>
#include <array>

// The card terminal's program: a shared library that sends one card
// approval or cash-receipt request to the card network and waits for its
// answer. It exports two entry points taking writable, NUL-ended byte
// strings: the exchange (request record, response buffer and four
// connection texts, each possibly changed in place) and the confirm (one
// text, the sixth of the exchange as the exchange left it), called once
// after every exchange. Their integer results mean nothing to us.
//
// The exchange and its confirm run on a thread of their own, so that the
// counter keeps repainting while the customer signs, and the caller waits
// at most the timeout it gives. A library that never answers cannot be
// stopped: its thread is left inside it, detached, and the library is never
// unloaded, so that neither a later settlement nor the program's end waits
// for it (the thread goes with the process). Until that call returns, every
// further exchange is refused as busy: the library is not known to take
// two calls at once, and the hung request may still be approved.
class CardTerminal {
 public:
  // The byte strings of one exchange. The sizes given are the buffers the
  // library may write; what it leaves there comes back in place.
  struct Exchange {
    QByteArray request;
    QByteArray response;
    std::array<QByteArray, 4> texts;  // the third to sixth arguments
    QByteArray confirmed;             // the sixth text as the confirm left it
  };

  enum class Outcome {
    Answered,      // both calls returned; the exchange holds what they left
    NotInstalled,  // no library at the path, or one without the two entry points
    NoAnswer,      // the timeout passed first: the outcome at the terminal is unknown
    Busy,          // an earlier exchange that timed out is still inside the library
  };

  // The entry points as the library exports them.
  static constexpr const char* kExchangeEntry = "Main_Kicc";
  static constexpr const char* kConfirmEntry = "Main_Confirm";

  explicit CardTerminal(QString libraryPath);

  // Whether the library loads and exports both entry points.
  bool installed() const;

  // Whether an exchange that timed out is still inside the library.
  static bool busy();

  // Runs the exchange and its confirm, keeping this thread's events going
  // (user input excepted) for at most `timeoutMs`. Only an Answered
  // exchange is changed.
  Outcome exchange(Exchange& x, int timeoutMs) const;

 private:
  QString m_path;
};
