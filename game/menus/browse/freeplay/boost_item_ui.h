#pragma once

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

class SelectCharacterViewUI;

// The item panel's stage and music buttons: they open a list of the scene's customisation view over the
// free-play screen, which comes back when the view closes.
class BoostItemUI : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BoostItemUI>& type);

  void OnClickListMaps();
  void OnClickListSongs();

 private:
  void OpenList(void (SelectCharacterViewUI::*open)());
};

}  // namespace tapline
