/*
 * Builds the total-PP ranking and the screens that lie over it: a player's song-PP list, the
 * statistics popup inside that list, and the name popup. The composers create the objects, store
 * them in the fields of the controllers and row components, and leave the labels for those to
 * fill. Clicks are wired by operation name or as persistent SetActive calls. Later siblings draw
 * over earlier ones, so the order in which the parts are made matters. RegisterPPRankingContent
 * announces the component types and connects the song rows to the mode select.
 */
#include "game/scenes/pp_ranking_content.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/persistent_call.h"
#include "engine/ui/button.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/ranking/profile/player_name_popup.h"
#include "game/ranking/profile/player_statistics_ui.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/mode_select_content.h"
#include "game/scenes/profile_header_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/song_leaderboard_content.h"
#include "game/scenes/wide_column.h"
#include "game/ui/ranking/player_pp_ranking_controller.h"
#include "game/ui/ranking/player_pp_ranking_item_ui.h"
#include "game/ui/ranking/song_pp_ranking_controller.h"
#include "game/ui/ranking/song_pp_ranking_item_ui.h"

namespace tapline {
namespace {

// Shared by both list row templates; their heights come from the kRowHeight of the controller that
// owns the list.
constexpr float kRowWidth = 680;

// Makes the whole rect a tap target that calls `operation` of `target`, without tinting its picture.
void MakeTappable(engine::RectTransform* rect, engine::Object* target, const std::string& operation) {
  // The rect must already carry a UiImage, which is used here without a test and receives the tap.
  // The operation is given as a string, so renaming it in the target's class has to be matched at
  // the caller.
  rect->GetGameObject()->GetComponent<engine::UiImage>()->SetRaycastTarget(true);
  auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
  button->SetTransition(engine::SelectableTransition::None);
  Bind(button, target, operation);
}

// A close button at the top right of `panel` that hides it.
void AddCloseButton(engine::RectTransform* panel) {
  engine::Button* close =
      RankingButton("BtnClose", panel->GetTransform(), {0.84f, 0.93f}, {0.98f, 0.99f}, "X");
  // Marked as a back button, so the back key closes the panel as the X does. Closing hides the
  // panel without destroying it, which lets it be opened again.
  MarkBackButton(close);
  close->onClick.AddPersistentListener(
      {engine::Ref<engine::Object>(panel->GetGameObject()), "SetActive", engine::Argument(false)});
}

// A ranking row over `root`, a kit panel: avatar, name and PP, and the rank and highlight when asked.
PlayerPPRankingItemUI* FillPlayerRow(engine::RectTransform* root, bool withRank) {
  // The root must come with a UiImage, which becomes both the sliced background and containerImg.
  // Without withRank the rank label and the highlight are not made and their fields stay unset, so
  // code that fills a row has to allow for that. The same component on a podium place lacks both
  // as well.
  engine::Transform* top = root->GetTransform();
  SliceMenuSprite(*root->GetGameObject()->GetComponent<engine::UiImage>(), "panel");
  auto* row = root->GetGameObject()->AddComponent<PlayerPPRankingItemUI>();
  row->containerImg = root->GetGameObject()->GetComponent<engine::UiImage>();
  if (withRank) {
    row->rankingIndexTxt = RankingLabel(MakeRect("Rank", top, {0.02f, 0.25f}, {0.15f, 0.75f}), "", 44);
    row->rankingIndexTxt->SetBold(true);
  }
  row->avatarImg = MakeMenuImage(MakeRect("Avatar", top, {0.16f, 0.12f}, {0.34f, 0.88f}), "star");
  row->playerNameTxt = RankingLabel(MakeRect("Name", top, {0.37f, 0.52f}, {0.86f, 0.9f}), "", 38, true);
  row->ppTxt = RankingLabel(MakeRect("PP", top, {0.37f, 0.12f}, {0.86f, 0.48f}), "", 34, true);
  if (withRank) {
    row->highlightObj =
        MakeMenuImage(MakeRect("Highlight", top, {0.87f, 0.3f}, {0.98f, 0.7f}), "star")->GetGameObject();
    // Starts hidden, so a fresh copy of the template carries no highlight until something turns it
    // on.
    row->highlightObj->SetActive(false);
  }
  MakeTappable(root, row, "OnClick");
  return row;
}

// A podium place: its number over the avatar, name and PP stacked.
PlayerPPRankingItemUI* MakePodiumPlace(engine::Transform* parent, int place, engine::Vector2 min,
                                       engine::Vector2 max) {
  engine::RectTransform* root = MakePanel("Top" + std::to_string(place), parent, min, max, kCellColor, true);
  SliceMenuSprite(*root->GetGameObject()->GetComponent<engine::UiImage>(), "panel");
  engine::Transform* top = root->GetTransform();
  auto* row = root->GetGameObject()->AddComponent<PlayerPPRankingItemUI>();
  row->containerImg = root->GetGameObject()->GetComponent<engine::UiImage>();
  // The place number is fixed text and is not stored in rankingIndexTxt, so filling the row with a
  // player does not change it.
  RankingLabel(MakeRect("Place", top, {0.05f, 0.78f}, {0.95f, 0.97f}), std::to_string(place), 40)
      ->SetBold(true);
  // Anchors are fractions of the parent, counted from the bottom left. The avatar spans 0.25 to
  // 0.75 across and 0.38 to 0.78 up, which puts it between the name, ending at 0.38, and the
  // number, starting at 0.78.
  row->avatarImg = MakeMenuImage(MakeRect("Avatar", top, {0.25f, 0.38f}, {0.75f, 0.78f}), "star");
  row->playerNameTxt = RankingLabel(MakeRect("Name", top, {0.04f, 0.2f}, {0.96f, 0.38f}), "", 28);
  row->ppTxt = RankingLabel(MakeRect("PP", top, {0.04f, 0.03f}, {0.96f, 0.2f}), "", 26);
  MakeTappable(root, row, "OnClick");
  return row;
}

// The row is split in two columns: rank and song texts end at 0.6 of the width, and PP and weight
// start at 0.61. The height is taken from the controller, so the template and the list that uses
// the constant stay in step.
SongPPRankingItemUI* MakeSongRowTemplate(engine::Transform* parent) {
  engine::RectTransform* root =
      MakeTemplateRoot("SongPPRow", parent, {kRowWidth, SongPPRankingController::kRowHeight}, kCellColor);
  SliceMenuSprite(*root->GetGameObject()->GetComponent<engine::UiImage>(), "panel");
  engine::Transform* top = root->GetTransform();
  auto* row = root->GetGameObject()->AddComponent<SongPPRankingItemUI>();
  row->rankingIndexTxt = RankingLabel(MakeRect("Rank", top, {0.01f, 0.3f}, {0.11f, 0.7f}), "", 40);
  row->rankingIndexTxt->SetBold(true);
  row->songNameTxt = RankingLabel(MakeRect("Song", top, {0.13f, 0.64f}, {0.6f, 0.94f}), "", 34, true);
  row->songInfoTxt = RankingLabel(MakeRect("Info", top, {0.13f, 0.36f}, {0.6f, 0.62f}), "", 26, true);
  // Lets the info line carry markup for styling, which would otherwise show as plain characters.
  row->songInfoTxt->SetRichText(true);
  row->completedTxt = RankingLabel(MakeRect("Complete", top, {0.13f, 0.08f}, {0.6f, 0.34f}), "", 24, true);
  row->ppTxt = RankingLabel(MakeRect("PP", top, {0.61f, 0.52f}, {0.98f, 0.9f}), "", 28);
  row->weightTxt = RankingLabel(MakeRect("Weight", top, {0.61f, 0.1f}, {0.98f, 0.46f}), "", 24);
  MakeTappable(root, row, "OnClick");
  return row;
}

// A label and its value, one line of the statistics popup.
engine::UiText* StatisticLine(engine::Transform* box, const std::string& name, float low, float high) {
  // The name serves as the caption, as the caption's object name and, with " value" added, as the
  // name of the value's object. Only the value label is returned, since the caption does not
  // change.
  RankingLabel(MakeRect(name, box, {0.06f, low}, {0.45f, high}), name, 30, true);
  return RankingLabel(MakeRect(name + " value", box, {0.47f, low}, {0.95f, high}), "", 30, true);
}

// The component and the hiding both belong to the full-screen shade, not to the box, so showing or
// hiding one object takes the dimming and the content together.
PlayerStatisticsUI* ComposeStatisticsPopup(engine::Transform* parent) {
  engine::RectTransform* shade = MakePanel("PlayerStatistics", parent, {0, 0}, {1, 1}, kShadeColor, true);
  engine::Transform* box =
      MakeMenuPanel("Box", shade->GetTransform(), {0.06f, 0.3f}, {0.94f, 0.72f}, kCellColor)->GetTransform();
  auto* popup = shade->GetGameObject()->AddComponent<PlayerStatisticsUI>();
  popup->playerAvatarImg = MakeMenuImage(MakeRect("Avatar", box, {0.06f, 0.72f}, {0.26f, 0.95f}), "star");
  popup->playerNameTxt = RankingLabel(MakeRect("Name", box, {0.3f, 0.75f}, {0.95f, 0.93f}), "", 40, true);
  popup->playerNameTxt->SetBold(true);
  // The three lines are 0.12 of the box high with gaps of 0.02: 0.56 to 0.68, 0.42 to 0.54, 0.28
  // to 0.4. A further line would run into the close button, whose top is at 0.2.
  popup->totalPPTxt = StatisticLine(box, "Total PP", 0.56f, 0.68f);
  popup->maxPPOfSongTxt = StatisticLine(box, "Best song", 0.42f, 0.54f);
  popup->favoriteSongTxt = StatisticLine(box, "Favourite song", 0.28f, 0.4f);
  engine::Button* close = RankingButton("BtnClose", box, {0.3f, 0.05f}, {0.7f, 0.2f}, "Close");
  MarkBackButton(close);
  close->onClick.AddPersistentListener(
      {engine::Ref<engine::Object>(shade->GetGameObject()), "SetActive", engine::Argument(false)});
  shade->GetGameObject()->SetActive(false);
  return popup;
}

SongPPRankingController* ComposeSongPPRanking(engine::Transform* parent) {
  engine::RectTransform* panel = MakePanel("SongPPRanking", parent, {0, 0}, {1, 1}, kScreenColor, true);
  engine::Transform* top = panel->GetTransform();
  auto* songs = panel->GetGameObject()->AddComponent<SongPPRankingController>();
  songs->playerNameTxt = RankingLabel(MakeRect("PlayerName", top, {0.26f, 0.93f}, {0.82f, 0.99f}), "", 44);
  songs->playerNameTxt->SetBold(true);
  engine::Button* statistics = RankingButton("BtnStatistics", top, {0.02f, 0.93f}, {0.24f, 0.99f}, "Stats");
  Bind(statistics, songs, "OpenPlayerStatisticsScreen");
  songs->playerStatisticsBtn = statistics->GetGameObject();
  AddCloseButton(panel);
  // The list sits in the column while the header sits on the panel itself. It ends at 0.92, just
  // below the header's 0.93.
  songs->scroller = MakeList("Songs", WideColumn("Column", top), {0.03f, 0.02f}, {0.97f, 0.92f},
                             engine::ListDirection::Vertical, 8);
  songs->songPPRankingItemTemplate = MakeSongRowTemplate(top);
  // Made after the header and the list, so that the popup draws over them.
  songs->playerStatisticsUI = ComposeStatisticsPopup(top);
  panel->GetGameObject()->SetActive(false);
  return songs;
}

}  // namespace

PlayerPPRankingController* ComposePlayerPPRanking(engine::RectTransform& screen) {
  engine::Transform* top = screen.GetTransform();
  // The title is optional: without such a child, or without a text on it, nothing happens. Its
  // present font size is passed as the size to fit from, so a long translation can shrink to its
  // box.
  if (engine::Transform* title = top->Find("Title"))
    if (auto* label = title->GetGameObject()->GetComponent<engine::UiText>())
      FitToBox(label, label->FontSize());
  auto* ranking = screen.GetGameObject()->AddComponent<PlayerPPRankingController>();
  engine::Transform* column = WideColumn("Column", top);
  // Second place stands on the left, first in the middle and third on the right. Their top edges
  // at 0.87, 0.91 and 0.85 give the steps of a podium.
  ranking->playerPPRankingItemTop2 = MakePodiumPlace(column, 2, {0.03f, 0.7f}, {0.33f, 0.87f});
  ranking->playerPPRankingItemTop1 = MakePodiumPlace(column, 1, {0.35f, 0.72f}, {0.65f, 0.91f});
  ranking->playerPPRankingItemTop3 = MakePodiumPlace(column, 3, {0.67f, 0.7f}, {0.97f, 0.85f});
  // Fills the gap between the pinned row, which ends at 0.245, and the podium, which starts at
  // 0.7. Moving any of the three means adjusting its neighbours.
  ranking->scroller =
      MakeList("Players", column, {0.03f, 0.255f}, {0.97f, 0.69f}, engine::ListDirection::Vertical, 8);
  ranking->playerPPRankingItemTemplate = FillPlayerRow(
      MakeTemplateRoot("PlayerPPRow", top, {kRowWidth, PlayerPPRankingController::kRowHeight}, kCellColor),
      true);
  engine::RectTransform* pinned =
      MakePanel("MyPlayer", column, {0.03f, 0.095f}, {0.97f, 0.245f}, kCellColor, true);
  // Built by the same function as the list rows, so the pinned row has the same fields and the
  // same click.
  ranking->myPlayerPPRankingItem = FillPlayerRow(pinned, true);
  pinned->GetGameObject()->SetActive(false);
  Bind(RankingButton("BtnMyRank", column, {0.04f, 0.02f}, {0.48f, 0.08f}, "My rank"), ranking,
       "OnScrollToMyPlayerIndex");
  Bind(RankingButton("BtnHelp", column, {0.52f, 0.02f}, {0.96f, 0.08f}, "Help"), ranking, "OnClickHelp");
  // In the pinned row's place, which shows only for a named player.
  engine::Button* setName =
      RankingButton("BtnSetName", column, {0.2f, 0.12f}, {0.8f, 0.22f}, "Set your name");
  // The button's 0.12 to 0.22 falls within the pinned row's 0.095 to 0.245, and as the later
  // sibling it would cover the row if both were shown.
  ranking->setNameBtn = setName->GetGameObject();
  ranking->songPPRankingController = ComposeSongPPRanking(top);
  // The two controllers refer to each other, so this half of the link waits until the song screen
  // exists.
  ranking->songPPRankingController->playerPPRankingController = ranking;
  ranking->playerNamePopup = ComposeNamePopup(top);
  // Set up after the name popup is composed, because the call stores a reference to the popup's
  // object.
  setName->onClick.AddPersistentListener(
      {engine::Ref<engine::Object>(ranking->playerNamePopup->GetGameObject()), "SetActive",
       engine::Argument(true)});
  return ranking;
}

void RegisterPPRankingContent() {
  engine::ComponentType::Of<PlayerPPRankingController>();
  engine::ComponentType::Of<PlayerPPRankingItemUI>();
  engine::ComponentType::Of<SongPPRankingController>();
  engine::ComponentType::Of<SongPPRankingItemUI>();
  engine::ComponentType::Of<PlayerStatisticsUI>();
  // The mode select is looked up at each call. False tells the row that there was none to open a
  // sub-screen on, so it can tell that case from a handled click.
  SongPPRankingItemUI::openModeSelectSubScreen = [] {
    ModeSelectController* modeSelect = ModeSelectController::ins.Get();
    if (!modeSelect) return false;
    modeSelect->OpenSubScreen("");
    return true;
  };
}

}  // namespace tapline
