/*
 * Assembles the result screen of a challenge: one controller object, and under one canvas a result
 * panel, a broken-challenge panel and the boost popups. The controller is made first because the
 * composing functions receive it, and the two panels store themselves in its fields. Both panels
 * are left switched off here, so nothing but the headline and the background shows until one is
 * activated. Buttons are bound by method name, mostly to their own panel.
 */
#include "game/scenes/challenge_result_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/menus/challenges/challenge_controller.h"
#include "game/results/challenge_broken_game_result.h"
#include "game/results/challenge_game_result.h"
#include "game/results/challenge_game_result_controller.h"
#include "game/scenes/banner_strip_content.h"
#include "game/scenes/challenge_screen_content.h"
#include "game/scenes/result_scene.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Transform;

// A full-screen panel over the result, hidden until shown, with its board and title.
constexpr const char* kFailedFrame = "Sprites/challenges/failed frame";

// Returns the board, not the shade that was switched off. Callers add their parts to the board and
// reach the object to show or hide through its parent, as ComposeBrokenPanel does.
Transform* ComposeOverlay(const std::string& name, Transform* canvas, const std::string& title) {
  engine::RectTransform* shade = MakePanel(name, canvas, {0, 0}, {1, 1}, kResultShade, true);
  Transform* box = MakeMenuPanel("Board", shade->GetTransform(), {0.03f, 0.04f}, {0.97f, 0.9f}, kCellColor)
                       ->GetTransform();
  engine::UiText* header = RichLabel("Title", box, {0.05f, 0.88f}, {0.95f, 0.98f}, title, 56);
  header->SetBold(true);
  FitToBox(header, 56);
  shade->GetGameObject()->SetActive(false);
  return box;
}

// The parts hang from a root that is switched off at the end, except the headline and the
// challenge screen, which hang from the canvas and so do not follow the root's visibility.
void ComposeChallengePanel(ChallengeGameResultController& controller, Transform* canvas) {
  engine::RectTransform* root = MakeRect("ChallengeResult", canvas, {0, 0}, {1, 1});
  auto* panel = root->GetGameObject()->AddComponent<ChallengeGameResult>();
  Transform* inside = root->GetTransform();
  MakeMenuPanel("Board", inside, {0.03f, 0.04f}, {0.97f, 0.9f}, kCellColor);
  // The counter has to exist before the coin reward, which is composed with it.
  Transform* counter = ComposeCoinCounter(inside);
  // The headline is the screen's title, above its panels.
  panel->txtGameResult = RichLabel("Title", canvas, {0.05f, 0.9f}, {0.72f, 0.98f}, "", 72);
  panel->txtGameResult->SetBold(true);
  FitToBox(panel->txtGameResult.Get(), 72);
  panel->txtResult = RichLabel("TxtResult", inside, {0.08f, 0.34f}, {0.92f, 0.84f}, "", 32);
  panel->txtResult->SetAlignment(engine::TextAnchor::UpperLeft);
  const CoinReward coins = ComposeCoinReward(inside, counter);
  panel->coinRewardInfo = coins.info;
  panel->coinAnimationController = coins.flight;

  engine::Button* home = MakeButton("BtnHome", inside, {0.04f, 0.06f}, {0.32f, 0.13f}, "Home");
  engine::Button* replay = MakeButton("BtnReplay", inside, {0.36f, 0.06f}, {0.64f, 0.13f}, "Replay");
  // Next takes exactly the rect of Replay, so the two would lie on top of each other if both were
  // active. The panel holds both objects to switch between them.
  engine::Button* next = MakeButton("BtnNext", inside, {0.36f, 0.06f}, {0.64f, 0.13f}, "Next");
  engine::Button* unlock =
      MakeButton("BtnUnlockAndNext", inside, {0.68f, 0.06f}, {0.96f, 0.13f}, "Ads & next");
  Bind(home, panel, "OnClickBtnHome");
  Bind(replay, panel, "OnClickBtnReplay");
  Bind(next, panel, "OnClickBtnNext");
  Bind(unlock, panel, "OnClickBtnUnlockAndNext");
  panel->btnHome = home->GetGameObject();
  panel->btnReplay = replay->GetGameObject();
  panel->btnNext = next->GetGameObject();
  panel->btnUnlockAndNext = unlock->GetGameObject();
  unlock->GetGameObject()->SetActive(false);

  // After a victory the player goes on from the road map, which also opens when an ad unlocks the next
  // challenges.
  ChallengeController* screen = ComposeChallengeScreen(canvas, "ChallengeScreen");
  // The screen comes back switched off. Listening starts here, at composition, and does not wait
  // for the first time it is shown.
  screen->ListenForMapChanges();
  // This is a second binding on Next, beside the panel's own OnClickBtnNext, so one tap reaches
  // both.
  Bind(next, screen, "Show");
  root->GetGameObject()->SetActive(false);
  controller.challengeGameResult = panel;
}

// Home goes straight to the scene's controller, while Replay and the ad unlock go to the panel's
// component.
void ComposeBrokenPanel(ChallengeGameResultController& controller, Transform* canvas) {
  Transform* box = ComposeOverlay("ChallengeBroken", canvas, "<color=#FF1300>CHALLENGE FAILED</color>");
  // The failed popup's own frame over the board's.
  if (engine::Sprite* frame = engine::Resources::Load<engine::Sprite>(kFailedFrame).Get()) {
    // If the sprite does not load, this block is skipped and the board keeps its menu look.
    // Otherwise the 40 texel border keeps the frame's corners unstretched in Sliced mode, and
    // white replaces kCellColor so that the frame shows in its own colours.
    frame->SetBorder({40, 40, 40, 40});
    engine::UiImage* board = box->GetGameObject()->GetComponent<engine::UiImage>();
    board->SetSprite(frame);
    board->SetType(engine::ImageType::Sliced);
    board->SetColor({1, 1, 1, 1});
  }
  // The component goes on the shade, the object that ComposeOverlay switched off, so activating
  // the component's own object shows the whole panel.
  auto* panel = box->Parent()->GetGameObject()->AddComponent<ChallengeBrokenGameResult>();
  panel->txtResult = RichLabel("TxtResult", box, {0.06f, 0.3f}, {0.94f, 0.85f}, "", 32);
  panel->txtResult->SetAlignment(engine::TextAnchor::UpperLeft);
  Bind(MakeButton("BtnHome", box, {0.04f, 0.06f}, {0.32f, 0.14f}, "Home"), &controller, "OnBtnHomeClick");
  Bind(MakeButton("BtnReplay", box, {0.36f, 0.06f}, {0.64f, 0.14f}, "Replay"), panel, "OnClickBtnReplay");
  engine::Button* unlock = MakeButton("BtnUnlockWithAds", box, {0.68f, 0.06f}, {0.96f, 0.14f}, "Ads & next");
  FitToBox(LabelOf(unlock), 34);
  Bind(unlock, panel, "OnUnlockByAdsButtonClicked");
  panel->btnUnlockWithAds = unlock->GetGameObject();
  unlock->GetGameObject()->SetActive(false);
  controller.challengeBrokenGameResult = panel;
}

}  // namespace

// The panels are siblings under one screen area, added in the order result, broken, boosts, so the
// later ones come over the earlier.
void ComposeChallengeResultScene() {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetBackgroundColor(kScreenColor);
  auto* controller = GameObject::Create("SceneController")->AddComponent<ChallengeGameResultController>();
  engine::Transform* top = MakeScreenArea(MakeScreenCanvas("Canvas", 0));
  ComposeChallengePanel(*controller, top);
  ComposeBrokenPanel(*controller, top);
  ComposeBoostPopups(*controller, top);
}

}  // namespace tapline
