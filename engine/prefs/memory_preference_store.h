#pragma once

#include "engine/prefs/preference_store.h"

namespace engine {

// A store that lives in memory, for tests and for runs without a data folder. It can be told to fail its
// commits, so that callers' handling of a failed save can be tested.
class MemoryPreferenceStore : public PreferenceStore {
 public:
  MemoryPreferenceStore() = default;
  explicit MemoryPreferenceStore(PreferenceEntries entries) : entries_(std::move(entries)) {}

  Result<PreferenceEntries> LoadAll() override { return entries_; }
  Status Commit(const PreferenceBatch& batch) override;

  const PreferenceEntries& Entries() const { return entries_; }
  // Successful commits so far.
  int CommitCount() const { return commitCount_; }
  void SetFailCommits(bool fail) { failCommits_ = fail; }

 private:
  PreferenceEntries entries_;
  int commitCount_ = 0;
  bool failCommits_ = false;
};

}  // namespace engine
