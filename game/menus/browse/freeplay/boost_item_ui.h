#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/core/game_mode.h"
#include "game/rewards/boosts/boost_item.h"

namespace tapline {

class SelectCharacterViewUI;

// The item panel of the song screens: the boost buttons, shown by what the current mode allows, and the
// buttons that open a list of the scene's customisation view over the free-play screen, which comes back
// when the view closes. The character test modes hide the whole panel.
class BoostItemUI : public engine::Component {
 public:
  std::vector<engine::Ref<BoostItem>> boostItems;

  static void Describe(engine::TypeBuilder<BoostItemUI>& type);
  static bool IsShownInMode(GameMode mode);

  void Start() override;
  void OnEnable() override;

  void OnClickListDorvins();
  void OnClickListMaps();
  void OnClickListSongs();
  void OnClickListNotes();
  void OnClickListHealthBars();
  void OnClickTouchEffectButton();
  void OnClickComboTextButton();
  void OnClickComboTextEachTurnButton();
  void OnClickCountDownButton();

  // Shows the scene's customisation view on one of its lists over a hidden free play, which comes back
  // when the view closes.
  static void OpenList(void (SelectCharacterViewUI::*open)());
};

}  // namespace tapline
