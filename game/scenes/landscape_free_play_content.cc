/*
 * Builds the menu for sideways play: a tile for the mode select, a song list screen, and a chooser
 * laid over that list for picking a tap-area control mode. ComposeLandscapeFreePlay makes the
 * screen first, then its list and one row template, then the chooser, and last hands the screen to
 * the mode select. The buttons reach their controllers through method names held in strings, so
 * renaming a method means changing its string here too. Modes count from 1 in names and strings
 * but from 0 in the arrays.
 */
#include "game/scenes/landscape_free_play_content.h"

#include <array>
#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_mode.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/landscape/game_landscape_song_ui.h"
#include "game/menus/browse/landscape/select_tap_area_control_mode.h"
#include "game/menus/home/mode_select_controller.h"
#include "game/menus/home/select_game_note_direction.h"
#include "game/scenes/mode_select_content.h"
#include "game/scenes/note_direction_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/menu_kit.h"

namespace tapline {
namespace {

using engine::Transform;

constexpr float kRowHeight = 150;
// The mode's number is appended, so mode 2 loads "Sprites/Landscape/preview_mode2"; the tile
// reuses picture 1.
constexpr const char* kPreviewPrefix = "Sprites/Landscape/preview_mode";
// What each control mode is called on its button, mode 1 first.
constexpr std::array<const char*, SelectTapAreaControlMode::kModes> kModeNames{"Lanes", "Wide lanes",
                                                                               "Strips", "Buttons"};
// The chooser's box, in fractions of the screen, and its mode buttons two by two, in fractions of the box.
constexpr engine::Vector2 kBoxMin{0.06f, 0.22f}, kBoxMax{0.94f, 0.78f};
struct Slot {
  engine::Vector2 min, max;
};
// In mode order, left to right and then down: mode 3 takes index 2, the lower left. The two rows
// stay between the previews, which begin at 0.49, and the Close and Play buttons, which end at
// 0.15. If kModes grows without a new entry here, the extra mode gets a slot of zeros.
constexpr std::array<Slot, SelectTapAreaControlMode::kModes> kModeSlots{{
    {{0.06f, 0.33f}, {0.48f, 0.45f}},
    {{0.52f, 0.33f}, {0.94f, 0.45f}},
    {{0.06f, 0.19f}, {0.48f, 0.31f}},
    {{0.52f, 0.19f}, {0.94f, 0.31f}},
}};

// Passed to MakeSongTemplate as a function, so the shared row builder works through SongUI while
// the row carries the sideways type.
SongUI* AddLandscapeCell(engine::GameObject& row) {
  return row.AddComponent<GameLandscapeSongUI>();
}

SelectTapAreaControlMode* ComposeChooser(Transform* screen) {
  // The chooser stays awake for the rows to find; its shade and box come and go.
  engine::RectTransform* holder = MakeRect("SelectTapAreaControlMode", screen, {0, 0}, {1, 1});
  auto* chooser = holder->GetGameObject()->AddComponent<SelectTapAreaControlMode>();
  engine::RectTransform* root =
      MakePanel("Container", holder->GetTransform(), {0, 0}, {1, 1}, kShadeColor, true);
  chooser->container = root->GetGameObject();
  Transform* box =
      MakeMenuPanel("Box", root->GetTransform(), kBoxMin, kBoxMax, kPopupBoxColor)->GetTransform();
  engine::UiText* title =
      MakeLabel(MakeRect("Title", box, {0.05f, 0.87f}, {0.95f, 0.97f}), "Choose your controls", 36);
  title->SetBold(true);
  FitToBox(title, 36);
  for (int mode = 1; mode <= SelectTapAreaControlMode::kModes; ++mode) {
    const size_t i = static_cast<size_t>(mode - 1);
    // The previews all fill one rectangle and are all left active here; the chooser receives them
    // by mode in tapAreaControls to tell them apart.
    engine::RectTransform* preview =
        MakeRect("Preview" + std::to_string(mode), box, {0.08f, 0.49f}, {0.92f, 0.85f});
    auto* picture = preview->GetGameObject()->AddComponent<engine::UiImage>();
    picture->SetSprite(engine::Resources::Load<engine::Sprite>(kPreviewPrefix + std::to_string(mode)).Get());
    picture->SetPreserveAspect(true);
    picture->SetRaycastTarget(false);
    chooser->tapAreaControls[i] = preview->GetGameObject();
    engine::Button* button = MakeButton("BtnControlMode" + std::to_string(mode), box, kModeSlots[i].min,
                                        kModeSlots[i].max, kModeNames[i]);
    FitToBox(LabelOf(button), 28);
    Bind(button, chooser, "OnSelectControlMode" + std::to_string(mode));
    // On the kit's grey face, so that the chooser's green tint tells the chosen mode from the others.
    engine::UiImage* face = button->GetComponent<engine::UiImage>();
    // If the sprite is missing the button keeps the face MakeButton gave it, and the chooser still
    // receives that image.
    if (engine::Sprite* grey = MenuSprite("button disabled")) face->SetSprite(grey);
    chooser->imageButtonControls[i] = face;
  }
  engine::Button* close = MakeButton("BtnClose", box, {0.06f, 0.04f}, {0.46f, 0.15f}, "Close");
  FitToBox(LabelOf(close), 40);
  Bind(close, chooser, "Hide");
  engine::Button* play = MakeButton("BtnPlay", box, {0.54f, 0.04f}, {0.94f, 0.15f}, "Play");
  FitToBox(LabelOf(play), 40);
  MakeMenuImage(MakeRect("Icon", play->GetTransform(), {0.04f, 0.15f}, {0.2f, 0.85f}), "play");
  Bind(play, chooser, "OnPlaySong");
  root->GetGameObject()->SetActive(false);
  return chooser;
}

}  // namespace

void ComposeLandscapeTile(Transform* canvas, ModeSelectController* modeSelect, engine::Vector2 anchorMin,
                          engine::Vector2 anchorMax) {
  Bind(MakeIconTile("BtnLandscape", canvas, anchorMin, anchorMax, "Landscape",
                    std::string(kPreviewPrefix) + "1"),
       modeSelect, "OnClickFreePlayLandscape");
}

void ComposeLandscapeFreePlay(Transform* canvas, ModeSelectController* modeSelect) {
  FreePlayController* screen = MakeFreePlayScreen("FreePlayLandscape", canvas, "Landscape");
  Transform* top = screen->GetTransform();
  Transform* templates = top->Find(kTemplatesHolder);
  MakeSongList(screen, {0.02f, 0.04f}, {0.98f, 0.84f}, kRowHeight);
  SongUI* row = MakeSongTemplate(templates, &AddLandscapeCell);
  // The row carries the direction selector as every song row does; it hides it.
  row->selectGameNoteDirection = MakeNoteDirection(row->unlockGroup->GetTransform());
  // One row template serves the ordinary, new, locked and ad songs, so a change to it shows in all
  // four. The setting is copied into freePlaySettings below, so its fields must be filled before
  // that.
  FreePlaySetting setting;
  setting.gameMode = GameMode::FreePlayLandscape;
  setting.songTemplate = row;
  setting.songTemplateNew = row;
  setting.songTemplateLock = row;
  setting.songAdsTemplate = row;
  setting.textNoticeSongTemplate = MakeNoticeTemplate(templates);
  screen->freePlaySettings = {setting};
  // Over the list, so that it covers the rows.
  ComposeChooser(top);
  modeSelect->freePlayLandscapeController = screen->GetGameObject();
}

void RegisterLandscapeFreePlayContent() {
  engine::ComponentType::Of<GameLandscapeSongUI>();
  engine::ComponentType::Of<SelectTapAreaControlMode>();
}

}  // namespace tapline
