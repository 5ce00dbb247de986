#pragma once

#include <functional>

#include "engine/core/component_type.h"
#include "engine/core/enum_names.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/downloads/download_asset.h"

namespace tapline {

class LoopCharacter;
class LoopCharacterSlot;

enum class LoopIconState { UnSelected = 0, Selected = 1 };

// A character's entry in the loop stage's icon list. A tap puts the character into a slot (a drop or a
// replayed tap names the slot in `tempSlot`) or takes it out again; an icon whose character is not on the
// device downloads it on the first tap. It is Selected with a slot exactly when that slot's `icon` is it.
class LoopCharacterIcon : public DownloadAsset {
 public:
  LoopIconState state = LoopIconState::UnSelected;
  engine::Ref<LoopCharacter> character;
  engine::Ref<engine::UiImage> icon;
  // The name under the picture, when the icon has one: it names the character shown, so in the horror
  // state an icon whose character has a partner is captioned with the partner's name.
  engine::Ref<engine::UiText> caption;
  engine::Ref<LoopCharacterSlot> slot;
  // Raised first on every accepted tap; not stored with the template.
  std::function<void()> onIconClick;
  engine::Ref<LoopCharacterSlot> tempSlot;
  engine::EventList<> onIconClickEvent;
  engine::EventList<> onSelectEvent;
  engine::EventList<> onUnSelectEvent;
  // Set by the drag layer while a long touch rests on this icon; taps are ignored meanwhile.
  bool isLongTouch = false;

  static void Describe(engine::TypeBuilder<LoopCharacterIcon>& type);

  void Start() override;
  void OnClick();
  // Runs the button's click listeners as a tap does, even while the button is not interactable.
  void InvokeAllOnClickEvent();
  bool IsSelected() const { return state == LoopIconState::Selected; }
  void UpdateState();
  void OnSelect();
  void OnUnSelect();
  // Takes the partner of the character that belongs to the stage state `horror`.
  void SwapCharacter(bool horror);
  void ChangeCharacter(LoopCharacter* value);
  void OnFailed() override;
  void OnDownloaded(engine::GameObject* downloaded) override;
  bool IsDownloading() const { return downloading_; }

 private:
  void ShowSprite(const LoopCharacter* shown, bool selected);
  void Record() const;
  static void PlayHaptic(bool success);

  // A second tap during a download joins it rather than fetching the character again.
  bool downloading_ = false;
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::LoopIconState> {
  static constexpr engine::EnumName<tapline::LoopIconState> kNames[] = {
      {tapline::LoopIconState::UnSelected, "UnSelected"},
      {tapline::LoopIconState::Selected, "Selected"},
  };
};
