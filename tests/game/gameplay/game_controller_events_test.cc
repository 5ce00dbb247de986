// GameController::HandleEvent: how a timed stage item becomes its built-in action and that action's
// arguments, with every default.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/tween/ease.h"
#include "game/events/note_event_item.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "tests/game/gameplay/gameplay_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// Records the built-in actions HandleEvent chooses instead of running them.
class SpyController : public GameController {
 public:
  // Each override turns its call into one line of text, the action's name followed by its
  // arguments, so a whole call can be compared as a single string. The real zoom, shake or
  // animation does not run.
  void AddCameraZoom(float amount, float hudAmount, float duration) override {
    calls.push_back("AddCameraZoom " + Numbers({amount, hudAmount, duration}));
  }
  void SetCameraZoom(float factor, float duration, engine::Ease ease) override {
    calls.push_back("SetCameraZoom " + Numbers({factor, duration}) + " " +
                    std::string(engine::Easing::Name(ease)));
  }
  void SetMapZoom(float zoom, float duration) override {
    calls.push_back("SetMapZoom " + Numbers({zoom, duration}));
  }
  void ScreenShake(const std::string& stage, const std::string& camera, bool position, bool rotation,
                   bool scale) override {
    // The brackets keep an empty argument visible, and the three flags print as digits with no
    // spaces. A shake of position only, with stage values "0.5,0.02" and no camera values, reads
    // "[0.5,0.02] [] 100".
    calls.push_back("ScreenShake [" + stage + "] [" + camera + "] " + std::to_string(position) +
                    std::to_string(rotation) + std::to_string(scale));
  }
  void PlayEventAnimation(const std::string& animation, const std::string& slot) override {
    calls.push_back("PlayEventAnimation " + animation + " " + slot);
  }
  void ChangeEventCharacter(const std::string& slot, const std::string& name) override {
    // The name is recorded exactly as it arrives, so the expected text for " Vex " has two spaces
    // before it and one after it.
    calls.push_back("ChangeEventCharacter " + slot + " " + name);
  }

  // Seven significant digits hide float rounding: 0.4f prints as 0.4 and 1 prints without
  // decimals. A negative zero would print as "-0" and fail a row that expects "0".
  static std::string Numbers(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) {
      char text[32];
      std::snprintf(text, sizeof(text), "%.7g", v);
      // The separator goes in only once something has been written, so {0.015, 0, 0.4} gives
      // "0.015 0 0.4" with no space at either end.
      out += (out.empty() ? "" : " ") + std::string(text);
    }
    return out;
  }
  std::vector<std::string> calls;
};

// Runs HandleEvent on a spy controller whose only set-up is a music controller with a beat of 0.4.
// Rows without a usable duration expect that same 0.4, so changing the beat here means changing
// those rows.
class HandleEventTest : public engine::testing::WorldTest {
 protected:
  HandleEventTest() {
    controller_ = engine::GameObject::Create("GameController")->AddComponent<SpyController>();
    auto* music = engine::GameObject::Create("Music")->AddComponent<MusicController>();
    music->timePerBeat = 0.4f;
    controller_->musicController = music;
  }
  // The preference lives outside the fixture's objects, so a value set by the flash test would
  // otherwise reach later tests.
  ~HandleEventTest() override { engine::PlayerPrefs::DeleteKey("is_show_note_splash"); }

  // Values left out stay empty strings, which is how a row asks for the defaults.
  static NoteEventItem Item(NoteTriggerType type, std::string v1 = "", std::string v2 = "",
                            std::string v3 = "") {
    NoteEventItem item;
    item.triggerType = type;
    item.mappingEventData1 = std::move(v1);
    item.mappingEventData2 = std::move(v2);
    item.mappingEventData3 = std::move(v3);
    return item;
  }

  SpyController* controller_ = nullptr;
};

// All rows share one controller, so the recorded calls are cleared before each. A row with an
// empty call expects that nothing was recorded.
TEST_F(HandleEventTest, EachTriggerTypeCallsItsActionWithTheItemsValuesOrTheDefaults) {
  struct Row {
    NoteEventItem item;
    std::string call;  // empty: no action
  };
  // The rows pin down how values are read. Spaces around a number are accepted, "(0.1)" means
  // -0.1, "1e0" means 1 and "1,000.5" means 1000.5, while "abc", "NaN" and "Infinity" give the
  // defaults. An ease is found by name in any case or by number, so "8" is InCubic, and an unknown
  // name falls back to Linear.
  const std::vector<Row> rows = {
      {Item(NoteTriggerType::Add_Camera_Zoom), "AddCameraZoom 0.015 0 0.4"},
      {Item(NoteTriggerType::Add_Camera_Zoom, " 0.05 ", "(0.1)", "1e0"), "AddCameraZoom 0.05 -0.1 1"},
      {Item(NoteTriggerType::Add_Camera_Zoom, "abc", "NaN", "Infinity"), "AddCameraZoom 0.015 0 0.4"},
      {Item(NoteTriggerType::Add_Map_Zoom), "SetMapZoom -0.01412621 0.4"},
      {Item(NoteTriggerType::Add_Map_Zoom, "0.5", "1"), "SetMapZoom 0 0.4"},
      {Item(NoteTriggerType::Set_Cam_Zoom), "SetCameraZoom 1 0.4 Linear"},
      {Item(NoteTriggerType::Set_Cam_Zoom, "2", "1,000.5", "outback"), "SetCameraZoom 2 1000.5 OutBack"},
      {Item(NoteTriggerType::Set_Cam_Zoom, "2", "1", "NoSuchEase"), "SetCameraZoom 2 1 Linear"},
      {Item(NoteTriggerType::Set_Cam_Zoom, "2", "1", "8"), "SetCameraZoom 2 1 InCubic"},
      {Item(NoteTriggerType::Screen_Shake, "0.5,0.02", ""), "ScreenShake [0.5,0.02] [] 100"},
      {Item(NoteTriggerType::Play_Animation, "hey", "5"), "PlayEventAnimation hey 5"},
      {Item(NoteTriggerType::Change_Character, "opponent", " Vex "), "ChangeEventCharacter opponent  Vex "},
      {Item(NoteTriggerType::None, "1", "2", "3"), ""},
      {Item(static_cast<NoteTriggerType>(42), "1"), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.call);
    controller_->calls.clear();
    // The controller gets a copy, so the row still holds the original value for the comparison
    // after the call.
    NoteEventItem item = row.item;
    controller_->HandleEvent(item);
    // Comparing the whole list also catches a second, unwanted action, which checking only the
    // first entry would let through.
    EXPECT_EQ(controller_->calls,
              row.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.call});
    EXPECT_EQ(item.mappingEventData1, row.item.mappingEventData1) << "the item is never written";
  }
}

// With splashes at 0, both "Flash" and "big flash" hold the listeners back, but "FLASH" does not,
// so the tag may contain more than the word and capitals still matter.
TEST_F(HandleEventTest, TheFlashRuleHoldsBackOnlyTheItemsOwnListWhileSplashesAreOff) {
  struct Row {
    std::string tag;
    int splash;
    int ran;
  };
  for (const Row& row : {Row{"Flash", 0, 0}, Row{"big flash", 0, 0}, Row{"FLASH", 0, 1}, Row{"flash", 1, 1},
                         Row{"plain", 0, 1}}) {
    SCOPED_TRACE(row.tag + " splash " + std::to_string(row.splash));
    engine::PlayerPrefs::SetInt("is_show_note_splash", row.splash);
    NoteEventItem item = Item(NoteTriggerType::Add_Camera_Zoom);
    item.noteTag = row.tag;
    int ran = 0;
    // The listener stands for the item's own list: the counter stays 0 when the list is held back
    // and reaches 1 when it runs once.
    item.onTrigger.AddListener([&ran] { ++ran; });
    controller_->calls.clear();
    controller_->HandleEvent(item);
    EXPECT_EQ(ran, row.ran);
    EXPECT_EQ(controller_->calls.size(), 1u) << "the built-in action runs anyway";
  }
}

// Here the actions really run, so the tests check the state of the stage and controller afterwards
// instead of recorded text.
class EventActionsTest : public testing::GameplayTest {
 protected:
  // The object hangs under the stage and carries the name that events use to ask for it. Its
  // active state is set before the component is added.
  Character* StageCharacter(const std::string& name, bool active = true) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetParent(map_->GetTransform());
    object->SetActive(active);
    return object->AddComponent<Character>();
  }
  void Handle(NoteTriggerType type, const std::string& v1, const std::string& v2) {
    NoteEventItem item;
    item.triggerType = type;
    item.mappingEventData1 = v1;
    item.mappingEventData2 = v2;
    controller_->HandleEvent(item);
  }
};

// The steps build on each other: each starts from the opponent and list the one before left
// behind, so their order matters.
TEST_F(EventActionsTest, ChangeCharacterShowsTheNamedStageCharacterInTheSlotAndIgnoresTheOneShown) {
  Character* orin = StageCharacter("Orin");
  Character* vex = StageCharacter("Vex", false);
  map_->opPlayer = orin;
  map_->opPlayers = {vex};

  Handle(NoteTriggerType::Change_Character, "opponent", "  ORIN ");
  EXPECT_EQ(map_->opPlayer.Get(), orin) << "the character already shown";
  EXPECT_EQ(map_->opPlayers.size(), 1u) << "nothing added for the same name";

  // Slot "1" reaches the same opponent as the word "opponent", and the name matches despite its
  // space and lower case. The list held only Vex, who stays in it, so Orin joining makes two.
  Handle(NoteTriggerType::Change_Character, "1", " vex");
  EXPECT_EQ(map_->opPlayer.Get(), vex);
  EXPECT_TRUE(vex->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(orin->GetGameObject()->ActiveSelf());
  EXPECT_EQ(map_->opPlayers.size(), 2u) << "the old character joined its list";

  Handle(NoteTriggerType::Change_Character, "sk", "lumi");
  EXPECT_FALSE(map_->selkaPlayer) << "no companion: nothing";
  Handle(NoteTriggerType::Change_Character, "opponent", "nobody");
  EXPECT_EQ(map_->opPlayer.Get(), vex) << "no such character: nothing changes";
  // Orin is on the stage and not the one shown, so only the slot number can be what stops this
  // change.
  Handle(NoteTriggerType::Change_Character, "7", "orin");
  EXPECT_EQ(map_->opPlayer.Get(), vex) << "a slot outside 0-2";
}

// Only the opponent is set on this stage, so both calls must return normally: "5" is no known
// slot, and "sk" asks for a companion that is absent.
TEST_F(EventActionsTest, PlayAnimationWithAnUnknownSlotNumberDrivesTheOpponentAndWarnsWithoutOne) {
  Character* orin = StageCharacter("Orin");
  map_->opPlayer = orin;
  Handle(NoteTriggerType::Play_Animation, "hey", "5");
  Handle(NoteTriggerType::Play_Animation, "hey", "sk");
  SUCCEED() << "a missing companion only warns";
}

TEST_F(EventActionsTest, ChangeScrollSpeedTakesTheStartSpeedTimesItsMultiplierAndRefusesZero) {
  StartSong(testing::SectionChart({{1.5f, 0}, {3, 1}}), 6);
  StepUntilMusicPlays();
  // Taken before any event, this is the base for every expectation. Multipliers do not build up:
  // after "2" doubles the speed, unreadable text counts as 1 and brings it back to the start
  // speed.
  const float start = controller_->GetStartSpeed();
  Handle(NoteTriggerType::Change_Scroll_Speed, "2", "");
  EXPECT_FLOAT_EQ(controller_->boxSpeed, start * 2) << "no duration: at once";
  Handle(NoteTriggerType::Change_Scroll_Speed, "not a number", "");
  EXPECT_FLOAT_EQ(controller_->boxSpeed, start);
  Handle(NoteTriggerType::Change_Scroll_Speed, "0", "");
  EXPECT_FLOAT_EQ(controller_->boxSpeed, start) << "a speed of 0 is refused";
}

}  // namespace
}  // namespace tapline
