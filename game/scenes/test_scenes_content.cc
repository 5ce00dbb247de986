#include "game/scenes/test_scenes_content.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/data/data_assets.h"
#include "engine/render/camera.h"
#include "game/catalogue/level_controller.h"
#include "game/cosmetics/character_resource_collection.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/devtools/animation_capture.h"
#include "game/devtools/character_data_unit_test.h"
#include "game/devtools/data_unit_tests.h"
#include "game/devtools/debug_console_window.h"
#include "game/devtools/icon_capture_tool.h"
#include "game/devtools/test_character_controller.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/banner_strip_content.h"
#include "game/scenes/debug_console_content.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/screen_controller.h"
#include "game/stage/bpm_tick.h"
#include "game/stage/built_in_stage_music.h"
#include "game/stage/character.h"
#include "game/stage/map_data.h"
#include "game/stage/test_map.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Transform;

const engine::Color kTestPanelColor{0.1f, 0.11f, 0.2f, 0.97f};
constexpr int kTestCharacterBpm = 100;

// What every test scene has: a camera over the stage layer and the screen, a title, a line saying what
// the scene does and a way back to the mode select. Returns the canvas.
Transform* ComposeTestScreen(const std::string& title, const std::string& hint) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  // A little below the stage's centre, so the characters stand whole above the screen's foot.
  cameraObject->GetTransform()->SetPosition({0, -1.5f, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(GameSceneLayout::kCameraSize);
  camera->SetBackgroundColor(kScreenColor);
  auto* screen = GameObject::Create("SceneController")->AddComponent<ScreenController>();
  Transform* top = MakeScreenArea(MakeScreenCanvas("Canvas", 0));
  engine::UiText* heading = MakeLabel(MakeRect("Title", top, {0.18f, 0.9f}, {0.84f, 0.97f}), "", 52);
  heading->SetText(title);
  heading->SetBold(true);
  FitToBox(heading, 52);
  engine::UiText* line = MakeLabel(MakeRect("Hint", top, {0.05f, 0.84f}, {0.95f, 0.895f}), "", 26);
  line->SetText(hint);
  FitToBox(line, 26);
  // In the top corner, clear of the stage's characters on the floor.
  Bind(MakeCornerBackButton(top), screen, "GoToModeSelect");
  // The console opens over every test scene, so the checks' lines show as they are written.
  EnsureDebugConsole();
  return top;
}

// The console's window, open: a check scene shows its lines there.
void OpenConsoleOnStart() {
  if (DebugConsoleWindow* console = engine::FindObjectOfType<DebugConsoleWindow>(true);
      console && !console->IsOpen())
    console->Toggle();
}

std::vector<SongPtr> BuiltInSongs() {
  std::vector<SongPtr> songs;
  const LevelController* level = LevelController::ins.Get();
  if (const SongData* catalogue = level ? level->songData.Get() : nullptr)
    for (const SongPtr& song : catalogue->listSong)
      // A loop-mixing song's template is its slot stage, no stage a chart plays on.
      if (song && song->isIncludeInBuild && song->PlaysChart() &&
          engine::Templates::Exists("maps/" + song->id))
        songs.push_back(song);
  return songs;
}

// A placed copy of the song's built-in stage with its music, under `parent`; null when it has none.
MapData* PlaceStage(const Song& song, Transform* parent) {
  const GameObject* stage = engine::Templates::Load("maps/" + song.id);
  if (!stage) return nullptr;
  GameObject* copy = engine::Instantiate(stage, parent);
  // Named after its song, as the stage music check reads it.
  copy->SetName(song.id);
  MapData* map = copy->GetComponent<MapData>();
  if (map) BuiltInStageMusic::Load(song, *map);
  return map;
}

void ComposeMapDataTest() {
  ComposeTestScreen("Stage music check", "Each stage's tracks are named after it");
  // Kept hidden: the check reads the stages, nobody watches them.
  GameObject* stages = GameObject::Create("Stages");
  stages->SetActive(false);
  auto* check = GameObject::Create("MapDataUnitTest")->AddComponent<MapDataUnitTest>();
  // One stage of each week: every week's stages share their set.
  std::vector<std::string> weeks;
  for (const SongPtr& song : BuiltInSongs()) {
    if (std::find(weeks.begin(), weeks.end(), song->weekId) != weeks.end()) continue;
    weeks.push_back(song->weekId);
    if (MapData* map = PlaceStage(*song, stages->GetTransform())) check->listMap.emplace_back(map);
  }
  OpenConsoleOnStart();
}

void ComposeCharacterDataTest() {
  ComposeTestScreen("Character check", "Every character template has its clips and icons");
  auto* check = GameObject::Create("CharacterDataUnitTest")->AddComponent<CharacterDataUnitTest>();
  for (const char* path : {SelectedCharacterResource::kDorvinsPath, SelectedCharacterResource::kSelkasPath,
                           SelectedCharacterResource::kOpponentsPath})
    if (const auto collection = engine::DataAssets::Load<CharacterResourceCollection>(path))
      for (const auto& record : collection->characterResources)
        if (GameObject* character =
                record ? engine::Templates::Load(record->prefabFolder + "/" + record->Id()) : nullptr)
          check->listCharacters.emplace_back(character);
  OpenConsoleOnStart();
}

void ComposeSongDataTest() {
  ComposeTestScreen("Song check", "Every song has its chart, every song of the build its stage");
  auto* check = GameObject::Create("SongDataUnitTest")->AddComponent<SongDataUnitTest>();
  if (const LevelController* level = LevelController::ins.Get()) check->songData = level->songData;
  OpenConsoleOnStart();
}

// The first song's stage, shown, with its characters: what the character scenes play with.
MapData* ShowFirstStage() {
  const std::vector<SongPtr> songs = BuiltInSongs();
  return songs.empty() ? nullptr : PlaceStage(*songs.front(), nullptr);
}

void ComposeAnimationCaptureTest() {
  ComposeTestScreen("Frame capture", "C starts and stops; frames go to AnimationFrames");
  MapData* stage = ShowFirstStage();
  auto* capture = GameObject::Create("AnimationCapture")->AddComponent<AnimationCapture>();
  capture->captureCamera = engine::FindObjectOfType<engine::Camera>();
  Character* character = stage ? stage->GetGameObject()->GetComponentInChildren<Character>() : nullptr;
  if (character) {
    capture->targetObject = character->GetGameObject();
    capture->animationName = "idle";
  }
}

void ComposeIconCaptureTest() {
  Transform* top = ComposeTestScreen("Health bar icons", "Make icons writes one per health bar");
  // The items show in a band across the screen's middle, whose centre is the centre of every capture; a
  // health bar lays itself out from the band's top as it does from the HUD's.
  engine::RectTransform* place = MakeRect("IconCapture", top, {0, 0.42f}, {1, 0.58f});
  auto* tool = place->GetGameObject()->AddComponent<CustomObjectCollectionManagerTool>();
  tool->listHealthBars = SelectedHealthBarResource::Instance()->Collection();
  // The title, the hint and the buttons stay out of the icons.
  GameObject* hud = MakeRect("Hud", top, {0, 0}, {1, 1})->GetGameObject();
  for (const char* part : {"Title", "Hint", "BtnBack"})
    if (Transform* child = top->Find(part)) child->SetParent(hud->GetTransform(), false);
  tool->hudContainer = hud;
  Bind(MakeDeveloperButton("BtnMakeIcons", hud->GetTransform(), {0.25f, 0.75f}, {0.75f, 0.82f}, "Make icons"),
       tool, "MakeListHealthBarAvatar");
}

void ComposeCharacterTest() {
  ComposeTestScreen("Character moves", "Arrows sing · 0 hold · 1 sing · 2 miss · Space jumps");
  ShowFirstStage();
  GameObject* driver = GameObject::Create("TestCharacterController");
  driver->AddComponent<BPMTick>()->bpm = kTestCharacterBpm;
  driver->AddComponent<TestCharacterController>();
}

void ComposeTestStage() {
  Transform* top = ComposeTestScreen("Test stage", "Play puts this stage under the current song");
  const std::vector<SongPtr> songs = BuiltInSongs();
  // The loader keeps itself, and the stage under it, across the scene change to the song.
  GameObject* loader = GameObject::Create("TestMap");
  loader->SetActive(false);
  auto* test = loader->AddComponent<TestMap>();
  // The stage under test: the last song's, so a play of the first song shows it in place of its own.
  if (!songs.empty()) test->mapData = PlaceStage(*songs.back(), loader->GetTransform());
  loader->SetActive(true);
  const engine::Ref<TestMap> held(test);
  MakeDeveloperButton("BtnPlay", top, {0.25f, 0.75f}, {0.75f, 0.82f}, "Play")->onClick.AddListener([held] {
    const LevelController* level = LevelController::ins.Get();
    if (TestMap* live = held.Get(); live && level) live->Test(level->GetCurrentSong().get());
  });
}

}  // namespace

engine::GameObject* ComposeTestScenesButton(Transform* canvas, ModeSelectController* modeSelect, bool wide) {
  const engine::Vector2 min = wide ? engine::Vector2{0.85f, 0.78f} : engine::Vector2{0.83f, 0.805f};
  const engine::Vector2 max = wide ? engine::Vector2{0.99f, 0.87f} : engine::Vector2{0.99f, 0.875f};
  engine::Button* open = MakeDeveloperButton("BtnTestScenes", canvas, min, max, "Tests");
  FitToBox(LabelOf(open), 32);
  engine::RectTransform* panel = MakePanel("TestScenes", canvas, {0, 0}, {1, 1}, kTestPanelColor, true);
  Transform* inside = panel->GetTransform();
  engine::UiText* heading = MakeLabel(MakeRect("Title", inside, {0.1f, 0.86f}, {0.9f, 0.94f}), "", 52);
  heading->SetText("Test scenes");
  heading->SetBold(true);
  const float rowHeight = 0.085f;
  for (size_t i = 0; i < kTestSceneNames.size(); ++i) {
    const float rowTop = 0.83f - rowHeight * static_cast<float>(i);
    engine::Button* row =
        MakeDeveloperButton(std::string("Btn") + kTestSceneNames[i], inside,
                            {0.15f, rowTop - rowHeight + 0.012f}, {0.85f, rowTop}, kTestSceneNames[i]);
    FitToBox(LabelOf(row), 36);
    Bind(row, modeSelect, "OnClickEvent", engine::Argument(std::string(kTestSceneNames[i])));
  }
  const engine::Ref<GameObject> shown(panel->GetGameObject());
  engine::Button* close = MakeDeveloperButton("BtnCloseTests", inside, {0.3f, 0.13f}, {0.7f, 0.2f}, "Close");
  close->onClick.AddListener([shown] {
    if (GameObject* object = shown.Get()) object->SetActive(false);
  });
  open->onClick.AddListener([shown] {
    if (GameObject* object = shown.Get()) object->SetActive(true);
  });
  panel->GetGameObject()->SetActive(false);
  return open->GetGameObject();
}

void RegisterTestScenesContent() {
  engine::ComponentType::Of<MapDataUnitTest>();
  engine::ComponentType::Of<SongDataUnitTest>();
  engine::ComponentType::Of<CharacterDataUnitTest>();
  engine::ComponentType::Of<AnimationCapture>();
  engine::ComponentType::Of<CustomObjectCollectionManagerTool>();
  engine::ComponentType::Of<TestCharacterController>();
  engine::SceneManager::Register("TestMapData", ComposeMapDataTest);
  engine::SceneManager::Register("TestCharacterData", ComposeCharacterDataTest);
  engine::SceneManager::Register("TestSongData", ComposeSongDataTest);
  engine::SceneManager::Register("TestAnimationCapture", ComposeAnimationCaptureTest);
  engine::SceneManager::Register("TestIconCapture", ComposeIconCaptureTest);
  engine::SceneManager::Register("TestCharacter", ComposeCharacterTest);
  engine::SceneManager::Register("TestStage", ComposeTestStage);
}

}  // namespace tapline
