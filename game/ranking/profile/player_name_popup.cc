/*
 * Lets the player type a display name, filtering every change down to the permitted characters and
 * length, and stores it on request. Hiding the popup runs the closing callbacks whichever way it
 * was hidden, while the change event follows only a successful save.
 */
#include "game/ranking/profile/player_name_popup.h"

#include <utility>

#include "engine/core/game_object.h"
#include "game/ranking/player_info_controller.h"
#include "game/storage/storage_registry.h"

namespace tapline {

namespace {

// Every byte of a multi-byte UTF-8 character lies outside these ranges, so such a character
// vanishes whole and one byte kept is one character.
bool Allowed(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ';
}

}  // namespace

void PlayerNamePopup::Describe(engine::TypeBuilder<PlayerNamePopup>& type) {
  type.Field("nameField", &PlayerNamePopup::nameField).Operation("SaveName", &PlayerNamePopup::SaveName);
}

std::string PlayerNamePopup::FilterName(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (!Allowed(c)) continue;
    kept.push_back(c);
    // Only kept characters count towards the limit: "a!b" uses two places, not three.
    if (kept.size() == kMaxLength) break;
  }
  return kept;
}

void PlayerNamePopup::Start() {
  engine::InputField* field = nameField.Get();
  if (!field) return;
  const IPlayerSelectionStorage& selections = StorageRegistry::Instance().PlayerSelections();
  // Filled without notifying, so the stored name is not treated as typed text.
  field->SetTextWithoutNotify(selections.HasPlayerName() ? selections.PlayerName() : std::string());
  field->onValueChanged.AddListener([self = engine::Ref<PlayerNamePopup>(this)](const std::string& text) {
    if (PlayerNamePopup* popup = self.Get()) popup->OnNameInputChanged(text);
  });
}

void PlayerNamePopup::ShowThen(std::function<void()> then) {
  onClose = {std::move(then)};
  GetGameObject()->SetActive(true);
}

void PlayerNamePopup::OnDisable() {
  // Runs over a copy, since a callback may call ShowThen and replace onClose during the loop.
  for (const std::function<void()>& closed : std::vector(onClose))
    if (closed) closed();
}

void PlayerNamePopup::OnNameInputChanged(const std::string& text) {
  // The field does not notify an unchanged text, so this settles after one write.
  if (engine::InputField* field = nameField.Get()) field->SetText(FilterName(text));
}

void PlayerNamePopup::SaveName() {
  const engine::InputField* field = nameField.Get();
  // A missing field reads as an empty name and so ends in the too-short branch.
  const std::string name = field ? field->Text() : std::string();
  if (name.size() < kMinLength) {
    if (PlayerInfoController::services.toast) PlayerInfoController::services.toast(kTooShortText);
    return;
  }
  // Stored before the popup is hidden, so the closing callbacks already find the new name in
  // storage.
  StorageRegistry::Instance().PlayerSelections().SetPlayerName(name);
  GetGameObject()->SetActive(false);
  ChangePlayerNameEvent.Invoke(name);
}

}  // namespace tapline
