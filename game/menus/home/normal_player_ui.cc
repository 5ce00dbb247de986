/*
 * Fills the avatar drop-down from a shared icon list, selects the entry whose name matches the
 * stored id, and from then on stores each new choice. A position in the drop-down is also a
 * position in the icon list, and both Start and UpdateAvatar depend on that. The hint for a
 * missing avatar follows the drop-down's own value, so it is refreshed after that value changes.
 */
#include "game/menus/home/normal_player_ui.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/storage/storage_registry.h"

namespace tapline {

void NormalPlayerUI::Describe(engine::TypeBuilder<NormalPlayerUI>& type) {
  type.Field("dropdownAvatar", &NormalPlayerUI::dropdownAvatar)
      .Field("gNoAvatar", &NormalPlayerUI::gNoAvatar)
      .Operation<int>("UpdateAvatar", &NormalPlayerUI::UpdateAvatar);
}

void NormalPlayerUI::Start() {
  if (!avatarIcons) {
    LevelController* level = LevelController::ins.Get();
    SongData* songs = level ? level->GetSongData() : nullptr;
    // Returning here leaves `avatarIcons` unset, so a picker started later tries the catalogue
    // again; this one gets no options and no listener.
    if (!songs) {
      engine::Log::Error("NormalPlayerUI: no song catalogue to take the avatar icons from");
      return;
    }
    avatarIcons = songs->CharacterIcons();
  }
  engine::Dropdown* dropdown = dropdownAvatar.Get();
  if (!dropdown) return;
  std::vector<engine::DropdownOption> options;
  // Empty icon references get an entry too; skipping them would shift later options away from
  // their icons.
  for (const engine::Ref<engine::Sprite>& icon : *avatarIcons) options.push_back({"", icon});
  dropdown->SetOptions(std::move(options));

  const std::string stored = StorageRegistry::Instance().PlayerSelections().PlayerAvatarId();
  // The first icon with the stored name wins; -1 remains when none matches, and that is what
  // brings up the hint.
  int selected = -1;
  for (size_t i = 0; i < avatarIcons->size() && selected < 0; ++i)
    if (const engine::Sprite* icon = (*avatarIcons)[i].Get(); icon && icon->Name() == stored)
      selected = static_cast<int>(i);
  // Set before the listener, so opening the picker neither stores nor shows an ad.
  dropdown->SetValueWithoutNotify(selected);
  // Reads the value set just above, so it has to come after it.
  ShowNoAvatar();
  const engine::Ref<NormalPlayerUI> self(this);
  dropdown->onValueChanged.AddListener([self](int index) {
    if (NormalPlayerUI* picker = self.Get()) picker->UpdateAvatar(index);
  });
}

void NormalPlayerUI::UpdateAvatar(int index) {
  // Refreshed ahead of the range check, so an index of -1 still updates the hint although nothing
  // is stored.
  ShowNoAvatar();
  if (!avatarIcons || index < 0 || index >= static_cast<int>(avatarIcons->size())) return;
  const engine::Sprite* icon = (*avatarIcons)[index].Get();
  if (!icon) return;
  DebugLogger::Log("UpdateAvatar " + icon->Name());
  StorageRegistry::Instance().PlayerSelections().SetPlayerAvatarId(icon->Name());
  AdsManager::Instance()->ShowAdsAndLoading(true, nullptr, nullptr);
}

void NormalPlayerUI::ShowNoAvatar() {
  const engine::Dropdown* dropdown = dropdownAvatar.Get();
  if (engine::GameObject* hint = gNoAvatar.Get(); hint && dropdown) hint->SetActive(dropdown->Value() < 0);
}

}  // namespace tapline
