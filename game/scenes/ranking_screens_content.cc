/*
 * Supplies the mode select with its two ranking screens, the buttons that open them, and a
 * closable panel for general use. RegisterRankingScreensContent ties each screen's path to the
 * function that composes it, and PlaceRankingScreens later loads the same paths, so registration
 * has to come first. The buttons reach the mode select through method names given as text.
 */
#include "game/scenes/ranking_screens_content.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/leaderboard_content.h"
#include "game/scenes/pp_ranking_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

// A full-screen panel titled `title` whose close button hides it.
engine::RectTransform* MakeRankingPanel(const std::string& name, const std::string& title) {
  // A template root has no parent. Its anchors run from 0 to 1, so a copy fills whatever container
  // it is put in.
  engine::RectTransform* root = MakePanel(name, nullptr, {0, 0}, {1, 1}, kScreenColor, true);
  engine::Transform* top = root->GetTransform();
  MakeLabel(MakeRect("Title", top, {0.2f, 0.93f}, {0.8f, 0.99f}), title, 48)->SetBold(true);
  engine::Button* close = MakeButton("BtnClose", top, {0.84f, 0.93f}, {0.98f, 0.99f}, "X");
  MarkBackButton(close);
  close->onClick.AddPersistentListener(
      {engine::Ref<engine::Object>(root->GetGameObject()), "SetActive", engine::Argument(false)});
  return root;
}

// Wraps the shared composer in the form the template registry takes: no arguments, and a game
// object as the result.
engine::GameObject* ComposeLeaderboardScreenTemplate() {
  return ComposeLeaderboardScreen(nullptr)->GetGameObject();
}

// The ranking content is composed straight into the titled panel, beside its title and close
// button.
engine::GameObject* ComposePlayerPPRankingScreen() {
  engine::RectTransform* root = MakeRankingPanel("PlayerPPRankingScreen", "PP Ranking");
  ComposePlayerPPRanking(*root);
  return root->GetGameObject();
}

}  // namespace

// `title` must not be null, as it is written without a check. The label comes back empty for the
// caller to fill, and the returned shade is the object to activate.
engine::RectTransform* ComposeClosablePanel(const std::string& name, engine::Transform* parent,
                                            engine::UiText** title) {
  engine::RectTransform* shade = MakePanel(name, parent, {0, 0}, {1, 1}, kShadeColor, true);
  engine::Transform* box =
      MakeMenuPanel("Box", shade->GetTransform(), {0.06f, 0.15f}, {0.94f, 0.85f}, kCellColor)->GetTransform();
  *title = MakeLabel(MakeRect("Title", box, {0.05f, 0.85f}, {0.95f, 0.97f}), "", 44);
  (*title)->SetRichText(true);
  (*title)->SetBold(true);
  engine::Button* close = MakeButton("BtnClose", box, {0.3f, 0.03f}, {0.7f, 0.12f}, "Close");
  // A taller box's close row is short on a wide screen.
  FitToBox(LabelOf(close), 40);
  MarkBackButton(close);
  // The listener holds a Ref and checks it, so a click that comes after the panel is destroyed
  // does nothing.
  close->onClick.AddListener([panel = engine::Ref<engine::GameObject>(shade->GetGameObject())] {
    if (engine::GameObject* shown = panel.Get()) shown->SetActive(false);
  });
  shade->GetGameObject()->SetActive(false);
  return shade;
}

// Run this before PlaceRankingScreens, which loads both paths.
void RegisterRankingScreensContent() {
  RegisterPPRankingContent();
  engine::Templates::Register(kLeaderboardScreenPath, ComposeLeaderboardScreenTemplate);
  engine::Templates::Register(kPlayerPPRankingScreenPath, ComposePlayerPPRankingScreen);
}

// The row is split at its middle with half the gap on each side. From 0.1 to 0.9 the middle is
// 0.5, so the left button ends at 0.49 and the right one starts at 0.51. The row must be wider
// than the gap.
void PlaceRankingButtons(ModeSelectController& modeSelect, engine::Transform* canvas, engine::Vector2 rowMin,
                         engine::Vector2 rowMax, int labelSize) {
  constexpr float kGap = 0.02f;
  const float middle = (rowMin.x + rowMax.x) / 2;
  engine::Button* leaderboard =
      MakeButton("BtnLeaderboard", canvas, rowMin, {middle - kGap / 2, rowMax.y}, "Leaderboard");
  engine::Button* ranking =
      MakeButton("BtnPPRanking", canvas, {middle + kGap / 2, rowMin.y}, rowMax, "PP Ranking");
  // A long translation shrinks to the button rather than wrap onto a line the button cuts.
  for (engine::Button* button : {leaderboard, ranking}) FitToBox(LabelOf(button), labelSize);
  // The compiler does not check these names, so renaming either method in ModeSelectController
  // means changing it here as well.
  Bind(leaderboard, &modeSelect, "OnClickLeaderBoard");
  Bind(ranking, &modeSelect, "OnClickPlayerPPRankingButton");
  modeSelect.leaderboardButton = leaderboard->GetGameObject();
  modeSelect.ppRankingButton = ranking->GetGameObject();
}

// Call it after the rest of `canvas` is composed: the container is the last child only until
// something else is added.
void PlaceRankingScreens(ModeSelectController& modeSelect, engine::Transform* canvas) {
  modeSelect.leaderboardScreenPrefab = engine::Templates::Load(kLeaderboardScreenPath);
  modeSelect.playerPPRankingPPScreenPrefab = engine::Templates::Load(kPlayerPPRankingScreenPath);
  modeSelect.screenContainer = MakeRect("ScreenContainer", canvas, {0, 0}, {1, 1})->GetTransform();
}

}  // namespace tapline
