#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/input_field.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_image.h"

namespace tapline {

class FreePlayTabHeaderControllerNew;

// One tab of the free-play strip: built with all its values at once; only `active` changes afterwards.
// The strip's lists and the cell showing it share the record.
struct FreePlayTabHeaderData {
  int type = 0;
  std::string text;
  int week = 0;
  std::string modId;
  engine::Ref<engine::Sprite> icon;
  bool active = false;
  bool isPinned = false;
};

using FreePlayTabHeaderDataPtr = std::shared_ptr<FreePlayTabHeaderData>;

// The cell of a free-play tab: the record's icon and active state; a click goes back to the strip.
class FreePlayTabHeaderNew : public engine::ListCell {
 public:
  std::vector<engine::Ref<engine::GameObject>> listObjectsEnable;
  std::vector<engine::Ref<engine::GameObject>> listObjectsDisable;
  engine::Ref<engine::UiImage> icon;
  FreePlayTabHeaderDataPtr data;
  engine::Ref<FreePlayTabHeaderControllerNew> tabHeaderController;

  static void Describe(engine::TypeBuilder<FreePlayTabHeaderNew>& type);

  // A record without an icon keeps the sprite the cell shows.
  void SetInfo(FreePlayTabHeaderControllerNew* strip, FreePlayTabHeaderDataPtr record);
  virtual void SetTabEnable(bool on);
  void OnClickTabHeader();
  void RefreshCell() override;
};

// The search cell: its objects stay as the template has them.
class FreePlayTabHeaderSearch : public FreePlayTabHeaderNew {
 public:
  engine::Ref<engine::InputField> searchInputField;

  static void Describe(engine::TypeBuilder<FreePlayTabHeaderSearch>& type);

  void SetTabEnable(bool /*on*/) override {}
  void OnSearchValueChanged();
};

}  // namespace tapline
