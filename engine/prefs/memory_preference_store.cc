/*
 * Applies a batch to a map in memory, clearing before the changes, or refuses it before touching
 * anything, so a failed commit alters nothing.
 */
#include "engine/prefs/memory_preference_store.h"

namespace engine {

Status MemoryPreferenceStore::Commit(const PreferenceBatch& batch) {
  if (failCommits_) return Error{"memory preference store: commit refused"};
  if (batch.clearAll) entries_.clear();
  for (const PreferenceChange& change : batch.changes) {
    if (change.value) {
      entries_.insert_or_assign(change.key, *change.value);
    } else {
      entries_.erase(change.key);
    }
  }
  ++commitCount_;
  return OkStatus();
}

}  // namespace engine
