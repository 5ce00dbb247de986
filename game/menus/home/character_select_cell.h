#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/recycling_list_view.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/cosmetics/character_resource.h"
#include "game/menus/browse/download_button_ui.h"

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
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<DownloadButtonUI> downloadButton;
  int coin = 0;
  std::string eventId;  // a scene opened instead of an ad; empty for none
  std::string characterDescription;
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

  // Binds the cell to a record: its icon, id, price, event and ad rule; the download button when it must
  // fetch.
  virtual void Show(std::shared_ptr<tapline::CharacterResource> record);
  virtual void UpdateStatus(bool locked, const std::string& selectedId, bool inUse);
  // The unlock listeners, then a punch of the icon after a short delay.
  virtual void OnUnlock();
  virtual void OnClickDownloadButton();
  void OnClick();

  // The bound record; a fresh empty one at every read while none is bound.
  std::shared_ptr<tapline::CharacterResource> CharacterResource() const;
  bool HasCharacterResource() const { return record_ != nullptr; }
  // Had from its event alone: no ad unlocks it and its record names the event.
  bool IsEventOnly() const;
  void SetCharacterResource(std::shared_ptr<tapline::CharacterResource> record) {
    record_ = std::move(record);
  }
  std::string characterName() const { return CharacterResource()->DisplayName(); }
  std::string GetName() const { return characterModel; }

  void OnCharacterDownloaded(const tapline::CharacterResource& record);
  void OnCharacterDownloadFailed(const tapline::CharacterResource& record);

 private:
  std::shared_ptr<tapline::CharacterResource> record_;
};

// One row of a character list: up to `NUMBER_OF_CELL` cells, the unused ones hidden.
class CharacterSelectCellMulti : public CharacterSelectCell {
 public:
  static constexpr int NUMBER_OF_CELL = 3;

  std::vector<engine::Ref<CharacterSelectCell>> cells;
  std::string slotKey;

  static void Describe(engine::TypeBuilder<CharacterSelectCellMulti>& type);

  // The row index is the list's and changes nothing here.
  void Show(const std::vector<std::shared_ptr<tapline::CharacterResource>>& characters,
            const std::string& key, int rowIndex);
  using CharacterSelectCell::Show;
  void RefreshCell() override;
  // Every cell's marks from the stored ownership and item in use of `slotKey`.
  void UpdateStatus(const std::string& selectedId);
  using CharacterSelectCell::UpdateStatus;
};

// A maker's character: in use when some slot holds it, whatever the list says, with that slot's badge.
class CustomCharacterSelectCell : public CharacterSelectCell {
 public:
  engine::Ref<engine::UiImage> imageType;
  // The player, companion and opponent badges.
  std::vector<engine::Ref<engine::Sprite>> typeSprites;

  static void Describe(engine::TypeBuilder<CustomCharacterSelectCell>& type);

  void Show(std::shared_ptr<tapline::CharacterResource> record) override;
  void UpdateStatus(bool locked, const std::string& selectedId, bool inUse) override;
};

}  // namespace tapline
