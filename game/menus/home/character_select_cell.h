#pragma once

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace tapline {

class CharacterSelect;

// One item of a slot screen's list: its icon and name, the lock, selected and in-use marks, and what an
// unlock costs (a coin price, an ad, or an event scene).
class CharacterSelectCell : public engine::ListCell {
 public:
  engine::Ref<CharacterSelect> BGSelect;
  engine::Ref<engine::UiImage> image;
  engine::Ref<engine::UiText> txtName;
  engine::Ref<engine::GameObject> gLock;
  engine::Ref<engine::GameObject> gSelect;
  engine::Ref<engine::GameObject> gInUse;
  std::string characterModel;  // the item id
  engine::Ref<engine::GameObject> downloadButton;
  int coin = 0;
  std::string eventId;  // a scene opened instead of an ad; empty for none
  std::string characterDescription;
  std::string characterName;
  bool isLock = false;
  bool isSelect = false;
  bool isInUse = false;
  bool canUnlockByAds = true;
  engine::EventList<> onUnlock;

  static constexpr float kUnlockPunch = 1.1f;
  static constexpr float kUnlockPunchSeconds = 0.5f;
  static constexpr float kUnlockPunchDelay = 1.5f;

  static void Describe(engine::TypeBuilder<CharacterSelectCell>& type);

  // Takes the slot screen above it when none was set.
  void Start() override;
  // The owning screen refreshes this cell's marks.
  void RefreshCell() override;

  virtual void UpdateStatus(bool locked, const std::string& selectedId, bool inUse);
  void OnClick();
  // The unlock listeners, then a punch of the icon after a short delay.
  void OnUnlock();
};

}  // namespace tapline
