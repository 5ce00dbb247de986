#pragma once

#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/menus/browse/custom/base_object_list_controller.h"
#include "game/menus/home/character_select_cell.h"

namespace tapline {

// The cells of the skin lists: a character cell by another name.
class CustomObjectSelectCell : public CharacterSelectCell {};
class TouchEffectSelectCell : public CharacterSelectCell {};
class HealthBarSelectCell : public CharacterSelectCell {};

// A skin list showing the collection its kind's service holds.
template <class Service>
class ServiceObjectList : public BaseObjectListController {
 public:
  CustomObjectCollection* GetItemCollection() override { return Service::Instance()->Collection(); }
};

class ComboTextListController : public ServiceObjectList<SelectedComboTextResource> {};
class ComboTextEachTurnListController : public ServiceObjectList<SelectedComboTextEachTurnResource> {};
class CountDownStartGameListController : public ServiceObjectList<SelectedCountDownStartGameResource> {};
class TouchEffectListController : public ServiceObjectList<SelectedTouchEffectResource> {};

// Only the base of the health bar list: it has no collection of its own.
class CustomObjectListController : public BaseObjectListController {
 public:
  CustomObjectCollection* GetItemCollection() override;
};

// Its cell template must be a health bar cell.
class HealthBarListController : public CustomObjectListController {
 public:
  CustomObjectCollection* GetItemCollection() override;

 protected:
  bool AcceptsCell(const CharacterSelectCell& cell) const override;
};

}  // namespace tapline
