#include "game/scenes/game_scene.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/platform/screen.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "game/ads/banner_area.h"
#include "game/catalogue/level_controller.h"
#include "game/catalogue/song.h"
#include "game/core/game_config.h"
#include "game/core/game_static_store.h"
#include "game/core/pool_item.h"
#include "game/events/data_event_handler.h"
#include "game/events/event_handler.h"
#include "game/events/triggers/beat_trigger_manager.h"
#include "game/events/triggers/time_music_trigger_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/hud/fps_counter.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/gameplay/hud/music_time_bar.h"
#include "game/gameplay/hud/skill_container_controller.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/gameplay/notes/touch_effect.h"
#include "game/modes/note_up/dtu_game_controller.h"
#include "game/scenes/banner_strip_content.h"
#include "game/scenes/debug_panel_content.h"
#include "game/scenes/game_over_panels.h"
#include "game/scenes/hud_content.h"
#include "game/scenes/lane_key_tap_points.h"
#include "game/scenes/lucky_items_content.h"
#include "game/scenes/pause_game_ui.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/skill_row_content.h"
#include "game/stage/map_data.h"
#include "game/stage/stage_camera_floor.h"
#include "game/ui/animation/image_animate.h"
#include "game/ui/animation/show_animation.h"
#include "game/ui/popups/util/popup_sprites.h"

namespace tapline {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Layout = GameSceneLayout;

constexpr const char* kStageLayer = "Map";
const Color kBackground{0.05f, 0.05f, 0.09f, 1};
const Color kTrackColor{1, 1, 1, 0.06f};
// Lanes 0 to 3: left, down, up, right.
const std::vector<Color> kLaneColors{
    {0.76f, 0.29f, 0.80f, 1}, {0.0f, 0.75f, 1.0f, 1}, {0.07f, 0.98f, 0.02f, 1}, {0.98f, 0.22f, 0.25f, 1}};
const Color kHealthBack{0.25f, 0.05f, 0.08f, 1};
const Color kHealthFill{0.2f, 0.9f, 0.35f, 1};
const Color kHealthLost{0.9f, 0.2f, 0.3f, 1};

// The default skin's names of the lanes' colours and directions.
constexpr const char* kSkinColours[] = {"purple", "blue", "green", "red"};
constexpr const char* kSkinDirections[] = {"left", "down", "up", "right"};

// World sizes of the drawn parts.
constexpr float kSkinNoteSize = 1.3f;
constexpr float kTargetFrameSeconds = 0.06f;
constexpr float kTrackWidth = 1.5f;
constexpr float kMarkerSize = 1.3f;
constexpr float kHoldWidth = 0.6f;
// Drawing orders: tracks under tap markers under hold bodies under note heads.
constexpr int kTrackOrder = 0;
constexpr int kMarkerOrder = 1;
constexpr int kHoldOrder = 5;
constexpr int kHeadOrder = 10;
// Touch effects: the hit splash over the note heads, a little wider than a receptor; the copy stays out a
// little longer than its splash lives, so no splash is cut short.
constexpr int kTouchEffectOrder = 20;
constexpr float kSplashSeconds = 0.3f;
constexpr float kTouchEffectSeconds = 0.35f;
constexpr float kSplashSize = 1.9f;
constexpr int kSplashFrames = 6;
// The HUD's top rows in canvas units down from the screen's top edge, so they keep clear of each other and
// of the edge at every screen shape: the song's name, then the health bar with its icons (each icon
// kIconOffset beside the slider's handle) reaching HealthBar::kIconSize / 2 above and below the bar.
constexpr float kTitleTop = 6;
constexpr float kTitleHeight = 44;
// The frame-rate overlay's band over the lyric line's when notes rise.
constexpr float kLyricBand = kTitleTop + kTitleHeight;
constexpr float kOverlayGap = 4;
constexpr float kRisingOverlayHeight = 80;
constexpr float kHealthBarTop = 96;
constexpr float kHealthBarHeight = 28;
constexpr float kIconOffset = 40;
// The share of a landscape screen's width left of the lanes' receptors (and, alike, right of them).
constexpr float kLeftOfLanes = 0.25f;
// The score line's space from the screen's sides, and its column's top beside falling notes on a wide
// screen, as shares of the screen.
constexpr float kSideMargin = 0.02f;
constexpr float kScoreColumnTop = 0.3f;

GameObject* Child(const std::string& name, Transform* parent, Vector3 localPosition) {
  GameObject* object = GameObject::Create(name);
  object->GetTransform()->SetParent(parent, false);
  object->GetTransform()->SetLocalPosition(localPosition);
  return object;
}

// A picture drawn `width` × `height` world units (a height of 0 keeps its proportions) under a parent of
// scale `parentScale`.
engine::SpriteRenderer* Shape(GameObject* object, engine::Sprite* sprite, float width, float height,
                              Color color, int order, float parentScale = 1) {
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetColor(color);
  renderer->SetSortingOrder(order);
  object->GetTransform()->SetLocalScale(engine::ScaleToSize(
      sprite->TextureRect().Size(), sprite->PixelsPerUnit(), {width, height}, parentScale));
  return renderer;
}

Transform* Placed(const char* name, float y) {
  GameObject* object = GameObject::Create(name);
  object->GetTransform()->SetPosition({0, y, 0});
  return object->GetTransform();
}

std::vector<engine::Ref<engine::Sprite>> PerLane(PopupShape shape) {
  return std::vector<engine::Ref<engine::Sprite>>(kLaneColors.size(), PopupSprite(shape));
}

// A picture of the default note skin drawn by tools/make_art ("purple0000", "left static0000", …).
engine::Sprite* SkinSprite(const std::string& name) {
  return engine::Resources::Load<engine::Sprite>("Sprites/Notes/default/" + name).Get();
}

}  // namespace

// The default note skin: lane-coloured arrows, hold pieces and ends; painted shapes tinted in the lane
// colours when its pictures cannot be had.
NoteLook GameNoteLook() {
  NoteLook look;
  for (const char* colour : kSkinColours) {
    engine::Sprite* head = SkinSprite(std::string(colour) + "0000");
    engine::Sprite* body = SkinSprite(std::string(colour) + " hold piece0000");
    engine::Sprite* end = SkinSprite(std::string(colour) + " hold end0000");
    if (!head || !body || !end) {
      engine::Log::Error("Game scene: the default note skin does not load; notes are drawn as shapes");
      return {kLaneColors, PerLane(PopupShape::Panel), PerLane(PopupShape::Diamond),
              PerLane(PopupShape::Panel), PerLane(PopupShape::Disc)};
    }
    look.heads.emplace_back(head);
    look.bodies.emplace_back(body);
    look.ends.emplace_back(end);
  }
  look.opponentHeads = look.heads;
  look.headWidth = look.headHeight = kSkinNoteSize;
  return look;
}

namespace {

// The skin's target lights up on a hit (its confirm picture, then back to rest) and sinks on a miss (its
// pressed picture); none when the skin's pictures for the lane cannot be had.
ImageAnimate* AnimateTarget(GameObject& target, size_t lane) {
  const std::string direction = kSkinDirections[lane];
  engine::Sprite* rest = SkinSprite(direction + " static0000");
  engine::Sprite* confirm = SkinSprite(direction + " confirm0000");
  engine::Sprite* press = SkinSprite(direction + " press0000");
  if (!rest || !confirm || !press) return nullptr;
  auto* lit = target.AddComponent<ImageAnimate>();
  lit->spriteList = {confirm, confirm, rest};
  lit->dataList = {{"press", {press, press, rest}}};
  lit->timeChange = kTargetFrameSeconds;
  lit->isLoop = false;
  lit->autoPlay = false;
  return lit;
}

engine::Camera* LaneCamera() {
  engine::Camera* camera = MakeMainCamera(kBackground);
  camera->SetOrthographicSize(Layout::kCameraSize);
  // The stage camera has drawn the stage and cleared the screen before it.
  camera->SetClearFlags(engine::Camera::ClearFlags::Nothing);
  camera->SetCullingMask(~engine::Layers::Mask(engine::Layers::NameToLayer(kStageLayer)));
  return camera;
}

// Untinted: the characters' icons replace the disc and show in their own colours.
engine::UiImage* Icon(const char* name, engine::Transform* handle, float anchorX) {
  engine::RectTransform* rect = MakeRect(name, handle, {anchorX, 0.5f}, {anchorX, 0.5f});
  auto* icon = rect->GetGameObject()->AddComponent<engine::UiImage>();
  icon->SetSprite(PopupSprite(PopupShape::Disc));
  return icon;
}

// The bar: the player's colour under the opponent's fill of the lost share (from the left), a slider on the
// same track whose handle carries the opponent's icon on its left and the player's on its right, and the
// whole health under the track's right end. At either end of the health the bar keeps both icons over
// itself (HealthBar::LateUpdate), and it stays clear of the screen's edges and of the pause button.
}  // namespace

HealthBar* ComposeHealthBar(Transform* parent, const std::string& frameSprite, AddHealthBar addBar) {
  engine::RectTransform* frame = MakePanel("HealthBar", parent, {0.16f, 1}, {0.84f, 1}, kHealthBack, false);
  frame->SetOffsetMin({0, -kHealthBarTop - kHealthBarHeight});
  frame->SetOffsetMax({0, -kHealthBarTop});
  // The rim under the track: the track is inset, so the rim shows around it.
  auto* rim = MakeRect("Frame", frame->GetTransform(), {0, 0}, {1, 1})
                  ->GetGameObject()
                  ->AddComponent<engine::UiImage>();
  rim->SetSprite(engine::Resources::Load<engine::Sprite>(frameSprite).Get());
  engine::RectTransform* track = MakeRect("Track", frame->GetTransform(), {0, 0}, {1, 1});
  track->SetSizeDelta({-8, -8});
  HealthBar* bar =
      addBar ? addBar(*frame->GetGameObject()) : frame->GetGameObject()->AddComponent<HealthBar>();
  bar->myHealthImage = MakePanel("Player", track->GetTransform(), {0, 0}, {1, 1}, kHealthFill, false)
                           ->GetGameObject()
                           ->GetComponent<engine::UiImage>();
  engine::UiImage* fill = MakePanel("Fill", track->GetTransform(), {0, 0}, {1, 1}, kHealthLost, false)
                              ->GetGameObject()
                              ->GetComponent<engine::UiImage>();
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  fill->SetFillOrigin(0);
  fill->SetFillAmount(0.5f);
  bar->fillImage = bar->opHealthImage = fill;
  auto* slider = track->GetGameObject()->AddComponent<engine::Slider>();
  slider->SetInteractable(false);
  slider->SetDirection(engine::BarDirection::RightToLeft);
  engine::RectTransform* handle = MakeRect("Handle", track->GetTransform(), {0.5f, 0}, {0.5f, 1});
  slider->SetHandleRect(handle);
  slider->SetValueWithoutNotify(0.5f);
  bar->iconSlider = slider;
  bar->opIcon = Icon("OpIcon", handle->GetTransform(), 0);
  bar->myIcon = Icon("MyIcon", handle->GetTransform(), 1);
  bar->myIcon->GetRectTransform()->SetAnchoredPosition({kIconOffset, 0});
  bar->opIcon->GetRectTransform()->SetAnchoredPosition({-kIconOffset, 0});
  // The number at the bar's right end, below the icons' reach, beside the time bar.
  constexpr float kBelowIcons = HealthBar::kIconSize / 2 - kHealthBarHeight / 2 + 6;
  engine::RectTransform* number = MakeRect("Health", frame->GetTransform(), {0.85f, 0}, {1, 0});
  number->SetOffsetMin({0, -kBelowIcons - 30});
  number->SetOffsetMax({0, -kBelowIcons});
  bar->txtHealth = MakeLabel(number, "", 24);
  bar->txtHealth->SetOutlineDistance(kHudLabelOutline);
  // The bar grows into place when the scene opens, on real time, so a pause does not hold it.
  frame->GetGameObject()->AddComponent<ShowAnimation>();
  return bar;
}

namespace {

// The frame-rate overlay low on the screen, just over the lyric line's band above the score line (in the
// touch row when notes rise), from the screen's left to `right` (a share of its width).
void PlaceOverlayOverLyricBand(engine::RectTransform& overlay, float right) {
  overlay.SetAnchorMin({0.02f, Layout::kScoreLineTop});
  overlay.SetAnchorMax({right, Layout::kScoreLineTop});
  overlay.SetOffsetMin({0, kLyricBand + kOverlayGap});
  overlay.SetOffsetMax({0, kLyricBand + kOverlayGap + kRisingOverlayHeight});
}

// Rising notes meet their line where the falling play's top rows are, and their touch row stands just
// over the score line, whose first line names the singer and the song: the song's name is not drawn again,
// which leaves the band under the touch row to the lyric line. The health and time rows move up into the
// name's room, and on a landscape screen, where the receptors reach higher, into the free column left of
// the lanes.
void MakeRoomForRisingNotes(engine::RectTransform& title, engine::RectTransform& rows, MusicTimeBar& timeBar,
                            engine::RectTransform& overlay) {
  title.GetGameObject()->SetActive(false);
  const bool wide = engine::Screen::Width() > engine::Screen::Height();
  PlaceOverlayOverLyricBand(overlay, wide ? kLeftOfLanes : 0.62f);
  rows.SetOffsetMin({0, kTitleHeight});
  rows.SetOffsetMax({0, kTitleHeight});
  if (!wide) return;
  rows.SetAnchorMax({kLeftOfLanes, 1});
  // The column's time bar is short: its time reads across the bar's whole width.
  engine::RectTransform* time = timeBar.txtTimeLeft->GetRectTransform();
  time->SetAnchorMax({1, time->AnchorMax().y});
}

// The title (the song's name), the health bar and the time bar above the lanes, the score line under them
// and the judgement text template between.
void ComposeHud(GameScene& scene, const Song* song, NoteTravel travel, const GameSceneParts& parts) {
  scene.canvas = MakeScreenCanvas("GameCanvas", 0);
  // The bottom banner's strip at the canvas's foot keeps everything of the HUD above it.
  engine::RectTransform* above = MakeRect("AboveBanner", scene.canvas->GetTransform(), {0, 0}, {1, 1});
  scene.aboveBanner = above->GetTransform();
  scene.bannerArea = MakeBannerArea(scene.canvas->GetTransform(), above);
  // The HUD's widgets sit in one full-screen container, which the HUD zooms scale about its centre.
  Transform* top = MakeRect("HudContainer", scene.aboveBanner, {0, 0}, {1, 1})->GetTransform();
  GameObject& canvas = *scene.canvas->GetGameObject();
  scene.ui = parts.ui ? parts.ui(canvas) : canvas.AddComponent<GameUI>();
  scene.ui->hudContainer = top;
  engine::RectTransform* title = MakeRect("Title", top, {0.05f, 1}, {0.95f, 1});
  title->SetOffsetMin({0, -kTitleHeight - kTitleTop});
  title->SetOffsetMax({0, -kTitleTop});
  MakeLabel(title, song ? song->songName : "", 30)->SetOutlineDistance(kHudLabelOutline);
  engine::RectTransform* rows = MakeRect("TopRows", top, {0, 0}, {1, 1});

  // On a wide screen the falling notes' receptors stand as low as the score line: it goes up the column
  // right of the lanes instead, its parts wrapped, under the lyric line's place at mid-height.
  const bool besideLanes = travel == NoteTravel::kDown && engine::Screen::IsWide();
  engine::RectTransform* scoreRect =
      besideLanes ? MakeRect("ScoreText", top, {1 - kLeftOfLanes + kSideMargin, Layout::kScoreLineBottom},
                             {1 - kSideMargin, kScoreColumnTop})
                  : MakeRect("ScoreText", top, {kSideMargin, Layout::kScoreLineBottom},
                             {1 - kSideMargin, Layout::kScoreLineTop});
  scene.ui->textInfo = MakeLabel(scoreRect, "", 24);
  scene.ui->textInfo->SetRichText(true);
  // Its lines shrink to fit the low band or the column rather than lose their edges.
  scene.ui->textInfo->SetBestFit(true);
  scene.ui->textInfo->SetMaxSize(24);
  scene.ui->textInfo->SetMinSize(12);
  ComposeCountdownImages(*scene.ui, top);
  scene.health = ComposeHealthBar(rows->GetTransform(), "Sprites/Hud/healthbar", parts.health);
  scene.controller->timeBar = ComposeMusicTimeBar(rows->GetTransform());
  FpsCounter* overlay = ComposeFpsOverlay(top);
  engine::RectTransform& overlayRect = *overlay->GetGameObject()->GetComponent<engine::RectTransform>();
  if (travel == NoteTravel::kUp)
    MakeRoomForRisingNotes(*title, *rows, *scene.controller->timeBar, overlayRect);
  // A wide screen leaves no room between the time bar and a story dialogue's box across the upper middle:
  // the overlay goes under the box, low in the column left of the lanes, as with rising notes.
  if (besideLanes) PlaceOverlayOverLyricBand(overlayRect, kLeftOfLanes);
  scene.ui->listStartGame = {scene.health->GetGameObject(), scene.controller->timeBar->GetGameObject(),
                             scoreRect->GetGameObject()};

  scene.controller->defaultTextScoreBonusEffect = ComposeJudgementText(Layout::kJudgementY);
}

// The skip button of the stage sequences, shown while one plays (GameUI::StartAnimation). On a canvas of
// its own above the stage's dialogues (sorting order 300), which take every other tap while they show.
constexpr int kSkipSortingOrder = 310;

void ComposeSkipButton(GameScene& scene) {
  engine::Canvas* canvas = MakeScreenCanvas("SkipCanvas", kSkipSortingOrder);
  // On a wide screen the button is narrower and its band taller, so it keeps its shape; the word shrinks
  // rather than being cut where the band is still too low.
  const bool wide = engine::Screen::IsWide();
  engine::Button* skip =
      MakeButton("ButtonSkip", canvas->GetTransform(), {wide ? 0.8f : 0.7f, wide ? 0.86f : 0.88f},
                 {0.95f, wide ? 0.94f : 0.93f}, "Skip");
  FitToBox(LabelOf(skip), 40);
  skip->onClick.AddListener([] {
    if (GameController* game = GameController::THIS.Get()) game->SkipAnimation();
  });
  skip->GetGameObject()->SetActive(false);
  scene.ui->gButtonSkip = skip->GetGameObject();
}

}  // namespace

GameObject* MakeNoteTemplate(const char* name, bool isLong, const NoteLook& look) {
  GameObject* root = GameObject::Create(name);
  auto* note = root->AddComponent<BoxBase>();
  note->customColors = look.colors;
  note->iconSpriteList = look.heads;
  note->iconSpriteListOpponent = look.opponentHeads;
  // A short note is scaled by the note size, a long one only by the note scale (BoxBase::setScaleBox).
  const float rootScale = isLong ? 1 : GameConfig::DEFAULT_BOX_SIZE;
  note->icon = Shape(Child("Icon", root->GetTransform(), {}), look.heads.front().Get(), look.headWidth,
                     look.headHeight, Color::White(), kHeadOrder, rootScale);
  if (isLong) {
    // The body's object is scaled by the hold length; its drawing spans 0 to 1 of that.
    GameObject* body = Child("Line", root->GetTransform(), {});
    note->lineObj = body;
    note->line = Shape(Child("Body", body->GetTransform(), {0, 0.5f, 0}), look.bodies.front().Get(),
                       kHoldWidth, 1, Color::White(), kHoldOrder);
    note->lineEnd = Shape(Child("LineEnd", body->GetTransform(), {0, 1, 0}), look.ends.front().Get(),
                          kHoldWidth, 0, Color::White(), kHoldOrder + 1);
    note->lineSpriteList = note->lineSpriteListOpponent = look.bodies;
    note->lineEndSpriteList = note->lineEndSpriteListOpponent = look.ends;
  }
  root->SetActive(false);
  return root;
}

GameObject* MakeLaneTrack(Transform* parent, float x, float bottom, float top) {
  return Shape(Child("Track", parent, {x, (top + bottom) / 2, 0}), PopupSprite(PopupShape::Panel),
               kTrackWidth, top - bottom, kTrackColor, kTrackOrder)
      ->GetGameObject();
}

GameObject* MakeTapAreaTemplate() {
  GameObject* tapArea = GameObject::Create("TapArea");
  for (size_t lane = 0; lane < Layout::kLaneX.size(); ++lane) {
    // The skin's target for the lane, else a translucent disc in the lane's colour.
    engine::Sprite* target = SkinSprite(std::string(kSkinDirections[lane]) + " static0000");
    Color marker = kLaneColors[lane];
    marker.a = 0.35f;
    engine::SpriteRenderer* shown =
        Shape(Child("Marker", tapArea->GetTransform(), {Layout::kLaneX[lane], 0, 0}),
              target ? target : PopupSprite(PopupShape::Disc), kMarkerSize, kMarkerSize,
              target ? Color::White() : marker, kMarkerOrder);
    // The skin's targets light up on touches; the placed copy hands them to the controller.
    if (target) AnimateTarget(*shown->GetGameObject(), lane);
  }
  tapArea->SetActive(false);
  return tapArea;
}

namespace {

// The hit splash drawn by tools/make_art: a flip-book in white and greys that the lane colour tints.
std::vector<engine::Ref<engine::Sprite>> SplashFrames(const std::string& framePrefix) {
  std::vector<engine::Ref<engine::Sprite>> frames;
  for (int frame = 0; frame < kSplashFrames; ++frame) {
    char index[8];
    std::snprintf(index, sizeof index, "%04d", frame);
    engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>(framePrefix + index).Get();
    if (!sprite) {
      engine::Log::Error("Game scene: the hit splash does not load; hits show no splash");
      return {};
    }
    frames.emplace_back(sprite);
  }
  return frames;
}

}  // namespace

GameObject* MakeTouchEffectTemplate(const std::string& framePrefix) {
  GameObject* root = GameObject::Create("TouchEffect");
  auto* splash = root->AddComponent<engine::ParticleSystem>();
  splash->SetPlayOnAwake(false);
  splash->SetEmissionRate(0);
  splash->SetBurstCount(1);
  splash->SetStartLifetime(kSplashSeconds);
  splash->SetStartSpeed(0);
  splash->SetStartSize(kSplashSize);
  splash->SetFrames(SplashFrames(framePrefix));
  splash->SetSortingOrder(kTouchEffectOrder);
  auto* effect = root->AddComponent<TouchEffect>();
  effect->particle = splash;
  effect->colorLane = kLaneColors;
  effect->time = kTouchEffectSeconds;
  root->SetActive(false);
  return root;
}

namespace {

// The stage camera: under the lane camera, it draws the stage's layer alone and clears the screen.
engine::Camera* StageCamera() {
  GameObject* object = GameObject::Create("MapCamera");
  object->GetTransform()->SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(Layout::kCameraSize);
  camera->SetBackgroundColor(kBackground);
  camera->SetCullingMask(engine::Layers::Mask(engine::Layers::NameToLayer(kStageLayer)));
  camera->SetDepth(-1);
  // Its view stays down on the floor and keeps the characters whole, their feet above the score line, at
  // every screen shape and zoom.
  auto* floor = object->AddComponent<StageCameraFloor>();
  floor->designHalfHeight = Layout::kCameraSize;
  floor->clearBelow = Layout::kFeetClearBelow;
  return camera;
}

// The score line stands on the banner's strip (ComposeHud), so the stage keeps its characters' feet clear of
// it as the strip changes.
void KeepTheStageClearOfTheBanner(GameScene& scene) {
  const engine::Ref<StageCameraFloor> floor(
      scene.mapCamera->GetGameObject()->GetComponent<StageCameraFloor>());
  const engine::Ref<engine::RectTransform> area(
      scene.bannerArea->GetGameObject()->GetComponent<engine::RectTransform>());
  const engine::Ref<engine::RectTransform> canvas(
      scene.canvas->GetGameObject()->GetComponent<engine::RectTransform>());
  scene.bannerArea->onSizeChanged.AddListener([floor, area, canvas] {
    StageCameraFloor* kept = floor.Get();
    const engine::RectTransform* strip = area.Get();
    const engine::RectTransform* screen = canvas.Get();
    if (!kept || !strip || !screen || screen->GetRect().height <= 0) return;
    const float share = strip->GetRect().height / screen->GetRect().height;
    kept->clearBelow = Layout::kFeetClearBelow + share * (1 - Layout::kScoreLineTop);
  });
}

}  // namespace

GameScene ComposeGameScene(const Song* song, NoteTravel travel, AddGameController addController,
                           const GameSceneParts& parts) {
  const bool rise = travel == NoteTravel::kUp;
  GameScene scene;
  scene.camera = LaneCamera();
  scene.mapCamera = StageCamera();

  // Stage triggers: the managers exist before any stage trigger wakes, so every one registers.
  GameObject* triggers = GameObject::Create("StageTriggerManagers");
  triggers->AddComponent<TimeMusicTriggerManager>();
  triggers->AddComponent<BeatTriggerManager>();

  // The song's stage comes in while the song loads (from the build or its bundle); without a song the
  // scene holds an empty one, for the tests to fill.
  GameObject* background = GameObject::Create("Background");
  scene.mapCamera->GetGameObject()->GetComponent<StageCameraFloor>()->stage = background->GetTransform();
  // The stage's in-song events: the song's stage may bring its own, which then replace these.
  if (!song) {
    scene.map = Child("Stage", background->GetTransform(), {})->AddComponent<MapData>();
    scene.map->GetGameObject()->AddComponent<DataEventHandler>();
  } else {
    GameObject::Create("StageEvents")->AddComponent<DataEventHandler>();
  }
  // The scene's handler that carries the stage's events and the note reactions out.
  GameObject::Create("EventHandler")->AddComponent<EventHandler>();

  scene.container = GameObject::Create("Notes");
  GameObject* controllerObject = GameObject::Create("GameController");
  scene.controller = addController ? addController(*controllerObject)
                     : rise        ? controllerObject->AddComponent<DTUGameController>()
                                   : controllerObject->AddComponent<GameController>();
  GameController& controller = *scene.controller;
  controller.isNoteDownToUp = rise;
  controller.boxsContainer = scene.container;
  controller.mainCamera = scene.camera;
  controller.mapCamera = scene.mapCamera;
  controller.mapData = scene.map;
  controller.background = background;
  GameObject::Create("GameStatic")->AddComponent<GameStatic>()->gameController = scene.controller;

  Transform* lanes = GameObject::Create("Lanes")->GetTransform();
  auto* keys = lanes->GetGameObject()->AddComponent<LaneKeyTapPoints>();
  keys->laneCamera = scene.camera;
  keys->controller = scene.controller;
  // Notes come in kTravel before their line: above the tap line, or, rising, below the perfect line near
  // the top, just over the tap area the fingers press.
  const float spawnY =
      rise ? GameConfig::PERFECT_LINE_POS_Y - Layout::kTravel : Layout::kPerfectY + Layout::kTravel;
  for (size_t lane = 0; lane < Layout::kLaneX.size(); ++lane) {
    const float x = Layout::kLaneX[lane];
    GameObject* spawn = Child("Lane" + std::to_string(lane), lanes, {x, spawnY, 0});
    controller.defaulBoxPos.push_back(spawn->GetTransform());
    keys->lanes.push_back(spawn->GetTransform());
    MakeLaneTrack(lanes, x, Layout::kBottomY, Layout::kTopY);
  }
  controller.gDefaultTapArea = MakeTapAreaTemplate();
  controller.touchEffectPrefab = MakeTouchEffectTemplate(kSplashFramePrefix);
  // Rising notes enter at the bottom and leave at the top: the lines change places.
  controller.bottom1Transform = Placed("Bottom", rise ? -Layout::kBottomY : Layout::kBottomY);
  controller.topTransform = Placed("Top", rise ? -Layout::kTopY : Layout::kTopY);
  controller.boxSquarePrefab = MakeNoteTemplate("ShortNote", false, GameNoteLook());
  controller.boxSquareLongPrefab = MakeNoteTemplate("LongNote", true, GameNoteLook());

  ComposeHud(scene, song, travel, parts);
  KeepTheStageClearOfTheBanner(scene);
  ComposePauseGameUI(scene, travel);
  ComposeGameOverPanels(scene);
  ComposeSkipButton(scene);
#if TAPLINE_DEV_TOOLS
  ComposeGameDebugPanel(scene);
#endif
  controller.healthBar = scene.health;
  controller.gameUI = scene.ui;
  controller.skillContainer = ComposeSkillRow(scene, travel);
  ComposeLuckyItems(scene, travel);

  GameObject* clock = GameObject::Create("MusicController");
  scene.player = clock->AddComponent<MusicPlayer>();
  scene.music = parts.music ? parts.music(*clock) : clock->AddComponent<MusicController>();
  scene.music->musicPlayer = scene.player;
  controller.musicController = scene.music;
  return scene;
}

void ComposeGameSceneOfCurrentSong(NoteTravel travel) {
  LevelController* level = LevelController::ins.Get();
  ComposeGameScene(level ? level->GetCurrentSong().get() : nullptr, travel);
}

}  // namespace tapline
