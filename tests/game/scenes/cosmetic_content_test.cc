// The shipped cosmetic documents: every store finds its collection, and every shipped item can be had.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/data_assets.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "game/core/debug_mode.h"
#include "game/cosmetics/character_resource_handle.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/cosmetics/selected_note_resource.h"
#include "game/downloads/load_results.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/notes/touch_effect.h"
#include "game/stage/character.h"
#include "game/stage/character_gif.h"
#include "game/stage/effects/combo_text_effect.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/intro_data.h"
#include "tests/game/core/scene_test_support.h"

namespace tapline {
namespace {

// Reads the cosmetic collections through their singleton stores, checking ids, order, icons and
// download state, then runs real loads and inspects the objects they give. Two helpers drive a
// load routine by hand until it yields a LoadedObjectResult, one for character records and one for
// the other skins. Either kind of result, a component or a game object, is brought back to its
// game object, so the tests can look up components on it. The stores are shared singletons, so the
// tests only read from them.
class CosmeticContentTest : public testing::SceneSwitchTest {};

std::vector<std::string> Ids(const CharacterResourceCollection* collection) {
  std::vector<std::string> ids;
  // A null collection gives an empty list, the same as a collection without records.
  if (collection)
    for (const auto& c : collection->Resources()) ids.push_back(c->Id());
  return ids;
}

// The name of the character a record's load gives (a GIF character's by its GIF id); empty when it gives
// none.
std::string LoadedCharacterName(const std::shared_ptr<CharacterResource>& record) {
  engine::Routine load = CharacterResourceHandle(record).Load();
  // Runs the load in one go, with no frame stepped between; yields of other kinds are passed over
  // and the first LoadedObjectResult settles the answer.
  while (load.MoveNext())
    if (const auto* loaded = load.Current().Value().As<LoadedObjectResult>()) {
      engine::Object* object = loaded->loadedObject.Get();
      // At most one of the two casts succeeds; a null object fails both, which leaves root null
      // and ends in the empty name.
      auto* root = dynamic_cast<engine::GameObject*>(object);
      if (auto* component = dynamic_cast<engine::Component*>(object)) root = component->GetGameObject();
      // Asked before the plain Character check, so a GIF figure answers with its data's id and not
      // with its object's name.
      if (const auto* gif = root ? root->GetComponent<CharacterGif>() : nullptr) return gif->characterData.id;
      return root && root->GetComponent<Character>() ? root->Name() : "";
    }
  return "";
}

TEST_F(CosmeticContentTest, EachSlotListsItsDefaultThenTheRosterAndEveryCharacterCanBeHad) {
  DebugMode::on = false;
  SelectedCharacterResource* store = SelectedCharacterResource::Instance();
  ASSERT_TRUE(store->resourceManager);
  for (const auto& [collection, defaultId] :
       {std::pair{store->dorvins.Get(), "default-dv"}, std::pair{store->selkas.Get(), "default-sk"},
        std::pair{store->opponents.Get(), "default-op"}}) {
    // Stops the test here, since the lines below dereference the collection.
    ASSERT_NE(collection, nullptr) << defaultId;
    // Whole-list equality: a missing, extra, repeated or reordered id fails, and case counts
    // ("Vex", not "vex").
    EXPECT_EQ(Ids(collection), (std::vector<std::string>{defaultId, "mira", "lumi", "orin", "kesh", "Vex"}));
    // Compares pointers: the lookup by name must give this very collection, not an equal one.
    EXPECT_EQ(store->GetCollection(collection->Name()), collection);
    for (const auto& c : collection->Resources()) {
      if (c->Id() == defaultId) continue;
      EXPECT_TRUE(c->IsDownloaded()) << c->Id() << ": its template or GIF files ship with the game";
      EXPECT_NE(c->Icon(), nullptr) << c->Id();
      // For "Vex" the left side is the GIF id, for the template characters the root object's name;
      // both must equal the display name.
      EXPECT_EQ(LoadedCharacterName(c), c->DisplayName()) << "choosing it loads its own figure";
    }
    // The last record is "Vex" by the order expected above.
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
    // Must come before front(), which is undefined on an empty vector.
    ASSERT_FALSE(row.service->Collection()->collection.empty());
    EXPECT_EQ(row.service->Collection()->collection.front()->Id(), row.defaultId);
  }
  for (const char* theme : {"glow-arrows", "prism-gems"})
    EXPECT_TRUE(SelectedNoteResource::Instance()->FindListed(theme)->IsDownloaded()) << theme;
}

// Null when the load ends without a result or the result holds neither kind of object. The routine
// is destroyed on return, so the caller relies on the object outliving it.
engine::GameObject* Loaded(const CustomObjectResource& item) {
  engine::Routine load = item.Load();
  while (load.MoveNext())
    if (const auto* loaded = load.Current().Value().As<LoadedObjectResult>()) {
      engine::Object* object = loaded->loadedObject.Get();
      if (auto* component = dynamic_cast<engine::Component*>(object)) return component->GetGameObject();
      return dynamic_cast<engine::GameObject*>(object);
    }
  return nullptr;
}

// Beside its default, each kind offers one look to unlock by an ad and one to buy or win in an event; each
// loads the kind's piece with every picture of its own drawn.
TEST_F(CosmeticContentTest, EverySkinKindOffersTwoMoreLooksThatLoadWithAllTheirPictures) {
  DebugMode::on = false;
  struct Row {
    CustomObjectService* service;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    bool (*isPiece)(engine::GameObject&);
  };
  const Row rows[] = {
      {SelectedHealthBarResource::Instance(),
       [](engine::GameObject& o) { return o.GetComponent<HealthBar>() != nullptr; }},
      {SelectedComboTextResource::Instance(),
       [](engine::GameObject& o) { return o.GetComponent<TextScoreBonusEffect>() != nullptr; }},
      {SelectedComboTextEachTurnResource::Instance(),
       [](engine::GameObject& o) { return o.GetComponent<ComboTextEffect>() != nullptr; }},
      {SelectedTouchEffectResource::Instance(),
       [](engine::GameObject& o) {
         const auto* splash = o.GetComponent<engine::ParticleSystem>();
         // The null test on splash has to precede Frames(); a splash with no frames counts as no
         // piece.
         return o.GetComponent<TouchEffect>() && splash && !splash->Frames().empty();
       }},
      {SelectedCountDownStartGameResource::Instance(),
       [](engine::GameObject& o) {
         const auto* set = o.GetComponent<IntroData>();
         return set && set->readySprite && set->setSprite && set->goSprite;
       }},
  };
  for (const Row& row : rows) {
    const auto& items = row.service->Collection()->collection;
    // Exactly the default and two more: this guards the indexing below, and a fourth look in any
    // kind would fail here.
    ASSERT_EQ(items.size(), 3u);
    SCOPED_TRACE(items.front()->Id());
    EXPECT_TRUE(items[1]->canUnlockByAds) << items[1]->Id();
    EXPECT_FALSE(items[2]->canUnlockByAds) << items[2]->Id();
    // Either way in is enough: a price of 50 with no event passes, as does a price of 0 with an
    // event; 0 and no event fails.
    EXPECT_TRUE(items[2]->coin > 0 || !items[2]->avaiableInEventId.empty()) << items[2]->Id();
    // Starts at 1 to leave out the default, which is not loaded here.
    for (size_t i = 1; i < items.size(); ++i) {
      const CustomObjectResource& item = *items[i];
      SCOPED_TRACE(item.Id());
      EXPECT_NE(item.Icon(), nullptr);
      EXPECT_TRUE(item.IsDownloaded());
      engine::GameObject* piece = Loaded(item);
      ASSERT_NE(piece, nullptr);
      EXPECT_TRUE(row.isPiece(*piece));
      // Passing true takes in inactive children too, so a picture that starts hidden is checked as
      // well.
      for (const engine::SpriteRenderer* renderer :
           piece->GetComponentsInChildren<engine::SpriteRenderer>(true))
        EXPECT_NE(renderer->GetSprite(), nullptr) << renderer->GetGameObject()->Name();
      for (const engine::UiImage* image : piece->GetComponentsInChildren<engine::UiImage>(true))
        if (image->GetGameObject()->Name() == "Frame") {
          // Only images on an object named "Frame" must have a sprite; others may be without one,
          // and a piece with no "Frame" passes.
          EXPECT_NE(image->GetSprite(), nullptr);
        }
    }
  }
}

}  // namespace
}  // namespace tapline
