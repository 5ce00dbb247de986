// The character maker as a player reaches it: Home, the mode select's Maker tile, a part of each tab,
// Make (two avatars and one record), then Mix beat: the made character's icon shows its avatar and a tap
// puts it into a slot, where its loop is heard. A restart (a new world on the same data folder) keeps it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/utf8.h"
#include "engine/ui/ui_image.h"
#include "game/menus/home/character_select_cell.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/menus/maker/custom_character_list_controller.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/loop_game_top_bar_menu_ui.h"
#include "game/modes/loop/music_loop_game_controller.h"
#include "game/modes/maker/character_builder_view.h"
#include "game/modes/maker/character_maker_controller.h"
#include "game/modes/maker/character_maker_game_controller.h"
#include "game/modes/maker/character_part_item_ui.h"
#include "game/modes/maker/list_character_maker_loader.h"
#include "game/stage/map_data.h"
#include "tests/game/scenes/gif_art_server.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

constexpr Ratio kTall{"9x16", 360, 640};

class MakerRoadTest : public MenuTapTest {
 protected:
  MakerRoadTest() { engine::AudioClip::RegisterResourceLoader(); }

  // A fresh drawing world on the same data folder, as the game started again, hearing what it plays.
  void Restart() {
    UseRatio(kTall);
    engine::VirtualAudioDevice::Config config;
    config.capture = true;
    device_ = &engine::AudioSystem::Current().UseVirtualDevice(config);
  }

  CharacterMakerGameController* EnterMaker() {
    TapIntoModeSelect();
    if (::testing::Test::HasFatalFailure()) return nullptr;
    EXPECT_TRUE(Tap("BtnMaker"));
    if (StepUntilScene("CharacterMaker", 240) <= 0) return nullptr;
    StepUntilOverlayGone();
    return CharacterMakerGameController::instance.Get();
  }

  // The cell showing part `index` of the current tab's list.
  CharacterPartItemUI* Cell(CharacterMakerGameController& maker, int index) {
    auto* row = static_cast<CharacterPartItemRowUI*>(maker.scroller->CellAtDataIndex(index / 3));
    return row ? row->listCharacterPartItemUIs[static_cast<size_t>(index % 3)].Get() : nullptr;
  }

  std::vector<std::filesystem::path> Avatars() {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = engine::DataFolder::Path() / "avatars";
    if (std::filesystem::exists(folder))
      for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    return files;
  }

  // The loudest sample the mixer played over the next `frames`.
  float Peak(int frames) {
    const size_t from = device_->Captured().size();
    Step(frames);
    float peak = 0;
    for (size_t i = from; i < device_->Captured().size(); ++i)
      peak = std::max(peak, std::abs(device_->Captured()[i]));
    return peak;
  }

  // Mix beat from the main or result panel, until the map shows with the made icons.
  MusicLoopGameController* MixBeat(const std::string& button) {
    EXPECT_TRUE(Tap(button));
    CharacterMakerGameController* maker = CharacterMakerGameController::instance.Get();
    StepUntil([&] { return maker->mixBeatMap->ActiveSelf(); }, 1);
    Step(30);
    return maker->mixBeatMap->GetComponentInChildren<MusicLoopGameController>(true);
  }

  const engine::VirtualAudioDevice* device_ = nullptr;
};

// The same roads driven by input scripts: every press and key goes through the input system as a
// recorded run replays it.
class MakerScriptRoadTest : public MakerRoadTest {
 protected:
  // A fresh world as Restart gives, that may fetch from the local art server.
  void RestartOnline() {
    Restart();
    world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
  }

  // Feeds the steps from the next frame on, a frame at a time, until all are in, then one frame more.
  void Play(const nlohmann::json& steps) {
    engine::Result<engine::InputScript> script = engine::InputScript::FromJson(steps);
    ASSERT_TRUE(script.Ok()) << script.ErrorMessage();
    while (!script.Value().Finished()) {
      script.Value().Feed(engine::Input::State(), engine::Time::FrameCount() + 1,
                          engine::Time::State().unscaledTime);
      Step();
    }
    Step();
  }
  // A scripted tap where a finger would reach the widget.
  ::testing::AssertionResult ScriptTap(engine::GameObject* widget) {
    engine::Vector2 at;
    if (::testing::AssertionResult reachable = engine::testing::TapPoint(widget, at); !reachable)
      return reachable;
    Play(nlohmann::json::array(
        {{{"frame", engine::Time::FrameCount() + 1}, {"tap", {{"x", at.x}, {"y", at.y}}}}}));
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult ScriptTap(const std::string& name) {
    engine::GameObject* widget = engine::GameObject::Find(name);
    if (!widget) return ::testing::AssertionFailure() << "no active " << name;
    return ScriptTap(widget);
  }
  // Taps the field, erases it with Backspace, types `text` and ends the edit with Return.
  ::testing::AssertionResult ScriptType(engine::InputField& field, const std::string& text) {
    if (::testing::AssertionResult tapped = ScriptTap(field.GetGameObject()); !tapped) return tapped;
    nlohmann::json steps = nlohmann::json::array();
    int64_t frame = engine::Time::FrameCount() + 1;
    for (size_t n = engine::Utf8::Length(field.Text()); n > 0; --n, frame += 2)
      steps.push_back({{"frame", frame}, {"key_press", "Backspace"}});
    steps.push_back({{"frame", frame}, {"text", text}});
    steps.push_back({{"frame", frame + 1}, {"key_press", "Return"}});
    Play(steps);
    if (field.Text() != text) return ::testing::AssertionFailure() << "the field holds " << field.Text();
    return ::testing::AssertionSuccess();
  }

  // Home, its start, the mode select's Maker tile: the maker's main panel.
  CharacterMakerGameController* ScriptIntoMaker() {
    Open(SceneController::SCENE_HOME);
    auto* home = engine::FindObjectOfType<HomeController>();
    for (int i = 0; i < 60 && home && !home->IsNextSceneLoading(); ++i) Step();
    EXPECT_TRUE(ScriptTap("BtnStart"));
    if (StepUntilScene(SceneController::SCENE_MODE_SELECT(), 10, std::chrono::seconds(30)) <= 0)
      return nullptr;
    StepUntilOverlayGone();
    EXPECT_TRUE(ScriptTap("BtnMaker"));
    if (StepUntilScene("CharacterMaker", 240) <= 0) return nullptr;
    StepUntilOverlayGone();
    CharacterMakerGameController* maker = CharacterMakerGameController::instance.Get();
    EXPECT_TRUE(maker && maker->mainUI->ActiveSelf());
    return maker;
  }
  // Mix beat on the main panel, until the map shows with the made icons.
  ListCharacterMakerLoader* ScriptMixBeat(CharacterMakerGameController& maker) {
    EXPECT_TRUE(ScriptTap("BtnMixBeat"));
    StepUntil([&] { return maker.mixBeatMap->ActiveSelf(); }, 1);
    Step(30);
    return maker.listCharacterMakerLoader.Get();
  }

  testing::GifArtServer art_;
};

TEST_F(MakerRoadTest, AMadeCharacterIsStoredWithItsAvatarsAndDancesInTheMixingMap) {
  Restart();
  CharacterMakerGameController* maker = EnterMaker();
  ASSERT_NE(maker, nullptr);
  EXPECT_TRUE(maker->mainUI->ActiveSelf());
  ASSERT_TRUE(Tap("BtnMake"));
  ASSERT_TRUE(maker->gameUI->ActiveSelf());
  // One part of each tab: the second head, the first of the others, the groove.
  const std::vector<std::pair<std::string, int>> picks = {{"TabHead", 1}, {"TabEyes", 1},  {"TabMouth", 1},
                                                          {"TabBody", 0}, {"TabExtra", 1}, {"TabMusic", 0}};
  for (const auto& [tab, index] : picks) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(Tap(tab));
    Step();
    CharacterPartItemUI* cell = Cell(*maker, index);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(Tap(cell->GetGameObject()));
    EXPECT_TRUE(cell->iconSelected->ActiveSelf());
  }
  EXPECT_EQ(maker->characterMakerData.headId, "head block");
  EXPECT_EQ(maker->characterMakerData.musicId, "music groove");
  CharacterMakerController* figure = maker->characterMakerController.Get();
  for (CharacterPartType type : {CharacterPartType::Head, CharacterPartType::Eyes, CharacterPartType::Mouth,
                                 CharacterPartType::Body, CharacterPartType::Accessory})
    EXPECT_NE(figure->PartOf(type), nullptr) << engine::EnumToName(type);
  EXPECT_TRUE(figure->isMusicPlaying);
  ASSERT_TRUE(maker->btnMakeCharacter->ActiveSelf());
  engine::testing::CaptureFrame(*world_, "maker", "making 9x16");
  EXPECT_EQ(engine::testing::LabelProblems(*maker->gameUI), std::vector<std::string>{});

  ASSERT_TRUE(Tap("BtnMakeCharacter"));
  EXPECT_TRUE(maker->resultUI->ActiveSelf());
  EXPECT_EQ(Avatars().size(), 2u);
  std::vector<CharacterMakerData> stored = CharacterMakerStore::Load();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_TRUE(engine::Files::Exists(stored[0].avatarPath));
  EXPECT_TRUE(engine::Files::Exists(stored[0].avatarSelectedPath));
  EXPECT_EQ(stored[0].headId, "head block");
  engine::testing::CaptureFrame(*world_, "maker", "result 9x16");
  EXPECT_EQ(engine::testing::LabelProblems(*maker->resultUI), std::vector<std::string>{});

  // A second character, so the map shows two made icons.
  ASSERT_TRUE(Tap("BtnOneMore"));
  for (const auto& [tab, index] : picks) {
    ASSERT_TRUE(Tap(tab));
    Step();
    ASSERT_TRUE(Tap(Cell(*maker, index == 1 ? 2 : 1)->GetGameObject())) << tab;
  }
  ASSERT_TRUE(Tap("BtnMakeCharacter"));
  ASSERT_EQ(CharacterMakerStore::Load().size(), 2u);

  MusicLoopGameController* mixer = MixBeat("BtnResultMixBeat");
  ASSERT_NE(mixer, nullptr);
  ASSERT_NE(mixer->loopGameTopBarMenuUI.Get(), nullptr);
  EXPECT_EQ(mixer->loopGameTopBarMenuUI->title->Text(), "Maker Mix") << "named for the maker, not a song";
  ListCharacterMakerLoader* loader = maker->listCharacterMakerLoader.Get();
  ASSERT_EQ(loader->characterIcons.size(), 2u);
  auto* icon = loader->characterIcons[0]->GetComponent<LoopCharacterIcon>();
  ASSERT_NE(icon->icon->GetSprite(), nullptr) << "the plain avatar";
  EXPECT_EQ(icon->icon->GetSprite(), icon->character->iconDie.Get());
  EXPECT_EQ(Peak(30), 0) << "nothing plays before a character is placed";
  ASSERT_TRUE(Tap(icon->GetGameObject()));
  ASSERT_NE(icon->slot.Get(), nullptr);
  EXPECT_EQ(icon->slot->character.Get(), icon->character.Get());
  EXPECT_EQ(icon->icon->GetSprite(), icon->character->icon.Get()) << "the darkened avatar in a slot";
  // Over two loops: its clip heard from the slot, and its dances played to it.
  const size_t heardFrom = device_->Captured().size();
  std::set<std::string> danced;
  for (int frame = 0; frame < 10 * 60; ++frame) {
    Step();
    danced.insert(icon->character->animator->GetCurrentAnimatorStateInfo().name);
  }
  float peak = 0;
  for (size_t i = heardFrom; i < device_->Captured().size(); ++i)
    peak = std::max(peak, std::abs(device_->Captured()[i]));
  EXPECT_GT(peak, 0.01f) << "its loop is heard from its slot";
  EXPECT_TRUE(danced.count("Bob") && danced.count("Sway")) << "odd and even loops dance";
  engine::testing::CaptureFrame(*world_, "maker", "mixing map 9x16");

  Restart();
  maker = EnterMaker();
  ASSERT_NE(maker, nullptr);
  EXPECT_EQ(CharacterMakerStore::Load().size(), 2u);
  mixer = MixBeat("BtnMixBeat");
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(maker->listCharacterMakerLoader->characterIcons.size(), 2u) << "still there after a restart";
}

// A chosen hat picked up by its picture and dragged with a finger across the figure, down onto its body: it
// follows the finger and stays on the figure where it is let go, moving with the figure's dance from there.
TEST_F(MakerRoadTest, AChosenHatIsDraggedOntoTheFigureAndStaysWhereItIsDropped) {
  Restart();
  CharacterMakerGameController* maker = EnterMaker();
  ASSERT_NE(maker, nullptr);
  ASSERT_TRUE(Tap("BtnMake"));
  for (const auto& [tab, index] : std::vector<std::pair<std::string, int>>{{"TabBody", 0}, {"TabExtra", 1}}) {
    ASSERT_TRUE(Tap(tab));
    Step();
    CharacterPartItemUI* cell = Cell(*maker, index);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(Tap(cell->GetGameObject()));
  }
  CharacterMakerController* figure = maker->characterMakerController.Get();
  engine::GameObject* hat = figure->PartOf(CharacterPartType::Accessory);
  ASSERT_NE(hat, nullptr);
  const engine::GameObject* body = figure->PartOf(CharacterPartType::Body);
  ASSERT_NE(body, nullptr);
  const engine::Camera* camera = engine::Camera::Main();
  const auto onScreen = [camera](engine::Vector3 world) {
    const engine::Vector3 at = camera->WorldToScreenPoint(world);
    return engine::Vector2{at.x, at.y};
  };
  const engine::Vector3 worn = hat->GetTransform()->Position();
  const engine::Vector3 offset = hat->GetTransform()->LocalPosition();
  const engine::Vector3 onBody = body->GetTransform()->Position();
  ASSERT_GT(worn.y - onBody.y, 0.5f) << "the hat starts above the body";
  Step(2);  // the last tap's touch has ended
  engine::testing::Drag(*world_, onScreen(worn), onScreen(onBody), 12);
  const engine::Vector3 dropped = hat->GetTransform()->Position();
  EXPECT_NEAR(dropped.x, onBody.x, 0.15f) << "the hat came down with the finger";
  EXPECT_NEAR(dropped.y, onBody.y, 0.15f);
  EXPECT_EQ(dropped.z, 0);
  const engine::Vector3 moved = hat->GetTransform()->LocalPosition();
  EXPECT_GT(offset.y - moved.y, 0.5f) << "its place on the figure changed";
  Step(30);
  EXPECT_EQ(hat->GetTransform()->LocalPosition(), moved) << "it stays where it was let go";
  EXPECT_EQ(hat->GetTransform()->Parent(), figure->accessoryTransform.Get()) << "still the figure's hat";

  // A press that starts beside the figure and slides onto the hat moves nothing.
  Step(2);
  engine::testing::Drag(*world_, onScreen(dropped + engine::Vector3{2.0f, 0, 0}), onScreen(dropped), 8);
  EXPECT_EQ(hat->GetTransform()->LocalPosition(), moved);
}

TEST_F(MakerRoadTest, TheBuilderOpensFromTheMainPanelAndBackReturnsThere) {
  Restart();
  CharacterMakerGameController* maker = EnterMaker();
  ASSERT_NE(maker, nullptr);
  ASSERT_TRUE(Tap("BtnBuilder"));
  ASSERT_GT(StepUntilScene("CharacterBuilder", 240), 0);
  StepUntilOverlayGone();
  ASSERT_TRUE(Tap("BtnBack"));
  ASSERT_GT(StepUntilScene("CharacterMaker", 240), 0);
  StepUntilOverlayGone();
  maker = CharacterMakerGameController::instance.Get();
  ASSERT_NE(maker, nullptr);
  EXPECT_TRUE(maker->mainUI->ActiveSelf());
  EXPECT_FALSE(maker->gameUI->ActiveSelf());
}

TEST_F(MakerScriptRoadTest, FromHomeAMadeCharacterDancesInTheMixAndABuiltOneStandsOnTheStage) {
  RestartOnline();
  CharacterMakerGameController* maker = ScriptIntoMaker();
  ASSERT_NE(maker, nullptr);
  ASSERT_TRUE(ScriptTap("BtnMake"));
  for (const auto& [tab, index] : std::vector<std::pair<std::string, int>>{{"TabHead", 0},
                                                                           {"TabEyes", 1},
                                                                           {"TabMouth", 0},
                                                                           {"TabBody", 1},
                                                                           {"TabExtra", 0},
                                                                           {"TabMusic", 1}}) {
    SCOPED_TRACE(tab);
    ASSERT_TRUE(ScriptTap(tab));
    CharacterPartItemUI* cell = Cell(*maker, index);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(ScriptTap(cell->GetGameObject()));
    EXPECT_TRUE(cell->iconSelected->ActiveSelf());
  }
  ASSERT_TRUE(ScriptTap("BtnMakeCharacter"));
  EXPECT_EQ(Avatars().size(), 2u);
  ASSERT_EQ(CharacterMakerStore::Load().size(), 1u);

  ASSERT_TRUE(ScriptTap("BtnResultHome"));
  ASSERT_TRUE(maker->mainUI->ActiveSelf());
  ListCharacterMakerLoader* loader = ScriptMixBeat(*maker);
  ASSERT_EQ(loader->characterIcons.size(), 1u);
  auto* icon = loader->characterIcons[0]->GetComponent<LoopCharacterIcon>();
  ASSERT_NE(icon->icon->GetSprite(), nullptr) << "its avatar";
  EXPECT_EQ(Peak(30), 0) << "silent before it is placed";
  ASSERT_TRUE(ScriptTap(icon->GetGameObject()));
  ASSERT_NE(icon->slot.Get(), nullptr) << "it went into a slot";
  EXPECT_GT(Peak(5 * 60), 0.01f) << "its clip heard from the slot";
  EXPECT_FALSE(icon->character->animator->GetCurrentAnimatorStateInfo().name.empty()) << "dancing";

  RestartOnline();
  maker = ScriptIntoMaker();
  ASSERT_NE(maker, nullptr);
  EXPECT_EQ(ScriptMixBeat(*maker)->characterIcons.size(), 1u) << "still there after a restart";
  ASSERT_TRUE(ScriptTap("BtnMakerHome"));

  // The builder from the main panel: a description of the served pictures, without a scale.
  ASSERT_TRUE(ScriptTap("BtnBuilder"));
  ASSERT_GT(StepUntilScene("CharacterBuilder", 240), 0);
  StepUntilOverlayGone();
  auto* view = engine::FindObjectOfType<CharacterBuilderView>();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(ScriptType(*view->inputFieldId, "e2e"));
  ASSERT_TRUE(ScriptType(*view->inputFieldData, art_.Json("from-json", false)));
  ASSERT_TRUE(ScriptTap("BtnUpdate"));
  ASSERT_TRUE(StepUntil([&] { return GifArtServer::Posing(*view->character); }, 600));
  ASSERT_TRUE(ScriptTap("BtnSave"));
  EXPECT_EQ(ShownToasts().back(), "Character saved: e2e");

  // Back to the maker, to the mode select, and the made characters' list of Customise.
  ASSERT_TRUE(ScriptTap("BtnBack"));
  ASSERT_GT(StepUntilScene("CharacterMaker", 240), 0);
  StepUntilOverlayGone();
  ASSERT_TRUE(ScriptTap("BtnBack"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_MODE_SELECT(), 240), 0);
  StepUntilOverlayGone();
  ASSERT_TRUE(ScriptTap("BtnCustomise"));
  Step(3);
  ASSERT_TRUE(ScriptTap("TabCustom"));
  Step(5);
  CharacterResourceCollectionController& list =
      *ModeSelectController::ins->selectCharacterViewUI->listCustomCharacter;
  auto* row = dynamic_cast<CharacterSelectCellMulti*>(list.scroller->CellAtDataIndex(0));
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->cells[0]->characterModel, "e2e");
  ASSERT_NO_FATAL_FAILURE(UseForThePlayer(list, *row->cells[0],
                                          [this](engine::GameObject* widget) { return ScriptTap(widget); }));
  ASSERT_EQ(engine::PlayerPrefs::GetString("InUseCharacter", ""), "e2e") << "used as the player";

  // Free play, a built-in song: the character stands on its stage.
  ASSERT_TRUE(ScriptTap("BtnBack"));
  Step(3);
  ASSERT_TRUE(ScriptTap("BtnFreePlay"));
  Step(2);
  StepUntilOverlayGone();
  auto* freePlay = engine::FindObjectOfType<FreePlayController>();
  ASSERT_NE(freePlay, nullptr);
  Step(5);
  const SongUI* song = FirstWeekSongRow(*freePlay);
  ASSERT_NE(song, nullptr);
  ASSERT_TRUE(ScriptTap(song->GetTransform()->Find("UnlockGroup/BtnPlay")->GetGameObject()));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 600), 0);
  GameController* game = GameController::THIS.Get();
  ASSERT_TRUE(game && StepUntil([&] { return game->isPlaying(); }, 20));
  auto* player = dynamic_cast<CharacterGif*>(game->mapData->myPlayer.Get());
  ASSERT_NE(player, nullptr) << "the built character stands in the player's place";
  EXPECT_EQ(player->characterData.id, "e2e");
  ASSERT_TRUE(StepUntil([&] { return GifArtServer::Posing(*player); }, 600));
  Step(3);
  int shown = 0;
  for (const auto* pose : player->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
    if (pose->GetSprite() && pose->GetGameObject()->ActiveInHierarchy()) {
      const engine::Rect box = engine::testing::ScreenRect(*pose, *game->mapCamera);
      shown += box.width > 20 && box.height > 20 && box.x >= 0 && box.x + box.width <= 360;
    }
  EXPECT_EQ(shown, 1) << "one pose of it stands on the screen at its natural size";
}

}  // namespace
}  // namespace tapline::testing
