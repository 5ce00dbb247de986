// GameController: the per-turn combo copy and the lyric events on the stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "game/chart/box_base_data.h"
#include "game/core/game_config.h"
#include "game/events/note_event_item.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/box_base.h"
#include "game/menus/home/setting_controller.h"
#include "game/scenes/hud_content.h"
#include "game/stage/effects/combo_text_effect.h"
#include "game/stage/effects/text_animation.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/map_data.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;

// Exercises the controller's per-turn combo, judgement text and lyric handling on a bare
// controller and stage, without loading a song. The stage may bring its own combo template; the
// controller puts one copy under the stage and keeps it, so a test that wants a new copy first
// clears comboTextEffectEachTurn. The copy waits with its container at scale 0, and a scale above
// 0 is how the tests see that a count popped. Lyric events go through HandleEvent to a text line
// found under the stage. Language, feature switches and stored ids live outside the fixture's
// objects, so they have to be put back after use.
class GameControllerHudTest : public engine::testing::WorldTest {
 protected:
  GameControllerHudTest() {
    RegisterHudContent();
    controller_ = GameObject::Create("GameController")->AddComponent<GameController>();
    map_ = GameObject::Create("Stage")->AddComponent<MapData>();
    controller_->mapData = map_;
  }
  // Restoring here rather than in the test bodies also covers a test that a failed ASSERT leaves
  // early.
  ~GameControllerHudTest() override {
    SettingController::SetCurrentLanguage(1);
    GameConfig::SETTING_LANGUAGE_ENABLE = 1;
  }

  // A text line under `parent` that shows its text at once and keeps it.
  static TextAnimation* Line(engine::Transform* parent, const std::string& name) {
    GameObject* object = engine::CreateUiObject(name, parent);
    auto* line = object->AddComponent<TextAnimation>();
    line->textUI = object->AddComponent<engine::UiText>();
    // With the typing animation off, a test can compare the text straight after HandleEvent,
    // without stepping frames.
    line->isPlayAnimation = false;
    line->autoHideWhenFinish = false;
    return line;
  }

  // A lyric event item with its three mapped values and translations.
  static std::unique_ptr<NoteEventItem> Lyric(const std::string& path, const std::string& text,
                                              const std::vector<std::string>& perLanguage,
                                              const std::string& colour) {
    auto item = std::make_unique<NoteEventItem>();
    item->triggerType = NoteTriggerType::Lyric;
    item->mappingEventData1 = path;
    item->mappingEventData2 = text;
    item->mappingEventData3 = colour;
    // Indexed by the current language number: with {"Hallo", "Hi"} and language 1 the line shows
    // "Hi", and a list of one entry falls back to the plain text.
    item->mappingEventData2List = perLanguage;
    return item;
  }

  GameController* controller_ = nullptr;
  MapData* map_ = nullptr;
};

TEST_F(GameControllerHudTest, TheStageGetsOneCollapsedComboCopyOfItsOwnTemplateOrTheGames) {
  for (bool own : {false, true}) {
    // Without this the load would keep the copy from the previous pass. That older copy remains a
    // child of the stage, which is why the children are counted against a number taken beforehand.
    controller_->comboTextEffectEachTurn = nullptr;
    map_->comboTextEachTurnEffect = nullptr;
    if (own) {
      GameObject* stageTemplate = GameObject::Create("StageCombo");
      auto* effect = stageTemplate->AddComponent<ComboTextEffect>();
      effect->container = GameObject::Create("Container")->GetTransform();
      effect->container->SetParent(stageTemplate->GetTransform(), false);
      map_->comboTextEachTurnEffect = effect;
    }
    const int before = map_->GetTransform()->ChildCount();
    controller_->LoadComboTextEachTurn();
    // The second call must find the first copy and add nothing.
    controller_->LoadComboTextEachTurn();
    ASSERT_EQ(map_->GetTransform()->ChildCount(), before + 1) << "one copy for the play";
    ComboTextEffect* copy = controller_->comboTextEffectEachTurn.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform()->Parent(), map_->GetTransform());
    EXPECT_FLOAT_EQ(copy->GetTransform()->LocalPosition().y, 1);
    EXPECT_FLOAT_EQ(copy->container->LocalScale().x, 0);
    EXPECT_NE(copy, map_->comboTextEachTurnEffect.Get());
    // The stage template made here has no digit slots, so the count tells which of the two
    // templates was copied.
    EXPECT_EQ(copy->numSprites.size(), own ? 0u : 4u) << "the game's own template has four digit slots";
  }
}

// The player's chosen judgement-text and per-turn combo items replace the stage's templates, when their
// switches are on and the stored id names a built-in item inside the items' folder.
TEST_F(GameControllerHudTest, ChosenComboTextItemsReplaceTheStagesTemplates) {
  engine::Templates::Register("combotexts/items/neon-judgement", [] {
    GameObject* root = GameObject::Create("NeonJudgement");
    root->AddComponent<TextScoreBonusEffect>();
    return root;
  });
  engine::Templates::Register("ComboTextEachTurns/items/neon-combo", [] {
    GameObject* root = GameObject::Create("NeonCombo");
    auto* effect = root->AddComponent<ComboTextEffect>();
    // The container is needed because its scale is what hides and shows the combo.
    effect->container = GameObject::Create("Container")->GetTransform();
    effect->container->SetParent(root->GetTransform(), false);
    return root;
  });
  struct Case {
    const char* name;
    int enabled;
    const char* judgementId;
    const char* comboId;
    bool chosen;
  };
  // One flag covers both items, since each row gives the two ids the same fate. The ids with ".."
  // are refused, and the result is then the same as for an unknown id.
  const Case cases[] = {
      {"chosen items", 1, "neon-judgement", "neon-combo", true},
      {"switches off", 0, "neon-judgement", "neon-combo", false},
      {"defaults in use", 1, "default-combo-text", "default-combo-text-each-turn", false},
      {"unknown ids", 1, "gone", "gone", false},
      {"ids leaving the folder", 1, "../neon-judgement", "../../neon-combo", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ConfigOverride judgement(GameConfig::CUSTOM_COMBO_TEXT_ENABLE, c.enabled);
    testing::ConfigOverride combo(GameConfig::CUSTOM_COMBO_TEXT_EACH_TURN_ENABLE, c.enabled);
    engine::PlayerPrefs::SetString("combotext-InUseCharacter", c.judgementId);
    engine::PlayerPrefs::SetString("combotexteachturn-InUseCharacter", c.comboId);
    // A new stage text for each pass, because a chosen item takes over the stage's field and would
    // otherwise still be there for the next case.
    auto* stageText = GameObject::Create("StageText")->AddComponent<TextScoreBonusEffect>();
    map_->textScoreBonusEffect = stageText;
    map_->comboTextEachTurnEffect = nullptr;
    controller_->comboTextEffectEachTurn = nullptr;
    // The load is driven by hand, one frame for each value it yields, so the checks below see it
    // finished.
    for (engine::Routine load = controller_->LoadComboTextCor(map_); load.MoveNext();) Step();
    for (engine::Routine load = controller_->LoadComboTextEachTurnCor(); load.MoveNext();) Step();
    ASSERT_NE(map_->textScoreBonusEffect.Get(), nullptr);
    EXPECT_EQ(map_->textScoreBonusEffect->GetGameObject()->Name(), c.chosen ? "NeonJudgement" : "StageText");
    ASSERT_NE(controller_->comboTextEffectEachTurn.Get(), nullptr);
    // The copy of the game's own template carries the template path as its name, which sets it
    // apart from the chosen item.
    EXPECT_EQ(controller_->comboTextEffectEachTurn->GetGameObject()->Name(),
              c.chosen ? "NeonCombo" : GameController::kComboTextEachTurnPath);
  }
  // The stored ids outlast this test's controller and would select items in later tests.
  engine::PlayerPrefs::DeleteAll();
}

TEST_F(GameControllerHudTest, OnlyACleanTurnOfThePlayerPopsItsCountAtItsLastNote) {
  // A note that ended its run: its turn, whether it closes the turn, whether it was hit, whose it is; or
  // a miss between notes.
  struct Ended {
    int turn;
    // When miss is set the other fields are not read; such a step belongs to no note and spoils
    // whichever turn is running.
    bool last, touched, opponent, miss;
  };
  struct Row {
    const char* what;
    std::vector<Ended> steps;
    int popped;  // the count shown, 0: none
  };
  // Take the fourth row: turn 1 counts one hit and is spoiled by the miss, then turn 2 starts
  // again from zero and its closing note pops 2, not 3. In the second row the untouched note
  // neither counts nor spoils, so two hits out of three notes pop 2.
  const Row rows[] = {
      {"clean",
       {{1, false, true, false, false}, {1, false, true, false, false}, {1, true, true, false, false}},
       3},
      {"untouched adds nothing",
       {{1, false, true, false, false}, {1, false, false, false, false}, {1, true, true, false, false}},
       2},
      {"a miss spoils the turn",
       {{1, false, true, false, false}, {0, false, false, false, true}, {1, true, true, false, false}},
       0},
      {"the next turn is clean again",
       {{1, false, true, false, false},
        {0, false, false, false, true},
        {2, false, true, false, false},
        {2, true, true, false, false}},
       2},
      {"opponent notes count nothing", {{1, false, true, true, false}, {1, true, true, true, false}}, 0},
  };
  GameObject* noteObject = GameObject::Create("Note");
  auto* note = noteObject->AddComponent<BoxBase>();
  BoxBaseData record;
  // One note serves all the steps. It points at the local record, so changing the record's fields
  // below changes what the controller reads through the note.
  note->boxBaseData = &record;
  for (const Row& row : rows) {
    controller_->comboTextEffectEachTurn = nullptr;
    // The rows number their turns from 1, so index 0 makes the first note of each row open a new
    // turn even when the row before also ended in turn 1.
    controller_->currentTurnIndex = 0;
    controller_->LoadComboTextEachTurn();
    ComboTextEffect* combo = controller_->comboTextEffectEachTurn.Get();
    ASSERT_NE(combo, nullptr);
    for (const Ended& step : row.steps) {
      if (step.miss) {
        controller_->ApplyMiss(0, 0, "");
        continue;
      }
      record.turnIndex = step.turn;
      record.isLastNoteOfTurn = step.last;
      note->isTouched = step.touched;
      note->isOpponent = step.opponent;
      controller_->CheckAndShowComboInTurn(note);
    }
    // Gives the pop time to open the container; a turn that shows nothing leaves it at 0.
    Step(15);
    EXPECT_EQ(combo->container->LocalScale().x > 0, row.popped > 0) << row.what;
    // The count is compared only where it was shown; what remains in it after a spoiled turn is
    // not pinned down.
    if (row.popped > 0) {
      EXPECT_EQ(controller_->comboInTurn, row.popped) << row.what;
    }
  }
  GameConfig::SHOW_COMBO_IN_TURN_ENABLE = 0;
  controller_->comboTextEffectEachTurn = nullptr;
  controller_->currentTurnIndex = 0;
  controller_->LoadComboTextEachTurn();
  // A turn of a single hit note that also closes it, which would pop 1 with the switch on, so a
  // scale of 0 can only come from the switch.
  record.turnIndex = 1;
  record.isLastNoteOfTurn = true;
  note->isTouched = true;
  note->isOpponent = false;
  controller_->CheckAndShowComboInTurn(note);
  Step(15);
  EXPECT_FLOAT_EQ(controller_->comboTextEffectEachTurn->container->LocalScale().x, 0) << "switched off";
  // The fixture's destructor does not restore this switch. Only EXPECT checks stand between the
  // two assignments, so a failure there does not skip this line.
  GameConfig::SHOW_COMBO_IN_TURN_ENABLE = 1;
}

TEST_F(GameControllerHudTest, ALyricTypesOnItsLineInTheLanguageAndColourGiven) {
  engine::Transform* lyrics = engine::CreateUiObject("Lyrics", map_->GetTransform())->GetTransform();
  // Created before the other line, so this is the one found first when a path is empty or leads
  // nowhere.
  TextAnimation* first = Line(lyrics, "Top");
  TextAnimation* second = Line(lyrics, "Bottom");
  struct Row {
    std::string path, text;
    std::vector<std::string> perLanguage;
    int language;
    std::string colour;
    TextAnimation* line;
    std::string shown;
  };
  const std::vector<Row> rows = {
      {"Lyrics/Bottom", "Hello", {}, 1, "", second, "Hello"},
      {"", "Hello", {}, 1, "", first, "Hello"},                // no path: the first line under the stage
      {"Lyrics/Nowhere", "Hello", {}, 1, "", first, "Hello"},  // a path that finds nothing: the same
      {"", "Hello", {"Hallo", "Hi"}, 1, "", first, "Hi"},      // the current language's translation
      {"", "Hello", {"Hallo"}, 1, "", first, "Hello"},         // a list too short for the language
      {"", "Hello", {}, 1, "\"ff0000\"", first, "<color=#ff0000>Hello</color>"},  // quotes dropped
  };
  for (const Row& row : rows) {
    SettingController::SetCurrentLanguage(row.language);
    // The event item is a temporary that dies at the end of this statement, so the line must have
    // its text by the time HandleEvent returns.
    controller_->HandleEvent(*Lyric(row.path, row.text, row.perLanguage, row.colour));
    EXPECT_EQ(row.line->textUI->Text(), row.shown) << row.path << " " << row.shown;
  }
  GameConfig::SETTING_LANGUAGE_ENABLE = 0;
  // The same translations gave "Hi" in the table and the language is still 1, so only the switch
  // explains the plain text.
  controller_->HandleEvent(*Lyric("", "Hello", {"Hallo", "Hi"}, ""));
  EXPECT_EQ(first->textUI->Text(), "Hello") << "translations off";
}

TEST_F(GameControllerHudTest, ALyricWithoutALineOnTheStageOnlyWarns) {
  // The capture has to exist before the event is handled. The stage has no children here, so the
  // search for a first line finds nothing either.
  engine::LogCapture log;
  controller_->HandleEvent(*Lyric("", "Hello", {}, ""));
  EXPECT_TRUE(
      log.Contains("Can not find TextAnimation component InGameShowText", engine::LogLevel::kWarning));
}

}  // namespace
}  // namespace tapline
