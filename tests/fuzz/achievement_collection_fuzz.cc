#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "game/achievements/achievement_collection.h"
#include "game/achievements/achievement_types.h"
#include "game/achievements/filters/counting/countable_filters.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/achievements/filters/progress/progress_filter_types.h"
#include "game/achievements/game_activities.h"
#include "game/core/action_event.h"
#include "game/storage/storage_registry.h"
#include "tests/fuzz/fuzz_documents.h"

namespace {

constexpr char kSeparator = '\x1e';
constexpr int kMaxDocuments = 12;

}  // namespace

// An authored collection is a set of documents that refer to each other by path: records, filters of every
// kind nested in any way (cycles and wrong types too), rewards. Whatever they hold, loading, listing and
// judging a play end, in bounded time and depth, without a crash; so do the stored song sets and counters,
// which are plain preference texts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tapline;
  static const bool registered = [] {
    RegisterAchievementTypes();
    RegisterCountingFilterTypes();
    RegisterProgressFilterTypes();
    engine::PlayerPrefs::Use(nullptr);
    return true;
  }();
  (void)registered;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::filesystem::path& folder = fuzzing::WriteDocuments(text, "achievement_fuzz", kMaxDocuments);
  // The last piece doubles as the stored texts of a week's songs and of a counter.
  const std::string stored(
      text.substr(text.rfind(kSeparator) == std::string_view::npos ? 0 : text.rfind(kSeparator) + 1));
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::SetString("NoMissedSongsInWeekKey_1", stored);
  engine::PlayerPrefs::SetString("AchievementCounterKey_a", stored);
  IAchievementStorage& storage = StorageRegistry::Instance().Achievements();
  (void)storage.GetNoMissedSongs("a", 1);
  (void)storage.AddNoMissedSong("a", 1, "song");
  storage.RemoveNoMissedSong("a", 1, "song");
  (void)storage.GetCounter("a");
  storage.IncreaseCounter("a");

  engine::Resources::SetRoot(folder);
  engine::Ref<AchievementCollection> collection = AchievementCollection::Load("f/0");
  if (collection) {
    auto play = std::make_shared<MatchRecorder>();
    play->songId = "song";
    play->week = 1;
    play->missCount = static_cast<int>(size % 7);
    play->AddPressedLane(static_cast<int>(size % 4));
    for (const auto& achievement : collection->AllAchievements()) {
      (void)achievement->Title();
      (void)achievement->Content();
      (void)achievement->Progress();
      if (achievement->UseAvatarAchievementFilter()) (void)achievement->SecondaryIcon();
    }
    tapline::ActionEvent jump("jump");
    (void)collection->GetMatchedAchievements(FinishedSongActivity(play));
    (void)collection->GetMatchedAchievements(GameFinishedActivity(play));
    (void)collection->GetMatchedAchievements(ActionEventActivity(&jump));
  }
  engine::Resources::SetRoot({});
  return 0;
}
