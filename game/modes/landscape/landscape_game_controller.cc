#include "game/modes/landscape/landscape_game_controller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/wait.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "engine/video/video_player.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/game_object_extensions.h"
#include "game/core/settings_store.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/gameplay/notes/on_tap_sprite.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/stage/character.h"
#include "game/stage/effects/text_animation.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/map_data.h"
#include "game/stage/stage_camera_floor.h"
#include "game/ui/layout/fit_left_point_to_screen.h"
#include "game/ui/popups/loading/scene_loading.h"

namespace tapline {
namespace {

// The scene is authored for 16:9.
constexpr float kWideAspect = 16.0f / 9.0f;
// A focus change moves the stage over this long.
constexpr float kFocusSeconds = 0.5f;
// A pressed lane sprite or button dips this far for kPressSeconds and comes back; a missed button dips
// kMissDip canvas units.
constexpr float kPressDip = -0.18f;
constexpr float kMissDip = -30;
constexpr float kPressSeconds = 0.1f;
// The judgement text sits this far under the stage's own place for it.
constexpr float kScoreTextDrop = 1.5f;
// Tap area 2 is half seen; tap area 1 takes the see-through setting.
constexpr float kSecondTapAreaAlpha = 0.5f;
constexpr float kTransparentTapAreaAlpha = 155.0f / 255.0f;
constexpr float kBannerRuleAfterRevival = 0.5f;
constexpr float kResultDelay = 0.5f;
// The share of a narrow stage's width that the wide view takes; the rest is the focus's room to move.
constexpr float kStageShownShare = 0.85f;
// Stage pieces made for a tall view: dialogue boxes fitted to the left edge grow, tappable sprites keep
// clear of the tap line, lyric lines drop to the foot, videos draw on their own layer.
constexpr float kDialogScale = 1.5f;
constexpr float kTapSpriteClearance = 0.9f;
constexpr float kLyricLowestY = -100;
constexpr const char* kVideoLayer = "DerodEded";
constexpr const char* kMissingTapAreaController = "TapArea missing script TapAreaController, please add it";

bool InBand(float x, float centre, float halfWidth) {
  return centre - halfWidth <= x && x <= centre + halfWidth;
}

// A button rests at its slot in the panel (anchored at 0), which lies well below the panel's own origin:
// the dip moves it from there and back there, never up to the panel's top over the HUD.
void Dip(engine::Transform* target, float depth) {
  engine::RectTransform* slot =
      target ? target->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (!slot) return;
  const engine::Ref<engine::RectTransform> kept(slot);
  const auto get = [kept] { return kept ? kept->AnchoredPosition().y : 0.0f; };
  const auto set = [kept](float y) {
    if (engine::RectTransform* moved = kept.Get())
      moved->SetAnchoredPosition({moved->AnchoredPosition().x, y});
  };
  engine::Tweens::To(get, set, depth, kPressSeconds).OnComplete([get, set] {
    engine::Tweens::To(get, set, 0.0f, kPressSeconds);
  });
}

TapAreaController* ControllerOf(const engine::Transform* tapArea) {
  return tapArea ? tapArea->GetGameObject()->GetComponent<TapAreaController>() : nullptr;
}

// Sprite j of each layer to the x of lane j (layer 2 wraps over the four lanes); y and z stay.
void AlignSprites(const engine::Transform* tapArea, const LandscapeGameController::LaneSet& lanes) {
  if (!tapArea) return;
  TapAreaController* controller = ControllerOf(tapArea);
  if (!controller) {
    DebugLogger::LogError(kMissingTapAreaController);
    return;
  }
  auto align = [&lanes](const TapAreaController::RendererList& sprites, bool wrap) {
    for (size_t j = 0; j < sprites.size(); ++j) {
      const size_t lane = wrap ? j % 4 : j;
      engine::SpriteRenderer* sprite = sprites[j].Get();
      const engine::Transform* marker = lane < lanes.size() ? lanes[lane].Get() : nullptr;
      if (!sprite || !marker) continue;
      engine::Transform* t = sprite->GetTransform();
      engine::Vector3 p = t->Position();
      p.x = marker->Position().x;
      t->SetPosition(p);
    }
  };
  align(controller->sNotesLayer1, false);
  align(controller->sNotesLayer2, true);
}

}  // namespace

void LandscapeGameController::Describe(engine::TypeBuilder<LandscapeGameController>& type) {
  type.Inherit<GameController>()
      .Field("tapAreaControl3", &LandscapeGameController::tapAreaControl3)
      .Field("tapAreaControl4", &LandscapeGameController::tapAreaControl4)
      .Field("buttonLeftControl4", &LandscapeGameController::buttonLeftControl4)
      .Field("buttonDownControl4", &LandscapeGameController::buttonDownControl4)
      .Field("buttonUpControl4", &LandscapeGameController::buttonUpControl4)
      .Field("buttonRightControl4", &LandscapeGameController::buttonRightControl4);
}

int LandscapeGameController::ControlMode() {
  const LevelController* level = LevelController::ins.Get();
  return level ? level->tapAreaControlMode : 1;
}

void LandscapeGameController::ApplyControlModeLayout() {
  const int mode = ControlMode();
  if (mode < 1 || mode > kControlModes) {
    engine::Log::Error("Landscape control mode " + std::to_string(mode) + " is not 1 to 4; the lanes stay");
    return;
  }
  defaulBoxPos = playerLaneSets[mode - 1];
  defaultBoxPos2 = opponentLaneSets[mode - 1];
  if (engine::GameObject* strips = tapAreaControl3.Get()) strips->SetActive(mode == 3);
  if (engine::GameObject* panel = tapAreaControl4.Get()) panel->SetActive(mode == 4);
  if (mode == 4) RecordButtonPositions();
}

void LandscapeGameController::RecordButtonPositions() {
  const engine::Camera* camera = mainCamera.Get();
  if (!camera) return;
  auto worldX = [camera](const engine::Ref<engine::Transform>& button, float fallback) {
    const engine::Transform* t = button.Get();
    return t ? camera->ScreenToWorldPoint(t->Position()).x : fallback;
  };
  buttonLeftX = worldX(buttonLeftControl4, buttonLeftX);
  buttonDownX = worldX(buttonDownControl4, buttonDownX);
  buttonUpX = worldX(buttonUpControl4, buttonUpX);
  buttonRightX = worldX(buttonRightControl4, buttonRightX);
}

void LandscapeGameController::PlaceButtonPanel() {
  engine::GameObject* panel = tapAreaControl4.Get();
  const engine::Camera* camera = mainCamera.Get();
  if (ControlMode() != 4 || !panel || !camera) return;
  const float lineY = camera->WorldToScreenPoint({0, tapAreaPositionY * sizeChangeRatio, 0}).y;
  engine::Transform* t = panel->GetTransform();
  t->SetPosition({t->Position().x, lineY + kPanelAboveLinePixels, 0});
  // Hung from its top, the panel reaches down to the line whatever the canvas scale.
  if (auto* rect = panel->GetComponent<engine::RectTransform>())
    if (const engine::Canvas* canvas = panel->GetComponentInParent<engine::Canvas>())
      if (const float scale = canvas->ScaleFactor(); scale > 0)
        rect->SetSizeDelta({rect->SizeDelta().x, kPanelAboveLinePixels / scale});
}

std::optional<float> LandscapeGameController::LaneColumnX(int lane) const {
  if (lane < 0 || lane > 3) return std::nullopt;
  if (ControlMode() == 4) {
    const float buttons[] = {buttonLeftX, buttonDownX, buttonUpX, buttonRightX};
    return buttons[lane];
  }
  const engine::Transform* marker = static_cast<size_t>(lane) < defaulBoxPos.size()
                                        ? defaulBoxPos[static_cast<size_t>(lane)].Get()
                                        : nullptr;
  if (!marker) return std::nullopt;
  return marker->Position().x;
}

bool LandscapeGameController::IsBannerAllowed() const {
  if (SettingsStore::TapAreaPositionSetting() == 0) return false;
  const int mode = ControlMode();
  return (mode == 2 && GameConfig::ENABLE_BANNER_IN_LANDSCAPE_CONTROL_2 > 0) ||
         (mode == 3 && GameConfig::ENABLE_BANNER_IN_LANDSCAPE_CONTROL_3 > 0);
}

void LandscapeGameController::ApplyBannerVisibility() {
  AdsManager::Instance()->hideBannerView(!IsBannerAllowed());
}

// The heights measured on the view (above its foot, above the banner) are world heights of the fitted view;
// they are handed back over the fit's ratio, which the base's placing multiplies back in, so the line stands
// where it was measured.
float LandscapeGameController::CalculateTapAreaPositionY() {
  const engine::Camera* camera = mainCamera.Get();
  const float size = camera ? camera->OrthographicSize() : 0;
  if (SettingsStore::TapAreaPositionSetting() == 0) {
    ApplyBannerVisibility();
    return (GameConfig::LANDSCAPE_LINE_POS_Y_OFFSET - size) / cameraFitRatio;
  }
  AdsManager* ads = AdsManager::Instance();
  // Only a mode that allows the banner puts it up here: this runs again on every change of the banner, so
  // a mode that hides it would bring it back at once and keep it over the play field for the whole song.
  if (IsBannerAllowed())
    ads->showBannerView(false);
  else
    ApplyBannerVisibility();
  const float safeHeight = engine::Screen::SafeArea().height;
  if (!ads->IsBannerDisplayed() || !(safeHeight > 0)) return GameConfig::LANDSCAPE_LINE_POS_Y;
  // The banner's top edge in world units from the view's centre, and the margin above it.
  return (ads->GetBannerHeight() / safeHeight * size * 2 - size + GameConfig::LANDSCAPE_LINE_POS_Y_OFFSET) /
         cameraFitRatio;
}

// The stage moves the opposite way along both axes, so the character's side (or its focus point) comes to
// the view's centre; without a character the stage goes back to its place. A locked focus moves nothing.
void LandscapeGameController::FocusCharacter(Character* character) {
  if (isFocusLocked) return;
  focusedCharacter = character;
  timeSinceFocusChange = 0;
  engine::GameObject* stage = background.Get();
  if (!stage) return;
  engine::Transform* t = stage->GetTransform();
  engine::Tweens::Kill(t);
  engine::Vector3 target;
  if (character) {
    engine::Vector3 point =
        FacesLeft(*character) ? character->GetLeftPosition() : character->GetRightPosition();
    point.y = character->GetCenterPosition().y;
    if (const engine::Transform* anchor = character->GetFocusTransform()) point = anchor->Position();
    const engine::Vector3 at = t->Position();
    target = {at.x - point.x, at.y - point.y, 0};
  }
  if (stageFocusRange) target.x = std::clamp(target.x, stageFocusRange->first, stageFocusRange->second);
  engine::Tweens::Move(t, target, kFocusSeconds);
}

float LandscapeGameController::FitDesignAspect() const {
  return kWideAspect;
}

float LandscapeGameController::FitZoomOut() const {
  return GameConfig::LANDSCAPE_CAMERA_ZOOM_OUT;
}

void LandscapeGameController::OnCameraSizeChanged(float oldSize, float newSize) {
  DebugLogger::Log("onSizeChange " + std::to_string(oldSize) + " -> " + std::to_string(newSize));
  sizeChangeRatio = newSize / oldSize;
  for (engine::Transform* line : {bottom1Transform.Get(), topTransform.Get()})
    if (line) line->SetLocalPosition(line->LocalPosition() * sizeChangeRatio);
  if (engine::Transform* top = topTransform.Get()) topLinePosition = top->Position();
  if (engine::Transform* bottom = bottom1Transform.Get()) bottomLinePosition = bottom->Position();
  UpdateTapAreaPosition(0);
  if (const engine::Camera* camera = mainCamera.Get())
    halfScreenWidth = camera->OrthographicSize() * camera->Aspect();
  if (ControlMode() == 4) RecordButtonPositions();
}

void LandscapeGameController::UpdateTapAreaPosition(float duration) {
  GameController::UpdateTapAreaPosition(duration);
  // Both tap areas on the main line: this later move decides where tap area 2 ends.
  if (engine::Transform* second = tTapArea2.Get()) {
    const engine::TweenId id = std::string("UpdateTapAreaPosition2");
    engine::Tweens::KillById(id);
    engine::Tweens::LocalMoveY(second, tapAreaPositionY * sizeChangeRatio, duration).SetId(id);
  }
  PlaceButtonPanel();
}

engine::Routine LandscapeGameController::LoadNoteThemeCor() {
  ApplyControlModeLayout();
  engine::Routine base = GameController::LoadNoteThemeCor();
  while (base.MoveNext()) co_yield engine::Wait::Same(base.Current());
  if (engine::Transform* second = tTapArea2.Get()) second->SetPosition({0, tapAreaPositionY, 0});
  laneHalfWidth = GameConfig::LANDSCAPE_CAMERA_ZOOM_OUT * kLanePressHalfWidth;
  // The lanes keep their screen places under the zoomed-out camera.
  for (const LaneSet* lanes : {&defaulBoxPos, &defaultBoxPos2})
    for (const engine::Ref<engine::Transform>& lane : *lanes)
      if (engine::Transform* marker = lane.Get()) {
        engine::Vector3 p = marker->Position();
        p.x *= GameConfig::LANDSCAPE_CAMERA_ZOOM_OUT;
        marker->SetPosition(p);
      }
  AlignLaneSprites();
}

void LandscapeGameController::AlignLaneSprites() {
  AlignSprites(tTapArea.Get(), defaulBoxPos);
  AlignSprites(tTapArea2.Get(), defaultBoxPos2);
}

void LandscapeGameController::ChangeTapArea(engine::GameObject* prefab) {
  GameController::ChangeTapArea(prefab);
  AlignLaneSprites();
}

void LandscapeGameController::SetTapAreaTransparent() {
  if (TapAreaController* second = ControllerOf(tTapArea2.Get())) {
    second->UpdateTransparent(kSecondTapAreaAlpha);
    for (const engine::Ref<engine::SpriteRenderer>& sprite : second->sNotesLayer2)
      if (sprite) sprite->GetGameObject()->SetActive(false);
  }
  if (TapAreaController* first = ControllerOf(tTapArea.Get())) {
    first->UpdateTransparent(SettingsStore::TapAreaTransparentEnabled() ? kTransparentTapAreaAlpha : 1.0f);
    for (const engine::Ref<engine::SpriteRenderer>& sprite : first->sNotesLayer2)
      if (sprite) sprite->GetGameObject()->SetActive(true);
  }
}

int LandscapeGameController::GetLanePress(float x, int /*unused*/) {
  const int mode = ControlMode();
  if (mode == 4) {
    const float h = buttonHalfWidth;
    if (InBand(x, buttonLeftX, h)) return 0;
    if (InBand(x, buttonDownX, h)) return 1;
    if (InBand(x, buttonUpX, h)) return 2;
    if (InBand(x, buttonRightX, h)) return 3;
    return -1;
  }
  if (mode == 3) {
    // A boundary takes the lower lane; outside the view (or NaN) is lane 0, never none.
    const float w = halfScreenWidth;
    if (-w <= x && x <= -w / 2) return 0;
    if (-w / 2 <= x && x <= 0) return 1;
    if (0 <= x && x <= w / 2) return 2;
    if (w / 2 <= x && x <= w) return 3;
    return 0;
  }
  for (size_t i = 0; i < defaulBoxPos.size(); ++i)
    if (const engine::Transform* marker = defaulBoxPos[i].Get())
      if (InBand(x, marker->Position().x, laneHalfWidth)) return static_cast<int>(i);
  return -1;
}

bool LandscapeGameController::IsPressLine(float x, float y) {
  return (y <= 0 || ControlMode() == 3) && GetLanePress(x, 0) >= 0;
}

engine::Vector3 LandscapeGameController::GetPerfectLinePoint(engine::Vector3 point) {
  const int mode = ControlMode();
  if (mode != 3 && mode != 4) return GameController::GetPerfectLinePoint(point);
  // A touch anywhere in a strip or on a button is judged at its lane's centre.
  const int lane = GetLanePress(point.x, 0);
  const engine::Transform* marker =
      lane >= 0 && static_cast<size_t>(lane) < defaulBoxPos.size() ? defaulBoxPos[lane].Get() : nullptr;
  if (!marker) return {kNoLanePoint, kNoLanePoint, 0};
  return {marker->Position().x, GetPerfectAreaPosition(false).y, point.z};
}

const LandscapeGameController::LaneSet& LandscapeGameController::GetDefaultBoxPos(bool /*isDownToUp*/,
                                                                                  bool isPlayer) {
  return isPlayer ? defaulBoxPos : defaultBoxPos2;
}

engine::Transform* LandscapeGameController::LaneButton(int lane) const {
  if (ControlMode() != 4) return nullptr;
  switch (lane) {
    case 0:
      return buttonLeftControl4.Get();
    case 1:
      return buttonDownControl4.Get();
    case 2:
      return buttonUpControl4.Get();
    case 3:
      return buttonRightControl4.Get();
    default:
      return nullptr;
  }
}

// Touches never animate tap area 2 here: the flag is dropped.
void LandscapeGameController::PlayTouchAnim(int lane, bool /*isDownToUp*/) {
  GameController::PlayTouchAnim(lane, false);
  Dip(LaneButton(lane), kPressDip);
}

void LandscapeGameController::PlayTouchAnimMiss(int lane, bool /*isDownToUp*/) {
  GameController::PlayTouchAnimMiss(lane, false);
  Dip(LaneButton(lane), kMissDip);
}

// A held note always loops its hit effect, whatever the repeating setting (the base asks it).
void LandscapeGameController::StartLoopTouchAnim(int lane, bool /*isDownToUp*/) {
  GameController::StartLoopTouchAnim(lane, false);
  if (!SettingsStore::IsTouchEffectRepeatingEnable()) StartLoopTouchEffect(lane, false);
}

void LandscapeGameController::StopLoopTouchAnime(int lane, bool /*isDownToUp*/) {
  GameController::StopLoopTouchAnime(lane, false);
  if (!SettingsStore::IsTouchEffectRepeatingEnable()) StopLoopTouchEffect(lane, false);
}

void LandscapeGameController::StartLoopTouchEffect(int lane, bool /*isDownToUp*/) {
  GameController::StartLoopTouchEffect(lane, false);
}

void LandscapeGameController::StopLoopTouchEffect(int lane, bool /*isDownToUp*/) {
  GameController::StopLoopTouchEffect(lane, false);
}

TextScoreBonusEffect* LandscapeGameController::GetTextScoreBonusEffect(TextScoreBonusEffect* prefab) {
  TextScoreBonusEffect* text = GameController::GetTextScoreBonusEffect(prefab);
  if (!text) return nullptr;
  engine::Transform* t = text->GetTransform();
  t->SetLocalScale(textScoreBonusEffectScale);
  engine::Vector3 p = textScoreBonusEffectPosition;
  p.y -= kScoreTextDrop;
  t->SetPosition(p);
  return text;
}

// A stage drawn for a tall screen is narrower than the wide view, which left dark bars at its sides: the
// stage camera comes closer until the view takes kStageShownShare of the stage's drawn width, and the focus
// moves the stage only so far that its sides stay outside the view. The zoom events of the chart work from
// the closer size.
void LandscapeGameController::FillViewWithStage(const engine::GameObject& stage) {
  engine::Camera* camera = mapCamera.Get();
  const engine::GameObject* carrier = background.Get();
  if (!camera || !carrier || camera->Aspect() <= 0) return;
  float left = 0, right = 0;
  bool drawn = false;
  for (const engine::SpriteRenderer* sprite : stage.GetComponentsInChildren<engine::SpriteRenderer>(false)) {
    if (!sprite->IsActiveAndEnabled()) continue;
    const engine::Bounds bounds = sprite->WorldBounds();
    left = drawn ? std::min(left, bounds.Min().x) : bounds.Min().x;
    right = drawn ? std::max(right, bounds.Max().x) : bounds.Max().x;
    drawn = true;
  }
  // The view stays centred where it rests, so it is measured against the nearer of the stage's sides.
  const float rest = camera->GetTransform()->Position().x;
  const float stageHalf = std::min(rest - left, right - rest);
  if (!drawn || stageHalf <= 0 || stageHalf >= camera->OrthographicSize() * camera->Aspect()) return;
  const float viewHalf = stageHalf * kStageShownShare;
  camera->SetOrthographicSize(viewHalf / camera->Aspect());
  baseMapCameraSize = mapCameraSize = camera->OrthographicSize();
  // The closer view is the design's here: it stays centred on the stage's rest height rather than keeping
  // the wider view's lower edge, which would lift the characters under the HUD's top rows.
  if (auto* floor = camera->GetGameObject()->GetComponent<StageCameraFloor>())
    if (const float scale = carrier->GetTransform()->LossyScale().y; scale > 0)
      floor->designHalfHeight = camera->OrthographicSize() / scale;
  const float at = carrier->GetTransform()->Position().x;
  stageFocusRange = {at + rest + viewHalf - right, at + rest - viewHalf - left};
}

void LandscapeGameController::ApplyMapLayerAndAnchors() {
  GameController::ApplyMapLayerAndAnchors();
  MapData* map = mapData.Get();
  if (!map) return;
  engine::GameObject* stage = map->GetGameObject();
  for (Dialog* dialog : stage->GetComponentsInChildren<Dialog>(true)) {
    engine::Transform* t = dialog->GetTransform();
    if (dialog->GetGameObject()->GetComponent<FitLeftPointToScreen>())
      t->SetLocalScale(t->LocalScale() * kDialogScale);
    engine::Vector3 p = t->Position();
    p.y = 0;
    t->SetPosition(p);
  }
  for (engine::VideoPlayer* video : stage->GetComponentsInChildren<engine::VideoPlayer>(true))
    GameObjectExtensions::SetLayerRecursively(video->GetGameObject(), kVideoLayer, nullptr);
  FillViewWithStage(*stage);
  // A tappable sprite keeps its foot kTapSpriteClearance above the tap line.
  const engine::Transform* tap = tTapArea.Get();
  for (OnTapSprite* sprite : stage->GetComponentsInChildren<OnTapSprite>(false)) {
    const auto* box = sprite->GetGameObject()->GetComponent<engine::BoxCollider2D>();
    if (!box || !tap) continue;
    engine::Transform* t = sprite->GetTransform();
    engine::Vector3 p = t->Position();
    const float halfHeight = box->Size().y * 0.5f;
    if (p.y - halfHeight + box->Offset().y > tap->Position().y + kTapSpriteClearance) continue;
    p.y = halfHeight + tap->Position().y - box->Offset().y + kTapSpriteClearance;
    t->SetPosition(p);
  }
  // The lyric lines drop together: the lowest to kLyricLowestY, the others keeping their offsets.
  std::vector<engine::Transform*> lines;
  for (TextAnimation* text : stage->GetComponentsInChildren<TextAnimation>(true))
    if (engine::UiText* widget = text->textUI.Get()) lines.push_back(widget->GetTransform());
  if (lines.empty()) return;
  float lowest = lines.front()->LocalPosition().y;
  for (const engine::Transform* line : lines) lowest = std::min(lowest, line->LocalPosition().y);
  for (engine::Transform* line : lines) {
    engine::Vector3 p = line->LocalPosition();
    p.y = p.y - lowest + kLyricLowestY;
    line->SetLocalPosition(p);
  }
}

engine::Routine LandscapeGameController::IntroZoomCor() {
  co_yield engine::Wait::NextFrame();
}

void LandscapeGameController::ShowGameOver() {
  GameController::ShowGameOver();
  AdsManager::Instance()->hideBannerView(true);
}

void LandscapeGameController::Revival(bool halfHealth) {
  AdsManager::Instance()->showBannerView(false);
  GameController::Revival(halfHealth);
  StartCoroutine(ApplyBannerVisibilityLater(kBannerRuleAfterRevival));
}

engine::Routine LandscapeGameController::ApplyBannerVisibilityLater(float seconds) {
  co_yield engine::Wait::Seconds(seconds);
  ApplyBannerVisibility();
}

void LandscapeGameController::ResumeGame() {
  GameController::ResumeGame();
  ApplyBannerVisibility();
}

void LandscapeGameController::ReadyToStart() {
  GameController::ReadyToStart();
  ApplyBannerVisibility();
}

void LandscapeGameController::GoToHome() {
  AudioManager2::Instance()->StopBGM();
  AdsManager::Instance()->showBannerView(false);
  StartCoroutine(ReturnToMenuCor());
}

engine::Routine LandscapeGameController::ReturnToMenuCor() {
  SetScreenOrientation(SCENE_MODE_SELECT());
  engine::Routine base = GameController::ReturnToMenuCor();
  while (base.MoveNext()) co_yield engine::Wait::Same(base.Current());
}

void LandscapeGameController::GoToResultScreen(GameResultType result) {
  StartCoroutine(GoToResultCor(result));
}

engine::Routine LandscapeGameController::GoToResultCor(GameResultType result) {
  SetScreenOrientation(SCENE_GAME_RESULT());
  SceneLoading::Instance()->StartLoading();
  RecordOutcome(result);
  co_yield engine::Wait::Seconds(kResultDelay);
  engine::SceneManager::LoadScene(SCENE_GAME_RESULT());
}

void LandscapeGameController::OnDestroy() {
  GameController::OnDestroy();
  if (AdsManager* ads = AdsManager::ins.Get()) ads->showBannerView(false);
}

}  // namespace tapline
