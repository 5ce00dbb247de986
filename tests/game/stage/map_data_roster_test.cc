/*
 * Tests how a stage finds, replaces and mirrors the characters that sing its notes. A note's side
 * and tag select characters, and secondary notes go to shadow clones that the stage makes on
 * demand and caches by object name. The change operations put another character into a slot,
 * either by moving its look onto the stage's object or by placing the new object itself, and keep
 * the current singer, the beat list and the health bar in step. The fixture supplies a bare stage;
 * tests that need a running game call RunGame first, since some operations do nothing without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "game/catalogue/level_controller.h"
#include "game/chart/box_base_data.h"
#include "game/core/game_static_store.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/scenes/character_content.h"
#include "game/stage/character_gif.h"
#include "game/stage/echo_fx.h"
#include "game/stage/effects/text_animation.h"
#include "game/stage/map_data.h"
#include "game/stage/skeletal_character.h"
#include "game/stage/sub_character.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Vector3;

// Counts its redraws.
class CountingBar : public HealthBar {
 public:
  int redraws = 0;
  void UpdateBar(int flag) override {
    ++redraws;
    // The real redraw still runs, so the counted bar goes through the same code as a plain
    // HealthBar.
    HealthBar::UpdateBar(flag);
  }
};

class MapDataRosterTest : public engine::testing::WorldTest {
 protected:
  MapDataRosterTest() {
    auto shadow = std::make_unique<VantorColor>();
    shadow->r = shadow->g = shadow->b = 0.2f;
    shadow->a = 0.6f;
    // The raw pointer is taken before ownership moves to the resource registry, so a test can
    // check that a shadow uses this very asset and not a copy.
    shadowColor_ = shadow.get();
    RegisterResource(MapData::kShadowColorPath, std::move(shadow));
    stage_ = GameObject::Create("stage")->AddComponent<MapData>();
  }

  // A sprite character under the stage: its renderer on a child "sprite" at `order`.
  template <class T = Character>
  T* Make(const std::string& name, const std::string& tag = {}, int order = 5) {
    GameObject* go = GameObject::Create(name);
    // Kept inactive while it is put together, so that the character wakes at the final SetActive
    // with its renderer, animator and tag already in place.
    go->SetActive(false);
    go->GetTransform()->SetParent(stage_->GetTransform(), false);
    // The renderer sits on a direct child because that is the layout IsValidCharacterFormat
    // accepts; a test that needs another layout moves it.
    GameObject* sprite = GameObject::Create("sprite");
    sprite->GetTransform()->SetParent(go->GetTransform(), false);
    sprite->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(order);
    auto* character = go->AddComponent<T>();
    character->animator = go->AddComponent<engine::Animator>();
    character->tag = tag;
    go->SetActive(true);
    return character;
  }

  // Wires up what the stage reaches through GameStatic::ins: the game controller, its music
  // controller, whose listTick holds the objects that follow the beat, and the counting health
  // bar. Returns the music controller so that a test can inspect listTick.
  MusicController* RunGame() {
    auto* game = GameObject::Create("game")->AddComponent<GameController>();
    auto* music = GameObject::Create("music")->AddComponent<MusicController>();
    game->musicController = music;
    bar_ = GameObject::Create("bar")->AddComponent<CountingBar>();
    game->healthBar = bar_;
    GameObject::Create("static")->AddComponent<GameStatic>()->gameController = game;
    return music;
  }

  // Builds the four fields the lookup is tested with: the side (player or opponent), the tag,
  // whether the characters themselves or their shadows sing, and whether the companion is meant.
  static BoxBaseData Note(bool player, const std::string& tag, bool main = true, bool companion = false) {
    BoxBaseData note;
    note.mustHitSection = player;
    note.note_tag = tag;
    note.isMainNote = main;
    note.skSection = companion;
    return note;
  }

  MapData* stage_;
  VantorColor* shadowColor_;
  // Stays null until RunGame creates it, so redraws can be read only after that call.
  CountingBar* bar_ = nullptr;
};

TEST_F(MapDataRosterTest, TagLookupsFallBackToTheMainCharacterAndNeverComeBackEmpty) {
  Character* main = Make("Mira");
  Character* untagged = Make("Lumi");
  Character* singer = Make("Vex", "duet");
  Character* hidden = Make("Orin", "solo");
  hidden->GetGameObject()->SetActive(false);
  singer->tags = {"chorus"};
  stage_->myPlayer = main;
  // Listed twice: the lookup returns one entry per listing and does not remove duplicates.
  stage_->myPlayers = {untagged, singer, hidden, singer};

  const struct {
    std::string tag;
    std::vector<Character*> expected;
  } rows[] = {
      {"", {main}},                  // even though a listed character has the empty tag
      {"solo", {main}},              // only an inactive character carries it
      {"duet", {singer, singer}},    // listed twice, returned twice
      {"chorus", {singer, singer}},  // from the further tags
      {"none", {main}},
  };
  for (const auto& row : rows) EXPECT_EQ(stage_->GetMyPlayer(row.tag), row.expected) << row.tag;

  // No companion: the joined lookup ends with an unset entry, and companion notes go to their side.
  stage_->opPlayer = Make("Orin2");
  // With this flag, a note marked for the companion would go to selkaPlayer. None is set here, so
  // the note's side decides and Mira sings it.
  stage_->isUseSkSection = true;
  const std::vector<Character*> all = stage_->GetPlayer("");
  // The order is player side, opponent side, companion. The last entry is present even when null,
  // so callers must check it before use.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], main);
  EXPECT_EQ(all[1], stage_->opPlayer.Get());
  EXPECT_EQ(all[2], nullptr);
  EXPECT_EQ(stage_->GetPlayers(Note(true, "", true, true)), std::vector<Character*>{main});
  EXPECT_EQ(stage_->CurrentSelkaPlayer(), nullptr);
}

TEST_F(MapDataRosterTest, MainNotesAreSungByTheCharactersAndTheOthersByTheirShadows) {
  RunGame();
  Character* mira = Make("Mira", {}, 5);
  Character* orin = Make("Orin");
  Character* lumi = Make("Lumi", "lumi");
  // Opts this one character out of shadows while the stage's own switch stays on.
  lumi->hasShadow = false;
  stage_->myPlayer = mira;
  stage_->opPlayer = orin;
  stage_->myPlayers = {mira, lumi};
  mira->GetTransform()->SetPosition({2, -1, 0});
  // The negative x scale shows that a shadow copies the mirroring as well as the size.
  mira->GetTransform()->SetLocalScale({-1.5f, 1.5f, 1});
  mira->GetGameObject()->AddComponent<EchoFX>();

  // A main note returns the character itself and creates nothing: the shadow table stays empty
  // until the first secondary note.
  EXPECT_EQ(stage_->GetPlayers(Note(true, "")), std::vector<Character*>{mira});
  EXPECT_TRUE(stage_->subCharactersHash.empty());

  // The lookup runs twice here and on the next line. The first call clones Mira and the second
  // must find that clone, which the single listTick entry checked further down depends on.
  ASSERT_EQ(stage_->GetPlayers(Note(true, "", false)).size(), 1u);
  auto* shadow = dynamic_cast<SubCharacter*>(stage_->GetPlayers(Note(true, "", false))[0]);
  ASSERT_NE(shadow, nullptr);
  GameObject* clone = shadow->GetGameObject();
  EXPECT_EQ(clone->Name(), "Mira_Sub");
  // The clone is a sibling of its character and not a child, so it does not follow the character's
  // transform by itself; position and scale have to be copied over.
  EXPECT_EQ(clone->GetTransform()->Parent(), stage_->GetTransform());
  EXPECT_EQ(clone->GetComponents<Character>().size(), 1u);  // the copied Character is gone
  EXPECT_EQ(clone->GetComponent<EchoFX>(), nullptr);        // a shadow leaves no trail
  EXPECT_EQ(stage_->subCharactersHash.at("Mira").Get(), clone);
  // One below the character's 5, so the shadow is drawn behind it.
  EXPECT_EQ(shadow->SpriteRenderers().at(0)->SortingOrder(), 4);
  EXPECT_EQ(shadow->color.Get(), shadowColor_);
  EXPECT_EQ(clone->GetTransform()->Position(), (Vector3{2, -1, 0}));
  EXPECT_EQ(clone->GetTransform()->LocalScale(), (Vector3{-1.5f, 1.5f, 1}));
  // The last singer is the real character; the shadow is made once and ticks with the beat.
  EXPECT_EQ(stage_->CurrentMyPlayer(), mira);
  const MusicController* clock = GameStatic::ins->gameController->musicController.Get();
  // listTick is counted, not just searched, because a second registration would make the shadow
  // react twice to each beat.
  EXPECT_EQ(std::count(clock->listTick.begin(), clock->listTick.end(), engine::Ref<GameObject>(clone)), 1);

  // A character without a shadow, or a GIF character, sings secondary notes itself; inactive ones drop out.
  EXPECT_EQ(stage_->GetPlayers(Note(true, "lumi", false)), std::vector<Character*>{lumi});
  Character* gif = Make<CharacterGif>("Gif", "gif");
  // Added to the list so that the tag lookup can find it; until then the tag "gif" would fall back
  // to the main character.
  stage_->myPlayers.push_back(gif);
  EXPECT_EQ(stage_->GetPlayers(Note(true, "gif", false)), std::vector<Character*>{gif});
  EXPECT_EQ(stage_->CurrentMyPlayer(), gif);
  // Mira's shadow is still cached at this point, yet an inactive character yields neither itself
  // nor that shadow.
  mira->GetGameObject()->SetActive(false);
  EXPECT_TRUE(stage_->GetSubPlayers({mira}).empty());
  // With shadows off every note is sung by the characters.
  stage_->hasCharacterShadow = false;
  EXPECT_EQ(stage_->GetPlayers(Note(false, "", false)), std::vector<Character*>{orin});
  EXPECT_EQ(stage_->CurrentOpPlayer(), orin);
  // Still just Mira's: Orin sang his secondary note himself, so no shadow was made for him.
  EXPECT_EQ(stage_->subCharactersHash.size(), 1u);
}

TEST_F(MapDataRosterTest, CharactersWithTheSameObjectNameShareOneShadow) {
  Character* a = Make("Twin");
  Character* b = Make("Twin");
  // Moves the second twin away from the first, so the shared shadow's position reveals which
  // character it was last placed on.
  b->GetTransform()->SetPosition({4, 0, 0});
  Character* first = stage_->GetSubPlayers({a})[0];
  Character* second = stage_->GetSubPlayers({b})[0];
  // The cache key is the object name, so both twins map to "Twin" and to one clone. Each lookup
  // moves the clone to the character asked for, here to x = 4. Characters that need shadows at the
  // same time therefore need different names.
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->GetTransform()->Position(), (Vector3{4, 0, 0}));
}

TEST_F(MapDataRosterTest, ChangeOperations) {
  Character* mira = Make("Mira");
  Character* orin = Make("Orin");
  Character* vex = Make("Vex");
  GameObject* plain = GameObject::Create("plain");
  stage_->myPlayer = mira;
  stage_->opPlayer = orin;

  // No game running: nothing changes.
  stage_->ChangeMyPlayerInMap(vex->GetGameObject());
  // vex is a proper character, so the missing game alone is what stops the change.
  EXPECT_EQ(stage_->myPlayer.Get(), mira);

  MusicController* clock = RunGame();
  stage_->ChangeMyPlayerInMap(nullptr);
  // This object has no Character component, so the slot keeps Mira.
  stage_->ChangeMyPlayerInMap(plain);  // the warning, nothing else
  EXPECT_EQ(stage_->myPlayer.Get(), mira);

  // The rejected calls above must not have redrawn the bar, which makes the counts that follow
  // exact.
  EXPECT_EQ(bar_->redraws, 0);
  stage_->ChangeMyPlayerInMap(vex->GetGameObject());
  EXPECT_EQ(stage_->myPlayer.Get(), vex);
  EXPECT_EQ(stage_->CurrentMyPlayer(), vex);
  // The new character joins the end of the beat list; without that entry it would stand in the
  // slot but not move with the music.
  EXPECT_EQ(clock->listTick.back().Get(), vex->GetGameObject());
  EXPECT_EQ(bar_->redraws, 1) << "the health bar shows the new character";

  // Swapped sides: the opponent change replaces the player's main character.
  auto* level = GameObject::Create("level")->AddComponent<LevelController>();
  // Assigned by hand, since the swap flag is read through this static pointer.
  LevelController::ins = level;
  level->isSwapCharacter = true;
  stage_->ChangeOpPlayerInMap(mira->GetGameObject());
  EXPECT_EQ(stage_->myPlayer.Get(), mira);
  // The opponent slot keeps Orin although the opponent operation was the one called; the swap
  // redirected it to the other side.
  EXPECT_EQ(stage_->opPlayer.Get(), orin);
  EXPECT_EQ(stage_->CurrentMyPlayer(), mira);
  EXPECT_EQ(bar_->redraws, 2);

  // No companion yet: the object becomes it; the bar shows no companion.
  stage_->ChangeSelkaInMap(vex->GetGameObject());
  // With no companion in the slot there is nothing to replace or take a place from, so the given
  // object is adopted directly and the redraw count stays at 2.
  EXPECT_EQ(stage_->selkaPlayer.Get(), vex);
  EXPECT_EQ(stage_->CurrentSelkaPlayer(), vex);
  EXPECT_EQ(bar_->redraws, 2);
  // The pointer is static and outlives this test, so it is cleared before another test can see a
  // swapped level.
  LevelController::ins = nullptr;
}

TEST_F(MapDataRosterTest, SwapWithoutArgumentsFacesThePlayerAndOpponentSides) {
  Character* mira = Make("Mira");
  Character* orin = Make("Orin");
  Character* lumi = Make("Lumi");
  // The prefab flag tells which side the art was drawn for. Both characters here stand on the side
  // opposite to their art, so both must end up swapped.
  mira->isDorvinPrefab = false;
  orin->isDorvinPrefab = true;
  // Starts as true, so a pass that reset the companion's flag would show up as false.
  lumi->isSwapCharacter = true;
  stage_->myPlayer = mira;
  stage_->opPlayer = orin;
  stage_->selkaPlayer = lumi;
  // The null entry must be skipped. Orin appears both here and as opPlayer, so flipping his flag
  // once per appearance would leave it false; it has to be set to a definite value.
  stage_->opPlayers = {nullptr, orin};
  stage_->SwapCharacter();
  EXPECT_TRUE(mira->isSwapCharacter);
  EXPECT_TRUE(orin->isSwapCharacter);
  EXPECT_TRUE(lumi->isSwapCharacter);  // the companion is not touched
}

TEST_F(MapDataRosterTest, SwapCharacterScales) {
  const struct {
    bool sameArt;
    bool selection;
    // With selection scale, each character takes the other's size divided by the other's selection
    // scale, times its own. The character gets 1.5 / 1 * 2 = 3 and the target 1 / 2 * 1 = 0.5.
    // Whether the art matches then decides the signs: 3 and -0.5 for the same art, -3 and 0.5 for
    // differing art. Without it, the sizes stay at 1 and 1.5 and just the signs flip.
    float characterX, targetX;  // resulting x scales
  } rows[] = {
      {true, true, 2 * 1.5f,
       0.5f * -1},  // same art: character keeps target's sign, target takes the opposite
      {false, true, 2 * -1.5f, 0.5f * 1},
      {true, false, -1, -1.5f},  // without selection scale both mirror their own x
      {false, false, -1, -1.5f},
  };
  for (const auto& row : rows) {
    Character* character = Make("Mira", {}, 3);
    Character* target = Make("Orin", {}, 7);
    // A parent other than the stage, so the exchange of parents can be observed.
    GameObject* left = GameObject::Create("left");
    character->GetTransform()->SetParent(left->GetTransform(), false);
    character->GetTransform()->SetLocalScale({1, 1, 1});
    target->GetTransform()->SetLocalScale({1.5f, 1.5f, 1});
    target->GetTransform()->SetPosition({3, 0, 0});
    character->characterSelectionScale = 2;
    target->characterSelectionScale = 1;
    character->isDorvinPrefab = true;
    target->isDorvinPrefab = row.sameArt;
    MapData::SwapCharacter(*character, *target, row.selection);

    EXPECT_FLOAT_EQ(character->GetTransform()->LocalScale().x, row.characterX)
        << row.sameArt << row.selection;
    EXPECT_FLOAT_EQ(target->GetTransform()->LocalScale().x, row.targetX) << row.sameArt << row.selection;
    // Both started with a z scale of 1; the swap leaves 0 in all four rows, with or without
    // selection scale.
    EXPECT_FLOAT_EQ(character->GetTransform()->LocalScale().z, 0);
    EXPECT_FLOAT_EQ(target->GetTransform()->LocalScale().z, 0);
    EXPECT_EQ(character->GetTransform()->Parent(), stage_->GetTransform());
    EXPECT_EQ(target->GetTransform()->Parent(), left->GetTransform());
    // Places are compared at the feet: each character must stand where the other stood.
    EXPECT_EQ(character->GetFootPosition(), (Vector3{3, 0, 0}));
    EXPECT_EQ(target->GetFootPosition(), (Vector3{0, 0, 0}));
    // The names change hands along with the places. Shadows are cached by name, so this also
    // affects which cached shadow a character finds afterwards.
    EXPECT_EQ(character->ObjectName(), "Orin");
    EXPECT_EQ(target->ObjectName(), "Mira");
    EXPECT_EQ(character->GetSortingOrder(), 7);
    EXPECT_EQ(target->GetSortingOrder(), 3);
  }
}

TEST_F(MapDataRosterTest, ValidFormatIsASpriteOnADirectChildAndNoGif) {
  Character* valid = Make("Mira");

  GameObject* own = GameObject::Create("own");
  own->AddComponent<engine::SpriteRenderer>();
  // Has a renderer, but on the character's own object, where there is no child to move to another
  // character.
  Character* onItself = own->AddComponent<Character>();

  Character* deep = Make("Deep");
  GameObject* inner = GameObject::Create("inner");
  inner->GetTransform()->SetParent(deep->GetTransform(), false);
  // Moves the renderer one level down, making it a grandchild of the character, which no longer
  // counts.
  deep->GetTransform()->Find("sprite")->SetParent(inner->GetTransform(), false);

  Character* none = GameObject::Create("none")->AddComponent<Character>();
  // Has the same direct sprite child as the valid one and is refused for its type alone.
  Character* gif = Make<CharacterGif>("Gif");

  const struct {
    const Character* character;
    bool valid;
  } rows[] = {{valid, true}, {onItself, false}, {deep, false}, {none, false}, {gif, false}, {nullptr, false}};
  // Null is an accepted argument and simply counts as invalid, so callers need no check of their
  // own.
  for (const auto& row : rows)
    EXPECT_EQ(MapData::IsValidCharacterFormat(row.character), row.valid)
        << (row.character ? row.character->ObjectName() : "null");
}

TEST_F(MapDataRosterTest, ChangeCharacterInfoTakesTheLookAndKeepsTheTags) {
  Character* stageCharacter = Make("Mira", "lead");
  stageCharacter->tags = {"a", "b"};
  stageCharacter->characterSelectionScale = 1;
  stageCharacter->GetTransform()->SetLocalScale({2, 2, 1});
  stageCharacter->GetTransform()->SetPosition({1, 0, 0});
  stage_->myPlayer = stageCharacter;
  stage_->myPlayers = {stageCharacter};

  // The loaded character gets a child of the same name below. After the change the camera handle
  // must point to this one.
  GameObject* ownFocus = GameObject::Create("focus");
  ownFocus->GetTransform()->SetParent(stageCharacter->GetTransform(), false);
  Character* loaded = Make("Vex", "other");
  GameObject* focus = GameObject::Create("focus");
  focus->GetTransform()->SetParent(loaded->GetTransform(), false);
  loaded->focusCameraTranform = focus->GetTransform();
  GameObject* foot = GameObject::Create("foot");
  foot->GetTransform()->SetParent(loaded->GetTransform(), false);
  // The stage character has no foot object, so this one has to come across with its offset intact.
  foot->GetTransform()->SetLocalPosition({0, -0.5f, 0});
  loaded->footTranform = foot->GetTransform();
  loaded->characterSelectionScale = 1.5f;
  loaded->offsetShowCam = 4;
  loaded->isDorvinPrefab = true;
  loaded->GetTransform()->Find("sprite")->GetGameObject()->SetName("vex-art");

  // The loaded character has the valid layout, so its look is moved onto the stage's object. That
  // object stays, and whatever refers to it remains correct.
  stage_->ChangeCharacterInfo(stageCharacter, loaded, CharacterType::Dorvin);

  EXPECT_EQ(stage_->myPlayer.Get(), stageCharacter);  // kept its object
  EXPECT_EQ(stageCharacter->tag, "lead");
  EXPECT_EQ(stageCharacter->tags, (std::vector<std::string>{"a", "b"}));
  // An ordinary setting comes from the loaded character, in contrast to the tags above, which
  // belong to the stage slot because notes find their singer by them.
  EXPECT_FLOAT_EQ(stageCharacter->offsetShowCam, 4);
  EXPECT_NE(stageCharacter->GetTransform()->Find("vex-art"), nullptr);
  // Size 2 / 1 * 1.5 = 3 from the two selection scales, with x negative because the prefab flags
  // differ.
  EXPECT_EQ(stageCharacter->GetTransform()->LocalScale(), (Vector3{-3, 3, 0}));  // differing art: mirrored
  // No handle points into the destroyed object: the focus is the stage character's own.
  EXPECT_EQ(stageCharacter->focusCameraTranform.Get(), ownFocus->GetTransform());
  ASSERT_NE(stageCharacter->footTranform.Get(), nullptr);
  // It must hang under the stage character, since a foot left on the loaded object would be
  // destroyed with it.
  EXPECT_TRUE(stageCharacter->footTranform->IsChildOf(stageCharacter->GetTransform()));
  EXPECT_EQ(stageCharacter->footTranform->LocalPosition(), (Vector3{0, -0.5f, 0}));
  // The animator has to sit on the surviving object; one belonging to the loaded object would be
  // gone after the change.
  EXPECT_EQ(stageCharacter->animator->GetGameObject(), stageCharacter->GetGameObject());
  EXPECT_TRUE(stageCharacter->spriteRenderer->GetTransform()->IsChildOf(stageCharacter->GetTransform()));
}

// The loaded character's miss material and colour are its own, made at its wake: they outlive its object,
// so a miss still tints the character that took its look.
TEST_F(MapDataRosterTest, ACharacterThatTookAnotherLookKeepsItsMissTint) {
  // Registered before either character is made, because the miss material is created while a
  // character wakes.
  RegisterResource(Character::kMissMaterialPath, std::make_unique<engine::Material>("Tapline/Miss"));
  Character* stageCharacter = Make("Mira");
  stage_->myPlayer = stageCharacter;
  Character* loaded = Make("Vex");
  stage_->ChangeCharacterInfo(stageCharacter, loaded, CharacterType::Dorvin);
  // Destruction takes effect with the step. Checking earlier could pass while the loaded object
  // still existed.
  Step();  // the loaded object is gone for good

  ASSERT_NE(stageCharacter->materialMiss.Get(), nullptr);
  ASSERT_NE(stageCharacter->color.Get(), nullptr);
  stageCharacter->MissNote(0);
  const engine::Material* shown = stageCharacter->spriteRenderer->SharedMaterial();
  // The renderer must show the very material the character holds, so the tint checked next is read
  // from what is on screen.
  ASSERT_EQ(shown, stageCharacter->materialMiss.Get());
  EXPECT_EQ(shown->GetColor(engine::Material::kColor), stageCharacter->colorChangeWhenMiss);
}

TEST_F(MapDataRosterTest, ChangeCharacterInfoPlacesAnInvalidCharacterInTheSlot) {
  Character* stageCharacter = Make("Orin", "lead", 6);
  stageCharacter->tags = {"x"};
  // Matches the flag of the GIF character below, so the swapped flag expected at the end comes
  // from the side it stands on and not from differing art.
  stageCharacter->isDorvinPrefab = true;
  stageCharacter->GetTransform()->SetPosition({-2, 1, 0});
  stage_->opPlayer = stageCharacter;
  stage_->opPlayers = {stageCharacter};
  // A GIF character fails the format check, so its look cannot be moved over. The object itself
  // has to take the slot instead.
  Character* gif = Make<CharacterGif>("Gif", "gif");
  // Handed over inactive, to check that placing it also switches it on.
  gif->GetGameObject()->SetActive(false);
  gif->isDorvinPrefab = true;

  stage_->ChangeCharacterInfo(stageCharacter, gif, CharacterType::Opponent);

  EXPECT_EQ(stage_->opPlayer.Get(), gif);
  // The list entry has to change along with opPlayer; otherwise a lookup by tag would still reach
  // the replaced character.
  EXPECT_EQ(stage_->opPlayers, (std::vector<engine::Ref<Character>>{gif}));
  EXPECT_TRUE(gif->GetGameObject()->ActiveSelf());
  // It takes over the slot's name, which is why searching for "Gif" under the stage finds nothing.
  EXPECT_EQ(gif->ObjectName(), "Orin");
  EXPECT_EQ(gif->GetFootPosition(), (Vector3{-2, 1, 0}));
  EXPECT_EQ(gif->tag, "lead");
  EXPECT_EQ(gif->tags, std::vector<std::string>{"x"});
  EXPECT_TRUE(gif->isSwapCharacter);  // the opponent side, drawn for the player
  EXPECT_EQ(stage_->GetTransform()->Find("Gif"), nullptr);
  // The GIF character is the one child left: the replaced object is already detached when the call
  // returns.
  EXPECT_EQ(stage_->GetTransform()->ChildCount(), 1);
}

TEST_F(MapDataRosterTest, TheGameOverHidesTheLyricLinesOnActiveObjects) {
  const auto line = [this](const std::string& name, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetParent(parent ? parent : stage_->GetTransform(), false);
    go->AddComponent<TextAnimation>();
    return go;
  };
  GameObject* lyric = line("lyric", nullptr);
  GameObject* hiddenGroup = GameObject::Create("group");
  hiddenGroup->GetTransform()->SetParent(stage_->GetTransform(), false);
  GameObject* nested = line("nested", hiddenGroup->GetTransform());
  // Hides the parent after the line is built. The line's own flag stays true although it is
  // inactive in the scene, and the stage must leave it that way.
  hiddenGroup->SetActive(false);
  // Has no parent, so a search through the whole scene instead of the stage's children would
  // wrongly hide it.
  GameObject* elsewhere = GameObject::Create("elsewhere");
  elsewhere->AddComponent<TextAnimation>();

  stage_->DisableAllInGameTextAnimation();
  EXPECT_FALSE(lyric->ActiveSelf());
  EXPECT_TRUE(nested->ActiveSelf()) << "only active objects are hidden";
  EXPECT_TRUE(elsewhere->ActiveSelf()) << "only under the stage";
}

// The built-in roster stage: notes find their side's tagged characters, a group's other notes the shadows
// of the shadowed ones, and the skeletal one sings its own.
TEST_F(MapDataRosterTest, TheRosterStageSingsByTagWithShadowsAndASkeleton) {
  // Has to run before the template is loaded, as it registers the content that the stage path
  // refers to.
  RegisterCharacterContent();
  RunGame();
  GameObject* placed = engine::Instantiate(engine::Templates::Load(kRosterStagePath));
  // A separate stage from the fixture's stage_, which stays empty in this test; the lookups below
  // go to this one.
  auto* stage = placed->GetComponent<MapData>();
  ASSERT_NE(stage, nullptr);
  ASSERT_EQ(stage->myPlayers.size(), 2u);
  ASSERT_EQ(stage->opPlayers.size(), 2u);
  Character* mira = stage->myPlayer.Get();
  Character* partner = stage->myPlayers[1].Get();
  // The cast confirms that the second opponent really is skeletal, the case in which secondary
  // notes stay with the character.
  auto* bass = dynamic_cast<SkeletalCharacter*>(stage->opPlayers[1].Get());
  ASSERT_NE(bass, nullptr);

  const struct {
    BoxBaseData note;
    std::vector<std::string> singers;
  } rows[] = {
      {Note(true, ""), {"Mira"}},
      {Note(true, "duet"), {"Vex"}},
      {Note(true, "duet", false), {"Vex_Sub"}},
      {Note(false, "bass"), {"Bass"}},
      {Note(false, "bass", false), {"Bass"}},  // no shadow for the skeletal one
      {Note(false, "", false), {"Orin_Sub"}},
  };
  for (const auto& row : rows) {
    std::vector<std::string> names;
    // Names are enough to tell the two kinds apart, since a shadow carries its character's name
    // with "_Sub" added.
    for (Character* singer : stage->GetPlayers(row.note)) names.push_back(singer->ObjectName());
    EXPECT_EQ(names, row.singers) << row.note.note_tag << " main " << row.note.isMainNote;
  }
  EXPECT_EQ(stage->CurrentMyPlayer(), partner) << "the last singer is the character, never its shadow";

  // Sings 0, yet Sing3 is expected: with the character swapped, poses 0 and 3 change places. The
  // bass is asked for 3 directly and reaches the same state.
  partner->Sing(0);
  bass->Sing(3);
  // The animators enter the requested states when the world advances, so the poses are read after
  // a step.
  Step();
  EXPECT_TRUE(partner->isSwapCharacter) << "drawn for the other side: its outer poses are exchanged";
  EXPECT_TRUE(partner->animator->GetCurrentAnimatorStateInfo().IsName("Sing3"));
  EXPECT_TRUE(bass->animator->GetCurrentAnimatorStateInfo().IsName("Sing3"));
  // Nobody asked Mira to sing, so an order given to one character must not reach the others on its
  // side.
  EXPECT_TRUE(mira->animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

}  // namespace
}  // namespace tapline
