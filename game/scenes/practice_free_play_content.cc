/*
 * Builds the practice song browser: a free-play screen with a tab strip, a search box, a song list
 * and one row template of its own. ComposePracticeFreePlay makes the screen and its list first,
 * because the strip and its search box work on that list. The row and tab templates go into the
 * screen's templates holder, the row is entered in a FreePlaySetting, and the finished controller
 * is handed to the mode select.
 */
#include "game/scenes/practice_free_play_content.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/recycling_list_view.h"
#include "game/core/game_mode.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/free_play_tab_header.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/practice_free_play_tab_header_controller.h"
#include "game/menus/browse/freeplay/practice_song_ui.h"
#include "game/menus/browse/options/select_mode.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_game_note_direction.h"
#include "game/scenes/mode_select_content.h"
#include "game/scenes/note_direction_content.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

using engine::Color;
using engine::Transform;

const Color kStripColor{0.12f, 0.13f, 0.22f, 1};
// Practice rows are taller than free-play ones: the difficulty selector sits under the song's name.
constexpr float kRowHeight = 200;
constexpr float kSearchBoxWidth = 180;

// A tab: its label (or, for mod tabs, the icon), a highlight while on, and a button the strip listens to.
FreePlayTabHeader* MakeTabTemplate(const std::string& name, Transform* parent, bool withIcon) {
  const TabTemplateParts parts = MakeTabTemplateParts(name, parent, "", withIcon);
  auto* cell = parts.root->GetGameObject()->AddComponent<FreePlayTabHeader>();
  // Either background part may be absent, and its field then stays at its default.
  if (parts.idle) cell->objInActive = parts.idle->GetGameObject();
  if (parts.selected) cell->listObjActive = {parts.selected->GetGameObject()};
  cell->icon = parts.icon;
  cell->text = parts.label;
  return cell;
}

PracticeFreePlayTabHeaderController* ComposeStrip(Transform* screen, Transform* templates,
                                                  ListSongController* list) {
  engine::RectTransform* bar = MakePanel("TabStrip", screen, {0, 0.84f}, {1, 0.92f}, kStripColor, false);
  auto* row = bar->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  row->SetSpacing(4);
  // With width control and forced expansion off, children keep their own widths. The search box
  // depends on this for its fixed width.
  row->SetChildControlWidth(false);
  row->SetChildForceExpandWidth(false);
  auto* strip = bar->GetGameObject()->AddComponent<PracticeFreePlayTabHeaderController>();
  strip->listSongController = list;
  // The tab templates live in the holder and not under the bar, so the layout group does not place
  // them as tabs.
  strip->tabAllTemplate = MakeTabTemplate("TabAll", templates, false);
  strip->tabNewTemplate = MakeTabTemplate("TabNew", templates, false);
  strip->tabFavoriteTemplate = MakeTabTemplate("TabFavorite", templates, false);
  strip->tabHeaderTemplate = MakeTabTemplate("TabMod", templates, true);

  engine::RectTransform* box = MakePanel("SearchBox", bar->GetTransform(), {0, 0}, {0, 1}, kCellColor, true);
  // Both horizontal anchors are 0, so the width comes wholly from this size: 180. The vertical
  // anchors run from 0 to 1, so a height of 0 here means the bar's full height.
  box->SetSizeDelta({kSearchBoxWidth, 0});
  auto* input = box->GetGameObject()->AddComponent<engine::InputField>();
  engine::UiText* text = MakeLabel(MakeRect("Text", box->GetTransform(), {0.05f, 0}, {0.95f, 1}), "", 26);
  text->SetAlignment(engine::TextAnchor::MiddleLeft);
  input->SetTextComponent(text);
  // Searches on each change of the text, not on a final confirmation, so OnSearchSong has to cope
  // with partial words.
  input->onValueChanged.AddListener([list = engine::Ref<ListSongController>(list)](const std::string& query) {
    if (ListSongController* songs = list.Get()) songs->OnSearchSong(query);
  });
  strip->gSearchBox = box->GetGameObject();
  return strip;
}

// Handed to MakeSongTemplate as a function, so the shared row layout is built around a
// PracticeSongUI.
SongUI* AddPracticeCell(engine::GameObject& row) {
  return row.AddComponent<PracticeSongUI>();
}

// The path may lead through nested children, as in "UnlockGroup/Highscore". A missing child is
// passed over silently, so renaming one in the shared template would leave it at its free-play
// position.
void Reanchor(Transform* row, const char* path, engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  if (Transform* child = row->Find(path)) {
    engine::RectTransform* rect = engine::RectTransform::Of(*child->GetGameObject());
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
  }
}

// The free-play row with a practice cell, taller: name, singer and high score move up to make room for
// the row's difficulty selector beneath them.
SongUI* MakePracticeRow(Transform* templates) {
  SongUI* cell = MakeSongTemplate(templates, &AddPracticeCell);
  Transform* row = cell->GetTransform();
  engine::RectTransform::Of(*cell->GetGameObject())->SetSizeDelta({700, kRowHeight});
  // The three texts share their edges at 0.62 and 0.44, so they stack without overlapping. The
  // high score ends at 0.28, just above the selector's top of 0.27.
  Reanchor(row, "SongName", {0.22f, 0.62f}, {0.7f, 0.95f});
  Reanchor(row, "Singer", {0.22f, 0.44f}, {0.7f, 0.62f});
  Reanchor(row, "UnlockGroup/Highscore", {0.22f, 0.28f}, {0.7f, 0.44f});
  // The selectors added below are children of the unlock group, so they disappear with it when it
  // is hidden.
  Transform* unlocked = cell->unlockGroup->GetTransform();
  cell->selectMode = ComposeDifficulty(unlocked, {0.22f, 0.03f}, {0.7f, 0.27f});
  // Practice never shows it; the row carries it as every song row does.
  cell->selectGameNoteDirection = MakeNoteDirection(unlocked);
  return cell;
}

}  // namespace

void ComposePracticeFreePlay(Transform* canvas, ModeSelectController* modeSelect) {
  FreePlayController* practice = MakeFreePlayScreen("PracticeFreePlay", canvas, "Practice");
  Transform* top = practice->GetTransform();
  // Relies on MakeFreePlayScreen having placed the holder under the screen; the result is used
  // without a test.
  Transform* templates = top->Find(kTemplatesHolder);
  // The list gets the same kRowHeight as the row template. If the two differed, rows would overlap
  // or leave gaps.
  ListSongController* list = MakeSongList(practice, {0.02f, 0.04f}, {0.98f, 0.82f}, kRowHeight);
  ComposeStrip(top, templates, list);

  SongUI* row = MakePracticeRow(templates);
  FreePlaySetting setting;
  setting.gameMode = GameMode::PracticeFreePlay;
  // One row object serves as the template for the ordinary, new, locked and ad songs, so a change
  // to it shows in all four.
  setting.songTemplate = row;
  setting.songTemplateNew = row;
  setting.songTemplateLock = row;
  setting.songAdsTemplate = row;
  setting.textNoticeSongTemplate = MakeNoticeTemplate(templates);
  // The braces copy the setting, so its fields must be filled before this point.
  practice->freePlaySettings = {setting};
  modeSelect->practiceFreePlayController = practice;
}

void RegisterPracticeFreePlayContent() {
  engine::ComponentType::Of<FreePlayTabHeader>();
  engine::ComponentType::Of<PracticeFreePlayTabHeaderController>();
  engine::ComponentType::Of<PracticeSongUI>();
}

}  // namespace tapline
