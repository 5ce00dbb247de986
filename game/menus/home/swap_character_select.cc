/*
 * Keeps the choice between a song's two characters in isSwapCharacter and mirrors it in the two
 * selection marks. Init binds a song and resets the choice, after which the select operations
 * change it. Choosing a locked second character starts a rewarded ad instead; its reward callback
 * records the grant first and then lets OnSwapAdRewarded repeat the selection.
 */
#include "game/menus/home/swap_character_select.h"

#include <utility>

#include "game/ads/ads_manager.h"
#include "game/core/analytics_hub.h"
#include "game/core/game_object_extensions.h"
#include "game/progression/ad_claims.h"
#include "game/ui/layout/image_util.h"
#include "game/ui/popups/loading/alpha_loading.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

void SwapCharacterSelect::Describe(engine::TypeBuilder<SwapCharacterSelect>& type) {
  type.Field("char1Image", &SwapCharacterSelect::char1Image)
      .Field("char2Image", &SwapCharacterSelect::char2Image)
      .Field("gSelect1", &SwapCharacterSelect::gSelect1)
      .Field("gSelect2", &SwapCharacterSelect::gSelect2)
      .Field("gLockChar2", &SwapCharacterSelect::gLockChar2)
      .Operation("SelectChar1", &SwapCharacterSelect::SelectChar1)
      .Operation("SelectChar2", &SwapCharacterSelect::SelectChar2)
      .Operation("SwapCharacter", &SwapCharacterSelect::SwapCharacter);
}

void SwapCharacterSelect::Init(SongPtr song) {
  song_ = std::move(song);
  isSwapCharacter = false;
  // A song without an icon leaves the image with the sprite it had.
  if (engine::UiImage* image = char1Image.Get(); image && song_ && song_->myCharacterIcon)
    image->SetSprite(song_->myCharacterIcon.Get());
  if (engine::UiImage* image = char2Image.Get(); image && song_ && song_->opCharacterIcon)
    image->SetSprite(song_->opCharacterIcon.Get());
  // Fitted after the sprites are set, because the height follows the aspect of the sprite now
  // shown.
  ImageUtil::FitHeightToSpriteAspect(char1Image.Get());
  ImageUtil::FitHeightToSpriteAspect(char2Image.Get());
  SelectChar1();
  RefreshLock();
}

void SwapCharacterSelect::SelectChar1() {
  SetShown(gSelect1, true);
  SetShown(gSelect2, false);
  isSwapCharacter = false;
}

void SwapCharacterSelect::SelectChar2() {
  // Without a song there is no id to make an ad claim for, so the choice stays as it is.
  if (!song_) return;
  if (SwapOpen()) {
    isSwapCharacter = true;
    SetShown(gSelect1, false);
    SetShown(gSelect2, true);
    return;
  }
  const engine::Ref<SwapCharacterSelect> self(this);
  // The claim is fixed to the song shown now and captured by value, so binding the panel to
  // another song while the ad runs does not change what is granted.
  const RewardClaim claim = AdClaims::SwapCharacter(song_->id);
  AdsManager::Instance()->ShowRewardedAd(
      [self, claim] {
        // Granted even when the screen has gone meanwhile: the ad is paid for.
        AdClaims::Grant(claim);
        if (self) self->OnSwapAdRewarded();
      },
      [] {
        TranslatedToast::ShowById("text_3001", "No ads or network is not available, please try again later");
      },
      [] { TranslatedToast::ShowById("text_3002", "This ad is skipped"); }, true, claim);
}

void SwapCharacterSelect::SwapCharacter() {
  // Going to the second character takes the same path as picking it directly, so on a locked song
  // this offers the ad and isSwapCharacter stays false.
  if (isSwapCharacter)
    SelectChar1();
  else
    SelectChar2();
}

void SwapCharacterSelect::RefreshLock() {
  SetShown(gLockChar2, !SwapOpen());
}

void SwapCharacterSelect::OnSwapAdRewarded() {
  if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->EndLoading(0.5f);
  if (!song_) return;
  RefreshLock();
  // The grant has to be made before this call: SelectChar2 asks SwapOpen() again and offers an ad
  // while that is false.
  SelectChar2();
  AnalyticsHub::Instance().GameEvents().LogDesignEvent("SwapCharacter:Unlock:" + song_->id, 1);
}

}  // namespace tapline
