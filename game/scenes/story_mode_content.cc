/*
 * Builds the story mode screen in code: a week select above, a searchable horizontal mod list
 * below, and the buttons around them. The composing functions create the objects, then store
 * references to them in the fields of WeekSelect, ModListUI and WeekProgressionItem, which work on
 * those parts afterwards. Clicks are bound by operation name, some to the week select or mod list
 * and others to the mode select controller passed in. Registration is separate from composing: it
 * names the component types and supplies the functions that build week items for the template
 * paths.
 */
#include "game/scenes/story_mode_content.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/templates.h"
#include "engine/ui/input_field.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/recycling_list_view.h"
#include "game/ads/banner_ads.h"
#include "game/menus/browse/weeks/mod_list_ui.h"
#include "game/menus/browse/weeks/week_select.h"
#include "game/menus/browse/weeks/week_select_item.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/results/high_score.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/leaderboard_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/stage/bpm_tick.h"
#include "game/ui/layout/text_scroller.h"
#include "game/ui/popups/localisation/text_translator_ui.h"
#include "game/ui/weeks/line_path_ui.h"
#include "game/ui/weeks/week_progression_item.h"

namespace tapline {
namespace {

using engine::Color;
using engine::Transform;
using engine::Vector2;

const Color kPanelColor{0.14f, 0.16f, 0.28f, 1};
const Color kNeonPanelColor{0.3f, 0.1f, 0.36f, 1};

// Track slots of a week item; a week of more songs shows its first ones.
constexpr int kTrackSlots = 4;
// The mod list's cells: one row along the list is the cell and its spacing, the length of a line to the
// next row.
constexpr float kCellSpacing = ModListUI::kLineLengthPerRow - ModListUI::kCellSize;
// Anchor points of a cell, relative to its centre: lines leave below the icon and each detour path bends
// lower than the one before. One path more than the most weeks any built-in week leads to.
constexpr engine::Vector3 kLinePoints[] = {{0, -62, 0}, {0, -76, 0}, {0, -90, 0}};

// Both anchors sit at the parent's centre, so the size delta is the full size and the position is
// an offset from that centre, whatever size the parent has. Only x and y of `position` are used;
// it is a Vector3 so that the entries of kLinePoints can be passed directly.
engine::RectTransform* MakeCentred(const std::string& name, Transform* parent, Vector2 size,
                                   engine::Vector3 position) {
  engine::RectTransform* rect = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition({position.x, position.y});
  return rect;
}

// A week item, hidden: a panel with its track slots, each with a marquee for long names.
WeekSelectItem* ComposeWeekItem(const std::string& name, Color color, Transform* parent = nullptr) {
  engine::RectTransform* root = MakeMenuPanel(name, parent, {0, 0}, {1, 1}, color);
  root->GetGameObject()->GetComponent<engine::UiImage>()->SetColor(color);
  auto* item = root->GetGameObject()->AddComponent<WeekSelectItem>();
  MakeLabel(MakeRect("Tracks", root->GetTransform(), {0.05f, 0.8f}, {0.95f, 0.95f}), "TRACKS", 28)
      ->SetColor(kAccentColor);
  for (int i = 0; i < kTrackSlots; ++i) {
    // Slots step down by 0.18 and are 0.16 high, which leaves a gap of 0.02. Slot 0 spans 0.62 to
    // 0.78 and slot 3 spans 0.08 to 0.24, so a fifth slot would run past the panel's foot, from
    // -0.10 to 0.06.
    const float top = 0.78f - static_cast<float>(i) * 0.18f;
    engine::RectTransform* slot =
        MakeRect("Track" + std::to_string(i), root->GetTransform(), {0.08f, top - 0.16f}, {0.92f, top});
    engine::UiText* track = MakeLabel(slot, "", 36);
    // The marquee scrolls a long name sideways; a short slot's height shrinks it.
    track->SetWrap(false);
    track->SetBestFit(true);
    track->SetMinSize(18);
    track->SetMaxSize(36);
    // The marquee sits on the same object as the text it scrolls. Its text and start flag are set
    // here, and the slot joins listTrack in top-to-bottom order, so a track's index is also its
    // row.
    auto* marquee = slot->GetGameObject()->AddComponent<TextScroller>();
    marquee->uiText = track;
    marquee->auToStart = false;
    item->listTrack.emplace_back(track);
  }
  // Hidden only once it is complete; whoever uses the item has to activate it, whether it was
  // built in the screen or from a template.
  root->GetGameObject()->SetActive(false);
  return item;
}

}  // namespace

WeekProgressionItem* ComposeWeekCell(Transform* parent) {
  // Anchored to the parent's left edge over its full height: the zero height delta adds nothing to
  // the stretch, while the width is fixed at kCellSize, the size the list's spacing is worked out
  // from.
  engine::RectTransform* root = MakePanel("WeekCell", parent, {0, 0}, {0, 1}, {0, 0, 0, 0}, true);
  root->SetSizeDelta({ModListUI::kCellSize, 0});
  Transform* top = root->GetTransform();
  auto* cell = root->GetGameObject()->AddComponent<WeekProgressionItem>();
  Bind(root->GetGameObject()->AddComponent<engine::Button>(), cell, "OnClickWeekItem");

  // The container is 130 high and raised by 12, so its foot is at 12 - 65 = -53 from the cell's
  // centre. The border reaches 5 further, to -58, which keeps the first line point at -62 clear of
  // it. Changing the height or the offset means checking kLinePoints too.
  engine::RectTransform* content = MakeCentred("Container", top, {ModListUI::kCellSize, 130}, {0, 12, 0});
  cell->container = content->GetTransform();
  engine::RectTransform* border =
      MakePanel("Border", content->GetTransform(), {0, 0}, {1, 1}, kAccentColor, false);
  // The border stretches with the container and these offsets push it 5 units past each edge. The
  // background fills the container exactly, so what shows of the border is a rim 5 units wide.
  border->SetOffsetMin({-5, -5});
  border->SetOffsetMax({5, 5});
  cell->border = border->GetGameObject();
  MakePanel("Background", content->GetTransform(), {0, 0}, {1, 1}, kCellColor, false);
  // The icon spans -26 to 54 around the container's centre. The name below takes 0.28 of 130,
  // about 36 units, and ends near -29, so the two do not overlap.
  engine::RectTransform* icon = MakeCentred("WeekIcon", content->GetTransform(), {80, 80}, {0, 14, 0});
  auto* iconImage = icon->GetGameObject()->AddComponent<engine::UiImage>();
  iconImage->SetRaycastTarget(false);
  cell->weekIcon = iconImage;
  cell->weekName = MakeLabel(MakeRect("WeekName", content->GetTransform(), {0, 0}, {1, 0.28f}), "", 17);
  // At 48 up with a height of 34, the mark's top edge is 48 + 17 = 65, level with the container's
  // top. The clear mark mirrors it on the left, so both can show at once.
  cell->lockIcon =
      MakeMenuImage(MakeCentred("LockIcon", content->GetTransform(), {34, 34}, {32, 48, 0}), "lock");
  cell->clearIcon =
      MakeMenuImage(MakeCentred("ClearIcon", content->GetTransform(), {34, 34}, {-32, 48, 0}), "star");

  Transform* lines = MakeCentred("Lines", top, {0, 0}, {0, 0, 0})->GetTransform();
  // One line image serves as the pattern for every path of the cell. It stays inactive itself, and
  // each path receives it together with the shared container.
  engine::RectTransform* line =
      MakePanel("LineTemplate", lines, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1, 1, 1}, false);
  line->GetGameObject()->SetActive(false);
  // Points and paths are added in the same pass, so entry k of `points` belongs to entry k of
  // `linePaths`. A new anchor in kLinePoints brings its own path without any other change here.
  for (int k = 0; k < static_cast<int>(std::size(kLinePoints)); ++k) {
    cell->points.emplace_back(
        MakeCentred("Point" + std::to_string(k), lines, {0, 0}, kLinePoints[k])->GetGameObject());
    auto* path = MakeCentred("LinePath" + std::to_string(k), lines, {0, 0}, {})
                     ->GetGameObject()
                     ->AddComponent<LinePathUI>();
    path->lineTemplate = line->GetGameObject()->GetComponent<engine::UiImage>();
    path->container = lines;
    cell->linePaths.emplace_back(path);
  }
  root->GetGameObject()->SetActive(false);
  return cell;
}

ModListUI* ComposeModList(Transform* screen) {
  engine::RectTransform* panel = MakePanel("ModList", screen, {0, 0.19f}, {1, 0.43f}, kPanelColor, false);
  auto* mods = panel->GetGameObject()->AddComponent<ModListUI>();
  Transform* top = panel->GetTransform();

  engine::InputField* input =
      MakeTextField("SearchInput", top, {0.03f, 0.8f}, {0.97f, 0.97f}, kScreenColor, "Search", 30);
  // The listener is stored as a target and an operation name instead of a direct call, so renaming
  // OnSearchValueChanged on ModListUI means changing this string as well.
  input->onValueChanged.AddPersistentListener(
      {engine::Ref<engine::Object>(mods), "OnSearchValueChanged", engine::Argument()});
  mods->searchInputField = input;

  engine::RectTransform* view = MakePanel("Weeks", top, {0, 0.02f}, {1, 0.78f}, {0, 0, 0, 0.01f}, true);
  // The mask clips cells to the view while the list scrolls sideways beneath it.
  view->GetGameObject()->AddComponent<engine::RectMask2D>();
  auto* list = view->GetGameObject()->AddComponent<engine::RecyclingListView>();
  list->SetDirection(engine::ListDirection::Horizontal);
  // Cell size plus this spacing comes to kLineLengthPerRow, the length the connecting lines count
  // on. Setting another spacing here would make the lines miss the next cell.
  list->SetSpacing(kCellSpacing);
  list->SetPadding({50, 50, 0, 0});
  mods->scroller = list;
  // The template cell hangs under the panel, outside the list's view, and is inactive from its own
  // composing, so it neither shows nor takes a place among the list's rows.
  mods->weekItemTemplate = ComposeWeekCell(top);

  engine::Button* request = MakeButton("BtnRequestSong", top, {0.2f, 0.3f}, {0.8f, 0.55f}, "Request a mod");
  Bind(request, mods, "OnClickRequestSongButton");
  // The request button lies over the middle of the list's area, so it starts hidden; ModListUI
  // gets the object to switch it.
  request->GetGameObject()->SetActive(false);
  mods->requestSongButton = request->GetGameObject();
  return mods;
}

engine::GameObject* ComposeStoryMode(Transform* parent, ModeSelectController* modeSelect) {
  engine::RectTransform* story = MakePanel("StoryMode", parent, {0, 0}, {1, 1}, kScreenColor, true);
  // Switched off before any component is added, so the whole screen is put together while hidden,
  // and the caller receives it still closed.
  story->GetGameObject()->SetActive(false);
  Transform* top = story->GetTransform();
  auto* weeks = story->GetGameObject()->AddComponent<WeekSelect>();
  weeks->bPMTick = story->GetGameObject()->AddComponent<BPMTick>();

  engine::UiText* title = MakeLabel(MakeRect("Title", top, {0.16f, 0.92f}, {0.84f, 0.98f}), "Story Mode", 52);
  title->SetBold(true);
  FitToBox(title, 52);
  MakeLeaderboardButton(top, GameMode::StoryMode, kStoryBoardColor, {0.86f, 0.92f}, {0.98f, 0.98f});
  engine::UiText* weekTitle = MakeLabel(MakeRect("WeekTitle", top, {0.05f, 0.85f}, {0.95f, 0.91f}), "", 46);
  weekTitle->SetBold(true);
  weekTitle->SetColor(kAccentColor);
  weeks->currentWeek = weekTitle;

  // The holder and the banner further down use the same anchors, so the two cover the same area.
  // The banner starts hidden, leaving the week item's place free.
  engine::RectTransform* holder = MakeRect("WeekItemHolder", top, {0.16f, 0.58f}, {0.84f, 0.84f});
  weeks->tWeekItemHolder = holder->GetTransform();
  weeks->defaultItem = ComposeWeekItem("WeekItemDefault", kPanelColor, holder->GetTransform());
  Bind(MakeButton("BtnPrevWeek", top, {0.02f, 0.65f}, {0.14f, 0.77f}, "<"), weeks, "PrevWeek");
  Bind(MakeButton("BtnNextWeek", top, {0.86f, 0.65f}, {0.98f, 0.77f}, ">"), weeks, "NextWeek");

  engine::RectTransform* banner =
      MakeMenuPanel("WeekBanner", top, {0.16f, 0.58f}, {0.84f, 0.84f}, kPanelColor);
  auto* bannerAds = banner->GetGameObject()->AddComponent<BannerAds>();
  bannerAds->bgImage = MakeRect("Background", banner->GetTransform(), {0, 0}, {1, 1})
                           ->GetGameObject()
                           ->AddComponent<engine::RawImage>();
  bannerAds->image = MakeRect("Image", banner->GetTransform(), {0.1f, 0.3f}, {0.9f, 0.9f})
                         ->GetGameObject()
                         ->AddComponent<engine::RawImage>();
  bannerAds->text =
      MakeLabel(MakeRect("Text", banner->GetTransform(), {0.05f, 0.05f}, {0.95f, 0.28f}), "", 30);
  banner->GetGameObject()->SetActive(false);
  weeks->bannerAds = bannerAds;

  // The label is placed on the score's own object, and before HighScore is added, so the component
  // finds the text beside it.
  engine::RectTransform* score = MakeRect("HighScore", top, {0.1f, 0.53f}, {0.7f, 0.57f});
  MakeLabel(score, "", 30)->SetColor(kAccentColor);
  weeks->highScore = score->GetGameObject()->AddComponent<HighScore>();
  // The button's own caption is left empty and a smaller bold one is laid over its whole face.
  engine::Button* download = MakeButton("BtnDownloadWeek", top, {0.72f, 0.525f}, {0.9f, 0.575f}, "");
  MakeLabel(MakeRect("Label", download->GetTransform(), {0, 0}, {1, 1}), "SAVE", 24)->SetBold(true);
  Bind(download, weeks, "DownloadWeekData");
  weeks->btnDownloadWeek = download->GetGameObject();

  // The lock group and the start button fill the same strip, 0.2 to 0.8 across and 0.44 to 0.52
  // up. WeekSelect holds both objects, and only one can be usable there at a time.
  engine::RectTransform* lock = MakeRect("LockWeek", top, {0.2f, 0.44f}, {0.8f, 0.52f});
  MakeMenuImage(MakeRect("Icon", lock->GetTransform(), {0, 0.05f}, {0.2f, 0.95f}), "lock");
  engine::Button* tryWeek = MakeButton("BtnTryWeek", lock->GetTransform(), {0.22f, 0}, {1, 1}, "");
  Bind(tryWeek, modeSelect, "OnClickTryWeekWithAds");
  // "Text" is the caption child that MakeButton creates. The result is used without a check, so
  // that name has to stay the same in MakeButton and here.
  engine::GameObject* caption = tryWeek->GetTransform()->Find("Text")->GetGameObject();
  caption->AddComponent<InScriptTextTranslatorUI>();
  weeks->tryWeekText = caption->GetComponent<engine::UiText>();
  weeks->gLockWeek = lock->GetGameObject();
  engine::Button* start = MakeButton("BtnStartWeek", top, {0.2f, 0.44f}, {0.8f, 0.52f}, "START");
  Bind(start, modeSelect, "OnClickStartStoryMode");
  weeks->gStartGame = start->GetGameObject();

  // The returned list is not needed: the panel is already a child of this screen and its
  // references were set while it was composed.
  ComposeModList(top);
  engine::Button* back = MakeButton("BtnBack", top, {0.2f, 0.06f}, {0.8f, 0.14f}, "Back");
  Bind(back, modeSelect, "OnClickBack");
  MarkBackButton(back);
  return story->GetGameObject();
}

void RegisterStoryModeContent() {
  engine::ComponentType::Of<WeekSelect>();
  engine::ComponentType::Of<WeekSelectItem>();
  engine::ComponentType::Of<ModListUI>();
  engine::ComponentType::Of<WeekProgressionItem>();
  engine::ComponentType::Of<LinePathUI>();
  engine::ComponentType::Of<BannerAds>();
  // The template is given as a function that builds a parentless item, separate from the default
  // item placed in the screen's holder. The two share name and colour, so a change to one look
  // belongs in both.
  engine::Templates::Register(WeekSelect::kDefaultTemplate, [] {
    return ComposeWeekItem("WeekItemDefault", kPanelColor)->GetGameObject();
  });
  // The path is the common prefix followed by the week's own part. Another week with its own look
  // needs a registration of this form; here only the object's name and the panel colour differ
  // from the default.
  engine::Templates::Register(std::string(WeekSelect::kTemplatePrefix) + "neon-week", [] {
    return ComposeWeekItem("WeekItemNeon", kNeonPanelColor)->GetGameObject();
  });
}

}  // namespace tapline
