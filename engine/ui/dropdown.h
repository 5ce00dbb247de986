#pragma once

#include <string>
#include <vector>

#include "engine/core/event_list.h"
#include "engine/render/sprite.h"
#include "engine/ui/selectable.h"

namespace engine {

class UiImage;
class UiText;

struct DropdownOption {
  std::string text;
  Ref<Sprite> image;
  bool operator==(const DropdownOption&) const = default;
  static void Describe(RecordBuilder<DropdownOption>& r);
};

// A choice among options, shown by a caption text and image. A click opens a popup list over the canvas
// (one row per option, below the dropdown, or above it when there is no room); picking a row sets the
// value, a press outside closes it. The value is the selected index, -1 for none; onValueChanged runs on
// each change, with the new index.
class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  Dropdown() = default;
  // Copies the settings, not an open popup.
  Dropdown(const Dropdown& other);

  EventList<int> onValueChanged;

  const std::vector<DropdownOption>& Options() const { return options_; }
  void SetOptions(std::vector<DropdownOption> options);
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<Sprite*>& images);
  void AddOptions(const std::vector<DropdownOption>& options);
  // Leaves no options and the value at -1.
  void ClearOptions();

  int Value() const { return value_; }
  // Kept within -1 and the last index.
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  UiText* CaptionText() const { return captionText_.Get(); }
  void SetCaptionText(UiText* text);
  UiImage* CaptionImage() const { return captionImage_.Get(); }
  void SetCaptionImage(UiImage* image);
  // Puts the selected option into the caption.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return popup_.IsAlive(); }

  void OnPointerClick(PointerEventData& data) override;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<Dropdown>& type);

 private:
  void Set(int value, bool notify);

  std::vector<DropdownOption> options_;
  int value_ = 0;
  Ref<UiText> captionText_;
  Ref<UiImage> captionImage_;
  Ref<GameObject> popup_;
};

}  // namespace engine
