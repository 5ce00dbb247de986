/*
 * Runs a song for two players on one screen, with board 0 below the middle and board 1 mirrored
 * above it; a note's isNoteDownToUp names its board. Each frame both note containers move on one
 * clock, and HandleTouch gives every touch to the board of its screen half, where it meets notes
 * at the tap line. Hits, misses and stray presses are recorded in gamePlay for the side
 * IsSecondSide picks, and the bar is redrawn from it. gamePlay exists only once LoadGameCor has
 * finished, so its users check it first. At the end the result is decided before it is reported
 * and handed on.
 */
#include "game/modes/versus/two_player/two_marlix_game_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/services.h"
#include "engine/tween/tweens.h"
#include "game/ads/ads_manager.h"
#include "game/ads/banner_area.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_static.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/gameplay/notes/tap_area_controller.h"
#include "game/modes/versus/two_player/two_marlix_health_bar.h"
#include "game/stage/character.h"
#include "game/stage/effects/text_score_bonus_effect.h"
#include "game/stage/map_data.h"
#include "game/ui/animation/image_animate.h"

namespace tapline {
namespace {

using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

// A pressed receptor moves this far (down on board 0, up on board 1) in this time.
constexpr float kPressOffset = 0.18f;
constexpr float kPressSeconds = 0.1f;
// A judgement text stands this far from the middle toward its board's tap line, in shares of the line's
// height, so it stays between the line and the bar at every screen shape; at this scale.
constexpr float kJudgementShare = 0.62f;
constexpr float kJudgementScale = 0.8f;

float HalfBox() {
  return GameConfig::DEFAULT_BOX_SIZE / 2;
}

// How far a note reaches from its head along its tail.
float Reach(const BoxBase* note) {
  // A note's position is the middle of its head, so the tail ends half a box short of sizeY away:
  // three boxes long reaches 2.5 boxes. The max keeps a short note at half a box.
  return std::max(HalfBox(), note->sizeY - HalfBox());
}

// Notes are matched by boxID, not by object; an object that is gone or carries no note matches
// nothing.
bool SameNote(const engine::Ref<engine::GameObject>& a, const BoxBase* b) {
  const engine::GameObject* o = a.Get();
  const BoxBase* note = o ? o->GetComponent<BoxBase>() : nullptr;
  return note && b && note->boxID == b->boxID;
}

// The receptor of one lane of one tap area when it has no animated controller.
ImageAnimate* Receptor(const std::vector<engine::Ref<ImageAnimate>>& list, int lane) {
  if (lane < 0 || static_cast<size_t>(lane) >= list.size()) return nullptr;
  return list[static_cast<size_t>(lane)].Get();
}

// Height is local to the receptor's parent and 0 is its rest position, which is where the way back
// ends whatever the start was. The callback holds a Ref and looks the transform up again, as it
// may be gone by then.
void MoveReceptor(ImageAnimate* receptor, float height, bool andBack) {
  engine::Transform* t = receptor->GetTransform();
  engine::Tween tween = engine::Tweens::LocalMoveY(t, height, kPressSeconds);
  if (!andBack) return;
  tween.OnComplete([back = engine::Ref<engine::Transform>(t)] {
    if (engine::Transform* target = back.Get()) engine::Tweens::LocalMoveY(target, 0, kPressSeconds);
  });
}

void ShiftSortingTo(engine::Transform* tap, int layer1, int layer2) {
  TapAreaController* controller = tap ? tap->GetGameObject()->GetComponent<TapAreaController>() : nullptr;
  if (!controller) return;
  // The controller takes offsets, so a wanted order is passed as its difference from the current
  // one: from 95 to 99 is an offset of 4.
  controller->PrepareSortingOrderLayer();
  controller->ChangeSortingOrderLayer1ByOffset(layer1 - controller->SortingOrderLayer1());
  controller->ChangeSortingOrderLayer2ByOffset(layer2 - controller->SortingOrderLayer2());
}

}  // namespace

void TwoMarlixGameController::Describe(engine::TypeBuilder<TwoMarlixGameController>& type) {
  type.Inherit<GameController>()
      .Field("defaulBoxPos2", &TwoMarlixGameController::defaulBoxPos2)
      .Field("boxsContainer2", &TwoMarlixGameController::boxsContainer2)
      .Field("bottom2Transform", &TwoMarlixGameController::bottom2Transform)
      .Field("spriteMask", &TwoMarlixGameController::spriteMask)
      .Operation("OnReplayButtonClicked", &TwoMarlixGameController::OnReplayButtonClicked);
}

// --- Set-up ----------------------------------------------------------------------------------------------

engine::Routine TwoMarlixGameController::LoadGameCor(Song song) {
  // The base load has to finish first: the music, the chart and the stage read below come from it.
  // If it fails, no score keeper is made here.
  co_yield GameController::LoadGameCor(std::move(song));
  if (!isLevelLoaded) co_return;
  const MusicController* music = musicController.Get();
  const LevelData* chart = music ? music->levelData.Get() : nullptr;
  const GameStatic* holder = GameStatic::ins.Get();
  const GameController* running = holder ? holder->gameController.Get() : nullptr;
  // The speed matters for the balance because a long note weighs by the length it travels.
  const float speed = running ? running->boxSpeed : GameConfig::DEFAULT_BOX_SPEED;
  TwoMarlixChartBalance balance;
  // Weights of 30 for the first side and 10 for the second give multipliers of 10 * 2 / 40 = 0.50
  // and 1.50, so both sides top out at 15.
  if (chart) balance = TwoMarlixChartBalance::Of(*chart, speed);
  // With all 40 on one side, that side gets multiplier 0 and the empty side 2, so neither can pull
  // ahead. The song still runs; the log is the only sign of it.
  if (balance.totalWeight == 0)
    engine::Log::Error("Two players: the chart of " + songID + " has no notes; both sides score x1");
  else if (balance.firstWeight == 0 || balance.secondWeight == 0)
    engine::Log::Error("Two players: one side of " + songID +
                       "'s chart has no notes; the game can only draw");
  const MapData* map = mapData.Get();
  const Character* me = map ? map->myPlayer.Get() : nullptr;
  const Character* op = map ? map->opPlayer.Get() : nullptr;
  // The first stats belong to myPlayer's notes and the second to opPlayer's. Which person plays
  // them changes only the "P1" or "P2" label, not the weights.
  auto first =
      std::make_shared<TwoMarlixPlayerStats>("P" + GetFirstPlayerNumber(), me ? me->icon.Get() : nullptr,
                                             balance.firstWeight, balance.firstMultiplier);
  auto second =
      std::make_shared<TwoMarlixPlayerStats>("P" + GetSecondPlayerNumber(), op ? op->icon.Get() : nullptr,
                                             balance.secondWeight, balance.secondMultiplier);
  if (TwoMarlixHealthBar* bar = Bar())
    bar->UpdateScoreRatioText(balance.firstMultiplier, balance.secondMultiplier);
  // The stats are moved from here, so first and second are empty afterwards. The bar is refreshed
  // after this line because UpdateHealthBar does nothing without gamePlay.
  gamePlay = std::make_shared<TwoMarlixGamePlay>(std::move(first), std::move(second));
  UpdateHealthBar();
}

std::shared_ptr<MatchRecorder> TwoMarlixGameController::CreateMatchRecorder(const std::string& songId,
                                                                            int week,
                                                                            const std::string& weekId,
                                                                            DifficultMode difficulty) {
  auto recorder = std::make_shared<TwoPlayerMatchRecorder>();
  recorder->songId = songId;
  recorder->week = week;
  recorder->weekId = weekId;
  recorder->difficulty = difficulty;
  return recorder;
}

engine::Routine TwoMarlixGameController::LoadHealthBarCor(engine::Ref<MapData> /*stage*/) {
  // No bar is taken from the stage; the routine only gives up one frame, and healthBar keeps what
  // it already holds.
  co_yield engine::Wait::NextFrame();
}

void TwoMarlixGameController::OnGameLoaded() {
  DisableNoteHitEvents();
}

void TwoMarlixGameController::ApplyMapLayerAndAnchors() {
  // The base step runs first, so nothing it does can switch the props back on.
  GameController::ApplyMapLayerAndAnchors();
  // The show props stand where the boards' lines and the bar are, and every touch there plays a board:
  // they stay off here.
  for (engine::GameObject* prop : ShowProps()) prop->SetActive(false);
}

void TwoMarlixGameController::ResetTapAreaLayer() {
  GameController::ResetTapAreaLayer();
  // Both boards get the same fixed orders whatever the base reset left; a missing tap area is
  // skipped.
  for (engine::Transform* tap : {tTapArea.Get(), tTapArea2.Get()}) ShiftSortingTo(tap, 99, 98);
}

// Height of the upper line above the screen's middle, before the camera's fitting ratio; the lower
// line uses its negative. A banner setting of 1 or more picks the height meant for a screen with a
// banner.
float TwoMarlixGameController::LineHeight() {
  return GameConfig::ENABLE_BANNER_IN_TWO_MARLIX >= 1 ? GameConfig::TWO_MARLIX_HAS_BANNER_LINE_POS_Y
                                                      : GameConfig::TWO_MARLIX_LINE_POS_Y;
}

void TwoMarlixGameController::LoadTapAreaPositionConfig() {
  tapArea2PositionY = LineHeight();
  tapAreaPositionY = -LineHeight();
}

float TwoMarlixGameController::LineHeightClearOfBanner() const {
  // World units between a receptor's lower edge and the strip's top.
  constexpr float kMargin = 0.15f;
  // The configured height is the upper limit; the banner can only bring the lines closer to the
  // middle.
  const float height = LineHeight();
  const AdsManager* ads = AdsManager::ins.Get();
  const engine::Camera* camera = mainCamera.Get();
  const engine::Transform* area = tTapArea.Get();
  const float safeHeight = engine::Screen::SafeArea().height;
  // Without a shown banner, a camera or a tap area there is nothing to clear. The two zero checks
  // also guard the divisions below.
  if (!ads || !ads->IsBannerDisplayed() || !camera || !area || safeHeight <= 0 || cameraFitRatio <= 0)
    return height;
  // The receptors may still be hidden before the song starts.
  float reach = 0;
  // Finds how far the lowest receptor edge hangs below the tap area's position. Starting at 0
  // means receptors that stand wholly above it cannot push the line lower.
  for (const engine::SpriteRenderer* receptor :
       area->GetGameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
    reach = std::max(reach, area->Position().y - receptor->WorldBounds().Min().y);
  const float m = camera->OrthographicSize();
  // Turns the banner's share of the safe height into a world height, with the view running from -m
  // to m. At m = 5, a banner of 100 in 1000 tops out at -4. With a reach of 0.5 and a ratio of 1
  // the line may then stand at most 4 - 0.5 - 0.15 = 3.35 from the middle.
  const float stripTop = static_cast<float>(ads->GetBannerHeight()) / safeHeight * 2 * m - m;
  // The line stands at its height times the camera's fitting ratio.
  return std::min(height, -(stripTop + reach + kMargin) / cameraFitRatio);
}

float TwoMarlixGameController::CalculateTapAreaPositionY() {
  // Both lines move together, so the boards stay mirrored about the screen's middle.
  tapArea2PositionY = LineHeightClearOfBanner();
  // Board 0's height is the return value; board 1's was set above as a side effect, so the two
  // must not be worked out separately.
  return -tapArea2PositionY;
}

void TwoMarlixGameController::MoveBoxsContainer() {
  // Unlike one board, the boards keep moving through a timed scroll-speed change.
  engine::Transform* first =
      StepContainerHeight(-static_cast<double>(boxSpeed) * engine::Time::State().deltaTime);
  // The world position is cached beside each move, because GetBoxesContainerPosition hands out the
  // cached value and not the transform's.
  if (first) boxsContainerPosition = first->Position();
  engine::GameObject* container = boxsContainer2.Get();
  if (!container) return;
  // The mirror of board 0, so both stay on the one song clock.
  engine::Transform* t = container->GetTransform();
  // The height is copied with its sign turned instead of being stepped on its own, so rounding
  // cannot drive the boards apart: board 0 at -12.5 puts board 1 at 12.5.
  t->SetLocalPosition({0, first ? -first->LocalPosition().y : 0, 0});
  boxsContainer2Position = t->Position();
}

void TwoMarlixGameController::RelayoutNotesForSpeed() {
  GameController::RelayoutNotesForSpeed();
  engine::GameObject* container = boxsContainer2.Get();
  if (!container) return;
  engine::Transform* t = container->GetTransform();
  // Puts the container where a whole song at the new speed would have brought it: speed 6 after 10
  // seconds gives 60. It is positive because board 1 scrolls upward.
  t->SetLocalPosition({0, static_cast<float>(boxSpeed * elapsedPlayTime), 0});
  boxsContainer2Position = t->Position();
}

void TwoMarlixGameController::ClearNotePools(bool destroy) {
  GameController::ClearNotePools(destroy);
  // Sends board 1 back to its unscrolled place, so notes laid out next do not start from the old
  // song's height.
  if (engine::GameObject* container = boxsContainer2.Get())
    container->GetTransform()->SetLocalPosition(engine::Vector3());
  boxsContainer2Position = engine::Vector3();
}

void TwoMarlixGameController::OnCameraSizeChanged(float oldSize, float newSize) {
  GameController::OnCameraSizeChanged(oldSize, newSize);
  // Everything here keeps its share of the view: from size 5 to 6 the ratio is 1.2, and a far line
  // at 8 moves to 9.6. An old size of 0 has no ratio, so nothing is scaled.
  const float ratio = oldSize != 0 ? newSize / oldSize : 1;
  if (engine::Transform* far = bottom2Transform.Get()) {
    far->SetLocalPosition(far->LocalPosition() * ratio);
    // isTriggerExitBottom1 reads this cached height, so it has to follow the transform.
    bottom2Position = far->Position();
  }
  if (engine::SpriteMask* mask = spriteMask.Get()) {
    // The mask needs both scale and position changed, or its edges would no longer cover the same
    // part of the boards.
    engine::Transform* t = mask->GetTransform();
    t->SetLocalScale(t->LocalScale() * ratio);
    t->SetLocalPosition(t->LocalPosition() * ratio);
  }
}

void TwoMarlixGameController::ReadyToStart() {
  GameController::ReadyToStart();
  AdsManager* ads = AdsManager::ins.Get();
  BannerArea* area = BannerArea::ins.Get();
  // Done after the base step, so this mode's setting has the last word on the banner. The ad view
  // and the area reserved for it are switched together.
  if (GameConfig::ENABLE_BANNER_IN_TWO_MARLIX < 1) {
    if (ads) ads->hideBannerView(true);
    if (area) area->Hide();
  } else {
    if (ads) ads->showBannerView(false);
    if (area) area->Show();
  }
}

void TwoMarlixGameController::ResumeGame() {
  GameController::ResumeGame();
  if (AdsManager* ads = AdsManager::ins.Get())
    ads->hideBannerView(GameConfig::ENABLE_BANNER_IN_TWO_MARLIX == 0);
}

// --- Boards ----------------------------------------------------------------------------------------------

const std::vector<engine::Ref<engine::Transform>>& TwoMarlixGameController::GetDefaultBoxPos(
    bool isDownToUp, bool /*isPlayer*/) {
  // The direction alone picks the board, here and in the lookups below: true is board 1. Whether
  // the note is the player's does not matter, since both boards are played.
  return isDownToUp ? defaulBoxPos2 : defaulBoxPos;
}

engine::GameObject* TwoMarlixGameController::GetBoxsContainer(bool isDownToUp) {
  return isDownToUp ? boxsContainer2.Get() : boxsContainer.Get();
}

engine::Vector3 TwoMarlixGameController::GetBoxesContainerPosition(bool isDownToUp) {
  return isDownToUp ? boxsContainer2Position : boxsContainerPosition;
}

engine::Transform* TwoMarlixGameController::GetPerfectArea(bool isDownToUp) {
  return isDownToUp ? tTapArea2.Get() : tTapArea.Get();
}

engine::Vector3 TwoMarlixGameController::GetPerfectAreaPosition(bool isDownToUp) {
  return isDownToUp ? tTapArea2Position : tTapAreaPosition;
}

// --- The end of the song
// ------------------------------------------------------------------------------------

void TwoMarlixGameController::GoToWinResultScreen() {
  // Must come first: the report and the result scene both take the result from what is decided
  // here.
  if (gamePlay) gamePlay->DecideResult();
  ReportFinishedGame();
  // Shared ownership keeps the score alive after this scene and its controller are gone.
  DataTransaction::Instance()->twoMarlixGamePlay = gamePlay;
  GameController::GoToWinResultScreen();
}

void TwoMarlixGameController::GoToResultScreen(GameResultType result) {
  // Whoever won, the same scene opens, so the outcome has to be recorded before leaving.
  RecordOutcome(result);
  LoadScene(SCENE_TWO_MARLIX_GAME_RESULT);
}

void TwoMarlixGameController::OnReplayButtonClicked() {
  LoadScene(SCENE_GAME_TWO_MARLIX);
}

TwoMarlixHealthBar* TwoMarlixGameController::Bar() const {
  // Null both when there is no bar and when it is of another type, so callers need only one check.
  return dynamic_cast<TwoMarlixHealthBar*>(healthBar.Get());
}

void TwoMarlixGameController::UpdateHealthBar() {
  if (TwoMarlixHealthBar* bar = Bar(); bar && gamePlay) bar->UpdateBar(*gamePlay);
}

// Number of the person on myPlayer's side. Without a level controller it is "1", the same default
// IsSecondSide uses; the two must agree or the labels would name the wrong board.
std::string TwoMarlixGameController::GetFirstPlayerNumber() const {
  const LevelController* level = LevelController::ins.Get();
  return !level || level->isSelectPlayer1 ? "1" : "2";
}

std::string TwoMarlixGameController::GetSecondPlayerNumber() const {
  return GetFirstPlayerNumber() == "1" ? "2" : "1";
}

// Tells whether a board plays opPlayer's side. When player 1 took the first side, board 1 is the
// second side; otherwise the boards swap and board 0 is. Scores and singers go by this, not by the
// board itself.
bool TwoMarlixGameController::IsSecondSide(bool board) const {
  const LevelController* level = LevelController::ins.Get();
  return board == (!level || level->isSelectPlayer1);
}

// --- Touch routing ---------------------------------------------------------------------------------------

void TwoMarlixGameController::HandleTouch() {
  // A press takes one note at most, the first in FindTouchableNotes' order, while a hold feeds
  // every long note under the finger. A press that finds none goes on to HandleEmptyPress.
  const engine::Camera* camera = mainCamera.Get();
  // Points are flattened to z = 0, the plane of the note tests. Without a camera the screen point
  // is used as it is.
  const auto world = [camera](engine::Vector2 screen) {
    engine::Vector3 p = camera ? camera->ScreenToWorldPoint(screen) : engine::Vector3(screen);
    p.z = 0;
    return p;
  };
  if (!engine::Input::TouchSupported()) {
    // One mouse: its left button is finger 0.
    const engine::Vector3 p = world(engine::Input::MousePosition());
    if (engine::Input::GetMouseButtonDown(0)) {
      // Leaving here also skips HandleEmptyPress, so a press on a blocker does not count as a
      // miss.
      if (IsInsideBlockers(touchDownBlockers, p)) return;
      const std::vector<BoxBase*> found = FindTouchableNotes(p, false, false);
      if (!found.empty()) {
        TouchBoxAtLine(found.front(), 0, p, {p.x, p.y});
        heldNoteObjects.emplace_back(found.front()->GetGameObject());
      }
      // After a hit the list holds that note, so this call returns at once; it can charge a miss
      // only when nothing was found.
      HandleEmptyPress({p.x, p.y}, heldNoteObjects, false);
    }
    if (engine::Input::GetMouseButton(0)) {
      if (IsInsideBlockers(touchDownBlockers, p)) return;
      for (BoxBase* note : FindTouchableNotes(p, true, true)) HoldLongNote(note, 0, p);
    }
    if (engine::Input::GetMouseButtonUp(0)) {
      // The loop runs over a copy, so a release that changes heldNoteObjects cannot break it.
      const ObjectList held = heldNoteObjects;
      for (const engine::Ref<engine::GameObject>& object : held)
        if (engine::GameObject* o = object.Get())
          if (BoxBase* note = o->GetComponent<BoxBase>()) ReleaseNote(note, 0);
      heldNoteObjects.clear();
      touchDownBlockers.clear();
      touchUpBlockers.clear();
    }
    return;
  }
  const std::vector<engine::Touch>& touches = engine::Input::Touches();
  if (touches.empty()) {
    heldNoteObjects.clear();
    return;
  }
  // Collects the notes reached by all fingers in this frame; it is compared with last frame's list
  // after the loop and then replaces it.
  ObjectList touchedNow;
  for (size_t i = 0; i < touches.size(); ++i) {
    const engine::Touch& touch = touches[i];
    // The touch's own time is in force while this finger is handled, so a note can be judged at
    // the moment of contact and not at the frame's.
    SetInputTime(touch.time);
    const engine::Vector3 p = world(touch.position);
    const int index = static_cast<int>(i);
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        if (IsInsideBlockers(touchDownBlockers, p)) break;
        if (const std::vector<BoxBase*> found = FindTouchableNotes(p, false, false); !found.empty()) {
          TouchBoxAtLine(found.front(), 0, p, touch.position);
          touchedNow.emplace_back(found.front()->GetGameObject());
        }
        HandleEmptyPress({p.x, p.y}, touchedNow, false);
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        if (IsInsideBlockers(touchDownBlockers, p)) break;
        // Long notes only, including those already touched. Adding them again each frame is what
        // keeps them from being let go below.
        for (BoxBase* note : FindTouchableNotes(p, true, true)) {
          HoldLongNote(note, index, p);
          touchedNow.emplace_back(note->GetGameObject());
        }
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        if (!IsInsideBlockers(touchUpBlockers, p))
          for (BoxBase* note : FindTouchableNotes(p, false, true)) ReleaseNote(note, index);
        touchDownBlockers.clear();
        touchUpBlockers.clear();
        break;
    }
    // The breaks above leave only the switch, so this runs for blocked touches too and no time
    // leaks into the next finger.
    SetInputTime(std::nullopt);
  }
  // Notes held last frame that no touch reached this frame are let go.
  for (const engine::Ref<engine::GameObject>& object : heldNoteObjects) {
    engine::GameObject* o = object.Get();
    BoxBase* note = o ? o->GetComponent<BoxBase>() : nullptr;
    if (!note) continue;
    // With notes 7 and 9 held last frame and only 9 reached now, 7 gets touchEnd. This catches a
    // finger that slid off its lane as well as one that lifted.
    if (std::none_of(touchedNow.begin(), touchedNow.end(),
                     [note](const auto& now) { return SameNote(now, note); }))
      note->touchEnd();
  }
  heldNoteObjects = std::move(touchedNow);
}

std::vector<BoxBase*> TwoMarlixGameController::FindTouchableNotes(engine::Vector3 point, bool longOnly,
                                                                  bool holding) {
  // The screen half decides the board, and a point exactly on the middle belongs to board 1.
  const bool board = point.y >= 0;
  // Only the touch's x counts; its height is replaced by the tap line's. With the line at -3, a
  // touch at (1, -0.5) is tested as (1, -3), so players may tap anywhere in their half.
  const engine::Vector3 q(point.x, GetPerfectAreaPosition(board).y, 0);
  std::vector<BoxBase*> found;
  const auto pass = [&](bool loose) {
    VisitInUseNotes([&](BoxBase* note, bool isLong) {
      // Returning true keeps the visit going, so every matching note in use is gathered, not just
      // the first.
      if (note->isNoteDownToUp != board || (longOnly && !isLong)) return true;
      const bool hit = loose ? !note->isMustTouchExactly && IsNoteNearTouch(q, note, isLong, false)
                             : IsNoteUnderTouch(q, note, isLong, holding);
      if (hit) found.push_back(note);
      return true;
    });
  };
  pass(false);
  // The lenient test runs only for a new press that hit nothing exactly, so a near note never
  // takes a press from one under the finger. Notes with isMustTouchExactly are left out of it.
  if (!holding && found.empty()) pass(true);
  // Nearer its tap line first; the note id settles ties, so no two notes ever compare equal.
  std::sort(found.begin(), found.end(), [board](const BoxBase* a, const BoxBase* b) {
    if (a->priorityCheckTouch != b->priorityCheckTouch) return a->priorityCheckTouch < b->priorityCheckTouch;
    const float ay = a->boxPosition.y, by = b->boxPosition.y;
    // Board 0's notes fall and board 1's rise, so the one furthest along is the lowest or the
    // highest: at -3.1 and -2.4 on board 0, -3.1 comes first.
    if (ay != by) return board ? ay > by : ay < by;
    return a->boxID < b->boxID;
  });
  return found;
}

bool TwoMarlixGameController::IsNoteUnderTouch(engine::Vector3 q, const BoxBase* note, bool isLong,
                                               bool holding) {
  const engine::Vector3 p = note->boxPosition;
  if (q.x < p.x - kLaneHalfWidth || q.x > p.x + kLaneHalfWidth) return false;
  // The tail trails behind the head, upward on board 0 and downward on board 1. With a box size of
  // 1, a note of sizeY 3 at -3 on board 0 covers -3.5 to -0.5; its mirror at 3 covers 0.5 to 3.5.
  const bool within = note->isNoteDownToUp ? p.y - Reach(note) <= q.y && q.y <= p.y + HalfBox()
                                           : p.y - HalfBox() <= q.y && q.y <= p.y + Reach(note);
  // A touched note no longer matches, so it cannot be hit twice; a long note being held is the
  // exception.
  return within && ((isLong && holding) || !note->isTouched);
}

bool TwoMarlixGameController::IsNoteNearTouch(engine::Vector3 q, const BoxBase* note, bool isLong,
                                              bool holding) {
  const engine::Vector3 p = note->boxPosition;
  const float half = kLaneHalfWidth + kLenientMargin;
  if (q.x < p.x - half || q.x > p.x + half) return false;
  const float t = TouchMargin();
  // A long note gets no extra margin at the tail end, since its tail already stretches the range.
  const float e = note->lengthNote > 0 ? 0 : t;
  // With a box size of 1 and a margin of 0.8, a short note at -3 on board 0 covers -3.8 to -1.7,
  // and a long one of sizeY 3 covers -3.8 to -0.5.
  const bool within = note->isNoteDownToUp ? p.y - e - Reach(note) <= q.y && q.y <= p.y + t
                                           : p.y - t <= q.y && q.y <= p.y + e + Reach(note);
  return within && ((isLong && holding) || !note->isTouched);
}

void TwoMarlixGameController::TouchBoxAtLine(BoxBase* note, int /*touchIndex*/, engine::Vector3 /*lanePoint*/,
                                             engine::Vector2 /*touchPoint*/) {
  const bool board = note->isNoteDownToUp;
  // The sign depends on the board: a note 0.2 short of its line gives -0.2 on board 0 and 0.2 on
  // board 1.
  const float distance = GetPerfectAreaPosition(board).y - NoteHeightAtInput(note);
  const engine::GameObject* container = GetBoxsContainer(board);
  note->touchedBox(distance, container ? container->GetTransform()->LocalPosition().y : 0);
  lastHitNote = note;
}

// --- Wrong presses and misses ----------------------------------------------------------------------------

void TwoMarlixGameController::HandleEmptyPress(engine::Vector2 point, const ObjectList& touchedNow,
                                               bool /*isSlide*/) {
  if (!touchedNow.empty()) return;
  const int lane = GetLanePress(point.x, 0);
  const bool board = point.y >= 0;
  // A press beside the lanes costs nothing. Board 0's lane count serves both boards.
  if (lane < 0 || lane >= static_cast<int>(defaulBoxPos.size())) return;
  // If a note on this board has just slipped past untouched, the press was probably meant for it
  // and is not charged as a stray one.
  if (HasPassedUntouchedNote(board)) return;
  MissPressButton(lane, board);
}

bool TwoMarlixGameController::HasPassedUntouchedNote(bool isDownToUp) {
  bool found = false;
  VisitInUseNotes([&](BoxBase* note, bool) {
    // The visit stops at the first match, so found still holds true afterwards; going on would
    // overwrite it with the next note's answer.
    found = note->isNoteDownToUp == isDownToUp && !note->isTouched && IsBoxPassTouchArea(note);
    if (found) DebugLogger::Log("have box miss press " + note->ObjectName());
    return !found;
  });
  return found;
}

void TwoMarlixGameController::MissPressButton(int lane, bool isDownToUp) {
  PlayTouchAnim(lane, isDownToUp);
  MapData* map = mapData.Get();
  const bool second = IsSecondSide(isDownToUp);
  // The miss goes to the side that plays the pressed board, and the singer below is chosen by the
  // same flag.
  if (gamePlay) second ? gamePlay->RecordSecondPlayerMiss() : gamePlay->RecordFirstPlayerMiss();
  if (Character* singer = map ? (second ? map->opPlayer.Get() : map->myPlayer.Get()) : nullptr)
    singer->MissNote(lane);
  UpdateHealthBar();
}

void TwoMarlixGameController::HandleMissNote(BoxBase* note) {
  // The volume set to 0 here stays down until TruePressButton sets it back to 1.
  if (MusicController* music = musicController.Get())
    if (MusicPlayer* player = music->musicPlayer.Get()) player->SetVolume(true, 0);
  MapData* map = mapData.Get();
  const bool second = IsSecondSide(note->isNoteDownToUp);
  if (Character* singer = map ? (second ? map->opPlayer.Get() : map->myPlayer.Get()) : nullptr)
    singer->MissNote(note->lane);
  if (gamePlay) second ? gamePlay->RecordSecondPlayerMiss() : gamePlay->RecordFirstPlayerMiss();
  UpdateHealthBar();
}

// --- Hits ----------------------------------------------------------------------------------------------

void TwoMarlixGameController::TruePressButton(bool /*isOpponent*/) {
  if (MusicController* music = musicController.Get())
    if (MusicPlayer* player = music->musicPlayer.Get()) player->SetVolume(true, 1);
  engine::Services::Haptics().MediumImpact();
  timeSinceFocusChange = 0;
}

void TwoMarlixGameController::HandleTouchSuccessNote(BoxBase* note) {
  const JudgementState judgement = GetJudgement(note);
  const int hitNotes = note->TotalTouchedNotes();
  const bool board = note->isNoteDownToUp;
  // Without a score keeper the hit is dropped whole, with no text or effect either.
  if (!gamePlay) return;
  const bool second = IsSecondSide(board);
  if (second)
    gamePlay->RecordSecondPlayerHit(hitNotes, judgement);
  else
    gamePlay->RecordFirstPlayerHit(hitNotes, judgement);
  // Read after the hit was recorded, so the combo shown already counts it.
  const TwoMarlixPlayerStats& side = second ? gamePlay->SecondPlayer() : gamePlay->FirstPlayer();
  PlayBoxTouchedEffectTextByState(note, judgement, board, side.Combo());
  // Only a perfect hit gets the burst, and it is placed at the tap line's height instead of the
  // note's, so it sits on the receptor.
  if (judgement == JudgementState::PERFECT)
    addTouchEffect(note, {note->boxPosition.x, GetPerfectAreaPosition(board).y, 0}, note->lane,
                   note->touchEffPrefab.Get(), true);
  UpdateHealthBar();
}

void TwoMarlixGameController::PlayBoxTouchedEffectTextByState(BoxBase* note, JudgementState judgement,
                                                              bool board, int combo) {
  engine::Ref<TextScoreBonusEffect>& last = shownJudgements_[board];
  if (TextScoreBonusEffect* previous = last.Get()) {
    // The board's last text is finished at once, its own tweens and those of its line, so two
    // judgements do not overlap on one board.
    engine::Tweens::CompleteById(previous->GetInstanceID());
    if (engine::UiText* line = previous->mainText.Get()) engine::Tweens::CompleteById(line->GetInstanceID());
  }
  TextScoreBonusEffect* text = GetTextScoreBonusEffect(note->textScoreBonusEffectPrefab.Get());
  last = text;
  // A copy the other board showed last and the pool has handed out again is this board's now.
  if (shownJudgements_[!board] == last) shownJudgements_[!board] = nullptr;
  if (!text) return;
  engine::Transform* t = text->GetTransform();
  const float line = GetPerfectAreaPosition(board).y;
  // With the line at -4 the text stands at -2.48; the line's sign puts it on the right half.
  t->SetPosition({0, line * kJudgementShare, 0});
  // Lines brought in clear of the banner leave the boards less room: the text shrinks with them.
  const float designLine = LineHeight() * cameraFitRatio;
  // With a design line of 4 and an actual one of 3 the scale is 0.8 * 0.75 = 0.6. The min keeps it
  // from growing past 0.8.
  const float scale = kJudgementScale * (designLine > 0 ? std::min(1.0f, std::fabs(line) / designLine) : 1);
  // Negative x and y scales together make a half turn, so the text reads upright for the player on
  // the opposite side.
  const float turned = board ? -scale : scale;
  t->SetLocalScale({turned, turned, 1});
  ++textScoreBonusEffectOrder;
  text->PlayEffectByState(static_cast<int>(judgement), std::to_string(combo), "", textScoreBonusEffectOrder);
}

// --- Position tests: board 1 mirrors board 0 about its own tap line ------------------------------------

bool TwoMarlixGameController::IsBoxPassTouchArea(const BoxBase* note) {
  // The whole note, tail included, must be beyond the line by the margin. With a box size of 1, a
  // margin of 0.3 and lines at -3 and 3, a short note has passed below -3.8 on board 0 and above
  // 3.8 on board 1.
  const float line = GetPerfectAreaPosition(note->isNoteDownToUp).y;
  const float y = note->boxPosition.y;
  return note->isNoteDownToUp ? line < y - Reach(note) - TouchMargin()
                              : y + Reach(note) + TouchMargin() < line;
}

bool TwoMarlixGameController::isTriggerExitBottom1(const BoxBase* note) {
  const float y = note->boxPosition.y;
  // Uses the full sizeY, so a note leaves only once its tail is well beyond the far line: with
  // lines at 6 and -6, sizeY 3 leaves at 9 or -9.
  return note->isNoteDownToUp ? bottom2Position.y <= y - note->sizeY
                              : bottomLinePosition.y >= y + note->sizeY;
}

bool TwoMarlixGameController::isTriggerPerfect(BoxBase* note) {
  const float line = GetPerfectAreaPosition(note->isNoteDownToUp).y;
  const float y = note->boxPosition.y;
  const bool reached = note->isNoteDownToUp ? line <= y : line >= y;
  // This test also acts: it reports the note on each call once the line is reached, and
  // OnNoteReachPerfectLine returns early for notes already marked.
  if (reached) OnNoteReachPerfectLine(note);
  return reached;
}

bool TwoMarlixGameController::IsBoxOverLine(const BoxBase* note, float offset) {
  const float line = GetPerfectAreaPosition(note->isNoteDownToUp).y;
  const float y = note->boxPosition.y;
  // A positive offset asks for a note further past the line, a negative one accepts it before the
  // line, on both boards alike.
  return note->isNoteDownToUp ? y >= line + offset : y <= line - offset;
}

bool TwoMarlixGameController::IsTouchEffectFlipped(const BoxBase* note) {
  return note && note->isNoteDownToUp;
}

// --- Camera focus --------------------------------------------------------------------------------------

void TwoMarlixGameController::FocusSide(const BoxBase* note, bool onOpponent) {
  const MapData* map = mapData.Get();
  if (!map) return;
  const std::vector<Character*> singers =
      onOpponent ? map->GetOpPlayer(note->noteTag) : map->GetMyPlayer(note->noteTag);
  if (!singers.empty()) FocusCharacter(singers.front());
  // The side and the time are noted even when no singer was found, so the minimum time between
  // changes counts from here too.
  isFocusOnOpponent = onOpponent;
  lastFocusChangeTime = engine::Time::TimeSinceLevelLoad();
}

void TwoMarlixGameController::OnNoteReachPerfectLine(BoxBase* note) {
  if (note->isTriggerPerfect) return;
  const float now = engine::Time::TimeSinceLevelLoad();
  const float since = now - lastFocusChangeTime;
  const BoxBase* next = note->nextBox.Get();
  const auto localY = [](const BoxBase* n) { return n->GetTransform()->LocalPosition().y; };
  const bool early =
      !note->previousBox.Get() ||
      (next && next->isOpponent != note->isOpponent && since > GameConfig::TWO_MARLIX_MIN_TIME_CHANGE_FOCUS &&
       localY(next) - localY(note) > GameConfig::TWO_MARLIX_MIN_DIS_CHANGE_FOCUS);
  if (early) {
    // The camera looks ahead to the next note's side; the last note has no next one and stands in
    // for it.
    const BoxBase* target = next ? next : note;
    FocusSide(note, target->isOpponent);
  } else if (isFocusOnOpponent != note->isOpponent && since > GameConfig::TWO_MARLIX_MIN_TIME_CHANGE_FOCUS) {
    // Otherwise the camera follows the note's own side, but not within the minimum time of the
    // last change, so quick exchanges do not swing it back and forth.
    FocusSide(note, note->isOpponent);
  }
  // Runs whether or not the camera moved.
  note->OnTriggerPerfect();
}

// --- Tap-area animations of one board ----------------------------------------------------------------------

void TwoMarlixGameController::PlayTouchAnim(int lane, bool isDownToUp) {
  TapAreaController* area = isDownToUp ? tapAreaController2.Get() : tapAreaController.Get();
  // A tap area with its own controller does the whole animation; the plain receptors below are the
  // fallback, and a lane without one is skipped.
  if (area) {
    area->PlayTouchAnim(lane, isDownToUp);
    return;
  }
  ImageAnimate* receptor = Receptor(isDownToUp ? listNoteTargetEffect : listTouchEffect, lane);
  if (!receptor) return;
  // A hold may have left the loop flag on, and a press must play just once.
  receptor->isLoop = false;
  receptor->Play();
  // Both boards push their receptor away from the middle, 0.18 down or up, and then back to rest.
  MoveReceptor(receptor, isDownToUp ? kPressOffset : -kPressOffset, true);
}

void TwoMarlixGameController::StartLoopTouchAnim(int lane, bool isDownToUp) {
  TapAreaController* area = isDownToUp ? tapAreaController2.Get() : tapAreaController.Get();
  if (area) {
    area->StartLongTouchAnim(lane, isDownToUp);
  } else if (ImageAnimate* receptor = Receptor(isDownToUp ? listNoteTargetEffect : listTouchEffect, lane)) {
    receptor->isLoop = true;
    receptor->Play();
    // Stays pressed for the length of the hold; StopLoopTouchAnime brings it back to 0.
    MoveReceptor(receptor, isDownToUp ? kPressOffset : -kPressOffset, false);
  }
  // Runs with either kind of receptor, so every start needs a StopLoopTouchAnime with the same
  // lane and board to end the effect.
  StartLoopTouchEffect(lane, isDownToUp);
}

void TwoMarlixGameController::StopLoopTouchAnime(int lane, bool isDownToUp) {
  TapAreaController* area = isDownToUp ? tapAreaController2.Get() : tapAreaController.Get();
  if (area) {
    area->EndLongTouchAnim(lane, isDownToUp);
  } else if (ImageAnimate* receptor = Receptor(isDownToUp ? listNoteTargetEffect : listTouchEffect, lane)) {
    receptor->Stop();
    MoveReceptor(receptor, 0, false);
  }
  // Stopped whichever kind of receptor the board has, so no vibration outlasts the hold.
  engine::Services::Haptics().StopContinuous();
  StopLoopTouchEffect(lane, isDownToUp);
}

}  // namespace tapline
