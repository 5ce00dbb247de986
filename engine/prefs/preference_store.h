#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/result.h"

namespace engine {

// One stored preference: a 32-bit int, a float (kept bit for bit) or a UTF-8 string.
using PreferenceValue = std::variant<int32_t, float, std::string>;
using PreferenceEntries = std::map<std::string, PreferenceValue, std::less<>>;

// One key's new state: a value to set, or none to delete it.
struct PreferenceChange {
  std::string key;
  std::optional<PreferenceValue> value;
};

// What one frame changed. Applied as a whole: first the clear, when asked, then every change.
struct PreferenceBatch {
  bool clearAll = false;
  std::vector<PreferenceChange> changes;

  bool Empty() const { return !clearAll && changes.empty(); }
};

// Where PlayerPrefs keeps its entries. PlayerPrefs reads everything once, when the store is installed,
// and from then on only sends batches.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  virtual Result<PreferenceEntries> LoadAll() = 0;
  // All or nothing: a failed commit changes nothing stored.
  virtual Status Commit(const PreferenceBatch& batch) = 0;
  // Keeps a copy of what is stored now beside the store as "<file>.<label>-<n>" (n one above the highest
  // kept), durable before this returns, and removes the older copies of that label beyond `kept`. The
  // copy's path; an empty one for a store with nothing on disk, which keeps none.
  virtual Result<std::filesystem::path> KeepCopy(std::string_view label, int kept) {
    (void)label, (void)kept;
    return std::filesystem::path();
  }
};

}  // namespace engine
