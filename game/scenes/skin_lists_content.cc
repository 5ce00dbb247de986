/*
 * Builds the six skin list screens of the customisation view from one table, together with their
 * cell templates and tabs. Each table row gives a screen's name, selection key, default item, tab
 * texts, opener method and preview style, and one function template turns a row into a hidden
 * screen. The table, the array of composed lists and the array of `ui` fields are matched purely
 * by index, so all three must keep the same order. Tabs are made last because each one needs the
 * finished list's object.
 */
#include "game/scenes/skin_lists_content.h"

#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "game/menus/browse/custom/custom_object_lists.h"
#include "game/menus/browse/custom/list_note_select.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/scenes/character_view_parts.h"
#include "game/scenes/note_color_editor_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/storage/player_selection_storage.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The list below, the item's name on top and its preview (or icon) between.
constexpr float kListPanelTop = 0.58f;
// The avatar image, the canvas preview and the height of the colour picker all use this band, so
// moving it moves them together. It starts at 0.6, just above the list panel's top at 0.58, and
// ends at 0.89, just below the name at 0.9.
constexpr engine::Vector2 kPreviewMin{0.05f, 0.6f};
constexpr engine::Vector2 kPreviewMax{0.95f, 0.89f};
// The world point at the middle of that band, behind the canvas's clear part.
constexpr Vector3 kBandCentre{0, 0.6f, 0};
// The per-turn combo stands 200 canvas units over its holder; at this scale that is one world unit.
constexpr float kComboHolderScale = 0.005f;

// Where the preview object hangs: World under a holder at the band's world point, Canvas under a
// rect inside the screen, ScaledWorld under the same kind of world holder shrunk by
// kComboHolderScale.
enum class Preview { World, Canvas, ScaledWorld };

struct SkinList {
  const char* screen;
  const char* key;
  std::string_view defaultId;
  const char* tab;
  const char* label;
  // Name of the method on the view that the tab calls. It is plain text, so the compiler does not
  // notice when the method is renamed.
  const char* opener;
  Preview preview;
  float scale;
};

// Cell has to derive from CharacterSelectCell, as the result is returned through that base and its
// name label is set here.
template <class Cell>
CharacterSelectCell* MakeSkinCell(const std::string& name, Transform* templates, float height) {
  auto* cell = MakeListCellObject(name, templates, height)->AddComponent<Cell>();
  cell->txtName = DressListCell(*cell);
  return cell;
}

// The list's screen: its parts, the name, the locked item's icon and the preview holder.
template <class List>
List* ComposeSkinList(const SkinList& at, Transform* view, CharacterSelectCell* cell) {
  engine::RectTransform* screen = MakeRect(at.screen, view, {0, 0}, {1, kListScreenTop});
  // Switched off before the list component is added, so the fields below are filled while the
  // screen is inactive.
  screen->GetGameObject()->SetActive(false);
  Transform* top = screen->GetTransform();
  auto* list = screen->GetGameObject()->AddComponent<List>();
  list->selectId = at.key;
  list->listSpriteDefault = {std::string(at.defaultId)};
  engine::RectTransform* lower = MakePanel("ListPanel", top, {0, 0}, {1, kListPanelTop}, kScreenColor, true);
  ComposeListParts(*list, lower->GetTransform(), cell, false);
  list->tName = MakeLabel(MakeRect("Name", top, {0.05f, 0.9f}, {0.95f, 0.99f}), "", 34);
  engine::RectTransform* avatar = MakeRect("Avatar", top, kPreviewMin, kPreviewMax);
  auto* image = avatar->GetGameObject()->AddComponent<engine::UiImage>();
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  list->imgCharacterAvatar = image;
  // The avatar shares its rectangle with the preview, so it starts hidden and leaves the band to
  // the preview.
  avatar->GetGameObject()->SetActive(false);
  if (at.preview == Preview::Canvas) {
    list->tCharacterShow = MakeRect("Preview", top, kPreviewMin, kPreviewMax)->GetTransform();
  } else {
    // This holder gets no parent, so it stands in the world outside the canvas and does not follow
    // the screen's active state. Its name is built from the screen's, such as NoteSelectPreview,
    // which keeps the holders apart.
    Transform* holder = GameObject::Create(std::string(at.screen) + "Preview")->GetTransform();
    holder->SetPosition(kBandCentre);
    // The combo list's customScale is 1 / 0.005 = 200, the inverse of this scale, so the two
    // multiply to 1. Change kComboHolderScale and both follow.
    if (at.preview == Preview::ScaledWorld) holder->SetLocalScale(Vector3::One() * kComboHolderScale);
    list->tCharacterShow = holder;
  }
  list->customScale = at.scale;
  return list;
}

void AddTab(CharacterSelect& list, const SkinList& at, int index, Transform* tabs, engine::Vector2 rowY,
            SelectCharacterViewUI& ui) {
  constexpr float kWidth = 1.0f / 6;
  // Six tabs share the row with a gap of 0.01 between neighbours: index 0 spans 0.01 to about
  // 0.167, index 1 starts at about 0.177, and index 5 ends at 1. A seventh tab would need a
  // smaller kWidth.
  const float left = 0.01f + kWidth * static_cast<float>(index);
  list.tabCharacter = MakeTab(at.tab, at.label, tabs, {left, rowY.x}, {left + kWidth - 0.01f, rowY.y},
                              list.GetGameObject(), &ui, at.opener);
}

}  // namespace

SkinLists ComposeSkinLists(SelectCharacterViewUI& ui, Transform* view, Transform* templates, Transform* tabs,
                           engine::Vector2 rowY) {
  using Storage = PlayerSelectionStorage;
  using List = CharacterSelect;
  // In the order of their tabs.
  static constexpr SkinList kLists[] = {
      {"NoteSelect", List::CHARACTER_SELECT_ID_NOTE, Storage::DEFAULT_NOTE_SKIN, "TabNotes", "Notes",
       "OpenListNotes", Preview::World, 0.6f},
      {"HealthBarSelect", List::CHARACTER_SELECT_ID_HEALTH_BAR, Storage::DEFAULT_HEALTH_BAR, "TabHealthBars",
       "Health", "OpenListHealthBars", Preview::Canvas, 1},
      {"CountdownSelect", List::CHARACTER_SELECT_ID_COUNT_DOWN_START_GAME, Storage::DEFAULT_COUNTDOWN,
       "TabCountdowns", "3-2-1", "OpenListCountDownStartGame", Preview::World, 0.5f},
      {"TouchEffectSelect", List::CHARACTER_SELECT_ID_TOUCH_EFFECT, Storage::DEFAULT_TOUCH_EFFECT,
       "TabTouchEffects", "Sparks", "OpenListTouchEffect", Preview::World, 1},
      {"ComboTextSelect", List::CHARACTER_SELECT_ID_COMBO_TEXT, Storage::DEFAULT_COMBO_TEXT, "TabComboTexts",
       "Ratings", "OpenListComboText", Preview::World, 1},
      {"ComboEachTurnSelect", List::CHARACTER_SELECT_ID_COMBO_TEXT_EACH_TURN,
       Storage::DEFAULT_COMBO_TEXT_EACH_TURN, "TabCombos", "Combo", "OpenListComboTextEachTurn",
       Preview::ScaledWorld, 1 / kComboHolderScale},
  };

  // Built ahead of the array because this list needs extra wiring, and because its cells use their
  // own size instead of the common one.
  auto* notes = ComposeSkinList<ListNoteSelect>(
      kLists[0], view,
      MakeSkinCell<CharacterSelectCell>("NoteCell", templates, ListNoteSelect::kNoteCellSize));
  // The skins carry no icon of their own look: a locked one previews its lanes like an owned one.
  notes->isShowAvatarWhenLocked = false;
  // The picker takes the preview's place; its close brings the preview back.
  engine::RectTransform* pickerArea =
      MakeRect("NoteColors", notes->GetTransform(), {0.02f, kPreviewMin.y}, {0.98f, kPreviewMax.y});
  // The picker is a child of the note screen, so it is hidden along with it. Its close action
  // calls CloseColorPicker on the list by name.
  notes->colorPicker = ComposeNoteColorEditor(pickerArea->GetTransform(), notes, "CloseColorPicker");
  notes->colorPicker->GetGameObject()->SetActive(false);

  const float size = BaseObjectListController::kCellSize;
  // Braced initialisers run from left to right, so the screens are created in tab order. Each
  // entry must use the kLists index equal to its own position.
  CharacterSelect* lists[] = {
      notes,
      ComposeSkinList<HealthBarListController>(
          kLists[1], view, MakeSkinCell<HealthBarSelectCell>("HealthBarCell", templates, size)),
      ComposeSkinList<CountDownStartGameListController>(
          kLists[2], view, MakeSkinCell<CustomObjectSelectCell>("CountdownCell", templates, size)),
      ComposeSkinList<TouchEffectListController>(
          kLists[3], view, MakeSkinCell<TouchEffectSelectCell>("TouchEffectCell", templates, size)),
      ComposeSkinList<ComboTextListController>(
          kLists[4], view, MakeSkinCell<CustomObjectSelectCell>("ComboTextCell", templates, size)),
      ComposeSkinList<ComboTextEachTurnListController>(
          kLists[5], view, MakeSkinCell<CustomObjectSelectCell>("ComboEachTurnCell", templates, size)),
  };
  // Same order as kLists. All six fields have one type, so two swapped entries would still
  // compile, but `ui` would then hold the wrong list in each.
  engine::Ref<CharacterSelect>* fields[] = {&ui.listNotes,          &ui.listHealthBars,
                                            &ui.countDownStartGame, &ui.listTouchEffect,
                                            &ui.listComboText,      &ui.listComboTextEachTurn};
  SkinLists made;
  for (size_t i = 0; i < std::size(kLists); ++i) {
    AddTab(*lists[i], kLists[i], static_cast<int>(i), tabs, rowY, ui);
    *fields[i] = lists[i];
    made.lists.push_back(lists[i]);
  }
  return made;
}

// Ends with the colour editor's own registration, so a caller needs no separate call for the note
// picker.
void RegisterSkinListsContent() {
  engine::ComponentType::Of<CustomObjectSelectCell>();
  engine::ComponentType::Of<TouchEffectSelectCell>();
  engine::ComponentType::Of<HealthBarSelectCell>();
  engine::ComponentType::Of<ListNoteSelect>();
  engine::ComponentType::Of<HealthBarListController>();
  engine::ComponentType::Of<CountDownStartGameListController>();
  engine::ComponentType::Of<TouchEffectListController>();
  engine::ComponentType::Of<ComboTextListController>();
  engine::ComponentType::Of<ComboTextEachTurnListController>();
  RegisterNoteColorEditorContent();
}

}  // namespace tapline
