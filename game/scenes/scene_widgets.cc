#include "game/scenes/scene_widgets.h"

#include "engine/ui/ui_image.h"

namespace tapline {
namespace {

const engine::Color kButtonColor{0.96f, 0.29f, 0.0f, 1};

}  // namespace

engine::Canvas* MakeScreenCanvas(const std::string& name, int sortingOrder) {
  engine::Canvas* canvas = engine::Canvas::CreateOverlay(name, kScreenReference);
  canvas->SetSortingOrder(sortingOrder);
  return canvas;
}

engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax) {
  auto* rect = engine::CreateUiObject(name, parent)->GetComponent<engine::RectTransform>();
  rect->SetAnchorMin(anchorMin);
  rect->SetAnchorMax(anchorMax);
  rect->SetOffsetMin({});
  rect->SetOffsetMax({});
  return rect;
}

engine::RectTransform* MakePanel(const std::string& name, engine::Transform* parent,
                                 engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Color color,
                                 bool blocksTouches) {
  engine::RectTransform* rect = MakeRect(name, parent, anchorMin, anchorMax);
  auto* image = rect->GetGameObject()->AddComponent<engine::UiImage>();
  image->SetColor(color);
  image->SetRaycastTarget(blocksTouches);
  return rect;
}

engine::UiText* MakeLabel(engine::RectTransform* rect, const std::string& text, int fontSize) {
  auto* label = rect->GetGameObject()->AddComponent<engine::UiText>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(engine::Color::White());
  label->SetRaycastTarget(false);
  return label;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax, const std::string& label) {
  engine::RectTransform* face = MakePanel(name, parent, anchorMin, anchorMax, kButtonColor, true);
  auto* button = face->GetGameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(face->GetGameObject()->GetComponent<engine::UiImage>());
  MakeLabel(MakeRect("Text", face->GetTransform(), {0, 0}, {1, 1}), label, 40)->SetBold(true);
  return button;
}

}  // namespace tapline
