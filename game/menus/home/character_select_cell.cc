#include "game/menus/home/character_select_cell.h"

#include "engine/tween/tweens.h"
#include "game/menus/home/character_select.h"

namespace tapline {

void CharacterSelectCell::Describe(engine::TypeBuilder<CharacterSelectCell>& type) {
  type.Field("BGSelect", &CharacterSelectCell::BGSelect)
      .Field("image", &CharacterSelectCell::image)
      .Field("txtName", &CharacterSelectCell::txtName)
      .Field("gLock", &CharacterSelectCell::gLock)
      .Field("gSelect", &CharacterSelectCell::gSelect)
      .Field("gInUse", &CharacterSelectCell::gInUse)
      .Field("characterModel", &CharacterSelectCell::characterModel)
      .Field("downloadButton", &CharacterSelectCell::downloadButton)
      .Field("coin", &CharacterSelectCell::coin)
      .Field("eventId", &CharacterSelectCell::eventId)
      .Field("characterDescription", &CharacterSelectCell::characterDescription)
      .Field("characterName", &CharacterSelectCell::characterName)
      .Field("canUnlockByAds", &CharacterSelectCell::canUnlockByAds)
      .Field("onUnlock", &CharacterSelectCell::onUnlock)
      .Operation("OnClick", &CharacterSelectCell::OnClick)
      .Operation("OnUnlock", &CharacterSelectCell::OnUnlock);
}

void CharacterSelectCell::Start() {
  if (!BGSelect) BGSelect = GetGameObject()->GetComponentInParent<CharacterSelect>(true);
}

void CharacterSelectCell::RefreshCell() {
  if (CharacterSelect* owner = BGSelect.Get()) owner->UpdateStateCell(this);
}

void CharacterSelectCell::UpdateStatus(bool locked, const std::string& selectedId, bool inUse) {
  isSelect = selectedId == characterModel;
  if (engine::GameObject* mark = gLock.Get()) mark->SetActive(locked);
  if (engine::GameObject* mark = gSelect.Get()) mark->SetActive(isSelect);
  if (engine::GameObject* mark = gInUse.Get()) mark->SetActive(inUse);
  isLock = locked;
  isInUse = inUse;
}

void CharacterSelectCell::OnClick() {
  if (CharacterSelect* owner = BGSelect.Get()) owner->OnCellClick(this);
}

void CharacterSelectCell::OnUnlock() {
  onUnlock.Invoke();
  if (engine::UiImage* icon = image.Get())
    engine::Tweens::PunchScale(icon->GetTransform(), engine::Vector3::One() * kUnlockPunch,
                               kUnlockPunchSeconds, 10, 1)
        .SetDelay(kUnlockPunchDelay);
}

}  // namespace tapline
