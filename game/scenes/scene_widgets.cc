/*
 * Creates the game objects that screens and templates are composed of, so that a composition reads
 * as a list of names, anchors and texts. The builders stack: MakeRect lays out an empty rect,
 * MakePanel adds an image to it, and MakeButton, MakeTextField and MakeMenuPanel start from such a
 * panel. MakeMenuImage and MakeSpriteImage share ShowSprite for a missing picture, and MakeLabel
 * decides whether a text is translated. Child names matter: LabelOf finds a button's text by the
 * name that MakeButton gave it.
 */
#include "game/scenes/scene_widgets.h"

#include <algorithm>
#include <cctype>

#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "game/ui/animation/image_animate.h"
#include "game/ui/controls/button_controller.h"
#include "game/ui/popups/localisation/text_translator_ui.h"

namespace tapline {
namespace {

const engine::Color kButtonColor{0.96f, 0.29f, 0.0f, 1};
constexpr int kSpinnerFrames = 8;
constexpr float kSpinnerFrameSeconds = 0.08f;

// The picture over the rect, its proportions kept; nothing drawn without one.
engine::UiImage* ShowSprite(engine::RectTransform* rect, engine::Sprite* sprite) {
  auto* image = rect->GetGameObject()->AddComponent<engine::UiImage>();
  image->SetSprite(sprite);
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  // An image without a sprite fills its rect with its colour, which is what MakePanel relies on,
  // so a missing picture is made fully transparent instead. The component exists either way and
  // callers can use the result unchecked.
  if (!sprite) image->SetColor({1, 1, 1, 0});
  return image;
}

}  // namespace

engine::UiImage* MakeMenuImage(engine::RectTransform* rect, const std::string& name) {
  return ShowSprite(rect, MenuSprite(name));
}

engine::UiImage* MakeSpriteImage(engine::RectTransform* rect, const std::string& path) {
  return ShowSprite(rect, engine::Resources::Load<engine::Sprite>(path).Get());
}

engine::RectTransform* MakeMenuPanel(const std::string& name, engine::Transform* parent,
                                     engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                     engine::Color fallback) {
  engine::RectTransform* rect = MakePanel(name, parent, anchorMin, anchorMax, fallback, false);
  // The image is the one MakePanel has just added. It already carries the fallback colour, so the
  // rect stays visible if the picture is missing. The panel lets touches through; a caller that
  // must block the screen below adds its own blocker.
  SliceMenuSprite(*rect->GetGameObject()->GetComponent<engine::UiImage>(), "panel");
  return rect;
}

// The image starts on frame 0 and the frames are named spinner0000 to spinner0007. A frame that
// cannot be had is left out of the list, so no empty picture turns up in the cycle. With all
// eight, one turn takes 8 x 0.08 = 0.64 seconds.
void MakeSpinner(engine::RectTransform* rect) {
  MakeMenuImage(rect, "spinner0000");
  auto* turning = rect->GetGameObject()->AddComponent<ImageAnimate>();
  for (int frame = 0; frame < kSpinnerFrames; ++frame)
    if (engine::Sprite* sprite = MenuSprite("spinner000" + std::to_string(frame)))
      turning->spriteList.emplace_back(sprite);
  turning->timeChange = kSpinnerFrameSeconds;
}

engine::Camera* MakeMainCamera(engine::Color background) {
  engine::GameObject* object = engine::GameObject::Create("Main Camera");
  object->SetTag("MainCamera");
  object->GetTransform()->SetPosition({0, 0, -10});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetBackgroundColor(background);
  return camera;
}

engine::Canvas* MakeScreenCanvas(const std::string& name, int sortingOrder) {
  engine::Canvas* canvas = engine::Canvas::CreateOverlay(name, kScreenReference);
  canvas->SetSortingOrder(sortingOrder);
  return canvas;
}

// Zero offsets put the edges exactly on the anchors. When both anchors are the same point the rect
// has no size until the caller sets a size delta.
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

// The text is translated only if it holds a letter: "Settings" gets a translator, while "<", "+"
// and an empty text do not. Code can therefore fill a label that started empty without a
// translator working on it. Touches pass through to whatever lies behind, so a label never steals
// a press from its button.
engine::UiText* MakeLabel(engine::RectTransform* rect, const std::string& text, int fontSize) {
  auto* label = rect->GetGameObject()->AddComponent<engine::UiText>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetColor(engine::Color::White());
  label->SetRaycastTarget(false);
  // A composed text with words is the English key of its translation; it follows the chosen language.
  if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); }))
    label->GetGameObject()->AddComponent<TextTranslatorUI>()->textUI = label;
  return label;
}

engine::UiText* MakeLeftLabel(engine::RectTransform* rect, const std::string& text, int fontSize) {
  engine::UiText* label = MakeLabel(rect, text, fontSize);
  label->SetAlignment(engine::TextAnchor::MiddleLeft);
  return label;
}

engine::InputField* MakeTextField(const std::string& name, engine::Transform* parent,
                                  engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Color color,
                                  const std::string& hint, int fontSize) {
  engine::RectTransform* field = MakePanel(name, parent, anchorMin, anchorMax, color, true);
  auto* input = field->GetGameObject()->AddComponent<engine::InputField>();
  // The typed text starts empty and so gets no translator, which keeps the player's own words as
  // typed. The hint has one if it contains letters. The hint is 4 smaller than `fontSize`, which
  // must therefore be well above 4.
  input->SetTextComponent(
      MakeLeftLabel(MakeRect("Text", field->GetTransform(), {0.04f, 0}, {0.96f, 1}), "", fontSize));
  engine::UiText* placeholder = MakeLeftLabel(
      MakeRect("Placeholder", field->GetTransform(), {0.04f, 0}, {0.96f, 1}), hint, fontSize - 4);
  placeholder->SetColor({1, 1, 1, 0.45f});
  input->SetPlaceholder(placeholder);
  return input;
}

// The panel comes first because its image is both the button's target graphic and the face that
// takes the touch. The child must keep the name "Text", which LabelOf looks up.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                           engine::Vector2 anchorMax, const std::string& label) {
  engine::RectTransform* face = MakePanel(name, parent, anchorMin, anchorMax, kButtonColor, true);
  auto* image = face->GetGameObject()->GetComponent<engine::UiImage>();
  auto* button = face->GetGameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  DressMenuButton(*button, *image);
  MakeLabel(MakeRect("Text", face->GetTransform(), {0, 0}, {1, 1}), label, 40)->SetBold(true);
  // Every menu button answers a press with the game's click ("Audio/clickText").
  face->GetGameObject()->AddComponent<ButtonController>();
  return button;
}

// Only for buttons with a "Text" child: the result of Find is used without a check.
engine::UiText* LabelOf(engine::Button* button) {
  return button->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::UiText>();
}

engine::Button* MakeIconTile(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                             engine::Vector2 anchorMax, const std::string& label, const std::string& sprite) {
  engine::Button* button = MakeButton(name, parent, anchorMin, anchorMax, label);
  engine::UiText* caption = LabelOf(button);
  // Clear of the tile's edges.
  engine::RectTransform* captionRect = engine::RectTransform::Of(*caption->GetGameObject());
  // MakeButton spreads the label over the whole face; here it is moved to the lower part, ending
  // at 0.42, so that it stays below the picture, which starts at 0.45.
  captionRect->SetAnchorMin({0.05f, 0.03f});
  captionRect->SetAnchorMax({0.95f, 0.42f});
  caption->SetWrap(true);
  caption->SetBestFit(true);
  caption->SetMaxSize(17);
  caption->SetMinSize(10);
  auto* picture = MakeRect("Icon", button->GetTransform(), {0.1f, 0.45f}, {0.9f, 0.95f})
                      ->GetGameObject()
                      ->AddComponent<engine::UiImage>();
  picture->SetSprite(engine::Resources::Load<engine::Sprite>(sprite).Get());
  picture->SetPreserveAspect(true);
  picture->SetRaycastTarget(false);
  return button;
}

// Wrapping is off, so a long text has to shrink instead of breaking into a second line. The lower
// limit is an integer half: 28 gives 14, and 25 gives 12.
void FitToBox(engine::UiText* label, int maxSize) {
  label->SetWrap(false);
  label->SetBestFit(true);
  label->SetMaxSize(maxSize);
  label->SetMinSize(maxSize / 2);
}

// The operation is a plain string that the compiler cannot check against the target's type, so
// renaming a method means changing the strings that name it too.
void Bind(engine::Button* button, engine::Object* target, const std::string& operation,
          engine::Argument argument) {
  button->onClick.AddPersistentListener({engine::Ref<engine::Object>(target), operation, argument});
}

}  // namespace tapline
