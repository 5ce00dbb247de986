#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/preference_store.h"

namespace engine::testing {

// The stored values a sweep compares, by key, as text ("i:3", "f:0.5", "s:…"); a missing key is absent.
using StoredValues = std::map<std::string, std::string>;

// A scenario that pays, spends or restores, killed right after each of its preference commits in turn.
// Each run starts from a copy of `seed`; after a kill the next start (`restart`, run to its end) settles
// what the killed run left. The state then stored must be the one of a restart without the scenario
// (before) or of the scenario run whole (after), or one of `alsoAllowed`: never a mix, a loss or a double.
struct KillSweep {
  std::string scenario;  // a child entry (TAPLINE_CHILD_ENTRY), given `argument`
  std::string argument;
  std::string restart;  // a child entry run to its end after each run; empty: none
  std::filesystem::path seed;
  std::vector<std::string> keys;  // what is compared; one ending in '*' names the keys it begins
  std::vector<StoredValues> alsoAllowed;
  // Applied to every state read, before it is compared: to write a value that differs from run to run
  // (a generated id) as what it means.
  std::function<void(StoredValues&)> normalise;
};

struct KillSweepResult {
  int commits = 0;  // of the scenario run whole
  StoredValues before, after;
  std::vector<StoredValues> killed;  // after the kill at commit k + 1, and the restart
};

// Runs the sweep; fails at the first kill whose restarted state is not allowed, naming both.
::testing::AssertionResult RunKillSweep(const KillSweep& sweep, KillSweepResult* result = nullptr);

// The `keys` (as KillSweep::keys) of the preferences stored in `folder`.
StoredValues ReadStored(const std::filesystem::path& folder, const std::vector<std::string>& keys);
// Makes `folder` hold exactly `entries`.
::testing::AssertionResult SeedFolder(const std::filesystem::path& folder, const PreferenceEntries& entries);

}  // namespace engine::testing
