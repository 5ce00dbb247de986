#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class InputField;
class UiText;
}  // namespace engine

namespace tapline {

// The way a screen has the player name a file of their own: the desktop's chooser, or, where it cannot be
// had, this popup's path field. The popup also tells why a named file was refused. It sits on its own
// object, hidden until shown.
class FilePathPopup : public engine::Component {
 public:
  using Chosen = std::function<void(const std::string& path)>;

  engine::Ref<engine::UiText> titleText;
  engine::Ref<engine::UiText> messageText;
  // The path field and its button, shown only while the popup asks for a path.
  engine::Ref<engine::GameObject> pathRow;
  engine::Ref<engine::InputField> pathField;

  static void Describe(engine::TypeBuilder<FilePathPopup>& type);

  // The chooser's answer reaches `chosen` at a later frame (nothing when the player cancels); without a
  // chooser the popup asks with `prompt`, and `chosen` gets each path confirmed in its field.
  void Pick(const std::string& title, const std::string& prompt, Chosen chosen);
  // The reason in the popup; a path field that was asking stays for another try.
  void ShowError(const std::string& title, const std::string& message);
  void OnClickUsePath();
  void Close();

 private:
  void Show(const std::string& title, const std::string& message, bool withPath);

  Chosen chosen_;
};

}  // namespace tapline
