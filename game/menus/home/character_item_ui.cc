/*
 * Shows one character as locked or open and leads on to its songs. SetInfo copies the record into
 * the item, and the buttons work from that copy. UnlockCharacter runs a rewarded ad whose success
 * goes through StoreUnlocked, which is static and needs no item; the item's look changes after the
 * grant. ShowCharacterDetail records the choice in the level controller, then opens the shared
 * detail panel.
 */
#include "game/menus/home/character_item_ui.h"

#include "engine/core/log.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_object_extensions.h"
#include "game/menus/home/character_detail_ui.h"
#include "game/progression/ad_claims.h"
#include "game/storage/player_data_store.h"
#include "game/ui/layout/image_util.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

namespace {

// A test character and its first song; one that lists no song (a fault of its data) is unlocked alone.
RewardClaim ClaimOf(const CharacterData& character) {
  // Calling front on an empty list is undefined, so an empty song id is passed instead.
  return AdClaims::TestCharacter(character.characterID,
                                 character.songIds.empty() ? std::string() : character.songIds.front());
}

}  // namespace

void CharacterItemUI::Describe(engine::TypeBuilder<CharacterItemUI>& type) {
  type.Field("id", &CharacterItemUI::id)
      .Field("icon", &CharacterItemUI::icon)
      .Field("data", &CharacterItemUI::data)
      .Field("iconLock", &CharacterItemUI::iconLock)
      .Field("btnDetail", &CharacterItemUI::btnDetail)
      .Operation("UnlockCharacter", &CharacterItemUI::UnlockCharacter)
      .Operation("ShowCharacterDetail", &CharacterItemUI::ShowCharacterDetail);
}

void CharacterItemUI::StoreUnlocked(const CharacterData& character) {
  // Logged, but the character is still granted.
  if (character.songIds.empty())
    engine::Log::Error("Character test character " + character.characterID + " lists no song to unlock");
  AdClaims::Grant(ClaimOf(character));
}

void CharacterItemUI::SetInfo(int index, const CharacterData& character) {
  data = character;
  id = index;
  if (engine::UiImage* image = icon.Get()) {
    image->SetSprite(data.characterIcon.Get());
    ImageUtil::FitHeightToSpriteAspect(image);
  }
  ShowUnlocked(PlayerDataStore::IsCharUnlocked(data.characterID));
}

void CharacterItemUI::ShowUnlocked(bool unlocked) {
  SetShown(iconLock, !unlocked);
  SetShown(btnDetail, unlocked);
}

void CharacterItemUI::UnlockCharacter() {
  // The ad can outlast the item, so the callback goes through a reference and redraws only an item
  // still there.
  const engine::Ref<CharacterItemUI> self(this);
  const auto refused = [] {
    TranslatedToast::ShowById("text_3001", "No ads or network is not available, please try again later");
  };
  // Granted even when the item has gone meanwhile: the ad is paid for.
  const CharacterData character = data;
  // The same toast serves both refusal callbacks, and the claim given to the ad is built like the
  // one StoreUnlocked grants.
  AdsManager::Instance()->ShowRewardedAd(
      [self, character] {
        StoreUnlocked(character);
        if (CharacterItemUI* item = self.Get()) item->ShowUnlocked(true);
      },
      refused, refused, true, ClaimOf(character));
}

void CharacterItemUI::ShowCharacterDetail() {
  // Set before the panel is looked up, so the choice stands even when there is no panel to open.
  if (LevelController* level = LevelController::ins.Get()) level->currentCharacterIndex = id;
  CharacterDetailUI* detail = CharacterDetailUI::ins.Get();
  if (!detail) {
    engine::Log::Error("Character test: no detail panel to show character " + data.characterID);
    return;
  }
  detail->Show(id, data);
}

}  // namespace tapline
