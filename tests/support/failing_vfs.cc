/*
 * Puts a layer of its own between SQLite and the default file system layer. The constructor
 * registers the layer, Open places a ShimFile in front of each real file, and from then on SQLite
 * calls the functions in kMethods. These ask the owning FailingVfs which failure is chosen, and
 * either return an error code or pass the call to the real file. The choice is read on every call,
 * so it also affects files that are already open.
 */
#include "tests/support/failing_vfs.h"

namespace engine::testing {

namespace {

// A file of the real layer behind ours; the real one's state follows this header in the same allocation.
struct ShimFile {
  // Has to stay the first member: SQLite knows the file only as a sqlite3_file pointer, and Shim
  // casts that pointer back to the whole struct.
  sqlite3_file base;
  FailingVfs* owner;
  sqlite3_file* real;
};

// Works because the constructor stores its own address in pAppData.
FailingVfs& Owner(sqlite3_vfs* vfs) {
  return *static_cast<FailingVfs*>(vfs->pAppData);
}

ShimFile& Shim(sqlite3_file* file) {
  return *reinterpret_cast<ShimFile*>(file);
}

sqlite3_file* Real(sqlite3_file* file) {
  return Shim(file).real;
}

bool Failing(sqlite3_file* file, FailingVfs::Failure failure) {
  return Shim(file).owner->Failing() == failure;
}

// The entries are matched by position, so they must keep the order of the fields in
// sqlite3_io_methods. Version 3 tells SQLite that the shared-memory and the fetch functions are
// present.
const sqlite3_io_methods kMethods = {
    3,
    [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
    [](sqlite3_file* f, void* data, int n, sqlite3_int64 offset) {
      return Real(f)->pMethods->xRead(Real(f), data, n, offset);
    },
    [](sqlite3_file* f, const void* data, int n, sqlite3_int64 offset) {
      // Returns before the real write, so none of the data reaches the file.
      if (Failing(f, FailingVfs::Failure::kWrite)) return SQLITE_FULL;
      return Real(f)->pMethods->xWrite(Real(f), data, n, offset);
    },
    [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
    [](sqlite3_file* f, int flags) {
      // Counts the request before it is passed on, so a sync that then fails is counted too.
      Shim(f).owner->CountSync();
      return Real(f)->pMethods->xSync(Real(f), flags);
    },
    [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
    [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
    [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
      // With extend at 0 SQLite only asks for a region that already exists, and that call still
      // goes through while this failure is chosen.
      if (extend && Failing(f, FailingVfs::Failure::kSharedMemory)) return SQLITE_IOERR_SHMSIZE;
      return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
      return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
    [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); },
    [](sqlite3_file* f, sqlite3_int64 offset, int n, void** out) {
      return Real(f)->pMethods->xFetch(Real(f), offset, n, out);
    },
    [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
      return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
    },
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  FailingVfs& owner = Owner(vfs);
  ShimFile& shim = Shim(file);
  shim.base.pMethods = nullptr;  // tells SQLite there is nothing to close
  if (owner.Failing() == FailingVfs::Failure::kOpen) return SQLITE_CANTOPEN;
  shim.owner = &owner;
  // The real file begins at the first byte after the header, in the room that szOsFile reserves in
  // the constructor.
  shim.real = reinterpret_cast<sqlite3_file*>(&shim + 1);
  const int code = owner.Real()->xOpen(owner.Real(), name, shim.real, flags, outFlags);
  // Decided by the real file's methods and not by the code: SQLite closes a file whose pMethods is
  // set even when opening it failed, and the real layer needs that close to release what it holds.
  if (shim.real->pMethods) shim.base.pMethods = &kMethods;
  return code;
}

}  // namespace

// The default layer must be looked up before this one is registered as default; otherwise real_
// would be this layer and each call would forward to itself.
FailingVfs::FailingVfs() : real_(sqlite3_vfs_find(nullptr)), vfs_{} {
  // Version 2 is what makes SQLite look at xCurrentTimeInt64, set below.
  vfs_.iVersion = 2;
  // SQLite allocates this many bytes for each file. With a header of 24 bytes and a real file of
  // 100, it would be 124.
  vfs_.szOsFile = static_cast<int>(sizeof(ShimFile)) + real_->szOsFile;
  vfs_.mxPathname = real_->mxPathname;
  vfs_.zName = "tapline-failing";
  // The layer keeps this address, so the object must stay where it is while registered.
  vfs_.pAppData = this;
  vfs_.xOpen = Open;
  // The rest is the real layer's, called with the real layer's own object.
  vfs_.xDelete = [](sqlite3_vfs* v, const char* name, int sync) {
    return Owner(v).Real()->xDelete(Owner(v).Real(), name, sync);
  };
  vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
    return Owner(v).Real()->xAccess(Owner(v).Real(), name, flags, out);
  };
  vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int n, char* out) {
    return Owner(v).Real()->xFullPathname(Owner(v).Real(), name, n, out);
  };
  vfs_.xDlOpen = [](sqlite3_vfs* v, const char* name) {
    return Owner(v).Real()->xDlOpen(Owner(v).Real(), name);
  };
  vfs_.xDlError = [](sqlite3_vfs* v, int n, char* out) {
    Owner(v).Real()->xDlError(Owner(v).Real(), n, out);
  };
  vfs_.xDlSym = [](sqlite3_vfs* v, void* handle, const char* symbol) {
    return Owner(v).Real()->xDlSym(Owner(v).Real(), handle, symbol);
  };
  vfs_.xDlClose = [](sqlite3_vfs* v, void* handle) { Owner(v).Real()->xDlClose(Owner(v).Real(), handle); };
  vfs_.xRandomness = [](sqlite3_vfs* v, int n, char* out) {
    return Owner(v).Real()->xRandomness(Owner(v).Real(), n, out);
  };
  vfs_.xSleep = [](sqlite3_vfs* v, int micros) { return Owner(v).Real()->xSleep(Owner(v).Real(), micros); };
  vfs_.xCurrentTime = [](sqlite3_vfs* v, double* out) {
    return Owner(v).Real()->xCurrentTime(Owner(v).Real(), out);
  };
  vfs_.xGetLastError = [](sqlite3_vfs* v, int n, char* out) {
    return Owner(v).Real()->xGetLastError(Owner(v).Real(), n, out);
  };
  vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
    return Owner(v).Real()->xCurrentTimeInt64(Owner(v).Real(), out);
  };
  // Comes last, when all the functions are set. The 1 makes this the default, so connections
  // opened without naming a layer go through it.
  sqlite3_vfs_register(&vfs_, 1);
}

FailingVfs::~FailingVfs() {
  // SQLite holds a pointer to vfs_, which is a member, so it has to be taken off the list before
  // the object's memory goes.
  sqlite3_vfs_unregister(&vfs_);
}

}  // namespace engine::testing
