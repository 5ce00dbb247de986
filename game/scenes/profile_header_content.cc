/*
 * Builds the profile header and the two popups it opens, making each object in code and handing it
 * to the component that drives it. ComposeProfileHeader is the way in: it lays out the bar and has
 * ComposeNameButton make the name button, which in turn puts the name popup and the avatar picker
 * on the screen and keeps pointers to both. The popups share MakePopupBox, which returns the inner
 * box, while the component goes on the shade around it. Buttons are bound to methods by name.
 */
#include "game/scenes/profile_header_content.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/recycling_list_view.h"
#include "game/ranking/player_info.h"
#include "game/ranking/profile/player_avatar_item.h"
#include "game/ranking/profile/player_name_button_controller.h"
#include "game/ranking/profile/player_name_popup.h"
#include "game/ranking/profile/select_player_avatar_popup.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/mode_select_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/song_leaderboard_content.h"

namespace tapline {
namespace {

using engine::Transform;

// Cells are placed by fractions of the row, so this width sets theirs: at 600 a cell spans 0.23 of
// it, or 138.
constexpr float kPickerRowWidth = 600;

// A full-screen shade with a box of the menu kit, hidden; a close button at the box's top right hides it.
Transform* MakePopupBox(const std::string& name, Transform* screen, engine::Vector2 boxMin,
                        engine::Vector2 boxMax, const std::string& title) {
  // The shade, not the box, is the popup's root. It is what gets shown and hidden, and callers
  // reach it as the returned box's parent.
  engine::RectTransform* shade = MakePanel(name, screen, {0, 0}, {1, 1}, kShadeColor, true);
  Transform* box = MakeMenuPanel("Box", shade->GetTransform(), boxMin, boxMax, kCellColor)->GetTransform();
  RankingLabel(MakeRect("Title", box, {0.05f, 0.86f}, {0.8f, 0.97f}), title, 44)->SetBold(true);
  engine::Button* close = RankingButton("BtnClose", box, {0.82f, 0.87f}, {0.96f, 0.97f}, "X");
  MarkBackButton(close);
  // The target is the shade, so closing takes the dimming away together with the box.
  close->onClick.AddPersistentListener(
      {engine::Ref<engine::Object>(shade->GetGameObject()), "SetActive", engine::Argument(false)});
  // Hidden before returning, so the component a caller then adds to the shade lands on an inactive
  // object and can have its fields set before it wakes.
  shade->GetGameObject()->SetActive(false);
  return box;
}

// One avatar cell: the kit's panel as its frame, the icon, and a button over all of it.
PlayerAvatarItem* MakeAvatarCell(Transform* row, int column) {
  // Each column takes a quarter of the row. Column 2 starts at 0.5 and its frame runs from 0.51 to
  // 0.74, which leaves a gap of 0.02 before column 3 at 0.76.
  const float left = 0.25f * static_cast<float>(column);
  engine::RectTransform* frame = MakeMenuPanel("Avatar" + std::to_string(column), row, {left + 0.01f, 0.03f},
                                               {left + 0.24f, 0.97f}, kCellColor);
  auto* cell = frame->GetGameObject()->AddComponent<PlayerAvatarItem>();
  cell->borderImg = frame->GetGameObject()->GetComponent<engine::UiImage>();
  cell->avatarImg =
      MakeMenuImage(MakeRect("Icon", frame->GetTransform(), {0.1f, 0.1f}, {0.9f, 0.9f}), "star");
  // Made after the icon so that it lies over it. At an alpha of 0.01 the panel can hardly be seen,
  // and the icon shows through.
  engine::RectTransform* hit =
      MakePanel("BtnSelect", frame->GetTransform(), {0, 0}, {1, 1}, {0, 0, 0, 0.01f}, true);
  auto* button = hit->GetGameObject()->AddComponent<engine::Button>();
  // The button has no look of its own to change, so its states leave the nearly clear panel as it
  // is.
  button->SetTransition(engine::SelectableTransition::None);
  Bind(button, cell, "OnClickSelectAvatar");
  cell->selectButton = hit->GetGameObject();
  return cell;
}

// Returns the picker still hidden. Its component sits on the shade, so activating that object both
// shows the picker and wakes it.
SelectPlayerAvatarPopup* ComposeAvatarPicker(Transform* screen) {
  Transform* box = MakePopupBox("SelectPlayerAvatarPopup", screen, {0.04f, 0.12f}, {0.96f, 0.88f}, "Avatar");
  // Made inactive and filled before it wakes: the picker builds its rows on its first activation.
  auto* picker = box->Parent()->GetGameObject()->AddComponent<SelectPlayerAvatarPopup>();
  picker->imgAvatar = MakeMenuImage(MakeRect("Chosen", box, {0.05f, 0.74f}, {0.2f, 0.85f}), "star");
  picker->searchInputField =
      MakeTextField("SearchInput", box, {0.23f, 0.75f}, {0.95f, 0.84f}, kFieldColor, "Search", 34);
  picker->scroller =
      MakeList("Avatars", box, {0.04f, 0.03f}, {0.96f, 0.72f}, engine::ListDirection::Vertical, 6);
  // The height comes from the picker's own constant, so the template and the code that lays out
  // the rows share one number.
  engine::RectTransform* row = MakeTemplateRoot(
      "AvatarRow", box, {kPickerRowWidth, SelectPlayerAvatarPopup::kRowHeight}, {0, 0, 0, 0});
  auto* rowItem = row->GetGameObject()->AddComponent<PlayerAvatarRowItem>();
  // Cells are added from left to right, so an index in playerAvatarItems is also the column.
  for (int column = 0; column < 4; ++column)
    rowItem->playerAvatarItems.emplace_back(MakeAvatarCell(row->GetTransform(), column));
  picker->rowTemplate = rowItem;
  return picker;
}

// The button goes under `header`, but its popups go under `screen`, since as children of the
// header they would be stretched over the bar alone.
PlayerNameButtonController* ComposeNameButton(Transform* header, engine::Vector2 anchorMin,
                                              engine::Vector2 anchorMax, Transform* screen) {
  Transform* holder = MakeRect("PlayerNameButton", header, anchorMin, anchorMax)->GetTransform();
  auto* nameButton = holder->GetGameObject()->AddComponent<PlayerNameButtonController>();
  engine::Button* avatar = MakeButton("BtnAvatar", holder, {0, 0.05f}, {0.24f, 0.95f}, "");
  nameButton->playerAvatarImg =
      MakeMenuImage(MakeRect("Icon", avatar->GetTransform(), {0.12f, 0.12f}, {0.88f, 0.88f}), "star");
  Bind(avatar, nameButton, "OpenSelectPlayerAvatarPopup");
  engine::Button* name = MakeButton("BtnPlayerName", holder, {0.26f, 0.05f}, {1, 0.95f}, "");
  engine::UiText* label = LabelOf(name);
  // The player's name gets a label of its own with a margin inside the button, so the button's
  // built-in label is switched off.
  label->GetGameObject()->SetActive(false);
  nameButton->playerName =
      RankingLabel(MakeRect("Name", name->GetTransform(), {0.06f, 0.1f}, {0.94f, 0.9f}), "", 30);
  Bind(name, nameButton, "OnPlayerNameEdittingButtonClicked");
  nameButton->playerNamePopup = ComposeNamePopup(screen);
  // Composed after the name popup, so the picker is the later sibling and draws over it.
  nameButton->selectPlayerAvatarPopup = ComposeAvatarPicker(screen);
  return nameButton;
}

}  // namespace

// The component joins the shade, one level above the returned box, so that the popup's object and
// its root are the same.
PlayerNamePopup* ComposeNamePopup(Transform* screen) {
  Transform* box = MakePopupBox("PlayerNamePopup", screen, {0.06f, 0.36f}, {0.94f, 0.64f}, "Your Name");
  auto* popup = box->Parent()->GetGameObject()->AddComponent<PlayerNamePopup>();
  // The hint and the rule line below are only text and put no limit on the field, so a change to
  // the rule for names has to be carried into both.
  popup->nameField =
      MakeTextField("NameInput", box, {0.06f, 0.45f}, {0.94f, 0.7f}, kFieldColor, "4 to 15 letters", 34);
  RankingLabel(MakeRect("Rule", box, {0.06f, 0.3f}, {0.94f, 0.42f}), "Letters, digits and spaces", 26);
  Bind(RankingButton("BtnSave", box, {0.3f, 0.06f}, {0.7f, 0.26f}, "Save"), popup, "SaveName");
  return popup;
}

// Every call adds a new name popup and avatar picker to `screen`, so call it once for each header
// wanted.
PlayerInfo* ComposeProfileHeader(Transform* parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                 Transform* screen) {
  engine::RectTransform* bar = MakeMenuPanel("PlayerInfo", parent, anchorMin, anchorMax, kCellColor);
  Transform* top = bar->GetTransform();
  // The parts share the bar's width without overlapping: name button to 0.56, coin icon 0.59 to
  // 0.68, coin text 0.69 to 0.86, then the get-more button to 0.99. Widening one means moving its
  // neighbour.
  ComposeNameButton(top, {0.01f, 0.06f}, {0.56f, 0.94f}, screen);
  MakeMenuImage(MakeRect("CoinIcon", top, {0.59f, 0.15f}, {0.68f, 0.85f}), "coin");
  auto* header = bar->GetGameObject()->AddComponent<PlayerInfo>();
  header->coinText = RankingLabel(MakeRect("CoinText", top, {0.69f, 0.1f}, {0.86f, 0.9f}), "", 32, true);
  engine::Button* more = MakeButton("BtnGetMoreCoin", top, {0.87f, 0.08f}, {0.99f, 0.92f}, "+");
  Bind(more, header, "OnAddMoreCoin");
  header->getMoreCoinButton = more->GetGameObject();
  return header;
}

// Lists the game components that the functions above add. A new one added there belongs here too.
void RegisterProfileHeaderContent() {
  engine::ComponentType::Of<PlayerInfo>();
  engine::ComponentType::Of<PlayerNameButtonController>();
  engine::ComponentType::Of<PlayerNamePopup>();
  engine::ComponentType::Of<SelectPlayerAvatarPopup>();
  engine::ComponentType::Of<PlayerAvatarRowItem>();
  engine::ComponentType::Of<PlayerAvatarItem>();
}

}  // namespace tapline
