/*
 * Turns pasted text into a free-play start that replays it. OnPreview first rejects empty and
 * undecodable text, each with its own toast. It then stores the decoded recording in the level
 * controller, looks its song up by id and opens the match through GoToLevel.
 */
#include "game/menus/browse/freeplay/recorded_preview_popup.h"

#include <algorithm>
#include <memory>

#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/modes/loop/loop_game_action_tracking_controller.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {

namespace {

void ShowTranslatedToast(const std::string& english) {
  ToastManager::Instance()->showToast(
      TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(english));
}

}  // namespace

void RecordedPreviewPopup::Describe(engine::TypeBuilder<RecordedPreviewPopup>& type) {
  type.Field("recordDataInputField", &RecordedPreviewPopup::recordDataInputField)
      .Operation("OnPreview", &RecordedPreviewPopup::OnPreview);
}

void RecordedPreviewPopup::OnEnable() {
  // Clearing without notifying keeps the field's change listeners from running whenever the popup
  // opens.
  if (engine::InputField* field = recordDataInputField.Get()) field->SetTextWithoutNotify("");
}

void RecordedPreviewPopup::OnPreview() {
  const engine::InputField* field = recordDataInputField.Get();
  const std::string text = field ? field->Text() : std::string();
  if (text.empty()) {
    ShowTranslatedToast("Please input record data");
    return;
  }
  engine::Result<LoopGameActionTrackingDataWrapper> recording =
      LoopGameActionTrackingController::DecompressActionTrackingData(text);
  if (!recording) {
    DebugLogger::LogError("Error preview recorded data: " + recording.ErrorMessage());
    ShowTranslatedToast("Record data is invalid");
    return;
  }
  LevelController* level = LevelController::ins.Get();
  if (!level) return;
  // Set before GoToLevel, so the song opens in free play whatever mode was current.
  level->SetGameMode(GameMode::FreePlay);
  auto pending = std::make_shared<LoopGameActionTrackingDataWrapper>(std::move(recording).Value());
  // Copied out because pending is moved from on the next line, while the search still needs the
  // id.
  const std::string songId = pending->songId;
  level->previewRecordedData = std::move(pending);
  // Null entries are skipped but still count as positions.
  const auto found =
      std::ranges::find_if(level->listSong, [&](const SongPtr& song) { return song && song->id == songId; });
  if (found == level->listSong.end()) {
    ShowTranslatedToast("Not found record data");
    return;
  }
  // GoToLevel takes the position in listSong, not the id: a match in the fourth entry gives 3.
  level->GoToLevel(static_cast<int>(found - level->listSong.begin()));
}

}  // namespace tapline
