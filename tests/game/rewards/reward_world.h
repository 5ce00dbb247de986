/*
 * Gives reward tests a popup fixture that owns the cosmetic collections and song catalogue they
 * run on. Its constructor empties the preferences, registers the reward content, and then hands
 * those collections to the level controller and to the resource singletons. A test fills them
 * through the helpers here, describes its rewards as RewardData values and passes them on as a
 * batch of pointers. The popup that results is found through the reward system, in whichever
 * orientation is active.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song_data.h"
#include "game/core/game_config.h"
#include "game/cosmetics/custom_object_collections.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/rewards/reward_data.h"
#include "game/rewards/reward_system.h"
#include "game/scenes/reward_content.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/game/ui/popups/popup_fixture.h"

namespace tapline::testing {

// A small game of content for rewards: each side, skin kind, the song catalogue and the weeks hold the
// pieces a test puts in them; every piece has an icon of its own. The reward templates are registered and
// the preferences start empty.
class RewardWorldTest : public PopupTest {
 protected:
  // The collections declared at the end of the class already exist here, since member initialisers
  // run before the constructor's body.
  RewardWorldTest() {
    // Preferences are shared by the whole process, so values left by an earlier test must go
    // before anything below could read them.
    engine::PlayerPrefs::DeleteAll();
    RegisterRewardContent();
    level_ = engine::GameObject::Create("Level")->AddComponent<LevelController>();
    // The test's catalogue in place of the built-in one, with no weeks but those a test adds.
    level_->PrepareListSong(engine::Ref<SongData>(catalogue_.get()));
    // Cleared after PrepareListSong, so week entries present once that call returns do not stay.
    level_->weeksInfo.clear();
    SelectedCharacterResource* sides = SelectedCharacterResource::Instance();
    sides->dorvins = dorvins_.get();
    sides->selkas = selkas_.get();
    sides->opponents = opponents_.get();
    SelectedTouchEffectResource::Instance()->SetCollection(touches_.get());
    SelectedComboTextResource::Instance()->SetCollection(combos_.get());
    SelectedHealthBarResource::Instance()->SetCollection(bars_.get());
    SelectedComboTextEachTurnResource::Instance()->SetCollection(comboTurns_.get());
    // Ownership goes into the registration; notes_ only keeps a pointer for tests to fill the
    // collection.
    notes_ =
        RegisterResource("notes/ListNoteResourceCollection", std::make_unique<ListNoteResourceCollection>());
  }

  // The reward popup on screen, of either orientation; null when none shows.
  RewardReceivedPopup* Shown() {
    // The portrait popup is looked at first. Activity is judged through the hierarchy, so a popup
    // under an inactive parent counts as not shown.
    RewardSystem* system = RewardSystem::Ins();
    for (RewardReceivedPopup* popup :
         {system->rewardReceivedPopup.Get(), system->rewardReceivedLandscapePopup.Get()})
      if (popup && popup->GetGameObject()->ActiveInHierarchy()) return popup;
    return nullptr;
  }

  // A filled square picture; `name` tells it apart in messages.
  engine::Sprite* IconNamed(const std::string& name) {
    // The colour list must match the texture's size, 64 * 64 = 4096 entries.
    auto texture = std::make_unique<engine::Texture2D>(64, 64);
    texture->SetPixels(std::vector<engine::Color>(64 * 64, engine::Color{0.95f, 0.7f, 0.2f, 1}));
    texture->Apply();
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Owning(std::move(texture));
    sprite->SetName(name);
    // Each sprite has its own heap allocation, so the pointer returned here stays valid when
    // icons_ grows.
    return icons_.emplace_back(std::move(sprite)).get();
  }
  // Item can be any type with id, canUnlockByAds and iconSprite. The piece is in no collection
  // yet; the test adds it where it needs it.
  template <class Item = CharacterResource>
  std::shared_ptr<Item> Piece(const std::string& id, bool canUnlockByAds = true) {
    auto piece = std::make_shared<Item>();
    piece->id = id;
    piece->canUnlockByAds = canUnlockByAds;
    piece->iconSprite = IconNamed(id);
    return piece;
  }
  // The returned pointer shares the song with the catalogue, so a test can go on changing it after
  // the call.
  SongPtr AddSong(const std::string& id, const std::string& name, bool selectBackground = true) {
    auto song = std::make_shared<Song>();
    song->id = id;
    song->songName = name;
    song->isSelectBackground = selectBackground;
    catalogue_->listSong.push_back(song);
    return song;
  }
  void AddWeek(const std::string& id, const std::string& name, int number, const std::string& mod) {
    WeekInfo week;
    week.weekId = id;
    week.weekName = name;
    week.week = number;
    week.modId = mod;
    level_->weeksInfo.push_back(week);
  }
  // The id comes from the type's number, so a type numbered 3 gives "reward-3" and two rewards of
  // one type share an id.
  static RewardData Reward(RewardType type, int num, std::string named = "") {
    RewardData reward("reward-" + std::to_string(static_cast<int>(type)), type, num);
    reward.specialRewardId = std::move(named);
    return reward;
  }
  // The batch points into `rewards`, so that vector must outlive the batch and must not grow
  // meanwhile. Do not keep a batch made from a temporary list beyond the statement that makes it.
  static std::vector<const IReward*> Batch(const std::vector<RewardData>& rewards) {
    std::vector<const IReward*> batch;
    for (const RewardData& reward : rewards) batch.push_back(&reward);
    return batch;
  }

  // Belongs to the "Level" game object; the fixture only points at it.
  LevelController* level_ = nullptr;
  std::unique_ptr<SongData> catalogue_ = std::make_unique<SongData>();
  std::unique_ptr<CharacterResourceCollection> dorvins_ =
      Collection(std::vector<std::shared_ptr<CharacterResource>>{});
  std::unique_ptr<CharacterResourceCollection> selkas_ =
      Collection(std::vector<std::shared_ptr<CharacterResource>>{}, "selkas");
  std::unique_ptr<CharacterResourceCollection> opponents_ =
      Collection(std::vector<std::shared_ptr<CharacterResource>>{}, "opponents");
  std::unique_ptr<TouchEffectCollection> touches_ = std::make_unique<TouchEffectCollection>();
  std::unique_ptr<ComboTextCollection> combos_ = std::make_unique<ComboTextCollection>();
  std::unique_ptr<HealthBarCollection> bars_ = std::make_unique<HealthBarCollection>();
  std::unique_ptr<ComboTextEachTurnCollection> comboTurns_ = std::make_unique<ComboTextEachTurnCollection>();
  ListNoteResourceCollection* notes_ = nullptr;
  std::vector<std::unique_ptr<engine::Sprite>> icons_;
  // Starts from the setting's present value, so it changes nothing by itself.
  ConfigOverride<int> offered_{GameConfig::CUSTOM_MAP_OR_SONG_ENABLE, GameConfig::CUSTOM_MAP_OR_SONG_ENABLE};
};

}  // namespace tapline::testing
