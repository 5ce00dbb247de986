#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/data_assets.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "game/achievements/achievement_types.h"
#include "game/achievements/filters/counting/countable_filters.h"
#include "game/achievements/filters/match_recorder.h"
#include "game/achievements/filters/progress/progress_filter_types.h"
#include "game/achievements/game_activities.h"
#include "game/progression/challenges/challenge_road_map.h"
#include "game/progression/challenges/challenge_types.h"
#include "game/progression/challenges/road_map_walk.h"
#include "tests/fuzz/asset_documents.h"

namespace {

constexpr int kMaxDocuments = 16;

// Asks every cell's steps what the screens ask of them.
class Asker : public tapline::RoadMapBuilder {
 public:
  Node Cell(Node /*parent*/, tapline::BaseChallenge& challenge,
            const tapline::ChallengeItemPosition& /*position*/) override {
    (void)challenge.Locked();
    (void)challenge.HasNextChallenge();
    for (const auto& ref : challenge.ChallengeAchievements())
      if (tapline::ChallengeAchievement* step = ref.Get()) {
        (void)step->Title();
        (void)step->Description();
        (void)step->GameModes();
        (void)step->SongId();
        (void)step->IsPassedByAds(challenge.id);
        tapline::BaseChallenge::PlayingChallenge = &challenge;
        tapline::BaseChallenge::PlayingChallengeAchievement = step;
        (void)challenge.IsBroken(*play);
        (void)step->GetProgressText(*play);
        (void)challenge.IsMatch(finished.get());
      }
    return ++cells;
  }
  Node Fork(Node /*parent*/) override { return ++cells; }

  std::shared_ptr<tapline::MatchRecorder> play = std::make_shared<tapline::MatchRecorder>();
  std::shared_ptr<tapline::FinishedSongActivity> finished =
      std::make_shared<tapline::FinishedSongActivity>(play);
  Node cells = 0;
};

}  // namespace

// A road map is a set of documents that refer to each other by path: challenges of both kinds, steps,
// their filters and songs, in any shape (cycles, deep forks, missing references, wrong types). Whatever
// they hold, loading them and walking the map end in bounded time and stack, without a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tapline;
  static const bool registered = [] {
    RegisterAchievementTypes();
    RegisterCountingFilterTypes();
    RegisterProgressFilterTypes();
    RegisterChallengeTypes();
    engine::PlayerPrefs::Use(nullptr);
    return true;
  }();
  (void)registered;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::filesystem::path folder = ::fuzzing::WriteAssetDocuments("challenge_fuzz", text, kMaxDocuments);
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::SetInt("UnlockAllChallengeKey", static_cast<int>(size % 2));
  engine::Resources::SetRoot(folder);
  const engine::Ref<ChallengeRoadMap> map = engine::DataAssets::Load<ChallengeRoadMap>("f/0");
  if (BaseChallenge* first = map ? map->StartChallenge() : nullptr) {
    Asker asker;
    RoadMapWalk::Build(*first, asker);
  }
  BaseChallenge::PlayingChallenge.Reset();
  BaseChallenge::PlayingChallengeAchievement.Reset();
  engine::Resources::SetRoot({});
  return 0;
}
