/*
 * Steps the controller's three character loaders by hand on stages built in code and checks who
 * stands in each slot afterwards. The fixture puts a controller on one full stage, gives the
 * character store its lists of ids and registers templates for two of them. A test then sets up a
 * choice, through a preference, a cached object or a kept stage, and runs the loader, which hands
 * back the number of frames it waited. Preferences, store, templates and cache are shared through
 * statics and singletons, so a choice has to be in place before the loader's first step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite_renderer.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/gameplay/game_controller.h"
#include "game/stage/character_gif.h"
#include "game/stage/map_data.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;

// A sprite character: its renderer on the child "sprite" (the plain format), or on its own object.
Character* MakeCharacter(const std::string& name, engine::Transform* parent, bool plain = true) {
  // The object stays inactive while it is put together, so that the activation at the end finds
  // the parent, the renderer and the animator already in place.
  GameObject* go = GameObject::Create(name);
  go->SetActive(false);
  if (parent) go->GetTransform()->SetParent(parent, false);
  GameObject* holder = go;
  if (plain) {
    holder = GameObject::Create("sprite");
    holder->GetTransform()->SetParent(go->GetTransform(), false);
  }
  holder->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(4);
  auto* character = go->AddComponent<Character>();
  character->animator = go->AddComponent<engine::Animator>();
  go->SetActive(true);
  return character;
}

class CharacterLoadingTest : public engine::testing::WorldTest {
 protected:
  // The three lists are members with initialisers, so they exist by the time this body runs,
  // although they are declared further down.
  CharacterLoadingTest() {
    game_ = GameObject::Create("GameController")->AddComponent<GameController>();
    stage_ = MakeStage("Stage", true);
    game_->mapData = stage_;
    // Every slot lists the characters the tests pick.
    SelectedCharacterResource* store = SelectedCharacterResource::Instance();
    // The store gets bare pointers; the fixture's unique_ptr members remain the owners and must
    // live as long as a loader may read the lists.
    store->dorvins = dorvins_.get();
    store->selkas = selkas_.get();
    store->opponents = opponents_.get();
    engine::Templates::Register("characters/lumi", [] {
      Character* lumi = MakeCharacter("lumi", nullptr);
      // The 2 works as a fingerprint: a test that reads 2 on a stage character knows the look came
      // from this template.
      lumi->characterSelectionScale = 2;
      return lumi->GetGameObject();
    });
    engine::Templates::Register("characters/vex-gif", [] {
      GameObject* root = GameObject::Create("vex-gif");
      // This character has a "foot" child and no "sprite" child, so it is not of the plain format
      // and has to replace the slot's object instead of lending its look.
      GameObject::Create("foot")->GetTransform()->SetParent(root->GetTransform(), false);
      root->AddComponent<CharacterGif>()->characterData.scale = 1;
      return root;
    });
  }
  ~CharacterLoadingTest() override {
    // The cache is a singleton, so a character left in it by one test would still be found by the
    // loaders of the next.
    CustomObjectCacheManager* cache = CustomObjectCacheManager::Instance();
    cache->dorvin.Reset();
    cache->selka.Reset();
    cache->opponent.Reset();
  }

  // A stage with a player, an opponent and, when asked, a companion, each hidden as the song load leaves
  // them; the opponent's side holds a second character.
  static MapData* MakeStage(const std::string& name, bool withCompanion) {
    auto* stage = GameObject::Create(name)->AddComponent<MapData>();
    engine::Transform* at = stage->GetTransform();
    stage->myPlayer = MakeCharacter(name + "-Mira", at);
    stage->opPlayer = MakeCharacter(name + "-Orin", at);
    stage->myPlayers = {stage->myPlayer};
    // The second entry makes the opponent's loader wait for two frames where the companion's waits
    // for one.
    stage->opPlayers = {stage->opPlayer, MakeCharacter(name + "-Vex", at)};
    if (withCompanion) {
      stage->selkaPlayer = MakeCharacter(name + "-Lumi", at);
      stage->selkaPlayers = {stage->selkaPlayer};
    }
    // Only the main characters are hidden; the second opponent stays active. The null check covers
    // a stage built without a companion.
    for (Character* main : {stage->myPlayer.Get(), stage->opPlayer.Get(), stage->selkaPlayer.Get()})
      if (main) main->GetGameObject()->SetActive(false);
    return stage;
  }

  // Steps a loader by hand, a frame per wait it passes on, counting them.
  int Run(engine::Routine routine) {
    int yielded = 0;
    // A frame is stepped only when the routine asks to go on, so a loader that finishes in its
    // first step returns 0 and no time passes.
    while (routine.MoveNext()) {
      ++yielded;
      Step();
    }
    return yielded;
  }
  // The three loaders in their order; the waits they passed on.
  int LoadAll(MapData* kept = nullptr) {
    return Run(game_->LoadMyPlayer(kept)) + Run(game_->LoadSkPlayer(kept)) + Run(game_->LoadOPPlayer(kept));
  }

  static bool Shown(const engine::Ref<Character>& character) {
    // An empty slot counts as not shown. The character's own flag is asked, so this says nothing
    // of a hidden parent.
    return character && character->GetGameObject()->ActiveSelf();
  }

  static std::unique_ptr<CharacterResourceCollection> Listed(const char* name) {
    // All slots list the same five ids. The fixture gives templates to "lumi" and "vex-gif";
    // "cached" is served from the cache, "prop" gets its template in one test, and "missing" never
    // has one.
    return tapline::testing::Collection(
        std::vector<std::string>{"lumi", "vex-gif", "cached", "prop", "missing"}, name);
  }
  std::unique_ptr<CharacterResourceCollection> dorvins_ = Listed("dorvins");
  std::unique_ptr<CharacterResourceCollection> selkas_ = Listed("selkas");
  std::unique_ptr<CharacterResourceCollection> opponents_ = Listed("opponents");
  GameController* game_ = nullptr;
  MapData* stage_ = nullptr;
};

TEST_F(CharacterLoadingTest, DefaultSelectionsShowTheStageCharactersAndLoadTheSideResources) {
  // With no selection and no kept stage, the same three pointers must still be in the slots
  // afterwards, which proves that showing a character does not refill its slot.
  const std::vector<Character*> before = {stage_->myPlayer.Get(), stage_->selkaPlayer.Get(),
                                          stage_->opPlayer.Get()};
  EXPECT_EQ(Run(game_->LoadMyPlayer(nullptr)), 0) << "the player's side loads no resources";
  EXPECT_EQ(Run(game_->LoadSkPlayer(nullptr)), 1) << "one frame for the one companion";
  EXPECT_EQ(Run(game_->LoadOPPlayer(nullptr)), 2) << "one frame for each opponent-side character";
  EXPECT_EQ(
      (std::vector<Character*>{stage_->myPlayer.Get(), stage_->selkaPlayer.Get(), stage_->opPlayer.Get()}),
      before);
  EXPECT_TRUE(Shown(stage_->myPlayer));
  EXPECT_TRUE(Shown(stage_->selkaPlayer));
  EXPECT_TRUE(Shown(stage_->opPlayer));
}

TEST_F(CharacterLoadingTest, ASelectedCharacterTakesTheSlotOnlyOnStagesThatAllowIt) {
  engine::PlayerPrefs::SetString("InUseCharacter", "lumi");
  Character* own = stage_->myPlayer.Get();

  stage_->isAllowChangeCharacter = false;
  EXPECT_EQ(Run(game_->LoadMyPlayer(nullptr)), 0);
  EXPECT_EQ(stage_->myPlayer.Get(), own);
  EXPECT_TRUE(Shown(stage_->myPlayer)) << "the stage's own player is shown";
  EXPECT_EQ(own->characterResource, nullptr);

  stage_->isAllowChangeCharacter = true;
  // The first load left the player shown, so it is hidden again; otherwise the check below would
  // pass on the earlier load's result.
  own->GetGameObject()->SetActive(false);
  // A built-in character resolves within the load's first step.
  Run(game_->LoadMyPlayer(nullptr));
  ASSERT_EQ(stage_->myPlayer.Get(), own) << "two plain characters: the stage's keeps its object";
  EXPECT_TRUE(Shown(stage_->myPlayer));
  EXPECT_FLOAT_EQ(own->characterSelectionScale, 2) << "and takes the loaded look";
  ASSERT_NE(own->characterResource, nullptr);
  EXPECT_EQ(own->characterResource->Id(), "lumi");
  EXPECT_EQ(GameObject::Find("lumi"), nullptr) << "the placed copy went at once";
}

TEST_F(CharacterLoadingTest, ASelectionThatCannotLoadLeavesTheStageCharacterShown) {
  // This template gives a bare object without a Character, so the id is listed and can be created
  // and still cannot fill a slot.
  engine::Templates::Register("characters/prop", [] { return GameObject::Create("prop"); });
  // The ids fail in different ways: "missing" is listed but has no template, the two with ".." are
  // not in the list, and "prop" yields no character.
  for (const char* id : {"missing", "../lumi", "lumi/../../x", "prop"}) {
    engine::PlayerPrefs::SetString("OP-InUseCharacter", id);
    Character* own = stage_->opPlayer.Get();
    Run(game_->LoadOPPlayer(nullptr));
    EXPECT_EQ(stage_->opPlayer.Get(), own) << id;
    EXPECT_TRUE(Shown(stage_->opPlayer)) << id;
    EXPECT_EQ(own->characterResource, nullptr) << id;
    // Hidden again so that the next id has to get the character shown by its own load.
    own->GetGameObject()->SetActive(false);
  }
}

TEST_F(CharacterLoadingTest, APreloadedCharacterIsUsedWithoutALoad) {
  // The fixture has no template for "cached", so only the preloaded object can supply the 3 read
  // back below. The value also differs from the 2 of "lumi".
  engine::PlayerPrefs::SetString("SK-InUseCharacter", "cached");
  Character* preloaded = MakeCharacter("preloaded", nullptr);
  preloaded->characterSelectionScale = 3;
  preloaded->GetGameObject()->SetActive(false);
  CustomObjectCacheManager::Instance()->selka = preloaded->GetGameObject();

  Character* own = stage_->selkaPlayer.Get();
  // A default load of this side waits for one frame as well, so a count of 1 means that the cached
  // character added no wait.
  EXPECT_EQ(Run(game_->LoadSkPlayer(nullptr)), 1) << "only the side's one resource frame";
  EXPECT_EQ(stage_->selkaPlayer.Get(), own);
  EXPECT_FLOAT_EQ(own->characterSelectionScale, 3);
  ASSERT_NE(own->characterResource, nullptr);
  EXPECT_EQ(own->characterResource->Id(), "cached");
  EXPECT_TRUE(Shown(stage_->selkaPlayer));
  EXPECT_TRUE(preloaded->GetGameObject() != nullptr) << "the template itself is never placed";
}

TEST_F(CharacterLoadingTest, ACompanionIsLoadedOnlyOntoAStageThatHasOne) {
  MapData* lone = MakeStage("Lone", false);
  game_->mapData = lone;
  engine::PlayerPrefs::SetString("SK-InUseCharacter", "lumi");
  EXPECT_EQ(Run(game_->LoadSkPlayer(nullptr)), 0) << "nothing loads";
  EXPECT_EQ(lone->selkaPlayer.Get(), nullptr);
  EXPECT_EQ(GameObject::Find("lumi"), nullptr);

  // A kept stage's companion does not move onto a stage without one.
  MapData* kept = MakeStage("Kept", true);
  kept->GetGameObject()->SetActive(false);
  // A selection takes precedence over a kept stage, so the key has to go before the kept companion
  // can be tested at all.
  engine::PlayerPrefs::DeleteKey("SK-InUseCharacter");
  Run(game_->LoadSkPlayer(kept));
  EXPECT_EQ(lone->selkaPlayer.Get(), nullptr);
  EXPECT_EQ(kept->selkaPlayer->GetTransform()->Parent(), kept->GetTransform());
}

TEST_F(CharacterLoadingTest, AKeptSongStageLendsItsCharactersToTheCustomStage) {
  MapData* kept = MakeStage("Song", true);
  kept->GetGameObject()->SetActive(false);
  // The kept opponent is no plain sprite character: it takes the stage opponent's place.
  Character* keptOpponent = MakeCharacter("Song-Gif", kept->GetTransform(), false);
  kept->opPlayer = keptOpponent;
  // Held as a Ref because the object is about to be destroyed: the handle then reads as false,
  // while a bare pointer would dangle. The stage player survives, so a plain pointer is enough for
  // it.
  const engine::Ref<Character> stageOpponent = stage_->opPlayer;
  // A position away from the origin shows that the newcomer inherits the place. The stage itself
  // is never moved, so a local x of -2 is also a world x of -2.
  stageOpponent->GetTransform()->SetLocalPosition({-2, 1, 0});
  const std::string stageOpponentName = stageOpponent->ObjectName();
  Character* stagePlayer = stage_->myPlayer.Get();
  const engine::Ref<Character> keptPlayer = kept->myPlayer;
  keptPlayer->characterSelectionScale = 2;

  LoadAll(kept);
  EXPECT_EQ(stage_->myPlayer.Get(), stagePlayer) << "two plain characters: the look moves";
  EXPECT_FLOAT_EQ(stagePlayer->characterSelectionScale, 2);
  EXPECT_FALSE(keptPlayer) << "the kept character went once its look was taken";

  EXPECT_EQ(stage_->opPlayer.Get(), keptOpponent) << "otherwise the kept character takes the place";
  EXPECT_EQ(keptOpponent->GetTransform()->Parent(), stage_->GetTransform());
  EXPECT_EQ(keptOpponent->ObjectName(), stageOpponentName);
  EXPECT_NEAR(keptOpponent->GetTransform()->Position().x, -2, 1e-5);
  EXPECT_FALSE(stageOpponent) << "the replaced character is destroyed at once";
  // The list began as Orin, Vex. It still holds two, now with the newcomer last, so after a
  // replacement the main opponent must not be looked for at the front.
  ASSERT_EQ(stage_->opPlayers.size(), 2u);
  EXPECT_EQ(stage_->opPlayers.back().Get(), keptOpponent);
  EXPECT_TRUE(Shown(stage_->myPlayer));
  EXPECT_TRUE(Shown(stage_->opPlayer));
  EXPECT_TRUE(Shown(stage_->selkaPlayer));
}

TEST_F(CharacterLoadingTest, ASelectionWinsOverTheKeptStage) {
  MapData* kept = MakeStage("Song", true);
  kept->GetGameObject()->SetActive(false);
  Character* keptOpponent = kept->opPlayer.Get();
  // Only the opponent's slot has a selection; the other two are still free to take the kept
  // stage's characters in the same run.
  engine::PlayerPrefs::SetString("OP-InUseCharacter", "lumi");
  LoadAll(kept);
  ASSERT_NE(stage_->opPlayer->characterResource, nullptr);
  EXPECT_EQ(stage_->opPlayer->characterResource->Id(), "lumi");
  EXPECT_FLOAT_EQ(stage_->opPlayer->characterSelectionScale, 2);
  EXPECT_EQ(keptOpponent->GetTransform()->Parent(), kept->GetTransform())
      << "the song stage's opponent stays behind, to go with its stage";
}

TEST_F(CharacterLoadingTest, AGifCharacterStaysInvisibleUntilItsSlotSizesIt) {
  engine::PlayerPrefs::SetString("InUseCharacter", "vex-gif");
  // The slot's own scale is not zero, so a newcomer that takes its size from the slot cannot end
  // up with the zero it had while loading.
  stage_->myPlayer->GetTransform()->SetLocalScale({1.5f, 1.5f, 1});
  engine::Routine load = game_->LoadMyPlayer(nullptr);
  bool sawHiddenCopy = false;
  // The loop is written out because the copy has to be looked at between two steps of the loader,
  // before the slot is filled. One sighting at zero scale is enough.
  for (; load.MoveNext(); Step())
    if (GameObject* copy = GameObject::Find("vex-gif"))
      sawHiddenCopy |= copy->GetTransform()->LocalScale().x == 0 && copy->GetTransform()->LocalScale().y == 0;
  EXPECT_TRUE(sawHiddenCopy) << "zero scale while its GIFs load";
  Character* gif = stage_->myPlayer.Get();
  ASSERT_NE(gif->GetGameObject()->GetComponent<CharacterGif>(), nullptr);
  EXPECT_NE(gif->GetTransform()->LocalScale().x, 0) << "the slot replacement gives it its size";
  ASSERT_NE(gif->characterResource, nullptr);
  EXPECT_EQ(gif->characterResource->Id(), "vex-gif");
  // One entry means that the GIF character took the old player's place in the list and was not
  // added beside it.
  EXPECT_EQ(stage_->myPlayers.size(), 1u);
  EXPECT_TRUE(Shown(stage_->myPlayer));
}

TEST_F(CharacterLoadingTest, ASwappedSongTurnsTheSides) {
  auto* level = GameObject::Create("LevelController")->AddComponent<LevelController>();
  LevelController::ins = level;
  Character* player = stage_->myPlayer.Get();
  Character* opponent = stage_->opPlayer.Get();
  player->isDorvinPrefab = false;
  opponent->isDorvinPrefab = true;
  // The same song is passed both times, so the level's flag alone makes the difference between the
  // two calls.
  const Song song;
  game_->ApplyCharacterSwap(song);
  EXPECT_FALSE(player->isSwapCharacter) << "not swapped: nothing changes";
  EXPECT_FALSE(opponent->isSwapCharacter);
  level->isSwapCharacter = true;
  game_->ApplyCharacterSwap(song);
  EXPECT_TRUE(player->isSwapCharacter);
  EXPECT_TRUE(opponent->isSwapCharacter);
  // A swap marks the characters on both sides and leaves each in its slot, so code that looks for
  // the player still finds the same object.
  EXPECT_EQ(stage_->myPlayer.Get(), player);
}

}  // namespace
}  // namespace tapline
