#include "game/scenes/two_player_scene_content.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/core/game_mode.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/music_time_bar.h"
#include "game/gameplay/hud/skill_container_controller.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/two_marlix_song_ui.h"
#include "game/modes/versus/two_player/two_marlix_game_controller.h"
#include "game/modes/versus/two_player/two_marlix_game_result.h"
#include "game/modes/versus/two_player/two_marlix_health_bar.h"
#include "game/scenes/banner_strip_content.h"
#include "game/scenes/game_scene.h"
#include "game/scenes/hud_content.h"
#include "game/scenes/lane_key_tap_points.h"
#include "game/scenes/mode_select_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/popups/util/popup_sprites.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Layout = GameSceneLayout;

// The mode's name on its song list and its result screen.
constexpr const char* kTwoPlayersTitle = "Two Players";
constexpr const char* kArt = "Sprites/TwoPlayer/";
const Color kShade{0, 0, 0, 0.78f};
const Color kMarkColor{1, 0.85f, 0.2f, 1};
constexpr float kIconSize = HealthBar::kIconSize;

// The tap lines stand at -h and +h; the lane anchors sit one travel before them.
float LineHeight() {
  return GameConfig::ENABLE_BANNER_IN_TWO_MARLIX >= 1 ? GameConfig::TWO_MARLIX_HAS_BANNER_LINE_POS_Y
                                                      : GameConfig::TWO_MARLIX_LINE_POS_Y;
}

// A picture of the mode's art stretched over its rect, its `border` texels unstretched.
engine::UiImage* SlicedArt(engine::RectTransform* rect, const std::string& name, float border) {
  engine::UiImage* image = MakeSpriteImage(rect, std::string(kArt) + name);
  if (engine::Sprite* sprite = image->GetSprite()) {
    sprite->SetBorder({border, border, border, border});
    image->SetType(engine::ImageType::Sliced);
    image->SetPreserveAspect(false);
  }
  return image;
}

// The band that parts the boards, under the bar, across the whole width; and each board's tag in the
// corner its player sees first, the upper one turned to the player at the top.
void ComposeBoardMarks(GameScene& scene, Transform* bar) {
  Transform* hud = bar->Parent();
  engine::RectTransform* band = MakeRect("BoardDivider", hud, {0, 0.5f}, {1, 0.5f});
  band->SetOffsetMin({0, -22});
  band->SetOffsetMax({0, 22});
  SlicedArt(band, "divider", 28);
  band->GetTransform()->SetSiblingIndex(bar->GetSiblingIndex());
  // The lower tag stands on the ad strip, under the lower board's receptors, at every shape.
  MakeSpriteImage(MakeRect("TagP1", scene.aboveBanner, {0.02f, 0.005f}, {0.2f, 0.055f}),
                  std::string(kArt) + "tag_p1");
  MakeSpriteImage(MakeRect("TagP2", scene.canvas->GetTransform(), {0.8f, 0.86f}, {0.98f, 0.91f}),
                  std::string(kArt) + "tag_p2")
      ->GetTransform()
      ->SetLocalEulerAngles({0, 0, 180});
}

// The upper board's receptors stand where the one-board HUD keeps its time bar and frame-rate line. On a
// portrait screen both go up beside the pause button, under the title; on a wide one the time bar goes
// into the column left of the lanes, over the frame-rate line.
void KeepTheTimeLinesOffTheUpperBoard(GameScene& scene) {
  if (engine::Screen::IsWide()) {
    constexpr float kLeftColumn = 0.24f;
    if (MusicTimeBar* time = scene.controller->timeBar.Get()) {
      engine::RectTransform* bar = engine::RectTransform::Of(*time->GetGameObject());
      bar->SetAnchorMin({0.02f, 1});
      bar->SetAnchorMax({kLeftColumn, 1});
      // The short bar's time reads across its whole width.
      engine::RectTransform* left = time->txtTimeLeft->GetRectTransform();
      left->SetAnchorMax({1, left->AnchorMax().y});
    }
    return;
  }
  constexpr float kTimeBarTop = 88, kTimeBarHeight = 10, kFpsTop = 136, kFpsHeight = 40;
  if (MusicTimeBar* time = scene.controller->timeBar.Get()) {
    engine::RectTransform* bar = engine::RectTransform::Of(*time->GetGameObject());
    bar->SetOffsetMin({0, -kTimeBarTop - kTimeBarHeight});
    bar->SetOffsetMax({0, -kTimeBarTop});
  }
  if (Transform* fps = scene.aboveBanner->Find("HudContainer/FpsCounter")) {
    engine::RectTransform* line = engine::RectTransform::Of(*fps->GetGameObject());
    line->SetAnchorMin({0.16f, 1});
    line->SetOffsetMin({0, -kFpsTop - kFpsHeight});
    line->SetOffsetMax({0, -kFpsTop});
  }
}

Transform* Placed(const std::string& name, Transform* parent, Vector3 local) {
  GameObject* object = GameObject::Create(name);
  if (parent) object->GetTransform()->SetParent(parent, false);
  object->GetTransform()->SetLocalPosition(local);
  return object->GetTransform();
}

engine::UiText* BarText(const std::string& name, Transform* bar, engine::Vector2 min, engine::Vector2 max,
                        bool turned) {
  engine::UiText* text = MakeLabel(MakeRect(name, bar, min, max), "", 26);
  text->SetOutlineDistance(kHudLabelOutline);
  if (turned) text->GetTransform()->SetLocalEulerAngles({0, 0, 180});
  return text;
}

// The boards mirror each other about the screen's middle, which the banner's strip under the HUD does not
// move: the bar and its divider hang from rows that reach down over the strip, so their middle stays the
// screen's.
Transform* ScreenMiddleRows(GameScene& scene, Transform* hud) {
  engine::RectTransform* rows = MakeRect("BoardMiddle", hud, {0, 0}, {1, 1});
  const engine::Ref<engine::RectTransform> kept(rows);
  const engine::Ref<engine::RectTransform> above(
      engine::RectTransform::Of(*scene.aboveBanner->GetGameObject()));
  scene.bannerArea->onSizeChanged.AddListener([kept, above] {
    if (engine::RectTransform* middle = kept.Get(); middle && above)
      middle->SetOffsetMin({0, -above->OffsetMin().y});
  });
  return rows->GetTransform();
}

// The bar across the screen's middle, between the boards: the first side's score and multiplier on the
// upper edge, turned for the player at the top (the first side's board while player 1 took character 2),
// the second side's on the lower edge. With player 1 on character 1 the bar turns over at its start, and
// each side's numbers face its own board.
TwoMarlixHealthBar* ComposeBar(GameScene& scene) {
  HealthBar* plain = scene.health;
  Transform* parent = ScreenMiddleRows(scene, plain->GetTransform()->Parent());
  auto* bar = static_cast<TwoMarlixHealthBar*>(ComposeHealthBar(
      parent, std::string(kArt) + "bar",
      [](GameObject& object) -> HealthBar* { return object.AddComponent<TwoMarlixHealthBar>(); }));
  engine::DestroyImmediate(plain->GetGameObject());
  engine::RectTransform* frame = engine::RectTransform::Of(*bar->GetGameObject());
  frame->SetAnchorMin({0.14f, 0.5f});
  frame->SetAnchorMax({0.86f, 0.5f});
  frame->SetOffsetMin({0, -14});
  frame->SetOffsetMax({0, 14});
  for (engine::UiImage* icon : {bar->myIcon.Get(), bar->opIcon.Get()}) {
    icon->SetPreserveAspect(true);
    icon->GetRectTransform()->SetSizeDelta({kIconSize * 0.8f, kIconSize * 0.8f});
  }
  if (engine::UiText* health = bar->txtHealth.Get()) health->GetGameObject()->SetActive(false);
  Transform* t = frame->GetTransform();
  bar->txtPlayerHealth = BarText("PlayerScore", t, {0, 2}, {0.4f, 3.4f}, true);
  bar->txtPlayerScoreRatio = BarText("PlayerScoreRatio", t, {0.6f, 2}, {1, 3.4f}, true);
  bar->txtOpponentHealth = BarText("OpponentScore", t, {0.6f, -2.4f}, {1, -1}, false);
  bar->txtOpponentScoreRatio = BarText("OpponentScoreRatio", t, {0, -2.4f}, {0.4f, -1}, false);
  scene.health = bar;
  scene.controller->healthBar = bar;
  std::vector<engine::Ref<GameObject>>& shown = scene.ui->listStartGame;
  for (engine::Ref<GameObject>& object : shown)
    if (!object.Get()) object = bar->GetGameObject();
  return bar;
}

// Board 1 mirrors board 0 about the screen's middle: its anchors below its tap line, its container, its far
// line above the screen, and a mask over the upper half, inside which only board 1's notes show.
void ComposeSecondBoard(GameScene& scene, TwoMarlixGameController& controller) {
  const float h = LineHeight();
  Transform* lanes = engine::GameObject::Find("Lanes")->GetTransform();
  for (size_t lane = 0; lane < controller.defaulBoxPos.size(); ++lane) {
    Transform* first = controller.defaulBoxPos[lane].Get();
    const float x = first->LocalPosition().x;
    first->SetLocalPosition({x, -h + Layout::kTravel, 0});
    controller.defaulBoxPos2.emplace_back(
        Placed("Lane2_" + std::to_string(lane), lanes, {x, h - Layout::kTravel, 0}));
  }
  controller.boxsContainer2 = GameObject::Create("Notes2");
  controller.bottom2Transform = Placed("Bottom2", nullptr, {0, -Layout::kBottomY, 0});
  GameObject* mask = GameObject::Create("BoardMask");
  mask->GetTransform()->SetPosition({0, Layout::kCameraSize * 8, 0});
  mask->GetTransform()->SetLocalScale({Layout::kCameraSize * 32, Layout::kCameraSize * 16, 1});
  controller.spriteMask = mask->AddComponent<engine::SpriteMask>();
  (void)scene;
}

}  // namespace

GameScene ComposeTwoPlayerGameScene(const Song* song) {
  GameScene scene = ComposeGameScene(song, NoteTravel::kDown, [](GameObject& object) -> GameController* {
    return object.AddComponent<TwoMarlixGameController>();
  });
  auto& controller = static_cast<TwoMarlixGameController&>(*scene.controller);
  controller.isTwoMarlixMode = true;
  ComposeSecondBoard(scene, controller);
  TwoMarlixHealthBar* bar = ComposeBar(scene);
  ComposeBoardMarks(scene, bar->GetTransform());
  KeepTheTimeLinesOffTheUpperBoard(scene);
  // The character's skills play on one player's health; the boards' middle is the bar's.
  if (SkillContainerController* skills = controller.skillContainer.Get()) {
    controller.skillContainer.Reset();
    engine::DestroyImmediate(skills->GetGameObject());
  }
  if (auto* keys = engine::FindObjectOfType<LaneKeyTapPoints>(true)) keys->twoBoards = true;
  return scene;
}

void ComposeTwoPlayerResultScene() {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetBackgroundColor(kScreenColor);
  auto* controller = GameObject::Create("SceneController")->AddComponent<TwoMarlixGameResultController>();
  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  Transform* top = MakeScreenArea(canvas);
  // The screen's heading stays over the panel, which opens with the match.
  engine::UiText* heading =
      MakeLabel(MakeRect("Title", top, {0.05f, 0.9f}, {0.95f, 0.97f}), kTwoPlayersTitle, 52);
  FitToBox(heading, 52);
  GameObject* title = heading->GetGameObject();
  engine::RectTransform* panelRect =
      MakeMenuPanel("TwoMarlixGameResult", top, {0.05f, 0.05f}, {0.95f, 0.88f}, kCellColor);
  auto* panel = panelRect->GetGameObject()->AddComponent<TwoMarlixGameResult>();
  controller->twoMarlixGameResult = panel;
  Transform* p = panelRect->GetTransform();
  panel->title = title;
  engine::UiText* result = MakeLabel(MakeRect("GameResult", p, {0.05f, 0.82f}, {0.95f, 0.96f}), "", 64);
  result->SetBold(true);
  result->SetColor(kMarkColor);
  panel->gameResult = result;
  result->GetGameObject()->SetActive(false);
  const auto side = [p](const char* name, float left, float right, engine::Ref<engine::UiImage>& icon,
                        engine::Ref<engine::GameObject>& crown, engine::Ref<engine::UiText>& tag,
                        engine::Ref<engine::UiText>& information) {
    engine::RectTransform* group = MakeRect(name, p, {left, 0.22f}, {right, 0.75f});
    Transform* g = group->GetTransform();
    // The character in its ring, the winner's crown on the ring's top edge.
    engine::RectTransform* ring = MakeRect("Ring", g, {0.2f, 0.64f}, {0.8f, 0.98f});
    MakeSpriteImage(ring, std::string(kArt) + "icon_ring");
    icon = MakeMenuImage(MakeRect("Icon", ring->GetTransform(), {0.2f, 0.2f}, {0.8f, 0.8f}), "star");
    crown = MakeSpriteImage(MakeRect("Crown", g, {0.3f, 0.86f}, {0.7f, 1.1f}), std::string(kArt) + "crown")
                ->GetGameObject();
    crown->SetActive(false);
    engine::RectTransform* badge = MakeRect("TagBadge", g, {0.3f, 0.49f}, {0.7f, 0.63f});
    SlicedArt(badge, "tag", 30);
    tag = MakeLabel(MakeRect("Tag", badge->GetTransform(), {0.1f, 0.08f}, {0.9f, 0.92f}), "", 40);
    tag->SetBold(true);
    FitToBox(tag.Get(), 40);
    information = MakeLabel(MakeRect("Information", g, {0.05f, 0}, {0.95f, 0.47f}), "", 30);
    // Six lines shrink to the group's height on a wide screen rather than being cut.
    information->SetBestFit(true);
    information->SetMinSize(12);
    group->GetGameObject()->SetActive(false);
    return group->GetGameObject();
  };
  panel->firstPlayerContainer =
      side("FirstPlayer", 0.03f, 0.49f, panel->firstPlayerIcon, panel->firstPlayerCrown,
           panel->txtFirstPlayerTag, panel->firstPlayerGameInformation);
  panel->secondPlayerContainer =
      side("SecondPlayer", 0.51f, 0.97f, panel->secondPlayerIcon, panel->secondPlayerCrown,
           panel->txtSecondPlayerTag, panel->secondPlayerGameInformation);
  engine::RectTransform* buttons = MakeRect("Buttons", p, {0.1f, 0.04f}, {0.9f, 0.18f});
  engine::Button* replay =
      MakeButton("BtnReplay", buttons->GetTransform(), {0.05f, 0.1f}, {0.62f, 0.9f}, "Replay");
  Bind(replay, panel, "OnClickBtnReplay");
  engine::Button* unlock = MakeButton("BtnUnlockAndReplay", buttons->GetTransform(), {0.05f, 0.1f},
                                      {0.62f, 0.9f}, "Unlock and replay");
  FitToBox(LabelOf(unlock), 34);
  Bind(unlock, panel, "OnClickBtnUnlockAndReplay");
  engine::Button* home = MakeButton("BtnHome", buttons->GetTransform(), {0.66f, 0.1f}, {0.95f, 0.9f}, "Home");
  Bind(home, controller, "OnBtnHomeClick");
  panel->btnReplay = replay->GetGameObject();
  panel->btnUnlockAndReplay = unlock->GetGameObject();
  panel->buttonContainer = buttons->GetGameObject();
  buttons->GetGameObject()->SetActive(false);
  panelRect->GetGameObject()->SetActive(false);
}

namespace {

SongUI* AddTwoPlayerCell(GameObject& row) {
  return row.AddComponent<TwoMarlixSongUI>();
}

// A character of the panel: its picture, a frame that marks the choice, a button over both.
engine::Button* CharacterChoice(const char* name, Transform* box, float left, float right,
                                engine::Ref<engine::UiImage>& image, engine::Ref<GameObject>& mark) {
  engine::RectTransform* frame = MakePanel(name, box, {left, 0.3f}, {right, 0.78f}, kCellColor, false);
  engine::RectTransform* selected =
      MakePanel("Selected", frame->GetTransform(), {-0.03f, -0.03f}, {1.03f, 1.03f}, kMarkColor, false);
  mark = selected->GetGameObject();
  engine::RectTransform* inner = MakePanel("Inner", frame->GetTransform(), {0, 0}, {1, 1}, kCellColor, false);
  image = MakeMenuImage(MakeRect("Character", inner->GetTransform(), {0.08f, 0.08f}, {0.92f, 0.92f}), "star");
  engine::Button* button =
      MakeButton("Btn" + std::string(name), frame->GetTransform(), {0, -0.2f}, {1, -0.04f},
                 std::string(name) == "Character1" ? "Character 1" : "Character 2");
  FitToBox(LabelOf(button), 30);
  return button;
}

TwoMarlixSongUIDetail* ComposePanel(Transform* screen) {
  // The panel's component stays awake with the list; its container opens and closes.
  engine::RectTransform* root = MakeRect("TwoMarlixSongUIDetail", screen, {0, 0}, {1, 1});
  engine::RectTransform* shade = MakePanel("Shade", root->GetTransform(), {0, 0}, {1, 1}, kShade, true);
  engine::RectTransform* box =
      MakeMenuPanel("Box", shade->GetTransform(), {0.06f, 0.24f}, {0.94f, 0.78f}, kCellColor);
  Transform* b = box->GetTransform();
  auto* panel = root->GetGameObject()->AddComponent<TwoMarlixSongUIDetail>();
  panel->container = shade->GetGameObject();
  engine::UiText* choose =
      MakeLabel(MakeRect("Title", b, {0.05f, 0.84f}, {0.95f, 0.96f}), "Player 1, choose", 44);
  choose->SetBold(true);
  FitToBox(choose, 44);
  Bind(CharacterChoice("Character1", b, 0.08f, 0.46f, panel->character1, panel->selectCharacter1), panel,
       "SelectCharacter1");
  Bind(CharacterChoice("Character2", b, 0.54f, 0.92f, panel->character2, panel->selectCharacter2), panel,
       "SelectCharacter2");
  Bind(MakeButton("BtnRandom", b, {0.08f, 0.04f}, {0.42f, 0.16f}, "Random"), panel, "SelectRandomCharacter");
  engine::Button* play = MakeButton("BtnPlay", b, {0.5f, 0.04f}, {0.92f, 0.16f}, "PLAY");
  Bind(play, panel, "PlaySong");
  engine::Button* close = MakeButton("BtnClose", b, {0.84f, 0.86f}, {0.97f, 0.97f}, "X");
  Bind(close, panel, "Hide");
  shade->GetGameObject()->SetActive(false);
  return panel;
}

}  // namespace

void ComposeTwoPlayerSongList(FreePlayController& freePlay) {
  ListSongController* list = freePlay.listSongController.Get();
  Transform* templates = freePlay.GetTransform()->Find(kTemplatesHolder);
  if (!list || !templates) return;
  // The free-play rows come back when the screen opens in another mode.
  FreePlaySetting plain;
  plain.gameMode = GameMode::FreePlay;
  plain.songTemplate = list->songTemplate;
  plain.songTemplateNew = list->songTemplateNew;
  plain.songAdsTemplate = list->songAdsTemplate;
  plain.textNoticeSongTemplate = list->textNoticeSongTemplate;
  SongUI* row = MakeSongTemplate(templates, &AddTwoPlayerCell);
  FreePlaySetting twoPlayers;
  twoPlayers.gameMode = GameMode::TwoMarlix;
  twoPlayers.title = kTwoPlayersTitle;
  twoPlayers.songTemplate = row;
  twoPlayers.songTemplateNew = row;
  twoPlayers.songAdsTemplate = row;
  twoPlayers.textNoticeSongTemplate = list->textNoticeSongTemplate;
  freePlay.freePlaySettings.push_back(plain);
  freePlay.freePlaySettings.push_back(twoPlayers);
  ComposePanel(freePlay.GetTransform());
}

void RegisterTwoPlayerContent() {
  engine::SceneManager::Register(SceneController::SCENE_GAME_TWO_MARLIX, [] {
    const LevelController* level = LevelController::ins.Get();
    ComposeTwoPlayerGameScene(level ? level->GetCurrentSong().get() : nullptr);
  });
  engine::SceneManager::Register(SceneController::SCENE_TWO_MARLIX_GAME_RESULT, ComposeTwoPlayerResultScene);
  engine::ComponentType::Of<TwoMarlixGameController>();
  engine::ComponentType::Of<TwoMarlixHealthBar>();
  engine::ComponentType::Of<TwoMarlixGameResult>();
  engine::ComponentType::Of<TwoMarlixGameResultController>();
  engine::ComponentType::Of<TwoMarlixSongUI>();
  engine::ComponentType::Of<TwoMarlixSongUIDetail>();
}

}  // namespace tapline
