/*
 * Moves a panel between two placeholder positions and tracks which one it was last sent to. Start
 * caches the panel's own rectangle; showPopup and hidePopup then copy a placeholder's anchored
 * position to it and set the flag that isShow reads.
 */
#include "game/ui/popups/dialogs/popup.h"

#include "engine/core/game_object.h"
#include "engine/core/wait.h"

namespace tapline {

void Popup::init() {
  panelRect = engine::RectTransform::Of(*GetGameObject());
  showing = false;
}

void Popup::showPopup() {
  if (popup && !popup->ActiveSelf()) popup->SetActive(true);
  MoveToShowPos();
  showing = true;
}

void Popup::hidePopup() {
  if (panelRect && hidePos) panelRect->SetAnchoredPosition(hidePos->AnchoredPosition());
  showing = false;
}

void Popup::ReShow() {
  StartCoroutine(ReShowCor());
}

engine::Routine Popup::ReShowCor() {
  hidePopup();
  co_yield engine::Wait::Seconds(0.2f);
  showPopup();
}

// Places the panel freely; the shown flag does not change.
void Popup::MoveGuiElement(float x, float y) {
  if (panelRect) panelRect->SetAnchoredPosition3D({x, y, 0});
}

void Popup::MoveToShowPos() {
  // Fetched on demand, so a show that comes before Start can still move the panel.
  if (!panelRect) panelRect = engine::RectTransform::Of(*GetGameObject());
  if (panelRect && showPos) panelRect->SetAnchoredPosition(showPos->AnchoredPosition());
}

void Popup::Start() {
  init();
  if (!popup) popup = GetGameObject();
}

void Popup::Describe(engine::TypeBuilder<Popup>& type) {
  type.Field("hidePos", &Popup::hidePos)
      .Field("showPos", &Popup::showPos)
      .Field("popup", &Popup::popup)
      .Operation("showPopup", &Popup::showPopup)
      .Operation("hidePopup", &Popup::hidePopup)
      .Operation("ReShow", &Popup::ReShow);
}

}  // namespace tapline
