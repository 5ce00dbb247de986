/*
 * Builds a small achievement set from one fuzz input, shows it through the notification layer and
 * the achievement centre, and aborts when a row's progress fill is not a number from 0 to 1. The
 * input is split into text pieces for names, translations and stored values, while its first three
 * bytes also serve as flags, target count and reward type without being removed from the first
 * piece. Preferences and static hooks are set before the screens are made. They outlive a run, so
 * preferences are cleared at the start and the hooks at the end.
 */
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/achievements/achievement_collection.h"
#include "game/achievements/achievement_notification_controller.h"
#include "game/achievements/filters/conditions/song_filter.h"
#include "game/achievements/filters/counting/countable_filters.h"
#include "game/achievements/general_achievement.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/core/text_translation.h"
#include "game/menus/home/achievement_center_controller.h"
#include "game/menus/home/achievement_list_controller.h"
#include "game/rewards/reward_data.h"
#include "game/scenes/achievement_center_content.h"
#include "game/scenes/achievement_layer_content.h"
#include "game/scenes/scene_widgets.h"

namespace {

constexpr char kSeparator = '\x1e';

// The input's pieces between separators, always at least `count` (missing ones empty).
std::vector<std::string> Pieces(std::string_view text, size_t count) {
  // The loop runs while start equals the size, so a trailing separator yields a last empty piece:
  // "a" plus a separator has size 2 and gives "a" and "". Empty input gives one empty piece. The
  // min turns "not found" into the text's end, which keeps end + 1 from wrapping round.
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find(kSeparator, start), text.size());
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  // Only ever grows the list; pieces beyond the count are kept.
  pieces.resize(std::max(pieces.size(), count));
  return pieces;
}

}  // namespace

// Whatever the stored progress and flags, the reward descriptions, the translations and the texts with
// placeholders hold, a notification batch and the centre's rows are made without a crash, and every
// progress bar is filled between 0 and 1.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tapline;
  static const bool registered = [] {
    engine::PlayerPrefs::Use(nullptr);
    RegisterAchievementLayerContent();
    RegisterAchievementCenterContent();
    return true;
  }();
  (void)registered;
  const std::vector<std::string> in = Pieces(std::string_view(reinterpret_cast<const char*>(data), size), 8);
  const unsigned char flags = size ? data[0] : 0;

  engine::World world;
  engine::PlayerPrefs::DeleteAll();
  auto* level = engine::GameObject::Create("level")->AddComponent<LevelController>();
  LevelController::ins = level;
  auto song = std::make_shared<Song>();
  song->id = in[0];
  song->songName = in[1];
  song->singer = in[2];
  song->week = 1;
  level->listSong = {song};
  // An empty fourth piece leaves texts as they are; otherwise every translated text becomes that
  // piece. The lambda refers to the local `in`, so it must not stay installed after this function
  // returns.
  TextTranslation::translate = [&in](const std::string& english) { return in[3].empty() ? english : in[3]; };
  // The settings draw on overlapping bits of one byte. With flags 46, this expression is 2, the
  // next is 11 % 3 = 2, the test of bit 16 is false and that of bit 32 is true.
  GameConfig::CUSTOM_MAP_OR_SONG_ENABLE = flags % 4;
  GameConfig::IS_REWARD_ACHIEVEMENT_ENABLED = (flags >> 2) % 3;

  // Owns the filters, the reward and the records. Growing the vector moves the pointers, not the
  // objects, so the raw pointers taken below stay valid.
  std::vector<std::unique_ptr<engine::Object>> owned;
  auto* songFilter = static_cast<SongFilter*>(owned.emplace_back(std::make_unique<SongFilter>()).get());
  songFilter->targetSpecificSong = (flags & 16) != 0;
  songFilter->songId = in[4];
  songFilter->songIndex = static_cast<int>(flags) - 128;
  auto* counting = static_cast<NoneVolatineCountableFilter*>(
      owned.emplace_back(std::make_unique<NoneVolatineCountableFilter>()).get());
  // A signed byte times 1000003 stays within about 128 million either way, so it fits an int. Byte
  // 0xFF gives -1000003, and zero is possible too, so progress must cope with targets that are not
  // positive.
  counting->count = size > 1 ? static_cast<int8_t>(data[1]) * 1000003 : 0;
  counting->targets.emplace_back(songFilter);
  auto* reward = static_cast<RewardData*>(owned.emplace_back(std::make_unique<RewardData>()).get());
  reward->rewardType = static_cast<RewardType>(size > 2 ? data[2] % 20 : 0);
  reward->description = in[5];
  reward->descriptions = {in[6], in[6]};
  auto collection = std::make_unique<AchievementCollection>();
  for (int i = 0; i < 3; ++i) {
    auto* record =
        static_cast<GeneralAchievement*>(owned.emplace_back(std::make_unique<GeneralAchievement>()).get());
    record->id = "a" + std::to_string(i);
    record->title = in[7];
    record->content = in[7] + " ~songName~ ~singer~ ~week~ ~mode~";
    record->usedSongOrWeekSprite = (flags & 32) != 0;
    // Record a0 uses the song filter directly; a1 and a2 share one counting filter, which has that
    // same song filter as its target.
    record->filters.emplace_back(i == 0 ? static_cast<BaseAchievementFilter*>(songFilter) : counting);
    record->rewards.emplace_back(reward);
    collection->allAchievements.emplace_back(record);
  }
  // The stored values as any text under the keys the achievements read.
  engine::PlayerPrefs::SetString("AchievementCounterKey_a1", in[4]);
  engine::PlayerPrefs::SetString("AchievementStorage_Collected_a2", in[5]);
  // The collected flag thus takes three forms: a number for a0, nothing for a1 and arbitrary text
  // for a2.
  engine::PlayerPrefs::SetInt("AchievementStorage_Collected_a0", flags & 1);

  engine::GameObject* layer = EnsureAchievementLayer();
  if (auto* notifications =
          layer ? layer->GetComponentInChildren<AchievementNotificationController>(true) : nullptr) {
    // A vector of base pointers does not convert to a vector of interface pointers, so the batch
    // is filled one by one.
    std::vector<std::shared_ptr<IAchievement>> batch;
    for (const std::shared_ptr<BaseAchievement>& achievement : collection->AllAchievements())
      batch.push_back(achievement);
    notifications->Show(batch);
  }
  AchievementCenterController* centre =
      ComposeAchievementCenter(MakeScreenCanvas("Canvas", 0)->GetTransform());
  centre->GetGameObject()->SetActive(true);
  for (const std::shared_ptr<BaseAchievement>& achievement : collection->AllAchievements()) {
    AchievementItemController* row = centre->achievementListController->BindToUI(achievement);
    if (!row) continue;
    const float fill = row->progress->FillAmount();
    // NaN needs its own test, because both comparisons are false for it.
    if (std::isnan(fill) || fill < 0 || fill > 1) std::abort();
    row->OnClick();
  }
  LevelController::ins = {};
  TextTranslation::translate = nullptr;
  return 0;
}
