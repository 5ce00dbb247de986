/*
 * Times RewardSystem::HandleReceivedRewards on one batch that is reused for each iteration. The
 * catalogue and collections are filled first, then handed to the level controller and the
 * selected-resource singletons, where the reward code can reach them. Preferences are emptied
 * between iterations with the clock stopped, so that unlocks stored by one batch do not shrink the
 * work of the next.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/cosmetics/character_resource_collection.h"
#include "game/cosmetics/custom_object_collections.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/rewards/reward_system.h"
#include "game/scenes/reward_content.h"

namespace tapline {
namespace {

constexpr int kPieces = 5000;

// Sets only the id; the other fields keep their defaults. Ids stay distinct because the caller
// appends the loop index.
template <class Item>
std::shared_ptr<Item> Piece(const std::string& id) {
  auto piece = std::make_shared<Item>();
  piece->id = id;
  return piece;
}

// A batch of 200 unlock rewards, none naming a piece, over a catalogue of 5,000 songs and 5,000 touch
// effects, combo texts and player characters each: every reward lists its kind's pieces anew and draws.
void BM_BatchOf200UnlocksOver5000Pieces(benchmark::State& state) {
  // Declared before the world and so destroyed after it, which keeps it in place during the
  // world's teardown too.
  engine::LogCapture quiet;
  engine::World world;
  engine::PlayerPrefs::Use(nullptr);
  RegisterRewardContent();
  SongData catalogue;
  TouchEffectCollection touches;
  ComboTextCollection combos;
  CharacterResourceCollection dorvins;
  for (int i = 0; i < kPieces; ++i) {
    const std::string n = std::to_string(i);
    auto song = std::make_shared<Song>();
    song->id = "song-" + n;
    song->songName = "Song " + n;
    catalogue.listSong.push_back(song);
    touches.collection.push_back(Piece<CustomObjectResource>("spark-" + n));
    combos.collection.push_back(Piece<CustomObjectResource>("combo-" + n));
    dorvins.characterResources.push_back(Piece<CharacterResource>("dv-" + n));
  }
  auto* level = engine::GameObject::Create("Level")->AddComponent<LevelController>();
  level->PrepareListSong(engine::Ref<SongData>(&catalogue));
  SelectedTouchEffectResource::Instance()->SetCollection(&touches);
  SelectedComboTextResource::Instance()->SetCollection(&combos);
  SelectedCharacterResource::Instance()->dorvins = &dorvins;

  const RewardType kinds[] = {RewardType::UNLOCK_MUSIC_SONG, RewardType::UNLOCK_BACKGROUND,
                              RewardType::UNLOCK_TOUCH_EFFECT, RewardType::UNLOCK_COMBO_TEXT,
                              RewardType::UNLOCK_CHARACTER_DV};
  std::vector<RewardData> rewards;
  // The kinds take turns, so each of the five gets 40 of the 200 rewards.
  for (int i = 0; i < 200; ++i) rewards.emplace_back("bench-" + std::to_string(i), kinds[i % 5], 2);
  // The pointers are gathered in a second pass, once rewards has stopped growing; taken during the
  // first loop, they would dangle as soon as the vector reallocated.
  std::vector<const IReward*> batch;
  for (const RewardData& reward : rewards) batch.push_back(&reward);
  RewardSystem* system = RewardSystem::Ins();
  for (auto _ : state) {
    state.PauseTiming();
    engine::PlayerPrefs::DeleteAll();
    state.ResumeTiming();
    system->HandleReceivedRewards(batch);
  }
  // Read once after the last iteration, and one more than the queue's length: a queue of 4 is
  // labelled "5 popups".
  state.SetLabel(std::to_string(system->rewardPopupQueue.size() + 1) + " popups");
}
BENCHMARK(BM_BatchOf200UnlocksOver5000Pieces)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapline
