/*
 * Proves a scenario's commits restart-proof by running it in child processes and comparing what is
 * stored afterwards. RunKillSweep first gets the two reference states and the number of commits,
 * then makes one run per commit with a kill right after it. Run does the work of one round: copy
 * the seed, run the children, read the store back as text. The rounds use the same folder one
 * after the other, so a round must be over before the next begins.
 */
#include "tests/support/kill_sweep.h"

#include <sstream>
#include <variant>

#include "engine/prefs/sqlite_preference_store.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/killed_child.h"

namespace engine::testing {
namespace {

// The prefix keeps the number 3 and the string "3" apart. A float is written with six decimals,
// 0.5 as "f:0.500000", so smaller differences do not show in a comparison.
std::string AsText(const PreferenceValue& value) {
  if (const auto* number = std::get_if<int32_t>(&value)) return "i:" + std::to_string(*number);
  if (const auto* real = std::get_if<float>(&value)) return "f:" + std::to_string(*real);
  return "s:" + std::get<std::string>(value);
}

std::string Describe(const StoredValues& values) {
  std::ostringstream text;
  for (const auto& [key, value] : values) text << "\n  " << key << " = " << value;
  return values.empty() ? std::string(" (nothing)") : text.str();
}

// One run on a fresh copy of the seed: the scenario killed after commit `killAfter` (0: run whole, its
// commits counted), then the restart; the stored keys.
::testing::AssertionResult Run(const KillSweep& sweep, int killAfter, bool withScenario,
                               const std::filesystem::path& folder, int* commits, StoredValues& stored) {
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  // Has no overwrite option, so files left over from the round before make the copy fail instead
  // of mixing into this round.
  std::filesystem::copy(sweep.seed, folder, std::filesystem::copy_options::recursive, error);
  if (error) return ::testing::AssertionFailure() << "the seed does not copy: " << error.message();
  if (withScenario) {
    KilledChild child(sweep.scenario, sweep.argument, {.folder = folder, .killAfterCommit = killAfter});
    if (!child.Started()) return ::testing::AssertionFailure() << "no child";
    // A round with a kill demands death by SIGKILL: a scenario that ends before reaching commit
    // killAfter fails the sweep. Only the whole run fills in commits.
    const ::testing::AssertionResult ended = killAfter > 0 ? child.EndedByKill() : child.Finished(commits);
    if (!ended) return ::testing::AssertionFailure() << sweep.scenario << ": " << ended.message();
  }
  if (!sweep.restart.empty()) {
    KilledChild child(sweep.restart, sweep.argument, {.folder = folder});
    const ::testing::AssertionResult ended = child.Finished();
    if (!ended) return ::testing::AssertionFailure() << sweep.restart << ": " << ended.message();
  }
  stored = ReadStored(folder, sweep.keys);
  if (sweep.normalise) sweep.normalise(stored);
  return ::testing::AssertionSuccess();
}

}  // namespace

StoredValues ReadStored(const std::filesystem::path& folder, const std::vector<std::string>& keys) {
  StoredValues values;
  auto store = SqlitePreferenceStore::Open(folder);
  // An unreadable store comes back as a "(store)" entry holding the error, so it does not pass for
  // an empty one and the message shows in the report.
  if (!store) return {{"(store)", store.ErrorMessage()}};
  Result<PreferenceEntries> entries = store.Value()->LoadAll();
  if (!entries) return {{"(store)", entries.ErrorMessage()}};
  for (const std::string& key : keys) {
    // "coin*" takes both "coin" and "coins", and a lone "*" has an empty prefix and takes every
    // key.
    if (key.ends_with('*')) {
      const std::string_view prefix = std::string_view(key).substr(0, key.size() - 1);
      for (const auto& [stored, value] : *entries)
        if (stored.starts_with(prefix)) values[stored] = AsText(value);
    } else if (const auto found = entries->find(key); found != entries->end()) {
      values[key] = AsText(found->second);
    }
  }
  return values;
}

::testing::AssertionResult SeedFolder(const std::filesystem::path& folder, const PreferenceEntries& entries) {
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder, error);
  auto store = SqlitePreferenceStore::Open(folder);
  if (!store) return ::testing::AssertionFailure() << store.ErrorMessage();
  PreferenceBatch batch;
  // The entries go into one batch and so are stored by a single commit.
  for (const auto& [key, value] : entries) batch.changes.push_back({key, value});
  if (Status committed = store.Value()->Commit(batch); !committed)
    return ::testing::AssertionFailure() << committed.ErrorMessage();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult RunKillSweep(const KillSweep& sweep, KillSweepResult* result) {
  KillSweepResult local;
  KillSweepResult& out = result ? *result : local;
  TempFolder work;
  const std::filesystem::path folder = work / "data";
  // Only the restart runs here, so changes it makes to the seed by itself belong to the state
  // before.
  if (auto ran = Run(sweep, 0, false, folder, nullptr, out.before); !ran) return ran << " (before)";
  if (auto ran = Run(sweep, 0, true, folder, &out.commits, out.after); !ran) return ran << " (whole)";
  // Without a commit the loop below would not run, and the sweep would pass having tested nothing.
  if (out.commits == 0) return ::testing::AssertionFailure() << sweep.scenario << " committed nothing";
  // A scenario with 3 commits gives five rounds: before, whole, and kills after commits 1, 2 and
  // 3.
  for (int k = 1; k <= out.commits; ++k) {
    StoredValues stored;
    if (auto ran = Run(sweep, k, true, folder, nullptr, stored); !ran)
      return ran << " (killed after commit " << k << ")";
    // Stored before it is judged, so the result also holds the state that failed.
    out.killed.push_back(stored);
    // Compares whole states. If the scenario turns 10 coins and no item into 7 coins and one item,
    // then 7 coins and no item equals neither state and fails.
    bool allowed = stored == out.before || stored == out.after;
    for (const StoredValues& also : sweep.alsoAllowed) allowed = allowed || stored == also;
    if (!allowed)
      return ::testing::AssertionFailure()
             << sweep.scenario << " killed after commit " << k << " of " << out.commits
             << ", then restarted, stored:" << Describe(stored) << "\nbefore:" << Describe(out.before)
             << "\nafter:" << Describe(out.after);
  }
  return ::testing::AssertionSuccess() << out.commits << " kills";
}

}  // namespace engine::testing
