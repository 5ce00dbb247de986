/*
 * Loads the configured guns at the first opening, makes a picture object for each and pages
 * through them by index. A picture's object name is its gun's id, so paging and selecting read the
 * id back from the picture, not from the configuration. Whether the button is offered and what the
 * guide text says follow from comparing that id with the stored current gun. Choosing a gun runs a
 * rewarded ad, whose callback does the granting.
 */
#include "game/menus/shooting/select_gun_controller.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/ads/ads_manager.h"
#include "game/progression/ad_claims.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {
namespace {

// Falls back to the English text while no translator instance exists.
std::string Translated(const char* id, const char* english) {
  const TextTranslator* translator = TextTranslator::Instance();
  return translator ? translator->GetCurrentLanguageText(id, english) : english;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// The panel's picture of a gun: its body's drawing, filling the container and keeping its proportions.
engine::GameObject* MakeGunPicture(const GunController& gun, engine::Transform* parent) {
  engine::GameObject* picture = engine::CreateUiObject(gun.gunID, parent);
  engine::RectTransform* rect = engine::RectTransform::Of(*picture);
  // Anchors at opposite corners with zero offsets stretch the picture over the whole container,
  // whatever its size.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  auto* image = picture->AddComponent<engine::UiImage>();
  image->SetPreserveAspect(true);
  // The picture takes no touches, so it can't block a control it overlaps.
  image->SetRaycastTarget(false);
  const engine::Transform* body = gun.gunTrans.Get();
  const engine::SpriteRenderer* drawn =
      body ? body->GetGameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
  // A gun without a body or a sprite renderer still gets its object, so its id can still be paged
  // to and selected; it just has no drawing.
  if (drawn) image->SetSprite(drawn->GetSprite());
  return picture;
}

}  // namespace

void SelectGunController::Describe(engine::TypeBuilder<SelectGunController>& type) {
  type.Field("gunsConfig", &SelectGunController::gunsConfig)
      .Field("container", &SelectGunController::container)
      .Field("listGuns", &SelectGunController::listGuns)
      .Field("btnSelectGun", &SelectGunController::btnSelectGun)
      .Field("guideText", &SelectGunController::guideText)
      .Field("currentIndex", &SelectGunController::currentIndex)
      .Operation("Show", &SelectGunController::Show)
      .Operation("Hide", &SelectGunController::Hide)
      .Operation("NextGun", &SelectGunController::NextGun)
      .Operation("PrevGun", &SelectGunController::PrevGun)
      .Operation("SelectGun", &SelectGunController::SelectGun);
}

// The guns are loaded once, so a later opening returns to the page that was left. The flag is set
// before loading, so an empty configuration is not tried again.
void SelectGunController::Show() {
  GetGameObject()->SetActive(true);
  if (isLoaded) return;
  isLoaded = true;
  LoadGuns();
}

void SelectGunController::Hide() {
  GetGameObject()->SetActive(false);
}

void SelectGunController::ShowSelected() {
  SetShown(btnSelectGun, false);
  if (engine::UiText* text = guideText.Get()) text->SetText(Translated(kSelectedTextId, kSelectedText));
}

void SelectGunController::ShowTry() {
  SetShown(btnSelectGun, true);
  if (engine::UiText* text = guideText.Get()) text->SetText(Translated(kTryTextId, kTryText));
}

// Appends to listGuns, which has to be empty beforehand for its indexes to match those of the
// configuration.
void SelectGunController::LoadGuns() {
  const std::string current = PlayerDataStore::CurrentGunId();
  const GunsConfig* config = gunsConfig.Get();
  gunCount = config ? static_cast<int>(config->listGuns.size()) : 0;
  if (gunCount == 0) {
    engine::Log::Error("Gun chooser: the gun configuration lists no gun");
    return;
  }
  bool found = false;
  for (int i = 0; i < gunCount; ++i) {
    const GunController* gun = config->listGuns[static_cast<size_t>(i)].Get();
    engine::GameObject* copy = nullptr;
    if (gun) {
      copy = MakeGunPicture(*gun, container.Get());
      const bool isCurrent = gun->gunID == current;
      copy->SetActive(isCurrent);
      if (isCurrent) {
        found = true;
        currentIndex = i;
        ShowSelected();
      }
    }
    // An empty configuration entry still takes a place, as a null picture, which keeps listGuns as
    // long as gunCount.
    listGuns.emplace_back(copy);
  }
  if (!found)
    engine::Log::Error("Gun chooser: the current gun \"" + current + "\" is not in the configuration");
}

void SelectGunController::ShowPage(int index) {
  // Without this return, the remainder below would divide by zero when no gun is loaded.
  if (gunCount <= 0) return;
  // The old picture is hidden before the new one is shown; with a single gun both are the same
  // object, and the reverse order would leave it hidden.
  if (currentIndex >= 0 && currentIndex < static_cast<int>(listGuns.size()))
    SetShown(listGuns[static_cast<size_t>(currentIndex)], false);
  // In C++ the remainder of a negative number is not positive, hence the added gunCount. With 4
  // guns, paging back from 0 gives -1 % 4 = -1, then -1 + 4 = 3; paging on from 3 gives 4 % 4 = 0,
  // then (0 + 4) % 4 = 0.
  currentIndex = (index % gunCount + gunCount) % gunCount;
  const engine::GameObject* shown = listGuns[static_cast<size_t>(currentIndex)].Get();
  SetShown(listGuns[static_cast<size_t>(currentIndex)], true);
  if (shown && shown->Name() == PlayerDataStore::CurrentGunId())
    ShowSelected();
  else
    ShowTry();
}

void SelectGunController::NextGun() {
  ShowPage(currentIndex + 1);
}

void SelectGunController::PrevGun() {
  ShowPage(currentIndex - 1);
}

void SelectGunController::SelectGun() {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(listGuns.size())) return;
  const engine::GameObject* shown = listGuns[static_cast<size_t>(currentIndex)].Get();
  if (!shown) return;
  // The gun tried is the one shown as the ad starts.
  const RewardClaim claim = AdClaims::TriedGun(shown->Name());
  // The callback runs after this method has returned, when the panel may be gone, so it holds a
  // reference it can test instead of a bare pointer.
  const engine::Ref<SelectGunController> self(this);
  const auto noAds = [] { TranslatedToast::ShowById(kNoAdsTextId, kNoAdsText); };
  AdsManager::Instance()->ShowRewardedAd(
      [self, claim] {
        // Granted before the panel is looked up, so the reward does not depend on the panel still
        // existing.
        AdClaims::Grant(claim);
        if (SelectGunController* panel = self.Get()) panel->ShowSelected();
      },
      noAds, noAds, true, claim);
}

}  // namespace tapline
