#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/cosmetics/character_resource_collection.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/menus/home/character_resource_collection_controller.h"
#include "game/menus/home/character_select_cell.h"

namespace tapline::testing {

// The player's character list over a collection of the test's, built in code on the current World: a
// 720x1280 canvas, the list view over a 700x1000 rect, rows 270 high of `perRow` cells (icon, name, lock,
// in-use mark, selected border), and the preview area. For the checks and benchmarks of the list itself,
// without the rest of the customisation view.
template <class List = CharacterResourceCollectionController>
struct CharacterListHarness {
  List* list = nullptr;
  engine::RecyclingListView* scroller = nullptr;

  CharacterListHarness(CharacterResourceCollection& collection, int perRow) {
    collection.SetName("dorvins");
    SelectedCharacterResource::Instance()->dorvins = engine::Ref<CharacterResourceCollection>(&collection);
    engine::Canvas* canvas = engine::Canvas::CreateOverlay("Canvas", {720, 1280});
    engine::GameObject* view = engine::CreateUiObject("List", canvas->GetTransform());
    view->GetComponent<engine::RectTransform>()->SetSizeDelta({700, 1000});
    view->AddComponent<engine::UiImage>();
    view->AddComponent<engine::RectMask2D>();
    scroller = view->AddComponent<engine::RecyclingListView>();

    engine::GameObject* rowObject = engine::CreateUiObject("Row", canvas->GetTransform());
    rowObject->GetComponent<engine::RectTransform>()->SetSizeDelta({700, 270});
    auto* row = rowObject->AddComponent<CharacterSelectCellMulti>();
    for (int i = 0; i < perRow; ++i) {
      engine::GameObject* cellObject = engine::CreateUiObject("Cell", rowObject->GetTransform());
      cellObject->GetComponent<engine::RectTransform>()->SetSizeDelta({700.0f / perRow, 270});
      auto* cell = cellObject->AddComponent<CharacterSelectCell>();
      cell->image =
          engine::CreateUiObject("Icon", cellObject->GetTransform())->AddComponent<engine::UiImage>();
      cell->txtName =
          engine::CreateUiObject("Name", cellObject->GetTransform())->AddComponent<engine::UiText>();
      cell->gLock = engine::CreateUiObject("Lock", cellObject->GetTransform());
      cell->gInUse = engine::CreateUiObject("InUse", cellObject->GetTransform());
      cell->gSelect = engine::CreateUiObject("Selected", cellObject->GetTransform());
      row->cells.emplace_back(cell);
    }
    rowObject->SetActive(false);

    engine::GameObject* holder = engine::GameObject::Create("PlayerList");
    holder->SetActive(false);
    list = holder->AddComponent<List>();
    list->selectId = "";
    list->collectionResourcePath = SelectedCharacterResource::kDorvinsPath;
    list->scroller = scroller;
    list->cellView = row;
    list->tCharacterShow = engine::GameObject::Create("Preview")->GetTransform();
    holder->SetActive(true);
  }
};

}  // namespace tapline::testing
