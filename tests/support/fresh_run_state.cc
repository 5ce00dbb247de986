// Every test starts on what a fresh start of the game finds: the scene and template registrations, the
// configuration and the run flags of the process as they were before the first test. All tests share one
// process, and what one of them leaves in these would otherwise steer the next.
#include <gtest/gtest.h>

#include <functional>
#include <variant>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/resources/resources.h"
#include "engine/services/services.h"
#include "game/ads/banner_area.h"
#include "game/ads/reward_tickets.h"
#include "game/core/game_config.h"
#include "game/core/game_config_fields.h"
#include "game/core/game_static_store.h"
#include "game/cosmetics/skills/skill_kinds.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/home/leaderboard_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/normal_player_ui.h"
#include "game/net/leaderboards/game_mode_leaderboard_registry.h"
#include "game/storage/player_data_store.h"
#include "game/ui/layout/canvas_helper.h"

namespace {

// Snapshots the process state once, before the first test, and puts it back when a test ends.
// State reaches a test clean in one of two ways: a value kept in OnTestProgramStart is written
// back from its copy, or its owner resets it in OnTestEnd. A new static that tests can change
// needs a line in one of the two.
class FreshRunState : public ::testing::EmptyTestEventListener {
 public:
  // Runs once for the program, before any test's fixture is built, so the values copied are the
  // ones static initialisation left.
  void OnTestProgramStart(const ::testing::UnitTest& /*run*/) override {
    scenes_ = engine::SceneManager::Registered();
    templates_ = engine::Templates::Registered();
    for (const tapline::GameConfigField& field : tapline::GameConfigFields::All()) KeepConfig(field);
    using tapline::GameConfig;
    Keep(GameConfig::LIST_KEYS);
    Keep(GameConfig::LIST_SECRETS);
    using tapline::PlayerDataStore;
    Keep(PlayerDataStore::IsDebugMode);
    Keep(PlayerDataStore::IsFirstHomeEntry);
    Keep(PlayerDataStore::isFirstHomeStart);
    Keep(PlayerDataStore::IsTutorialPlay);
    Keep(PlayerDataStore::IsFreeRevivalUsed);
    Keep(PlayerDataStore::IsLoginBonusShown);
    Keep(PlayerDataStore::isFirstLaunchTutorial);
    Keep(PlayerDataStore::freeRevivalOffered);
    using tapline::GameController;
    Keep(GameController::notDie);
    Keep(GameController::SCORE_TOUCHED_PERFECT);
    Keep(GameController::SCORE_TOUCHED_GOOD);
    Keep(GameController::SCORE_TOUCHED_COOL);
    Keep(GameController::debugRandomizeCharacters);
    Keep(GameController::debugChangeCharacterCount);
    Keep(tapline::AutoPlaySkill::TRIGGERED_AUTO_PLAY);
    Keep(tapline::GameStaticStore::IsButtonBlinking);
    Keep(tapline::RewardTickets::Claims());
    Keep(tapline::BannerArea::heightDevideWidth);
    Keep(tapline::ModeSelectController::preSubscene);
    Keep(tapline::NormalPlayerUI::avatarIcons);
    Keep(tapline::LeaderboardController::gameMode);
    Keep(tapline::LeaderboardController::backgroundColor);
  }

  // GoogleTest calls this after the fixture object is destroyed, so the restore also covers what
  // the fixture's destructor changed, and the next fixture's constructor starts on restored state.
  void OnTestEnd(const ::testing::TestInfo& /*test*/) override {
    engine::SceneManager::RestoreRegistrations(scenes_);
    engine::Templates::RestoreRegistrations(templates_);
    for (const auto& restore : restores_) restore();
    // From here on the owners reset their own state, so there is no snapshot of it.
    tapline::BoostItemState::ResetAll();
    tapline::GameModeLeaderboardRegistry::Forget();
    tapline::CanvasHelper::ResetShared();
    tapline::FreePlayController::listSelections().clear();
    engine::Input::Reset();
    engine::Screen::Reset();
    engine::Services::Reset();
    engine::Resources::SetRoot({});
  }

 private:
  // The closure holds a reference to the variable and a copy of its present value. The variable
  // must therefore live as long as the process: a static, or a reference to one. A flag that is
  // false now and that a test sets to true is false again after that test.
  template <class T>
  void Keep(T& value) {
    restores_.push_back([&value, saved = value] { value = saved; });
  }
  // The field's value, whichever of the field types it has.
  void KeepConfig(const tapline::GameConfigField& field) {
    // The empty target is passed for its type alone, from which KeepAs deduces the list of field
    // types; its value is never read.
    KeepAs(field, tapline::GameConfigField::Target{});
  }
  // Tries each alternative of the variant in turn and keeps the field through the one for which As
  // gives a pointer. A type added to the variant is tried with no change here.
  template <class... V>
  void KeepAs(const tapline::GameConfigField& field, std::variant<V*...> /*types*/) {
    ((field.As<V>() ? Keep(*field.As<V>()) : void()), ...);
  }

  engine::SceneManager::Registrations scenes_;
  engine::Templates::Registrations templates_;
  // Run after each test; a closure copies from its saved value and does not use it up, so one list
  // serves the whole run.
  std::vector<std::function<void()>> restores_;
};

// Appended before the run starts; the listener list owns it.
[[maybe_unused]] const bool kInstalled = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRunState());
  return true;
}();

}  // namespace
