#pragma once

#include <sqlite3.h>

#include <atomic>
#include <thread>

namespace engine::testing {

// SQLite's default file system layer with chosen operations failing the way a full disk or an exhausted
// descriptor table makes them fail, counting the syncs it passes on. Installed as the default for its
// lifetime; no connection may outlive it.
class FailingVfs {
 public:
  enum class Failure {
    kNone,
    kOpen,          // opening any file: SQLITE_CANTOPEN, as with no descriptors left
    kSharedMemory,  // growing the shared-memory index: SQLITE_IOERR_SHMSIZE, as on a full disk
    kWrite,         // writing any file: SQLITE_FULL
  };

  FailingVfs();
  ~FailingVfs();
  FailingVfs(const FailingVfs&) = delete;
  FailingVfs& operator=(const FailingVfs&) = delete;

  void Fail(Failure failure) { failure_ = failure; }
  Failure Failing() const { return failure_; }
  sqlite3_vfs* Real() const { return real_; }

  // Syncs asked for on the thread that installed the layer, and on any other.
  int SyncsHere() const { return syncsHere_; }
  int SyncsElsewhere() const { return syncsElsewhere_; }
  void CountSync() { ++(std::this_thread::get_id() == installer_ ? syncsHere_ : syncsElsewhere_); }

 private:
  sqlite3_vfs* real_;
  sqlite3_vfs vfs_;
  std::atomic<Failure> failure_ = Failure::kNone;
  std::thread::id installer_ = std::this_thread::get_id();
  std::atomic<int> syncsHere_ = 0, syncsElsewhere_ = 0;
};

}  // namespace engine::testing
