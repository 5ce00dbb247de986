/*
 * Checks where GameController gets its tap areas and note templates: from the stage, from the
 * game's own fallbacks, from a stored theme or from a cached one. The fixture builds a bare
 * controller and stage by hand. A test then places a tap area, stores a theme id and colours, runs
 * the LoadNoteThemeCor coroutine and reads the references left on the controller and the stage.
 * Choices and colours reach the loader through player storage, so they must be stored before the
 * load. Other tests open the built-in theme templates directly and check their pictures, sizes and
 * draw order.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "game/core/game_config.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/cosmetics/note_theme_data.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/note_theme_content.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"
#include "game/ui/animation/image_animate.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Transform;

// The two heights differ, so a tap area put in the other one's place is noticed.
constexpr float kTapY = -3;
constexpr float kTap2Y = 4;

// Holds a controller with fallback parts under telling names. After a load, the name GameShort or
// GameLong on a prefab means that no theme replaced it.
class NoteThemeTest : public engine::testing::WorldTest {
 protected:
  NoteThemeTest() {
    RegisterNoteThemeContent();
    GameObject* root = GameObject::Create("GameController");
    controller_ = root->AddComponent<GameController>();
    stage_ = GameObject::Create("Stage")->AddComponent<MapData>();
    controller_->mapData = stage_;
    // The fallback for a stage that has no tap area. It carries no TapAreaController.
    controller_->gDefaultTapArea = TapArea("DefaultTapArea", false);
    controller_->boxSquarePrefab = Note("GameShort");
    controller_->boxSquareLongPrefab = Note("GameLong");
    controller_->tapAreaPositionY = kTapY;
    controller_->tapArea2PositionY = kTap2Y;
  }
  // The cache is a singleton that outlives the test's world, so a theme left in it would reach the
  // next test.
  ~NoteThemeTest() override { CustomObjectCacheManager::Instance()->noteTheme.Reset(); }

  // A tap area: four receptors in group 1 and, with a controller, a frame animation on receptor 0.
  static GameObject* TapArea(const char* name, bool withController) {
    GameObject* tap = GameObject::Create(name);
    TapAreaController* controller = withController ? tap->AddComponent<TapAreaController>() : nullptr;
    for (int lane = 0; lane < 4; ++lane) {
      GameObject* receptor = GameObject::Create("Receptor" + std::to_string(lane));
      receptor->GetTransform()->SetParent(tap->GetTransform(), false);
      auto* renderer = receptor->AddComponent<engine::SpriteRenderer>();
      // An alpha of 0.8 is neither of the values that a load is expected to set, 1 and 155 / 255,
      // so both checks prove a real change.
      renderer->SetColor({1, 1, 1, 0.8f});
      if (controller) controller->sNotesLayer1.emplace_back(renderer);
    }
    // Added with or without a controller. It is the only animation in the area, which is why the
    // tests count one touch effect.
    tap->GetTransform()->GetChild(0)->GetGameObject()->AddComponent<ImageAnimate>();
    return tap;
  }
  static GameObject* Note(const char* name) {
    GameObject* note = GameObject::Create(name);
    note->AddComponent<BoxBase>();
    // Inactive, as a template that is only copied from should be.
    note->SetActive(false);
    return note;
  }
  // Stores the choice under the key the loader reads; nothing changes until the next load.
  static void UseTheme(const std::string& id) { engine::PlayerPrefs::SetString("NOTE-InUseCharacter", id); }

  void Load() {
    // The load is a coroutine that may wait for frames, so three are stepped before a test looks
    // at the result.
    controller_->StartCoroutine(controller_->LoadNoteThemeCor());
    Step(3);
  }
  Transform* Tap() const { return controller_->tTapArea.Get(); }

  GameController* controller_ = nullptr;
  MapData* stage_ = nullptr;
};

TEST_F(NoteThemeTest, DefaultThemeCopiesATemplateTapAreaAndTakesAPlacedOneItself) {
  // This one stands outside the stage's hierarchy, while the placed one further down is a child of
  // the stage. The first must be copied, the second taken over.
  GameObject* stageTemplate = TapArea("StageTap", false);
  stage_->tapArea = stageTemplate;
  Load();
  ASSERT_NE(Tap(), nullptr);
  EXPECT_NE(Tap()->GetGameObject(), stageTemplate) << "a template is copied";
  EXPECT_EQ(Tap()->Parent(), controller_->GetTransform());
  // A copy is put at the configured height; the placed area below keeps the height of 1.5 it was
  // given.
  EXPECT_FLOAT_EQ(Tap()->Position().y, kTapY);
  EXPECT_FALSE(Tap()->GetGameObject()->ActiveSelf()) << "hidden until the game starts";
  EXPECT_EQ(controller_->perfectArea.Get(), Tap());
  EXPECT_EQ(controller_->listTouchEffect.size(), 1u);
  EXPECT_EQ(controller_->tapAreaController.Get(), nullptr) << "not animated: no controller reference";

  GameObject* placed = TapArea("PlacedTap", true);
  placed->GetTransform()->SetParent(stage_->GetTransform(), false);
  placed->GetTransform()->SetPosition({0, 1.5f, 0});
  // A scale other than 1, to show that a placed area's own scale is reset when the controller
  // takes it.
  placed->GetTransform()->SetLocalScale({2, 2, 2});
  stage_->tapArea = placed;
  // The second load runs on the same controller and has to replace the tap area left by the first.
  Load();
  EXPECT_EQ(Tap()->GetGameObject(), placed) << "an object placed in the stage is used itself";
  EXPECT_EQ(Tap()->Parent(), controller_->GetTransform());
  EXPECT_FLOAT_EQ(Tap()->Position().y, 1.5f);
  EXPECT_FLOAT_EQ(Tap()->LocalScale().x, 1);
}

TEST_F(NoteThemeTest, StageWithoutTapAreaTakesTheGameOnesAndNotesUpAddTheSecondArea) {
  controller_->isNoteDownToUp = true;
  // Set before the load, because it decides whether the new areas come up shown or hidden.
  controller_->isGameStarted = true;
  Load();
  // The fallback is also written into the stage, so later readers of the stage find a tap area
  // there.
  EXPECT_EQ(stage_->tapArea.Get(), controller_->gDefaultTapArea.Get());
  EXPECT_EQ(stage_->perfectArea.Get(), controller_->gDefaultTapArea.Get());
  ASSERT_NE(controller_->tTapArea2.Get(), nullptr);
  EXPECT_FLOAT_EQ(controller_->tTapArea2->Position().y, kTap2Y);
  EXPECT_TRUE(Tap()->GetGameObject()->ActiveSelf()) << "the game has started";
  EXPECT_TRUE(controller_->tTapArea2->GetGameObject()->ActiveSelf());
  EXPECT_EQ(controller_->listNoteTargetEffect.size(), 1u);
}

TEST_F(NoteThemeTest, CustomThemeTakesOverTheStageTapAreaKeepingItsExtraChildren) {
  UseTheme(kGlowArrowsTheme);
  // Stored for lane 2 of this theme only. Each channel has a different value, so the checks on b
  // and g below cannot pass by mixing channels up.
  PlayerDataStore::SetNoteColor(std::string(kGlowArrowsTheme) + "_2", {0.1f, 0.2f, 0.3f, 1}, 0);
  engine::PlayerPrefs::SetInt("tap_area_transparent", 0);
  GameObject* placed = TapArea("PlacedTap", true);
  placed->GetTransform()->SetParent(stage_->GetTransform(), false);
  // A fifth child that is no receptor, such as a stage might hang on its tap area.
  GameObject* sign = GameObject::Create("Sign");
  sign->GetTransform()->SetParent(placed->GetTransform(), false);
  stage_->tapArea = placed;
  // A Ref reads as null once its object is destroyed, so it can be asked after the load, when the
  // raw pointer must no longer be used.
  const engine::Ref<GameObject> stageTap(placed);

  Load();
  EXPECT_EQ(stageTap.Get(), nullptr) << "the stage's tap area is gone";
  ASSERT_NE(Tap(), nullptr);
  EXPECT_EQ(sign->GetTransform()->Parent(), Tap()) << "extra children move to the theme's tap area";
  EXPECT_EQ(Tap()->Parent(), controller_->GetTransform());
  EXPECT_FLOAT_EQ(Tap()->Position().y, kTapY);
  const NoteThemeData* theme = engine::Templates::LoadComponent<NoteThemeData>("notes/glow-arrows");
  // The prefabs are the theme's own templates, not copies, while the tap area in play is a
  // separate object under the controller.
  EXPECT_EQ(controller_->boxSquarePrefab.Get(), theme->shortNote.Get());
  EXPECT_EQ(controller_->boxSquareLongPrefab.Get(), theme->longNote.Get());
  EXPECT_EQ(stage_->tapArea.Get(), theme->tapArea.Get());

  // The tint is written onto the template, so notes copied from it later carry the colour without
  // further work.
  const engine::Color note = controller_->boxSquarePrefab->GetComponent<BoxBase>()->customColors[2];
  EXPECT_FLOAT_EQ(note.b, 0.3f);
  const TapAreaController* receptors = Tap()->GetGameObject()->GetComponent<TapAreaController>();
  const engine::Color receptor = receptors->sNotesLayer1[2]->GetColor();
  EXPECT_FLOAT_EQ(receptor.g, 0.2f);
  EXPECT_FLOAT_EQ(receptor.a, 1) << "transparency off: full alpha";
}

// A new tap-area design takes the tap areas' places at once: the attached children move onto the copy in
// child order (not the note-layer receptors), the copy keeps the template's scale, and tap area 2 is
// replaced only while notes move up, at the end of the frame.
TEST_F(NoteThemeTest, ChangeTapAreaPutsACopyOfTheDesignInEachTapAreasPlace) {
  // Both directions run on one controller, so the second round also loads over what the first one
  // left.
  for (const bool movesUp : {false, true}) {
    SCOPED_TRACE(movesUp ? "notes up" : "notes down");
    controller_->isNoteDownToUp = movesUp;
    stage_->tapArea = TapArea("StageTap", true);
    Load();
    Transform* old = Tap();
    ASSERT_NE(old, nullptr);
    // Away from the configured height, so the checks show that the copy takes the old area's
    // position and not the setting.
    old->SetPosition({0.5f, -2, 0});
    const engine::Ref<GameObject> oldTap(old->GetGameObject());
    // With notes moving down there may be no second area, and the reference then starts out null.
    const engine::Ref<GameObject> oldSecond(controller_->tTapArea2 ? controller_->tTapArea2->GetGameObject()
                                                                   : nullptr);
    // Two extra objects, so that their order after the move can be checked as well.
    GameObject* sign = GameObject::Create("Sign");
    sign->GetTransform()->SetParent(old, false);
    GameObject* flag = GameObject::Create("Flag");
    flag->GetTransform()->SetParent(old, false);
    GameObject* design = TapArea("Design", true);
    // Unlike the scale of a placed stage area, which a load resets to 1, a design's scale must
    // survive.
    design->GetTransform()->SetLocalScale({1.5f, 1.5f, 1});

    controller_->ChangeTapArea(design);
    // No frame is stepped between the call and this check, so the old area has to be gone when
    // ChangeTapArea returns.
    EXPECT_FALSE(oldTap) << "tap area 1 goes at once";
    ASSERT_NE(Tap(), nullptr);
    EXPECT_EQ(Tap()->GetGameObject()->Name(), "Design");
    EXPECT_TRUE(Tap()->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Tap()->Parent(), controller_->GetTransform());
    EXPECT_FLOAT_EQ(Tap()->Position().x, 0.5f);
    EXPECT_FLOAT_EQ(Tap()->Position().y, -2);
    EXPECT_FLOAT_EQ(Tap()->LocalScale().x, 1.5f);
    const std::vector<Transform*> children = Tap()->Children();
    // An assertion, because the next lines index children 4 and 5.
    ASSERT_EQ(children.size(), 6u) << "the design's four receptors and the two attached objects";
    EXPECT_EQ(children[4]->GetGameObject(), sign);
    EXPECT_EQ(children[5]->GetGameObject(), flag);
    // Still one: the new copy's animation has replaced the old area's entry and was not added to
    // it.
    EXPECT_EQ(controller_->listTouchEffect.size(), 1u);
    if (movesUp) {
      ASSERT_NE(controller_->tTapArea2.Get(), nullptr);
      EXPECT_EQ(controller_->tTapArea2->GetGameObject()->Name(), "Design");
      EXPECT_FLOAT_EQ(controller_->tTapArea2->Position().y, kTap2Y);
      // The old second area outlives the call, so for the rest of this frame the old and the new
      // one both exist.
      EXPECT_TRUE(oldSecond) << "tap area 2 goes at the end of the frame";
      Step();
      EXPECT_FALSE(oldSecond);
    }
  }
}

// The built-in themes wear the skins of make_art: each lane's head, hold piece and end, and its target.
TEST_F(NoteThemeTest, BuiltInThemesWearTheDrawnSkins) {
  // Both name lists run in lane order: lane 0 is purple and left, lane 3 is red and right.
  const char* colours[] = {"purple", "blue", "green", "red"};
  const char* directions[] = {"left", "down", "up", "right"};
  // Pairs each theme id with the folder that holds its pictures.
  for (const auto& [id, skin] : {std::pair{kGlowArrowsTheme, "orb"}, std::pair{kPrismGemsTheme, "gem"}}) {
    SCOPED_TRACE(id);
    const NoteThemeData* theme = engine::Templates::LoadComponent<NoteThemeData>(std::string("notes/") + id);
    ASSERT_NE(theme, nullptr);
    const BoxBase* note = theme->longNote->GetComponent<BoxBase>();
    const TapAreaController* tap = theme->tapArea->GetComponent<TapAreaController>();
    // Yields the sprite's address. The comparisons below are by identity, so the theme must hold
    // the very sprite that the resource path gives.
    const auto picture = [&](const std::string& name) {
      return engine::Resources::Load<engine::Sprite>("Sprites/Notes/" + std::string(skin) + "/" + name).Get();
    };
    for (size_t lane = 0; lane < 4; ++lane) {
      // For lane 0 of the first theme this is Sprites/Notes/orb/purple0000. Note parts are named
      // by colour, the receptors by direction, as in "left static0000".
      EXPECT_EQ(note->iconSpriteList[lane].Get(), picture(std::string(colours[lane]) + "0000"));
      EXPECT_EQ(note->lineSpriteList[lane].Get(), picture(std::string(colours[lane]) + " hold piece0000"));
      EXPECT_EQ(note->lineEndSpriteList[lane].Get(), picture(std::string(colours[lane]) + " hold end0000"));
      EXPECT_EQ(tap->sNotesLayer1[lane]->GetSprite(), picture(std::string(directions[lane]) + " static0000"));
    }
  }
}

// The game's default long note and the themes' draw their holds by one sizing rule: the 48x64 body picture
// spans the hold's unit length at the hold's width, and the end keeps its picture's proportions.
TEST_F(NoteThemeTest, DefaultAndThemeHoldsAreSizedAlike) {
  const auto skin = [](const std::string& name) {
    return engine::Ref<engine::Sprite>(
        engine::Resources::Load<engine::Sprite>("Sprites/Notes/default/" + name).Get());
  };
  NoteLook look;
  // One picture per list is enough here, since only the sizes are compared and not the lanes.
  look.heads = look.opponentHeads = {skin("purple0000")};
  look.bodies = {skin("purple hold piece0000")};
  look.ends = {skin("purple hold end0000")};
  // Stops here if a picture is missing, before a template is built from it.
  ASSERT_TRUE(look.heads[0] && look.bodies[0] && look.ends[0]);
  const BoxBase* own = MakeNoteTemplate("DefaultLong", true, look)->GetComponent<BoxBase>();
  const NoteThemeData* theme = engine::Templates::LoadComponent<NoteThemeData>("notes/glow-arrows");
  ASSERT_NE(theme, nullptr);
  const BoxBase* themed = theme->longNote->GetComponent<BoxBase>();
  for (const BoxBase* note : {own, themed}) {
    SCOPED_TRACE(note->ObjectName());
    const engine::Vector3 body = note->line->WorldBounds().Size();
    const engine::Vector3 end = note->lineEnd->WorldBounds().Size();
    EXPECT_NEAR(body.x, 0.6f, 1e-4f);
    // The body is stretched: at its own proportions a width of 0.6 would give a height of 0.8, but
    // it must fill one unit so that scaling by the hold's length gives the right size.
    EXPECT_NEAR(body.y, 1, 1e-4f) << "the body spans the hold's unit length";
    EXPECT_NEAR(end.x, 0.6f, 1e-4f);
    // 0.6 * 64 / 48 = 0.8, so the end is scaled evenly and keeps its shape.
    EXPECT_NEAR(end.y, 0.8f, 1e-4f) << "the end keeps its 48x64 proportions";
  }
}

// The theme documents load to the parts the game plays: its own tap area and note templates, drawn at
// the lanes' sizes and in their order, and receptors that light up on a touch.
TEST_F(NoteThemeTest, BuiltInThemeDocumentsLoadToTheirTapAreaAndNoteTemplates) {
  // Measured in world units with the scales of the object and its parents applied, so it is the
  // drawn size and not the picture's.
  const auto width = [](const engine::SpriteRenderer* shown) { return shown->WorldBounds().Size().x; };
  for (const char* id : {kGlowArrowsTheme, kPrismGemsTheme}) {
    SCOPED_TRACE(id);
    // Opened before the load, so that warnings raised while the document is read are caught.
    engine::LogCapture log;
    const NoteThemeData* theme = engine::Templates::LoadComponent<NoteThemeData>(std::string("notes/") + id);
    ASSERT_NE(theme, nullptr);
    EXPECT_FALSE(log.Contains("", engine::LogLevel::kWarning)) << "every key, field and picture is known";
    const Transform* root = theme->GetTransform();
    for (const GameObject* part : {theme->tapArea.Get(), theme->shortNote.Get(), theme->longNote.Get()}) {
      ASSERT_NE(part, nullptr);
      // The parts must hang under the theme itself, so that the template holds them together.
      EXPECT_EQ(part->GetTransform()->Parent(), root) << "the theme's own part";
    }

    const BoxBase* shortNote = theme->shortNote->GetComponent<BoxBase>();
    const BoxBase* longNote = theme->longNote->GetComponent<BoxBase>();
    for (const GameObject* note : {theme->shortNote.Get(), theme->longNote.Get()})
      EXPECT_FALSE(note->ActiveSelf()) << "templates wait inactive";
    // Each part is checked before the size checks below reach through it.
    ASSERT_TRUE(shortNote && longNote && shortNote->icon && longNote->icon && longNote->line &&
                longNote->lineEnd && longNote->lineObj);
    // A short note has no hold, so its line reference has to stay empty.
    EXPECT_EQ(shortNote->line.Get(), nullptr);
    // The short template is drawn at 1.3 / DEFAULT_BOX_SIZE and reaches 1.3 only once the box size
    // is applied, while the long note's head on the next line has its full width already.
    EXPECT_NEAR(width(shortNote->icon.Get()) * GameConfig::DEFAULT_BOX_SIZE, 1.3f, 1e-4f);
    EXPECT_NEAR(width(longNote->icon.Get()), 1.3f, 1e-4f);
    EXPECT_NEAR(width(longNote->line.Get()), 0.6f, 1e-4f);
    EXPECT_NEAR(longNote->line->WorldBounds().Size().y, 1, 1e-4f) << "the body spans the hold's unit length";
    EXPECT_NEAR(width(longNote->lineEnd.Get()), 0.6f, 1e-4f);
    // The body hangs under lineObj, so moving or scaling that object carries the body with it.
    EXPECT_EQ(longNote->line->GetTransform()->Parent(), longNote->lineObj->GetTransform());
    EXPECT_EQ(longNote->iconSpriteListOpponent.size(), 4u);
    EXPECT_EQ(longNote->lineEndSpriteListOpponent.size(), 4u);
    // White in all four lanes leaves the pictures untinted until a player's own colours are
    // stored.
    EXPECT_EQ(longNote->customColors, std::vector<engine::Color>(4, engine::Color::White()));

    const TapAreaController* tap = theme->tapArea->GetComponent<TapAreaController>();
    ASSERT_NE(tap, nullptr);
    ASSERT_EQ(tap->sNotesLayer1.size(), 4u);
    for (size_t lane = 0; lane < 4; ++lane) {
      const engine::SpriteRenderer* receptor = tap->sNotesLayer1[lane].Get();
      // Receptors stand on the scene's lane positions, so that the notes of a lane run straight
      // onto them.
      EXPECT_FLOAT_EQ(receptor->GetTransform()->LocalPosition().x, GameSceneLayout::kLaneX[lane]);
      EXPECT_NEAR(width(receptor), 1.3f, 1e-4f);
      // With the two checks after this loop, this fixes the draw order from back to front:
      // receptor, hold body, hold end, head.
      EXPECT_LT(receptor->SortingOrder(), longNote->line->SortingOrder());
      const ImageAnimate* lit = receptor->GetGameObject()->GetComponent<ImageAnimate>();
      ASSERT_NE(lit, nullptr);
      // The animation's last frame is the resting picture, so the receptor needs no reset after a
      // press.
      EXPECT_EQ(lit->spriteList.back().Get(), receptor->GetSprite()) << "a hit ends back at rest";
      ASSERT_EQ(lit->dataList.size(), 1u);
      EXPECT_EQ(lit->dataList[0].name, "press");
      // It must stay still until a touch plays it.
      EXPECT_FALSE(lit->autoPlay);
    }
    EXPECT_LT(longNote->line->SortingOrder(), longNote->lineEnd->SortingOrder());
    EXPECT_LT(longNote->lineEnd->SortingOrder(), longNote->icon->SortingOrder());
  }

  UseTheme(kPrismGemsTheme);
  Load();
  // Four, where the areas built by hand give one: every receptor of a built-in theme has its own
  // animation.
  EXPECT_EQ(controller_->listTouchEffect.size(), 4u) << "the theme's receptors light up on touches";
}

TEST_F(NoteThemeTest, ThemesThatCannotBeHadPlayWithTheStageTemplatesStillTinted) {
  // One plain unknown name, and four ids with path characters in them. All must end in the same
  // fallback, even where part of the id names an existing theme.
  for (const std::string id :
       {"no-such-theme", "../maps/week1", "/notes/glow-arrows", "notes\\x", "C:glow"}) {
    SCOPED_TRACE(id);
    UseTheme(id);
    // Stored under the id that cannot be loaded: the colours go by the stored choice and not by
    // the theme that was found.
    PlayerDataStore::SetNoteColor(id + "_0", {0.9f, 0.5f, 0.1f, 1}, 0);
    engine::LogCapture log;
    Load();
    // The failure is logged as an error, yet the load carries on and still yields a tap area.
    EXPECT_TRUE(log.Contains("Character selection khong ton tai", engine::LogLevel::kError));
    ASSERT_NE(Tap(), nullptr);
    EXPECT_FLOAT_EQ(Tap()->Position().y, kTapY);
    // The name shows that the game's own short note is still in use, now tinted with the lane 0
    // colour.
    EXPECT_EQ(controller_->boxSquarePrefab->Name(), "GameShort");
    EXPECT_FLOAT_EQ(controller_->boxSquarePrefab->GetComponent<BoxBase>()->customColors[0].g, 0.5f);
    EXPECT_EQ(engine::PlayerPrefs::GetString("NOTE-InUseCharacter"), id) << "the choice stays stored";
  }
}

TEST_F(NoteThemeTest, CachedThemeIsUsedWithoutLoadingAndTransparencyApplies) {
  // The same string is used for the cached object's name. No such template is registered by this
  // test, so a miss in the cache would show up as a logged error.
  UseTheme("cached-theme");
  GameObject* theme = GameObject::Create("cached-theme");
  auto* data = theme->AddComponent<NoteThemeData>();
  data->tapArea = TapArea("ThemeTap", true);
  // The Animator is what makes the controller keep a reference to the tap area's
  // TapAreaController; areas without one leave it null.
  data->tapArea->AddComponent<engine::Animator>();
  // Only a short note is given, so the long one has to stay the game's own: each part is replaced
  // separately.
  data->shortNote = Note("ThemeShort");
  CustomObjectCacheManager::Instance()->noteTheme = theme;
  engine::LogCapture log;
  controller_->StartCoroutine(controller_->LoadNoteThemeCor());  // no frame: nothing to wait for
  EXPECT_FALSE(log.Contains("Character selection", engine::LogLevel::kError));
  EXPECT_EQ(controller_->boxSquarePrefab.Get(), data->shortNote.Get());
  EXPECT_EQ(controller_->boxSquareLongPrefab->Name(), "GameLong") << "the theme has no long note";
  ASSERT_NE(controller_->tapAreaController.Get(), nullptr) << "an animated tap area is reached";
  // This test stores no transparency option, so the receptors get the see-through alpha, about
  // 0.61, in place of the 0.8 they were built with.
  EXPECT_FLOAT_EQ(controller_->tapAreaController->sNotesLayer1[1]->GetColor().a, 155.0f / 255.0f);
}

}  // namespace
}  // namespace tapline
