#include "game/scenes/item_panel_content.h"

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/menus/browse/freeplay/boost_item_ui.h"
#include "game/scenes/scene_widgets.h"

namespace tapline {
namespace {

constexpr int kLabelSize = 18;

void MakeListButton(const char* name, engine::Transform* row, engine::Vector2 anchorMin,
                    engine::Vector2 anchorMax, const char* label, BoostItemUI* panel, const char* operation) {
  engine::Button* button = MakeButton(name, row, anchorMin, anchorMax, label);
  button->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::UiText>()->SetFontSize(
      kLabelSize);
  Bind(button, panel, operation);
}

}  // namespace

// The right end of the title row is the one free spot on both phone shapes: the band under the tab
// strip takes the search field, and the bottom the music player.
void ComposeItemPanel(engine::Transform* screen) {
  engine::RectTransform* row = MakeRect("ItemPanel", screen, {0.715f, 0.94f}, {0.995f, 0.985f});
  auto* panel = row->GetGameObject()->AddComponent<BoostItemUI>();
  MakeListButton("BtnListMaps", row->GetTransform(), {0, 0}, {0.485f, 1}, "Stage", panel, "OnClickListMaps");
  MakeListButton("BtnListSongs", row->GetTransform(), {0.515f, 0}, {1, 1}, "Music", panel,
                 "OnClickListSongs");
}

void RegisterItemPanelContent() {
  engine::ComponentType::Of<BoostItemUI>();
}

}  // namespace tapline
