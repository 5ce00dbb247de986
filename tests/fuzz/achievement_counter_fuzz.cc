#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/achievements/achievement_context.h"
#include "game/achievements/filters/counting/countable_filters.h"
#include "game/achievements/filters/progress/judgement_count_filters.h"
#include "game/core/common_util.h"
#include "game/storage/achievement_storage.h"
#include "game/storage/storage_registry.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

constexpr int kTypeCodes[] = {7, 9, 11, 13, 18};

}  // namespace

// A stored play counter is outside input (an edited preference file, a restored backup): whatever text or
// kind of value stands under the key, a stored counting filter counts one up from what it reads (staying at
// the largest value), compares that count, and reports it as its progress.
// Bytes: the comparison kind as stored (any value), the target count (4 bytes), how the text is stored
// (a type code of the backup, or as plain text), then the stored text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready =
      (engine::Log::SetMinimumLevel(engine::LogLevel::kNone), engine::PlayerPrefs::Use(nullptr), true);
  Check(ready);
  if (size < 6) return 0;
  const auto kind = static_cast<tapline::ComparisonKind>(static_cast<int8_t>(data[0]));
  int32_t count = 0;
  std::memcpy(&count, data + 1, sizeof(count));
  const uint8_t storedAs = data[5];
  const std::string text(reinterpret_cast<const char*>(data + 6), size - 6);

  engine::PlayerPrefs::DeleteAll();
  const std::string key = tapline::AchievementStorage::CounterKey("fuzzed");
  if (storedAs < std::size(kTypeCodes))
    tapline::PrefsStorage::SetValueFromText(key, text, kTypeCodes[storedAs]);
  else
    engine::PlayerPrefs::SetString(key, text);

  tapline::IAchievementStorage& storage = tapline::StorageRegistry::Instance().Achievements();
  tapline::NoneVolatineCountableFilter counter;
  counter.count = count;
  counter.compareModes = kind;
  const std::unique_ptr<tapline::MissFilter> anyPlay = tapline::MissFilter::UnlimitMissFilter();
  counter.targets.emplace_back(anyPlay.get());
  counter.SetAchievementId("fuzzed");
  const tapline::AchievementContext context(std::make_shared<tapline::MatchRecorder>());

  for (int ask = 0; ask < 2; ++ask) {
    const int before = storage.GetCounter("fuzzed");
    const bool matched = counter.IsMatch(&context);
    const int after = storage.GetCounter("fuzzed");
    Check(after == (before == std::numeric_limits<int>::max() ? before : before + 1));
    Check(matched == tapline::CommonUtil::CompareInts(kind, after, count));
    const tapline::FilterProgress progress = counter.Progress();
    Check(progress.Current() == after && progress.Target() == count);
  }
  return 0;
}
