// The shipped cosmetic documents: every store finds its collection, and every shipped item can be had.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/data_assets.h"
#include "game/core/debug_mode.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/cosmetics/selected_note_resource.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

class CosmeticContentTest : public testing::SceneSwitchTest {};

std::vector<std::string> Ids(const CharacterResourceCollection* collection) {
  std::vector<std::string> ids;
  if (collection)
    for (const auto& c : collection->Resources()) ids.push_back(c->Id());
  return ids;
}

TEST_F(CosmeticContentTest, EachSlotListsItsDefaultThenTheRosterAndEveryCharacterCanBeHad) {
  DebugMode::on = false;
  SelectedCharacterResource* store = SelectedCharacterResource::Instance();
  ASSERT_TRUE(store->resourceManager);
  for (const auto& [collection, defaultId] :
       {std::pair{store->dorvins.Get(), "default-dv"}, std::pair{store->selkas.Get(), "default-sk"},
        std::pair{store->opponents.Get(), "default-op"}}) {
    ASSERT_NE(collection, nullptr) << defaultId;
    EXPECT_EQ(Ids(collection), (std::vector<std::string>{defaultId, "mira", "lumi", "orin", "Vex"}));
    EXPECT_EQ(store->GetCollection(collection->Name()), collection);
    for (const auto& c : collection->Resources()) {
      if (c->Id() == defaultId) continue;
      EXPECT_TRUE(c->IsDownloaded()) << c->Id() << ": its template or GIF files ship with the game";
      EXPECT_NE(c->Icon(), nullptr) << c->Id();
    }
    EXPECT_TRUE(collection->characterResources.back()->IsGifCharacter());
  }
}

TEST_F(CosmeticContentTest, EverySkinServiceFindsItsCollectionWithItsDefaultFirst) {
  struct Row {
    CustomObjectService* service;
    const char* defaultId;
  };
  for (const Row& row :
       {Row{SelectedNoteResource::Instance(), "default-note"},
        Row{SelectedHealthBarResource::Instance(), "default-health-bar"},
        Row{SelectedComboTextResource::Instance(), "default-combo-text"},
        Row{SelectedComboTextEachTurnResource::Instance(), "default-combo-text-each-turn"},
        Row{SelectedTouchEffectResource::Instance(), "default-touch-effect"},
        Row{SelectedCountDownStartGameResource::Instance(), "default-count-down-start-game"}}) {
    SCOPED_TRACE(row.defaultId);
    ASSERT_NE(row.service->Collection(), nullptr);
    ASSERT_FALSE(row.service->Collection()->collection.empty());
    EXPECT_EQ(row.service->Collection()->collection.front()->Id(), row.defaultId);
  }
  for (const char* theme : {"glow-arrows", "prism-gems"})
    EXPECT_TRUE(SelectedNoteResource::Instance()->FindListed(theme)->IsDownloaded()) << theme;
}

}  // namespace
}  // namespace tapline
