#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/event_list.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"

namespace tapline {

// The popup in which the player types and saves the display name: letters, digits and spaces, 4 to 15 of
// them. A rename is only stored; the next leaderboard post carries it.
class PlayerNamePopup : public engine::Component {
 public:
  static constexpr size_t kMinLength = 4;
  static constexpr size_t kMaxLength = 15;
  static constexpr const char* kTooShortText = "Player name must be from 4 to 15 characters long";

  engine::Ref<engine::InputField> nameField;
  // Run each time the popup is hidden, saved or not.
  std::vector<std::function<void()>> onClose;
  // Raised with the new name after a save.
  engine::EventList<std::string> ChangePlayerNameEvent;

  // The text without anything but ASCII letters, digits and spaces, cut to the first 15 characters.
  static std::string FilterName(std::string_view text);

  // The stored name when the player has one, else empty; then the field filters what is typed.
  void Start() override;
  // Shows the popup; its closing then runs `then` in place of what it ran before.
  void ShowThen(std::function<void()> then);
  void OnDisable() override;
  void OnNameInputChanged(const std::string& text);
  // Too short: a toast and nothing else. Otherwise the name is stored, the popup hidden (onClose), then
  // ChangePlayerNameEvent raised.
  void SaveName();

  static void Describe(engine::TypeBuilder<PlayerNamePopup>& type);
};

}  // namespace tapline
