#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

// A relay between the program and the test server that loses the
// connection at the one moment a server crash makes undecidable: the COMMIT
// has left the workstation and its answer has not come back. The program
// connects to the relay's socket (host() as the server's folder, the
// server's port); each connection is passed on to the real server until the
// relay is told to cut at the next COMMIT. Then either the COMMIT never
// reaches the server (the transaction dies with the connection), or it
// reaches it and the server commits, and its answer is thrown away. Both
// ways the program only sees the connection go. Or it drops every
// connection at once, as a server that crashed in the middle of an answer
// (cutNow).
class ServerLossRelay {
 public:
  enum class Cut {
    None,
    NeverArrives,  // the flight holding the COMMIT is dropped
    Commits,       // the server commits; its answer is dropped
  };

  // The server's socket folder and port (libpq's PGHOST and PGPORT).
  ServerLossRelay(const QString& serverFolder, int port)
      : m_server(socketPath(serverFolder, port)), m_port(port) {
    m_dir.setAutoRemove(true);
    const QByteArray path = socketPath(m_dir.path(), port);
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr = address(path);
    m_ok = m_listener >= 0 && path.size() < int(sizeof addr.sun_path) && ::pipe(m_wake) == 0 &&
           ::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
           ::listen(m_listener, 16) == 0;
    if (m_ok) m_thread = std::thread([this] { run(); });
  }
  ~ServerLossRelay() {
    if (m_thread.joinable()) {
      wake(kStop);
      m_thread.join();
    }
    for (const Pair& p : m_pairs) closePair(p);
    for (int fd : {m_listener, m_wake[0], m_wake[1]})
      if (fd >= 0) ::close(fd);
  }
  ServerLossRelay(const ServerLossRelay&) = delete;
  ServerLossRelay& operator=(const ServerLossRelay&) = delete;

  bool isValid() const { return m_ok; }
  // The folder to name as the server's host; the port is the server's.
  QString host() const { return m_dir.path(); }
  int port() const { return m_port; }
  // Cuts the connection that sends the next COMMIT, as `cut` says.
  void cutAtCommit(Cut cut) {
    m_done = false;
    m_cut = cut;
  }
  // The cut asked for has happened.
  bool cutDone() const { return m_done; }

  // Drops every connection passed on so far as a server that crashed while
  // sending a long row: the workstation's socket holds the first bytes of
  // the row, then the end of the connection. The workstation finds out at
  // its next command: the write fails, and libpq reads those bytes before
  // it reaches the end, so it tells a failed write while it still calls the
  // connection good. Connections made after it are passed on again. True
  // once they are cut.
  bool cutNow() {
    std::unique_lock<std::mutex> lock(m_mutex);
    const int asked = ++m_cutsAsked;
    wake(kCut);
    return m_cutDone.wait_for(lock, std::chrono::seconds(30), [&] { return m_cutsMade >= asked; });
  }

 private:
  static constexpr char kStop = 1;
  static constexpr char kCut = 2;

  struct Pair {
    int client = -1;
    int server = -1;
    bool awaitingAnswer = false;  // the COMMIT went on: its answer is dropped
    QByteArray answer;
    QByteArray sentTail;  // the end of what the client sent last, for a word cut in two
  };

  static QByteArray socketPath(const QString& folder, int port) {
    return folder.toLocal8Bit() + "/.s.PGSQL." + QByteArray::number(port);
  }
  static sockaddr_un address(const QByteArray& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.constData(), sizeof addr.sun_path - 1);
    return addr;
  }
  static bool sendAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
      const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
      if (n <= 0) return false;
      data += n;
      size -= n;
    }
    return true;
  }
  static void closePair(const Pair& p) {
    if (p.client >= 0) ::close(p.client);
    if (p.server >= 0) ::close(p.server);
  }
  // A data row that says it is a mebibyte long, of which 48 KiB came: more
  // than libpq's first read of a fresh connection takes (16 KiB), so that
  // its next read still finds bytes before the end.
  static QByteArray halfRow() {
    QByteArray row(1, 'D');
    const quint32 length = 1u << 20;
    for (int shift = 24; shift >= 0; shift -= 8) row.append(char((length >> shift) & 0xff));
    row.append(48 * 1024, '\0');
    return row;
  }

  void wake(char what) { (void)!::write(m_wake[1], &what, 1); }

  void cutAll() {
    const QByteArray row = halfRow();
    for (const Pair& p : m_pairs) {
      sendAll(p.client, row.constData(), row.size());
      closePair(p);
    }
    m_pairs.clear();
    const std::lock_guard<std::mutex> lock(m_mutex);
    ++m_cutsMade;
    m_cutDone.notify_all();
  }

  void accept() {
    Pair p;
    p.client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (p.client < 0) return;
    p.server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr = address(m_server);
    if (p.server < 0 || ::connect(p.server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      closePair(p);
      return;
    }
    m_pairs.push_back(p);
  }

  // False when the pair is done with (closed by either side, or cut).
  bool fromClient(Pair& p) {
    char buffer[65536];
    const ssize_t n = ::read(p.client, buffer, sizeof buffer);
    if (n <= 0) return false;
    const QByteArray seen = p.sentTail + QByteArray::fromRawData(buffer, qsizetype(n));
    p.sentTail = seen.right(8);
    const Cut cut = m_cut;
    if (cut != Cut::None && seen.contains("COMMIT")) {
      m_cut = Cut::None;
      if (cut == Cut::NeverArrives) {
        m_done = true;
        return false;
      }
      p.awaitingAnswer = true;
    }
    return sendAll(p.server, buffer, n);
  }

  bool fromServer(Pair& p) {
    char buffer[65536];
    const ssize_t n = ::read(p.server, buffer, sizeof buffer);
    if (n <= 0) return false;
    if (!p.awaitingAnswer) return sendAll(p.client, buffer, n);
    // The command tag of the COMMIT's answer: the server has committed.
    p.answer.append(buffer, qsizetype(n));
    if (!p.answer.contains(QByteArray("COMMIT\0", 7))) return true;
    m_done = true;
    return false;
  }

  void run() {
    for (;;) {
      std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
      for (const Pair& p : m_pairs) {
        fds.push_back({p.client, POLLIN, 0});
        fds.push_back({p.server, POLLIN, 0});
      }
      if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0) continue;
      if (fds[0].revents) {
        char what = 0;
        if (::read(m_wake[0], &what, 1) != 1 || what == kStop) return;
        cutAll();
        continue;
      }
      std::vector<Pair> kept;
      const size_t polled = (fds.size() - 2) / 2;
      for (size_t i = 0; i < polled; ++i) {
        Pair& p = m_pairs[i];
        bool open = true;
        if (fds[2 + 2 * i].revents) open = fromClient(p);
        if (open && fds[3 + 2 * i].revents) open = fromServer(p);
        if (open)
          kept.push_back(p);
        else
          closePair(p);
      }
      m_pairs.swap(kept);
      if (fds[1].revents & POLLIN) accept();
    }
  }

  QTemporaryDir m_dir;
  QByteArray m_server;
  int m_port;
  int m_listener = -1;
  int m_wake[2] = {-1, -1};
  bool m_ok = false;
  std::atomic<Cut> m_cut{Cut::None};
  std::atomic<bool> m_done{false};
  std::vector<Pair> m_pairs;  // the relay thread's own
  std::mutex m_mutex;
  std::condition_variable m_cutDone;
  int m_cutsAsked = 0;
  int m_cutsMade = 0;
  std::thread m_thread;
};
