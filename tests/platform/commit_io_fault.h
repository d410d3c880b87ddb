#pragma once

#include <sqlite3.h>

#include <atomic>
#include <thread>

// A disk that fails once, at the commit of a database in WAL mode: the
// log's flush (the moment the commit becomes lasting) reports an I/O error,
// or the log's write finds the disk full. A file system layer of SQLite's
// (a VFS) over the system's own, passing everything else on unchanged.
// Connections opened while it is the default VFS go through it; only the
// thread that armed it meets the fault, so a connection's background copy
// of the log is left alone.
namespace commit_io_fault {

enum class Fault {
  None,
  FlushFails,  // the log's frames are written, their flush fails (SQLITE_IOERR_FSYNC)
  DiskFull,    // the log's first write finds the disk full (SQLITE_FULL)
};

struct File {
  sqlite3_file head;
  sqlite3_file* real;
  bool log;
};

struct Shim {
  sqlite3_vfs vfs{};
  sqlite3_vfs* base = nullptr;
  sqlite3_io_methods methods{};
  std::atomic<Fault> fault{Fault::None};
  std::thread::id thread;
  std::atomic<bool> happened{false};
};

inline Shim& shim() {
  static Shim s;
  return s;
}

inline sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// The fault asked for, on this file and thread: taken once.
inline bool strikes(sqlite3_file* f, Fault fault) {
  Shim& s = shim();
  if (!reinterpret_cast<File*>(f)->log || s.fault != fault ||
      std::this_thread::get_id() != s.thread)
    return false;
  s.fault = Fault::None;
  s.happened = true;
  return true;
}

inline int fileClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
inline int fileRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  return real(f)->pMethods->xRead(real(f), b, n, o);
}
inline int fileWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  if (strikes(f, Fault::DiskFull)) return SQLITE_FULL;
  return real(f)->pMethods->xWrite(real(f), b, n, o);
}
inline int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
  return real(f)->pMethods->xTruncate(real(f), size);
}
inline int fileSync(sqlite3_file* f, int flags) {
  const int rc = real(f)->pMethods->xSync(real(f), flags);
  return strikes(f, Fault::FlushFails) ? SQLITE_IOERR_FSYNC : rc;
}
inline int fileSize(sqlite3_file* f, sqlite3_int64* size) {
  return real(f)->pMethods->xFileSize(real(f), size);
}
inline int fileLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
inline int fileUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
inline int fileReserved(sqlite3_file* f, int* out) {
  return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
inline int fileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
inline int fileSector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
inline int fileDevice(sqlite3_file* f) {
  return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
inline int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
  return real(f)->pMethods->xShmMap(real(f), region, size, extend, p);
}
inline int shmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
inline void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
inline int shmUnmap(sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); }
inline int fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
  return real(f)->pMethods->xFetch(real(f), o, n, p);
}
inline int unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
  return real(f)->pMethods->xUnfetch(real(f), o, p);
}

inline int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
  File* file = reinterpret_cast<File*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->log = (flags & SQLITE_OPEN_WAL) != 0;
  file->head.pMethods = nullptr;
  sqlite3_vfs* base = shim().base;
  const int rc = base->xOpen(base, name, file->real, flags, out);
  if (file->real->pMethods) file->head.pMethods = &shim().methods;
  return rc;
}

inline sqlite3_vfs* base() { return shim().base; }
inline int vfsDelete(sqlite3_vfs*, const char* name, int sync) {
  return base()->xDelete(base(), name, sync);
}
inline int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return base()->xAccess(base(), name, flags, out);
}
inline int vfsFullPath(sqlite3_vfs*, const char* name, int n, char* out) {
  return base()->xFullPathname(base(), name, n, out);
}
inline int vfsRandomness(sqlite3_vfs*, int n, char* out) {
  return base()->xRandomness(base(), n, out);
}
inline int vfsSleep(sqlite3_vfs*, int us) { return base()->xSleep(base(), us); }
inline int vfsCurrentTime(sqlite3_vfs*, double* t) { return base()->xCurrentTime(base(), t); }
inline int vfsLastError(sqlite3_vfs*, int n, char* out) {
  return base()->xGetLastError(base(), n, out);
}
inline int vfsCurrentTime64(sqlite3_vfs*, sqlite3_int64* t) {
  return base()->xCurrentTimeInt64(base(), t);
}

// Registers the layer once (not as the default).
inline void install() {
  Shim& s = shim();
  if (s.base) return;
  s.base = sqlite3_vfs_find(nullptr);
  s.methods = {3,        fileClose,  fileRead,     fileWrite,   fileTruncate, fileSync,   fileSize,
               fileLock, fileUnlock, fileReserved, fileControl, fileSector,   fileDevice, shmMap,
               shmLock,  shmBarrier, shmUnmap,     fetch,       unfetch};
  s.vfs.iVersion = 2;
  s.vfs.szOsFile = int(sizeof(File)) + s.base->szOsFile;
  s.vfs.mxPathname = s.base->mxPathname;
  s.vfs.zName = "belmoor-commit-fault";
  s.vfs.xOpen = vfsOpen;
  s.vfs.xDelete = vfsDelete;
  s.vfs.xAccess = vfsAccess;
  s.vfs.xFullPathname = vfsFullPath;
  s.vfs.xRandomness = vfsRandomness;
  s.vfs.xSleep = vfsSleep;
  s.vfs.xCurrentTime = vfsCurrentTime;
  s.vfs.xGetLastError = vfsLastError;
  s.vfs.xCurrentTimeInt64 = vfsCurrentTime64;
  sqlite3_vfs_register(&s.vfs, 0);
}

// While one lives, connections opened go through the layer.
class AsDefault {
 public:
  AsDefault() : m_before(sqlite3_vfs_find(nullptr)) {
    install();
    sqlite3_vfs_register(&shim().vfs, 1);
  }
  ~AsDefault() { sqlite3_vfs_register(m_before, 1); }
  AsDefault(const AsDefault&) = delete;
  AsDefault& operator=(const AsDefault&) = delete;

 private:
  sqlite3_vfs* m_before;
};

// The next commit on this thread meets `fault`.
inline void arm(Fault fault) {
  shim().thread = std::this_thread::get_id();
  shim().happened = false;
  shim().fault = fault;
}
inline bool happened() { return shim().happened; }

}  // namespace commit_io_fault
