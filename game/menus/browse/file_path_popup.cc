/*
 * Gets a file path from the player by one of two routes and passes it to the handler kept in
 * `chosen_`. `Pick` stores the handler first, then either opens the platform's chooser, leaving
 * the popup as it is, or shows the popup with its path field. The handler is kept after use, so a
 * refused path can be followed by another.
 */
#include "game/menus/browse/file_path_popup.h"

#include <optional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/services/file_picker.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_text.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

void FilePathPopup::Describe(engine::TypeBuilder<FilePathPopup>& type) {
  type.Field("titleText", &FilePathPopup::titleText)
      .Field("messageText", &FilePathPopup::messageText)
      .Field("pathRow", &FilePathPopup::pathRow)
      .Field("pathField", &FilePathPopup::pathField)
      .Operation("OnClickUsePath", &FilePathPopup::OnClickUsePath)
      .Operation("Close", &FilePathPopup::Close);
}

void FilePathPopup::Pick(const std::string& title, const std::string& prompt, Chosen chosen) {
  chosen_ = std::move(chosen);
  engine::FilePicker& picker = engine::FilePicker::Current();
  if (!picker.IsAvailable()) {
    // Clears a path left from an earlier request.
    if (engine::InputField* field = pathField.Get()) field->SetTextWithoutNotify("");
    Show(title, TranslatedToast::Translate(prompt), true);
    return;
  }
  // The answer comes later, so the popup is held by a reference that can turn null. A cancelled
  // choice arrives as an empty optional and is dropped.
  picker.PickFile(title, [self = engine::Ref<FilePathPopup>(this)](std::optional<std::string> path) {
    FilePathPopup* live = self.Get();
    if (live && path && live->chosen_) live->chosen_(*path);
  });
}

void FilePathPopup::ShowError(const std::string& title, const std::string& message) {
  // Both objects are tested because `Close` hides only the popup and leaves the row's own flag
  // set. The row alone would still count as asking after the popup was closed.
  const bool asking = pathRow && pathRow->ActiveSelf() && GetGameObject()->ActiveSelf();
  Show(title, message, asking);
}

void FilePathPopup::OnClickUsePath() {
  const engine::InputField* field = pathField.Get();
  if (!field || field->Text().empty() || !chosen_) return;
  // The handler may close the popup or show an error in it; it is called on a copy of the path.
  const std::string path = field->Text();
  chosen_(path);
}

void FilePathPopup::Close() {
  GetGameObject()->SetActive(false);
}

// Translates the title but shows the message as given, so a caller translates the message
// beforehand, as `Pick` does with its prompt.
void FilePathPopup::Show(const std::string& title, const std::string& message, bool withPath) {
  if (engine::UiText* text = titleText.Get()) text->SetText(TranslatedToast::Translate(title));
  if (engine::UiText* text = messageText.Get()) text->SetText(message);
  if (engine::GameObject* row = pathRow.Get()) row->SetActive(withPath);
  GetGameObject()->SetActive(true);
}

}  // namespace tapline
