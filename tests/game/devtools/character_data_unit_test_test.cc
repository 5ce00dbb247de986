#include "game/devtools/character_data_unit_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/world.h"
#include "engine/data/data_assets.h"
#include "game/cosmetics/character_resource_collection.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/stage/character.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/support/http_test_server.h"

namespace tapline {
namespace {

using Missing = std::vector<std::string>;

class CharacterTemplateCheckTest : public testing::SceneSwitchTest {};

// What the check names, and that it says so in the log.
TEST_F(CharacterTemplateCheckTest, TheCheckNamesWhatACharacterTemplateLacks) {
  engine::GameObject* bare = engine::GameObject::Create("bare");
  engine::GameObject* empty = engine::GameObject::Create("empty");
  empty->AddComponent<Character>();
  engine::LogCapture log;
  EXPECT_EQ(CharacterDataUnitTest::CheckCharacter(*bare), Missing{"character"});
  EXPECT_EQ(CharacterDataUnitTest::CheckCharacter(*empty),
            (Missing{"idle clip", "losing icon", "icon", "animator"}));
  std::vector<std::string> lines;
  for (const auto& line : log.Lines()) lines.push_back(line.message);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"START Checking character bare", "bare :: thieu class Character",
                                      "START Checking character empty", "empty :: Character thieu idleClip",
                                      "empty :: Character thieu iconDie", "empty :: Character thieu icon",
                                      "empty :: Character thieu animator"}));
  EXPECT_EQ(log.Lines()[1].level, engine::LogLevel::kError);
  // The default characters are not checked, wherever the name holds "default-".
  log.Clear();
  for (const char* name : {"default-hero", "mod-default-2"}) {
    EXPECT_EQ(CharacterDataUnitTest::CheckCharacter(*engine::GameObject::Create(name)), Missing{});
  }
  EXPECT_TRUE(log.Lines().empty());
}

// Every character of the three built-in lists, the default ones too, has an icon and a template that makes
// a whole live character once placed and prepared (a GIF character fetches its icons then).
TEST_F(CharacterTemplateCheckTest, EveryBuiltInCharacterHasAnIconAndAWholeTemplate) {
  for (const char* path : {SelectedCharacterResource::kDorvinsPath, SelectedCharacterResource::kSelkasPath,
                           SelectedCharacterResource::kOpponentsPath}) {
    const auto collection = engine::DataAssets::Load<CharacterResourceCollection>(path);
    ASSERT_TRUE(collection) << path;
    for (const auto& record : collection->characterResources) {
      SCOPED_TRACE(std::string(path) + " " + record->Id());
      EXPECT_NE(record->Icon(), nullptr);
      const testing::LoadTrace trace = testing::Trace(record->Load());
      ASSERT_TRUE(trace.Loaded());
      const engine::GameObject* loaded = dynamic_cast<engine::GameObject*>(trace.loaded.Get());
      if (const auto* component = dynamic_cast<engine::Component*>(trace.loaded.Get()))
        loaded = component->GetGameObject();
      ASSERT_NE(loaded, nullptr);
      engine::GameObject* placed = engine::Instantiate(loaded);
      // Prepared as a select screen prepares its preview, to the end.
      if (Character* character = placed->GetComponent<Character>()) {
        const engine::RoutineHandle preparing = character->StartCoroutine(character->LoadCharacterResource());
        EXPECT_TRUE(engine::testing::StepUntil(
            *world_, [this, preparing] { return !world_->Routines().IsRunning(preparing); }));
      }
      EXPECT_EQ(CharacterDataUnitTest::CheckCharacter(*placed), Missing{});
      engine::DestroyImmediate(placed);
    }
  }
}

}  // namespace
}  // namespace tapline
