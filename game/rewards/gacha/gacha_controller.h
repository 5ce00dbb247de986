#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/catalogue/gacha/gacha_master_collection.h"
#include "game/rewards/gacha/gacha_popup.h"

namespace tapline {

// The gacha of a menu screen: shows its button while a gacha is on sale, opens that gacha's popup (one per
// gacha, made on first need under this object) and, on the mode select, opens an unseen gacha by itself
// once when the player can already pay for a draw. Without a button it serves a button of another panel
// through OnClickGachaButton.
class GachaController : public engine::Component {
 public:
  static constexpr const char* kMultiGachaMessage = "There are multi gacha opening, not support now! haha";

  engine::Ref<GachaMasterCollection> listGachasCollection;
  engine::Ref<engine::GameObject> gachaButton;
  std::vector<engine::Ref<GachaPopup>> gachaPopups;
  // The gachas open when the component started.
  std::vector<engine::Ref<GachaMaster>> activeGachas;

  void Start() override;
  void OnClickGachaButton();
  void OpenGachaPopup(GachaMaster& gacha);
  void ShowUnseenGacha();

  static void Describe(engine::TypeBuilder<GachaController>& type);

 private:
  // The popup of `gacha`, made from its template on first need; null, logged, without a template.
  GachaPopup* PopupOf(GachaMaster& gacha);
};

}  // namespace tapline
