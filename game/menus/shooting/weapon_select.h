#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_text.h"

namespace tapline {

class WeaponSelect;

// One weapon of the weapon panel: its model (whose object name is the weapon's id), its coin price (0 or
// less: unlocked by a rewarded ad) and the locked, selected and in-use marks.
class WeaponSelectCell : public engine::Component {
 public:
  engine::Ref<WeaponSelect> BGSelect;
  engine::Ref<engine::GameObject> gLock;
  engine::Ref<engine::GameObject> gSelect;
  engine::Ref<engine::GameObject> gInUse;
  engine::Ref<engine::GameObject> weaponModel;
  int coin = 0;
  bool isLock = false;
  bool isSelect = false;
  bool isInUse = false;

  static void Describe(engine::TypeBuilder<WeaponSelectCell>& type);
  std::string GetId() const;
  std::string GetDisplayName() const;
  void Init(WeaponSelect* panel, engine::GameObject* model);
  void UpdateStatus(bool lock, bool select, bool inUse);
  void OnClick();
};

// The weapon panel: cells under `tParentIcon`, locked or unlocked and one in use, both kept in the
// preferences ("UnlockWeapon" + id, "InUseWeapon"); a locked weapon unlocks by a rewarded ad.
class WeaponSelect : public engine::Component {
 public:
  static constexpr const char* kUnlockPrefix = "UnlockWeapon";
  static constexpr const char* kInUseKey = "InUseWeapon";

  std::vector<std::string> listDefault;
  engine::Ref<engine::Transform> tParentIcon;
  engine::Ref<engine::Transform> tWeaponShow;
  engine::Ref<engine::GameObject> gButtonUse;
  engine::Ref<engine::GameObject> gButtonUnlockAds;
  engine::Ref<engine::GameObject> gButtonUnlockCoin;
  engine::Ref<engine::UiText> tCoinNumber;
  engine::Ref<engine::UiText> tName;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<WeaponSelectCell> selectedCell;
  bool isInitialised = false;

  static void Describe(engine::TypeBuilder<WeaponSelect>& type);
  static bool IsUnlocked(const std::string& id);
  // What a watched unlock ad still grants at the next start when a kill cuts off its grant: the weapon
  // whose id is the argument. False for an empty one.
  static constexpr const char* kUnlockClaim = "ad_weapon";
  static bool GrantUnlockClaim(const std::string& id);

  void Open();
  void Close();
  void InitialiseOnce();
  void UpdateState();
  // Selects the cell, shows its weapon in the preview area and the button that applies to it (use,
  // unlock by an ad, unlock with coins).
  void OnCellClick(WeaponSelectCell* cell);
  void OnPreviewUse();
  void OnPreviewUnlockWithAds();
  void OnUnlockAdRewarded();
  void OnUnlockWithCoin();
  void OnCellUnlock(WeaponSelectCell* cell, bool use);
  void OnWeaponUse(WeaponSelectCell* cell);
  engine::GameObject* GetWeapon() const;

 private:
  void ShowButtonsFor(const WeaponSelectCell& cell);
  std::string DefaultInUseId() const;
  std::string InUseId() const;
  std::vector<WeaponSelectCell*> ActiveCells() const;
};

}  // namespace tapline
