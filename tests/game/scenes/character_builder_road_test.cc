// The player builds a GIF character in the builder from pictures on a server, saves it, picks it in the
// made characters' list for the player slot, and it stands on the stage of a free-play song and sings the
// keyboard play.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "game/cosmetics/character_gif_data.h"
#include "game/cosmetics/saved_gif_characters.h"
#include "game/gameplay/game_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/menus/maker/custom_character_list_controller.h"
#include "game/modes/maker/character_builder_view.h"
#include "game/scenes/character_builder_scene_content.h"
#include "game/stage/character_gif.h"
#include "game/stage/map_data.h"
#include "game/storage/player_data_store.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/game/scenes/gif_art_server.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/game/scenes/screen_layout_checks.h"

namespace tapline {
namespace {

using testing::Coloured;
using testing::Lit;
using testing::Overlap;

// One screen size and one art server serve the whole road, so the builder's preview and the
// stage's character draw the same pictures. The screen's width of 360 returns as a bound in the
// last check of the test.
class CharacterBuilderRoadTest : public testing::MenuTapTest {
 protected:
  CharacterBuilderRoadTest() {
    engine::Screen::SetResolution(360, 640);
    // The builder asks for its pictures over the network system, and they come from a server on
    // this machine, so loopback addresses have to be allowed before a description is loaded.
    world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
  }
  std::string Json() const { return art_.Json(); }
  static bool Posing(const CharacterGif& character) { return testing::GifArtServer::Posing(character); }
  // A gtest ASSERT needs a void function, so a helper that returns the object can only EXPECT: a
  // missing name is recorded as a failure and null goes back to the caller.
  engine::GameObject* Named(const std::string& name) {
    engine::GameObject* found = engine::GameObject::Find(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // The preview's shown pose on screen, as the builder's camera sees it.
  int PreviewPixels(const engine::Image& frame, const CharacterGif& preview) {
    // Counts pixels whose third byte is above 150 and leads the second by more than 30. A white
    // pixel (255 and 255) fails the second condition, so pale background does not count as the
    // figure.
    const auto* camera = engine::FindObjectOfType<engine::Camera>();
    int pixels = 0;
    // Poses that are inactive or have no sprite are left out, so only what the preview shows now
    // adds to the sum.
    for (const auto* pose : preview.GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
      if (pose->GetSprite() && pose->GetGameObject()->ActiveInHierarchy())
        pixels += engine::testing::PixelsIn(frame, engine::testing::ScreenRect(*pose, *camera),
                                            [](const uint8_t* p) { return p[2] > 150 && p[2] > p[1] + 30; });
    return pixels;
  }

  testing::GifArtServer art_;
};

// One long test, because each part uses what the one before left: the saved id, then the id in
// use, then the player on the stage.
TEST_F(CharacterBuilderRoadTest, ABuiltCharacterIsSavedPickedForThePlayerAndSingsOnTheStage) {
  // The game started on Home; the builder opens by its name, as the maker's panel opens it.
  Open(SceneController::SCENE_HOME);
  Step(3);
  Open(kCharacterBuilderScene);
  Step(3);
  auto* view = engine::FindObjectOfType<CharacterBuilderView>();
  ASSERT_NE(view, nullptr);
  // This refers to the builder scene's own character, so it is used only until BtnBack leaves that
  // scene.
  CharacterGif& preview = *view->character;

  // The id box says "e2e" while the JSON carries "from-json". The two differ so that the checks
  // below can tell which id the update and the save each go by.
  ASSERT_TRUE(engine::testing::TypeOver(*world_, view->inputFieldId->GetGameObject(), "e2e"));
  ASSERT_TRUE(engine::testing::TypeOver(*world_, view->inputFieldData->GetGameObject(), Json()));
  ASSERT_TRUE(Tap("BtnUpdate"));
  // The pictures arrive over the network, so the wait is for the pose itself and not for a fixed
  // number of steps.
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return Posing(preview); }));
  EXPECT_EQ(preview.characterData.id, "from-json");
  ASSERT_TRUE(Tap("BtnSave"));
  EXPECT_EQ(ShownToasts().back(), "Character saved: e2e");
  // Read back by id from storage, so the check does not rest on what the view still holds in
  // memory.
  std::optional<CharacterGifData> saved = CharacterGifData::LoadById("e2e");
  ASSERT_TRUE(saved) << "saved under the id box's name";
  EXPECT_EQ(saved->id, "e2e");
  EXPECT_EQ(saved->animations.size(), std::size(testing::GifArtServer::kAnimations));
  EXPECT_EQ(engine::PlayerPrefs::GetString(SavedGifCharacters::kKey, ""), "e2e");
  // Posing is waited for again after the save and after the refresh, so the later taps and the
  // captured frame meet a drawn character.
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return Posing(preview); }));
  // The icons of the load show at the next refresh.
  ASSERT_TRUE(Tap("BtnRefresh"));
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return Posing(preview); }));
  ASSERT_TRUE(Tap("BtnForm"));
  ASSERT_TRUE(Tap("BtnRight"));
  Step(5);
  EXPECT_EQ(view->statusText->Text(), "1.danceLeft");

  // The pixel checks on the builder below read this one still, so anything they look for must be
  // on screen before it is taken.
  const engine::Image builder =
      engine::testing::CaptureFrame(*world_, "character_builder", "portrait_builder");
  EXPECT_GT(PreviewPixels(builder, preview), 300) << "the preview stands in its band";
  // A sprite can be set and still be covered or off screen, so each icon needs coloured pixels in
  // the frame as well.
  for (engine::UiImage* icon : {view->imgIcon.Get(), view->imgIconDie.Get(), view->imgIconFull.Get()}) {
    ASSERT_TRUE(icon->GetSprite()) << icon->GetGameObject()->Name();
    EXPECT_GT(Coloured(builder, icon->GetGameObject()), 50) << icon->GetGameObject()->Name();
  }
  // The tolerance of 0.001 is finer than one 8-bit colour step (1/255, about 0.004), so a channel
  // read as 229 or 231 instead of 230 would fail.
  const engine::Color swatch = view->imgHealthBarColor->GetColor();
  EXPECT_NEAR(swatch.r, 230.0f / 255, 1e-3f);
  EXPECT_NEAR(swatch.g, 120.0f / 255, 1e-3f);
  EXPECT_GT(Coloured(builder, view->imgHealthBarColor->GetGameObject()), 50);
  engine::Transform* rows = view->transformInputFieldHolder.Get();
  // Fatal, since the first row is fetched by index just after.
  ASSERT_GT(rows->ChildCount(), 30);
  EXPECT_GT(Lit(builder, rows->GetChild(0)->GetGameObject()), 10) << "the form's first label";
  EXPECT_GT(Lit(builder, view->statusText->GetGameObject()), 10) << "the animation asked for";
  EXPECT_GT(Coloured(builder, view->imgIconType->GetGameObject()), 50) << "the slot's face";
  const char* parts[] = {"Header", "Icons", "InputId", "InputJson", "Form", "BtnUpdate", "BtnUse", "Status"};
  for (const char* part : parts) testing::ExpectOnScreen(Named(part));
  // Starting b at a + 1 compares each pair once and no part with itself: 8 parts give 28 pairs.
  for (size_t a = 0; a < std::size(parts); ++a)
    for (size_t b = a + 1; b < std::size(parts); ++b)
      EXPECT_FALSE(Overlap(Named(parts[a]), Named(parts[b]))) << parts[a] << " / " << parts[b];
  for (const char* button : {"BtnUpdate", "BtnLoad", "BtnSave", "BtnRemove", "BtnForm", "BtnToJson", "BtnUse",
                             "BtnReset", "BtnLeft", "BtnRight", "BtnRefresh"})
    EXPECT_GT(Lit(builder, Named(button)), 10) << button;

  // To the made characters' list, from the mode select's Customise: back returns to the maker's main
  // panel, whose back leads to the mode select.
  ASSERT_TRUE(Tap("BtnBack"));
  ASSERT_GT(StepUntilScene("CharacterMaker", 240), 0);
  StepUntilOverlayGone();
  ASSERT_TRUE(Tap("BtnBack"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
  StepUntilOverlayGone();
  ASSERT_TRUE(Tap("BtnCustomise"));
  Step(3);
  ASSERT_TRUE(Tap("TabCustom"));
  Step(5);
  CharacterResourceCollectionController& list =
      *ModeSelectController::ins->selectCharacterViewUI->listCustomCharacter;
  ASSERT_GE(list.scroller->NumberOfCells(), 1);
  auto* row = dynamic_cast<CharacterSelectCellMulti*>(list.scroller->CellAtDataIndex(0));
  ASSERT_NE(row, nullptr);
  CharacterSelectCell* cell = row->cells[0].Get();
  EXPECT_EQ(cell->characterModel, "e2e");
  // A fatal failure inside the helper only returns from the helper; this wrapper ends the test
  // too, before it plays on with the wrong character.
  ASSERT_NO_FATAL_FAILURE(
      UseForThePlayer(list, *cell, [this](engine::GameObject* widget) { return Tap(widget); }));
  EXPECT_EQ(engine::PlayerPrefs::GetString("InUseCharacter", ""), "e2e");

  ASSERT_TRUE(Tap("BtnBack"));
  Step(3);
  ASSERT_TRUE(Tap("BtnFreePlay"));
  Step(2);
  StepUntilOverlayGone();
  auto* freePlay = engine::FindObjectOfType<FreePlayController>();
  ASSERT_NE(freePlay, nullptr);
  ASSERT_TRUE(freePlay->GetGameObject()->ActiveInHierarchy());
  Step(5);
  const SongUI* song = FirstWeekSongRow(*freePlay);
  ASSERT_NE(song, nullptr);
  ASSERT_TRUE(engine::testing::Tap(*world_, *song->GetGameObject(), "UnlockGroup/BtnPlay"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 600), 0);
  GameController* game = GameController::THIS.Get();
  // The null check comes first in the condition, so the wait never calls isPlaying through a null
  // controller.
  ASSERT_TRUE(game && StepUntil([&] { return game->isPlaying(); }, 20));
  ASSERT_NE(game, nullptr);
  // The cast gives null when the player's place holds another kind of character, which is how a
  // pick that did not reach the stage shows up.
  auto* player = dynamic_cast<CharacterGif*>(game->mapData->myPlayer.Get());
  ASSERT_NE(player, nullptr) << "the built character stands in the player's place";
  EXPECT_EQ(player->characterData.id, "e2e");
  EXPECT_TRUE(player->GetGameObject()->ActiveInHierarchy());
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return Posing(*player); }));

  std::vector<std::string> sung;
  testing::KeyboardPlayer keys(
      *game,
      [&] {
        Step(1, 1.0 / 30.0);
        // Keeps changes, not frames: a Sing animation held for ten frames is added once, and it is
        // added again only after a different one.
        if (player->curAnim.rfind("Sing", 0) == 0 && (sung.empty() || sung.back() != player->curAnim))
          sung.push_back(player->curAnim);
      },
      1.0 / 30.0);
  // 600 steps of 1/30 second come to 20 seconds of play.
  keys.Play(30 * 20);
  Step(3);
  (void)engine::testing::CaptureFrame(*world_, "character_builder", "portrait_on_stage");
  EXPECT_GT(game->score, 0) << "the keyboard met the notes";
  EXPECT_FALSE(sung.empty()) << "it sang the player's notes";
  int shown = 0;
  for (const auto* pose : player->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
    if (pose->GetSprite()) {
      const engine::Rect box = engine::testing::ScreenRect(*pose, *game->mapCamera);
      // Adds 1 for a pose larger than 20 pixels each way and inside the screen's width. A box at x
      // 100 and 80 wide counts; one at x 300 and 80 wide reaches 380 and does not.
      shown += box.width > 20 && box.height > 20 && box.x >= 0 && box.x + box.width <= 360;
    }
  EXPECT_EQ(shown, 1) << "one pose of it stands on the screen";
}

}  // namespace
}  // namespace tapline
