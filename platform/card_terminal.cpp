#include "platform/card_terminal.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLibrary>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

using ExchangeEntry = int (*)(char*, char*, char*, char*, char*, char*);
using ConfirmEntry = int (*)(char*);

struct Entries {
  ExchangeEntry exchange = nullptr;
  ConfirmEntry confirm = nullptr;
  bool ok() const { return exchange && confirm; }
};

// Loading again is only a look-up once the library is in: the system keeps
// one copy per process. It is never unloaded (see the header).
Entries loadEntries(const QString& path) {
  if (path.trimmed().isEmpty()) return {};
  QLibrary library(path);
  library.setLoadHints(QLibrary::PreventUnloadHint);
  if (!library.load()) return {};
  return {reinterpret_cast<ExchangeEntry>(library.resolve(CardTerminal::kExchangeEntry)),
          reinterpret_cast<ConfirmEntry>(library.resolve(CardTerminal::kConfirmEntry))};
}

// A byte string the library may write into, with the NUL it ends on.
std::vector<char> writable(const QByteArray& bytes) {
  std::vector<char> buffer(size_t(bytes.size()) + 1, '\0');
  std::copy(bytes.begin(), bytes.end(), buffer.begin());
  return buffer;
}

QByteArray readBack(const std::vector<char>& buffer) {
  return QByteArray(buffer.data(), qsizetype(buffer.size()) - 1);
}

// One call into the library, shared by the thread that makes it and the
// caller that waits for it: whichever leaves last frees it.
struct Call {
  std::vector<char> request;
  std::vector<char> response;
  std::array<std::vector<char>, 4> texts;
  std::vector<char> confirmed;

  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
};

// True while a call is inside a library, the thread of a timed-out one too.
std::atomic<bool> g_inLibrary{false};

}  // namespace

CardTerminal::CardTerminal(QString libraryPath) : m_path(std::move(libraryPath)) {}

bool CardTerminal::installed() const { return loadEntries(m_path).ok(); }

bool CardTerminal::busy() { return g_inLibrary; }

CardTerminal::Outcome CardTerminal::exchange(Exchange& x, int timeoutMs) const {
  const Entries entries = loadEntries(m_path);
  if (!entries.ok()) return Outcome::NotInstalled;
  bool idle = false;
  if (!g_inLibrary.compare_exchange_strong(idle, true)) return Outcome::Busy;

  auto call = std::make_shared<Call>();
  call->request = writable(x.request);
  call->response = writable(x.response);
  for (size_t i = 0; i < x.texts.size(); ++i) call->texts[i] = writable(x.texts[i]);

  std::thread([call, entries] {
    entries.exchange(call->request.data(), call->response.data(), call->texts[0].data(),
                     call->texts[1].data(), call->texts[2].data(), call->texts[3].data());
    call->confirmed = call->texts[3];
    entries.confirm(call->confirmed.data());
    // The library is free before the caller hears of the answer, so that
    // the caller's next exchange is never taken for a second call.
    g_inLibrary = false;
    {
      const std::lock_guard<std::mutex> lock(call->mutex);
      call->done = true;
    }
    call->answered.notify_all();
  }).detach();

  const QDeadlineTimer deadline(timeoutMs);
  const bool events = QCoreApplication::instance() != nullptr;
  std::unique_lock<std::mutex> lock(call->mutex);
  while (!call->done && !deadline.hasExpired()) {
    call->answered.wait_for(lock, std::chrono::milliseconds(events ? 10 : 100));
    if (events && !call->done) {
      // The window repaints while the customer signs; a click cannot start
      // a second payment meanwhile.
      lock.unlock();
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      lock.lock();
    }
  }
  if (!call->done) return Outcome::NoAnswer;

  x.request = readBack(call->request);
  x.response = readBack(call->response);
  for (size_t i = 0; i < x.texts.size(); ++i) x.texts[i] = readBack(call->texts[i]);
  x.confirmed = readBack(call->confirmed);
  return Outcome::Answered;
}
