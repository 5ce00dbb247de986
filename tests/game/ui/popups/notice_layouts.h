/*
 * Builds small popup screens in code for tests that need the rate and exit popups without their
 * scenes. Box makes a centred rectangle, Label and LabelledButton are built on it, and Screen
 * supplies the canvas that holds them. RatePanel and ExitPanel put these together and wire the
 * parts into the popup's public fields. The objects belong to the current world, and the returned
 * pointers do not own them. A frame must still be stepped before a popup's start code has run.
 */
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/popups/dialogs/exit_game_popup.h"
#include "game/ui/popups/dialogs/rate_popup.h"

namespace tapline::testing {

// The screens that carry these notices are scene data; these are small layouts of them on a 720×1280
// overlay canvas: dark boxes with light labels.
namespace notice_layouts {

// Both anchors sit in the parent's middle, so `size` is the real size and `position` the offset
// from that middle. A fully transparent colour adds no image, which leaves a bare rectangle to
// mark a place or carry a text.
inline engine::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                  engine::Vector2 position, engine::Color color) {
  auto* rect = engine::RectTransform::Of(*engine::CreateUiObject(name, parent));
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  if (color.a > 0) rect->GetGameObject()->AddComponent<engine::UiImage>()->SetColor(color);
  return rect;
}

inline engine::UiText* Label(engine::Transform* parent, engine::Vector2 size, int fontSize) {
  auto* label =
      Box("Text", parent, size, {}, engine::Color::Clear())->GetGameObject()->AddComponent<engine::UiText>();
  label->SetFontSize(fontSize);
  label->SetColor(engine::Color::White());
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  // The text lies over the button's image and would otherwise take the pointer hits meant for the
  // button.
  label->SetRaycastTarget(false);
  return label;
}

// The button's text is left for the caller or the popup to fill in.
inline engine::Button* LabelledButton(const std::string& name, engine::Transform* parent,
                                      engine::Vector2 position) {
  engine::RectTransform* rect = Box(name, parent, {260, 80}, position, {0.25f, 0.3f, 0.5f, 1});
  auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
  // Relies on the image that Box adds, which is there because the colour's alpha is 1.
  button->SetTargetGraphic(rect->GetGameObject()->GetComponent<engine::UiImage>());
  Label(rect->GetTransform(), {240, 70}, 28);
  return button;
}

inline engine::Transform* Screen(const std::string& name) {
  return engine::Canvas::CreateOverlay(name, {720, 1280})->GetGameObject()->GetTransform();
}

// A rate popup whose hidden place is below the screen and whose shown place is the middle.
inline RatePopup* RatePanel() {
  engine::Transform* screen = Screen("RateScreen");
  const engine::Color none = engine::Color::Clear();
  // The place markers share the panel's parent and anchors, so their anchored positions can be
  // compared with the panel's or copied to it directly. The canvas reaches 640 below its middle;
  // at -1200 the 420 high panel has its top edge at -990, out of view.
  engine::RectTransform* hide = Box("HidePos", screen, {10, 10}, {0, -1200}, none);
  engine::RectTransform* show = Box("ShowPos", screen, {10, 10}, {0, 0}, none);
  engine::RectTransform* panel = Box("RatePopup", screen, {660, 420}, {0, -1200}, {0.13f, 0.15f, 0.22f, 1});
  auto* popup = panel->GetGameObject()->AddComponent<RatePopup>();
  popup->hidePos = hide;
  popup->showPos = show;
  popup->popup = panel->GetGameObject();
  popup->status = Label(panel->GetTransform(), {620, 200}, 30);
  // Moves the text up to span -10 to 190, clear of the buttons, whose top edge is at -90.
  engine::RectTransform::Of(*popup->status->GetGameObject())->SetAnchoredPosition({0, 90});
  popup->btnYes = LabelledButton("BtnYes", panel->GetTransform(), {-160, -130});
  popup->btnNo = LabelledButton("BtnNo", panel->GetTransform(), {160, -130});
  return popup;
}

// An exit confirmation: a hidden panel with a question and yes and no buttons. Built inactive, as a scene
// is, so the component wakes with its fields set.
inline ExitGamePopup* ExitPanel() {
  // The component sits on the screen object and not on the panel it shows, so it stays active and
  // can react to the back key while the panel is hidden.
  engine::Transform* screen = Screen("ExitScreen");
  screen->GetGameObject()->SetActive(false);
  auto* exit = screen->GetGameObject()->AddComponent<ExitGamePopup>();
  engine::RectTransform* panel = Box("ExitPanel", screen, {600, 360}, {}, {0.13f, 0.15f, 0.22f, 1});
  engine::UiText* question = Label(panel->GetTransform(), {560, 120}, 32);
  question->SetText("Do you want to quit the game?");
  engine::RectTransform::Of(*question->GetGameObject())->SetAnchoredPosition({0, 70});
  exit->btnYes = LabelledButton("BtnYes", panel->GetTransform(), {-150, -100});
  exit->btnNo = LabelledButton("BtnNo", panel->GetTransform(), {150, -100});
  // Passing true includes inactive objects in the search. The whole screen is still switched off
  // here, so the text would not be found without it.
  exit->btnYes->GetGameObject()->GetComponentInChildren<engine::UiText>(true)->SetText("Yes");
  exit->btnNo->GetGameObject()->GetComponentInChildren<engine::UiText>(true)->SetText("No");
  exit->gShow = panel->GetGameObject();
  // The panel is switched off before the screen is switched on, so the popup wakes with its
  // question closed.
  panel->GetGameObject()->SetActive(false);
  screen->GetGameObject()->SetActive(true);
  return exit;
}

}  // namespace notice_layouts
}  // namespace tapline::testing
