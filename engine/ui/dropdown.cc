/*
 * Keeps a list of options with one chosen index, mirrors the choice in a caption, and opens a
 * popup of rows to pick from. Changes to the options or the value end in RefreshShownValue, while
 * a click runs Show, which builds the popup under the root canvas and stores it in popup_. A row's
 * click sets the value and calls Hide, which destroys the popup. The popup is parented to the
 * canvas and not to the dropdown, so its callbacks hold a Ref and OnDisable has to close it.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace engine {

namespace {

constexpr Color kListColor{1, 1, 1, 1};
constexpr Color kSelectedRowColor{0.85f, 0.9f, 1, 1};
constexpr float kLabelInset = 10;

void Stretch(RectTransform& rect) {
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
}

}  // namespace

void DropdownOption::Describe(RecordBuilder<DropdownOption>& r) {
  r.Field("text", &DropdownOption::text).Field("image", &DropdownOption::image);
}

// popup_ is left out: an open list belongs to the original, and a copy sharing it could destroy it
// through Hide.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      onValueChanged(other.onValueChanged),
      options_(other.options_),
      value_(other.value_),
      captionText_(other.captionText_),
      captionImage_(other.captionImage_) {}

void Dropdown::Describe(TypeBuilder<Dropdown>& type) {
  type.Inherit<Selectable>()
      .Field("options", &Dropdown::options_)
      .Field("value", &Dropdown::value_)
      .Field("captionText", &Dropdown::captionText_)
      .Field("captionImage", &Dropdown::captionImage_)
      .Field("onValueChanged", &Dropdown::onValueChanged)
      .Operation<int>("SetValue", &Dropdown::SetValue)
      .Operation<int>("SetValueWithoutNotify", &Dropdown::SetValueWithoutNotify)
      .Operation("Show", &Dropdown::Show)
      .Operation("Hide", &Dropdown::Hide)
      .Operation("ClearOptions", &Dropdown::ClearOptions);
}

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
  options_ = std::move(options);
  // Clamps the old value to the new list and notifies if that moves it; the refresh after it is
  // still needed, since the same index may now hold another option.
  Set(value_, true);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) options_.push_back({text, nullptr});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<Sprite*>& images) {
  for (Sprite* image : images) options_.push_back({"", image});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  // Written directly, so listeners hear nothing of the reset.
  value_ = -1;
  RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
  // -1 stands for no choice. With 3 options a value of 7 becomes 2, and with none every value
  // becomes -1.
  const int v = std::clamp(value, -1, static_cast<int>(options_.size()) - 1);
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetCaptionText(UiText* text) {
  captionText_ = text;
  RefreshShownValue();
}

void Dropdown::SetCaptionImage(UiImage* image) {
  captionImage_ = image;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  const bool chosen = value_ >= 0 && value_ < static_cast<int>(options_.size());
  // With no valid choice, the default option clears the text and leaves the image without a sprite
  // and disabled.
  const DropdownOption shown = chosen ? options_[value_] : DropdownOption{};
  if (UiText* text = captionText_.Get()) text->SetText(shown.text);
  if (UiImage* image = captionImage_.Get()) {
    image->SetSprite(shown.image.Get());
    image->SetEnabled(shown.image.IsAlive());
  }
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  // Brings the caption in line with a value_ filled in through its Describe field, which does not
  // pass through Set.
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData& /*data*/) {
  Show();
}

void Dropdown::Show() {
  if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable()) return;
  RectTransform* self = GetComponent<RectTransform>();
  Canvas* nearest = GetGameObject()->GetComponentInParent<Canvas>();
  if (!self || !nearest) return;
  Canvas* canvas = nearest->RootCanvas();
  Transform* space = canvas->GetTransform();
  const RectTransform* canvasRect = canvas->GetComponent<RectTransform>();

  // The blocker covers the canvas, on top of everything in it; a press on it closes the list.
  GameObject* blocker = CreateUiObject("Dropdown List", space);
  Stretch(*blocker->GetComponent<RectTransform>());
  blocker->AddComponent<UiImage>()->SetColor(Color::Clear());
  const Ref<Dropdown> me(this);
  blocker->AddComponent<Button>()->onClick.AddListener([me] {
    if (Dropdown* d = me.Get()) d->Hide();
  });
  popup_ = blocker;

  const auto corners = self->GetWorldCorners();
  // Corners are taken into the root canvas's space, where the popup is laid out, so the list
  // matches the dropdown even if something between them is scaled.
  const Vector2 lowerLeft = space->InverseTransformPoint(corners[0]).XY();
  const Vector2 upperRight = space->InverseTransformPoint(corners[2]).XY();
  const float rowHeight = upperRight.y - lowerLeft.y;
  const float height = rowHeight * static_cast<float>(options_.size());
  // Example with a bottom edge at -100, 3 rows of 40 and a canvas bottom at -200: the list would
  // reach -220, so it opens upwards from the dropdown's top edge, from -60 to 60.
  const bool fitsBelow = lowerLeft.y - height >= canvasRect->GetRect().y;

  GameObject* list = CreateUiObject("List", blocker->GetTransform());
  auto* listRect = list->GetComponent<RectTransform>();
  listRect->SetPivot({0, fitsBelow ? 1.0f : 0.0f});
  listRect->SetSizeDelta({upperRight.x - lowerLeft.x, height});
  listRect->SetAnchoredPosition({lowerLeft.x, fitsBelow ? lowerLeft.y : upperRight.y});
  list->AddComponent<UiImage>()->SetColor(kListColor);

  const UiText* caption = captionText_.Get();
  for (size_t i = 0; i < options_.size(); ++i) {
    const DropdownOption& option = options_[i];
    GameObject* row = CreateUiObject("Item " + std::to_string(i) + ": " + option.text, list->GetTransform());
    auto* rowRect = row->GetComponent<RectTransform>();
    // Row 2 with a height of 40 starts 80 below the list's top. The calls after it stretch the row
    // over the list's width and put back the y values this one produced.
    rowRect->SetInsetAndSizeFromParentEdge(RectEdge::Top, rowHeight * static_cast<float>(i), rowHeight);
    rowRect->SetAnchorMin({0, rowRect->AnchorMin().y});
    rowRect->SetAnchorMax({1, rowRect->AnchorMax().y});
    rowRect->SetSizeDelta({0, rowHeight});
    rowRect->SetAnchoredPosition({0, rowRect->AnchoredPosition().y});
    row->AddComponent<UiImage>()->SetColor(static_cast<int>(i) == value_ ? kSelectedRowColor : kListColor);
    row->AddComponent<Button>()->onClick.AddListener([me, index = static_cast<int>(i)] {
      if (Dropdown* d = me.Get()) {
        d->SetValue(index);
        d->Hide();
      }
    });
    // An icon takes a square of rowHeight at the left, so with 40 the label moves from 10 to 50.
    float textStart = kLabelInset;
    if (option.image) {
      GameObject* icon = CreateUiObject("Item Image", row->GetTransform());
      auto* iconRect = icon->GetComponent<RectTransform>();
      iconRect->SetInsetAndSizeFromParentEdge(RectEdge::Left, 0, rowHeight);
      iconRect->SetInsetAndSizeFromParentEdge(RectEdge::Top, 0, rowHeight);
      auto* image = icon->AddComponent<UiImage>();
      image->SetSprite(option.image.Get());
      image->SetPreserveAspect(true);
      // Raycast skips the icon and the label, so a press there can land on the row's image, beside
      // its Button.
      image->SetRaycastTarget(false);
      textStart += rowHeight;
    }
    GameObject* label = CreateUiObject("Item Label", row->GetTransform());
    auto* labelRect = label->GetComponent<RectTransform>();
    Stretch(*labelRect);
    labelRect->SetOffsetMin({textStart, 0});
    labelRect->SetOffsetMax({-kLabelInset, 0});
    auto* text = label->AddComponent<UiText>();
    if (caption) {
      text->SetFont(caption->Font());
      text->SetFontSize(caption->FontSize());
      text->SetColor(caption->GetColor());
      text->SetAlignment(caption->Alignment());
    } else {
      text->SetAlignment(TextAnchor::MiddleLeft);
    }
    text->SetText(option.text);
    text->SetRaycastTarget(false);
  }
}

void Dropdown::Hide() {
  // Rows and list hang below the blocker, so destroying it removes the whole popup.
  if (GameObject* popup = popup_.Get()) Destroy(popup);
  popup_.Reset();
}

}  // namespace engine
