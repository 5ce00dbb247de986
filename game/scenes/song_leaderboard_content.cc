/*
 * Composes the song leaderboard panel and the label, button, row and warning pieces it is made of,
 * which other ranking screens can call as well. The panel starts from the common closable panel,
 * moves that panel's box, title and close button by looking them up by path, and then adds the
 * list, the pinned own row, the warning and the name popup. One helper fills both the list's row
 * template and the pinned row, so the two keep the same columns. Buttons reach their targets
 * through method names given as strings, which have to match the names registered for those
 * classes.
 */
#include "game/scenes/song_leaderboard_content.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "game/ranking/profile/player_name_popup.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/mode_select_content.h"
#include "game/scenes/profile_header_content.h"
#include "game/scenes/ranking_screens_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/popups/dialogs/something_went_wrong.h"
#include "game/ui/ranking/leaderboard_item_controller.h"
#include "game/ui/ranking/song_leaderboard_controller.h"

namespace tapline {
namespace {

// A fixed width, independent of the box, used just for the template the list's rows come from; the
// pinned row takes its width from its anchors.
constexpr float kRowWidth = 600;

// The row's parts over `root`.
void FillLeaderboardRow(LeaderboardItemController& row, engine::RectTransform* root) {
  engine::Transform* top = root->GetTransform();
  // The root must already carry an image: both callers create it with a panel look before they
  // fill the row.
  row.background = root->GetGameObject()->GetComponent<engine::UiImage>();
  row.txtOrder = RankingLabel(MakeRect("Order", top, {0.02f, 0.2f}, {0.14f, 0.8f}), "", 40);
  row.txtOrder->SetBold(true);
  row.avatar = MakeMenuImage(MakeRect("Avatar", top, {0.15f, 0.1f}, {0.31f, 0.9f}), "star");
  // The name is left-aligned, unlike the other labels, and ends at 0.68, exactly where the score
  // begins. A wider name column has to push the score's left edge along.
  row.txtPlayerName = RankingLabel(MakeRect("Name", top, {0.34f, 0.2f}, {0.68f, 0.8f}), "", 34, true);
  row.textPlayerScore = RankingLabel(MakeRect("Score", top, {0.68f, 0.2f}, {0.97f, 0.8f}), "", 34);
}

}  // namespace

engine::UiText* RankingLabel(engine::RectTransform* rect, const std::string& text, int fontSize, bool left) {
  engine::UiText* label = left ? MakeLeftLabel(rect, text, fontSize) : MakeLabel(rect, text, fontSize);
  // `fontSize` serves both as the starting size and as the upper limit for the fit.
  FitToBox(label, fontSize);
  return label;
}

// The label's limit is the smaller of its own size and 30: a label of 40 is capped at 30, while
// one of 24 stays at 24.
engine::Button* RankingButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                              engine::Vector2 anchorMax, const std::string& label) {
  engine::Button* button = MakeButton(name, parent, anchorMin, anchorMax, label);
  // Kept low enough for the short buttons of a landscape screen.
  FitToBox(LabelOf(button), std::min(LabelOf(button)->FontSize(), 30));
  return button;
}

LeaderboardItemController* MakeLeaderboardRowTemplate(engine::Transform* parent, float width) {
  engine::RectTransform* root =
      MakeTemplateRoot("LeaderboardRow", parent, {width, SongLeaderboardController::kRowHeight}, kCellColor);
  SliceMenuSprite(*root->GetGameObject()->GetComponent<engine::UiImage>(), "panel");
  auto* row = root->GetGameObject()->AddComponent<LeaderboardItemController>();
  FillLeaderboardRow(*row, root);
  return row;
}

SomethingWentWrong* ComposeLeaderboardWarning(engine::RectTransform* rect) {
  engine::Transform* box =
      MakeMenuPanel("Box", rect->GetTransform(), {0, 0}, {1, 1}, kCellColor)->GetTransform();
  // The component sits on the outer rect, not on the box, and that same rect is the object
  // switched off at the end.
  auto* warning = rect->GetGameObject()->AddComponent<SomethingWentWrong>();
  warning->txtContent = MakeLabel(MakeRect("Message", box, {0.06f, 0.4f}, {0.94f, 0.94f}), "", 30);
  Bind(MakeButton("BtnOk", box, {0.3f, 0.08f}, {0.7f, 0.34f}, "OK"), warning, "Hide");
  rect->GetGameObject()->SetActive(false);
  return warning;
}

SongLeaderboardController* ComposeSongLeaderboardPanel(engine::Transform* parent) {
  // Filled in by ComposeClosablePanel through the pointer; it is read further down without a null
  // check, so the panel has to set it.
  engine::UiText* title = nullptr;
  engine::RectTransform* shade = ComposeClosablePanel("SongLeaderboard", parent, &title);
  // A taller box than the common panel's, for more rows.
  const auto rectAt = [&](const char* path) {
    // The path must match the names ComposeClosablePanel gives its parts, because the result of
    // Find is used at once.
    return shade->GetTransform()->Find(path)->GetGameObject()->GetComponent<engine::RectTransform>();
  };
  // A wide screen's box keeps about a phone's shape, so its rows do not stretch.
  const float side = engine::Screen::IsWide() ? 0.25f : 0.04f;
  // With a side of 0.25 the box covers the middle half of a wide screen; with 0.04 it covers 0.92
  // of a narrow one.
  rectAt("Box")->SetAnchorMin({side, 0.05f});
  rectAt("Box")->SetAnchorMax({1 - side, 0.95f});
  // From bottom to top the box holds the close button (0.015 to 0.075), the pinned row (0.09 to
  // 0.235), the list (0.25 to 0.9) and the title from 0.91. Resizing one of them means checking
  // its neighbours.
  rectAt("Box/Title")->SetAnchorMin({0.05f, 0.91f});
  rectAt("Box/BtnClose")->SetAnchorMin({0.3f, 0.015f});
  rectAt("Box/BtnClose")->SetAnchorMax({0.7f, 0.075f});
  engine::Transform* top = shade->GetTransform()->Find("Box");

  FitToBox(title, title->FontSize());
  auto* board = shade->GetGameObject()->AddComponent<SongLeaderboardController>();
  board->title = title;
  engine::RecyclingListView* list =
      MakeList("Players", top, {0.03f, 0.25f}, {0.97f, 0.9f}, engine::ListDirection::Vertical, 8);
  board->scroller = list;
  board->leaderboardPlayerTemplate = MakeLeaderboardRowTemplate(top, kRowWidth);

  // The pinned own row, a row's size: a tap on it brings the own row into view.
  engine::RectTransform* pinned =
      MakePanel("MyPlayer", top, {0.03f, 0.09f}, {0.97f, 0.235f}, kCellColor, true);
  SliceMenuSprite(*pinned->GetGameObject()->GetComponent<engine::UiImage>(), "panel");
  // The pinned row is composed in place and is not a copy of the template, so a change to the
  // template outside FillLeaderboardRow does not reach it.
  auto* own = pinned->GetGameObject()->AddComponent<LeaderboardItemController>();
  FillLeaderboardRow(*own, pinned);
  auto* jump = pinned->GetGameObject()->AddComponent<engine::Button>();
  // No press or highlight transition, so the button leaves the row's background colour alone.
  jump->SetTransition(engine::SelectableTransition::None);
  Bind(jump, board, "OnScrollToMyPlayerIndex");
  pinned->GetGameObject()->SetActive(false);
  board->myPlayerItem = own;

  board->somethingWentWrong =
      ComposeLeaderboardWarning(MakeRect("Warning", top, {0.08f, 0.4f}, {0.92f, 0.65f}));
  // Placed under the shade and not the box, so the box's margins do not confine it.
  board->playerNamePopup = ComposeNamePopup(shade->GetTransform());
  return board;
}

}  // namespace tapline
