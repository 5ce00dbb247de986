// GameController: the per-turn combo copy and the lyric lines on the stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_config.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/hud/combo_text_effect.h"
#include "game/gameplay/hud/text_animation.h"
#include "game/menus/home/setting_controller.h"
#include "game/scenes/hud_content.h"
#include "game/stage/map_data.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;

class GameControllerHudTest : public engine::testing::WorldTest {
 protected:
  GameControllerHudTest() {
    RegisterHudContent();
    controller_ = GameObject::Create("GameController")->AddComponent<GameController>();
    map_ = GameObject::Create("Stage")->AddComponent<MapData>();
    controller_->mapData = map_;
  }
  ~GameControllerHudTest() override {
    SettingController::SetCurrentLanguage(1);
    GameConfig::SETTING_LANGUAGE_ENABLE = 1;
  }

  // A text line under `parent` that shows its text at once and keeps it.
  static TextAnimation* Line(engine::Transform* parent, const std::string& name) {
    GameObject* object = engine::CreateUiObject(name, parent);
    auto* line = object->AddComponent<TextAnimation>();
    line->textUI = object->AddComponent<engine::UiText>();
    line->isPlayAnimation = false;
    line->autoHideWhenFinish = false;
    return line;
  }

  GameController* controller_ = nullptr;
  MapData* map_ = nullptr;
};

TEST_F(GameControllerHudTest, TheStageGetsOneCollapsedComboCopyOfItsOwnTemplateOrTheGames) {
  for (bool own : {false, true}) {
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
    controller_->LoadComboTextEachTurn();
    ASSERT_EQ(map_->GetTransform()->ChildCount(), before + 1) << "one copy for the play";
    ComboTextEffect* copy = controller_->comboTextEffectEachTurn.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform()->Parent(), map_->GetTransform());
    EXPECT_FLOAT_EQ(copy->GetTransform()->LocalPosition().y, 1);
    EXPECT_FLOAT_EQ(copy->container->LocalScale().x, 0);
    EXPECT_NE(copy, map_->comboTextEachTurnEffect.Get());
    EXPECT_EQ(copy->numSprites.size(), own ? 0u : 3u) << "the game's own template has three digit slots";
  }
}

TEST_F(GameControllerHudTest, ALyricTypesOnItsLineInTheLanguageAndColourGiven) {
  engine::Transform* lyrics = engine::CreateUiObject("Lyrics", map_->GetTransform())->GetTransform();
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
    controller_->ShowLyric(row.path, row.text, row.perLanguage, row.colour);
    EXPECT_EQ(row.line->textUI->Text(), row.shown) << row.path << " " << row.shown;
  }
  GameConfig::SETTING_LANGUAGE_ENABLE = 0;
  controller_->ShowLyric("", "Hello", {"Hallo", "Hi"}, "");
  EXPECT_EQ(first->textUI->Text(), "Hello") << "translations off";
}

TEST_F(GameControllerHudTest, ALyricWithoutALineOnTheStageOnlyWarns) {
  engine::LogCapture log;
  controller_->ShowLyric("", "Hello", {}, "");
  EXPECT_TRUE(
      log.Contains("Can not find TextAnimation component InGameShowText", engine::LogLevel::kWarning));
}

}  // namespace
}  // namespace tapline
