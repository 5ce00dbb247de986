/*
 * Serves preference reads and writes from a cached map and sends the store batches of what
 * changed. Set and delete calls edit the map and note the key as dirty; a frame's end, a Save or
 * the end of the outermost OneCommit turns the dirty keys into one batch. CommitNow works the
 * other way round, store first and map after. All of it shares one static state without locks.
 */
#include "engine/prefs/player_prefs.h"

#include <set>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/player_prefs_replacements.h"

namespace engine {

static_assert(sizeof(int) == sizeof(int32_t), "preferences store ints as 32 bits");

namespace {
// What changed in a frame of any world is committed at its end, in one batch.
[[maybe_unused]] const bool kCommittedEachFrame =
    (World::AddFrameEdgeStep(World::FrameEdge::End, &PlayerPrefs::EndFrame), true);

struct State {
  std::unique_ptr<PreferenceStore> store;
  PreferenceEntries values;
  std::set<std::string, std::less<>> dirty;  // keys whose cached state the store has not seen
  bool clearPending = false;
  int failedCommits = 0;  // in a row; the first failure and the recovery are logged, not every frame
};

// Not part of State, which a new store replaces whole.
uint64_t replacedCount = 0;
int heldCommits = 0;      // the OneCommit scopes alive
bool commitHeld = false;  // a Save or a frame's end came while they were

// The memory store is made here on demand, so callers use the store without a null check even if
// Use never ran.
State& GetState() {
  static State state;
  if (!state.store) state.store = std::make_unique<MemoryPreferenceStore>();
  return state;
}

// Builds the batch from the cache, not from a list of operations: a dirty key missing from the
// values goes out as a delete. Setting a key to 1, then to 2, then deleting it sends one change
// without a value. Dirty keys and the pending clear are dropped only after the store accepts, so a
// failed batch is rebuilt next time with the newest values.
Status Commit(State& state) {
  if (!state.clearPending && state.dirty.empty()) return OkStatus();
  PreferenceBatch batch;
  batch.clearAll = state.clearPending;
  batch.changes.reserve(state.dirty.size());
  for (const std::string& key : state.dirty) {
    auto it = state.values.find(key);
    batch.changes.push_back({key, it == state.values.end() ? std::nullopt : std::optional(it->second)});
  }
  Status status = state.store->Commit(batch);
  if (!status) {
    // Three failures and then a success log one error and one "after 3 failed attempts".
    if (state.failedCommits++ == 0) {
      Log::Error("preferences: commit failed, keeping " + std::to_string(batch.changes.size()) +
                 " changes for the next frame: " + status.ErrorMessage());
    }
    return status;
  }
  if (state.failedCommits > 0) {
    Log::Info("preferences: committed after " + std::to_string(state.failedCommits) + " failed attempts");
    state.failedCommits = 0;
  }
  state.dirty.clear();
  state.clearPending = false;
  return status;
}

void Set(std::string_view key, PreferenceValue value) {
  State& state = GetState();
  if (auto it = state.values.find(key); it != state.values.end()) {
    it->second = std::move(value);
  } else {
    state.values.emplace(std::string(key), std::move(value));
  }
  if (!state.dirty.contains(key)) state.dirty.emplace(key);
}

// The pointer leads into the cached map, so it must be used before that entry is changed or
// erased.
template <class T>
const T* Find(std::string_view key) {
  const State& state = GetState();
  auto it = state.values.find(key);
  return it == state.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

void PlayerPrefs::Use(std::unique_ptr<PreferenceStore> store) {
  State& state = GetState();
  Commit(state);
  state = State{};
  ++replacedCount;
  state.store = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
  auto loaded = state.store->LoadAll();
  if (loaded) {
    state.values = std::move(loaded.Value());
  } else {
    // Start empty; since no clear is pending, commits only add to what the store holds.
    Log::Error("preferences: cannot read the store, starting empty: " + loaded.ErrorMessage());
  }
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const int32_t* value = Find<int32_t>(key);
  return value ? *value : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Set(key, int32_t{value});
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  Set(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return GetState().values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  State& state = GetState();
  auto it = state.values.find(key);
  if (it == state.values.end()) return;
  state.values.erase(it);
  if (!state.dirty.contains(key)) state.dirty.emplace(key);
}

void PlayerPrefs::DeleteAll() {
  State& state = GetState();
  state.values.clear();
  // The dirty keys can go because the clear comes first in the batch: a key set afterwards becomes
  // dirty again and is written into the emptied store.
  state.dirty.clear();
  state.clearPending = true;
  ++replacedCount;
}

Status PlayerPrefs::Save() {
  if (heldCommits > 0) {
    commitHeld = true;
    return OkStatus();
  }
  return Commit(GetState());
}

Status PlayerPrefs::CommitNow(const PreferenceBatch& batch) {
  State& state = GetState();
  // Left pending, a clear would run after this batch and erase what it wrote. The cache edits
  // below mark no key dirty, since the store already holds these values.
  if (Status pending = Commit(state); !pending) return pending;
  if (Status committed = state.store->Commit(batch); !committed) return committed;
  if (batch.clearAll) state.values.clear();
  for (const PreferenceChange& change : batch.changes) {
    if (!change.value) {
      state.values.erase(change.key);
    } else if (auto it = state.values.find(change.key); it != state.values.end()) {
      it->second = *change.value;
    } else {
      state.values.emplace(change.key, *change.value);
    }
  }
  ++replacedCount;
  return OkStatus();
}

uint64_t PlayerPrefsReplacedCount() {
  return replacedCount;
}

Result<std::filesystem::path> PlayerPrefs::KeepStoreCopy(std::string_view label, int kept) {
  State& state = GetState();
  if (Status pending = Commit(state); !pending) return Error{pending.ErrorMessage()};
  return state.store->KeepCopy(label, kept);
}

void PlayerPrefs::EndFrame() {
  if (heldCommits > 0)
    commitHeld = true;
  else
    Commit(GetState());
}

PlayerPrefs::OneCommit::OneCommit() {
  ++heldCommits;
}

PlayerPrefs::OneCommit::~OneCommit() {
  // With two nested scopes the inner end takes the count from 2 to 1 and leaves commitHeld set for
  // the outer one. After a failed commit the keys stay dirty for the next.
  if (--heldCommits == 0 && std::exchange(commitHeld, false)) Commit(GetState());
}

}  // namespace engine
