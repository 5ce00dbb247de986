/*
 * Turns presses on the loop stage's top bar into calls on the recorder and the scene controller,
 * and switches the bar's objects to match. The record handlers each pass a set of visibilities to
 * one shared method, and the bar keeps no recording state of its own. Once per frame the update
 * reads the recorder's flags and clock to fill the time text, and ends a recording at its limit
 * through the same handler as the stop button. Opening the menu pauses the scene; closing it or
 * starting a recording resumes it. Recorder, scene and song are looked up at each use, and a
 * missing one is skipped.
 */
#include "game/modes/loop/loop_game_top_bar_menu_ui.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/modes/loop/loop_banner_list_screen.h"
#include "game/modes/loop/loop_character_slot.h"
#include "game/modes/loop/loop_game_action_tracking_controller.h"
#include "game/modes/loop/music_loop_game_controller.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "game/ui/popups/toasts/toast_manager.h"

namespace tapline {

namespace {

// An unset or destroyed object is passed over, so handlers can name optional objects without a
// test of their own.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

MusicLoopGameController* Scene() {
  return MusicLoopGameController::instance.Get();
}

// Null without a level controller, so callers need a single test for that and for a missing song.
SongPtr CurrentSong() {
  const LevelController* level = LevelController::ins.Get();
  return level ? level->GetCurrentSong() : nullptr;
}

// Both parts are cut, not rounded: 125.9 seconds gives 2 minutes and a rest of 5.9, shown as
// "02:05". Two digits are a minimum width, so 6000 seconds shows as "100:00".
std::string MinutesAndSeconds(float seconds) {
  const int minutes = static_cast<int>(seconds / 60);
  const int rest = static_cast<int>(std::fmod(seconds, 60.0f));
  char text[32];
  std::snprintf(text, sizeof(text), "%02d:%02d", minutes, rest);
  return text;
}

}  // namespace

// The names are plain strings that the compiler does not tie to the members, so renaming a member
// leaves its registered name as it was.
void LoopGameTopBarMenuUI::Describe(engine::TypeBuilder<LoopGameTopBarMenuUI>& type) {
  type.Field("buttonRecord", &LoopGameTopBarMenuUI::buttonRecord)
      .Field("buttonStopRecord", &LoopGameTopBarMenuUI::buttonStopRecord)
      .Field("buttonPreviewRecord", &LoopGameTopBarMenuUI::buttonPreviewRecord)
      .Field("buttonStopPreviewRecord", &LoopGameTopBarMenuUI::buttonStopPreviewRecord)
      .Field("buttonSaveRecord", &LoopGameTopBarMenuUI::buttonSaveRecord)
      .Field("buttonDeleteRecord", &LoopGameTopBarMenuUI::buttonDeleteRecord)
      .Field("buttonShareRecord", &LoopGameTopBarMenuUI::buttonShareRecord)
      .Field("timeRecordTxt", &LoopGameTopBarMenuUI::timeRecordTxt)
      .Field("recordBarMenu", &LoopGameTopBarMenuUI::recordBarMenu)
      .Field("topBar", &LoopGameTopBarMenuUI::topBar)
      .Field("title", &LoopGameTopBarMenuUI::title)
      .Field("topBarMenu", &LoopGameTopBarMenuUI::topBarMenu)
      .Field("listIconAds", &LoopGameTopBarMenuUI::listIconAds)
      .Field("buttonRotateScreen", &LoopGameTopBarMenuUI::buttonRotateScreen)
      .Field("timeBar", &LoopGameTopBarMenuUI::timeBar)
      .Operation("OnStartRecord", &LoopGameTopBarMenuUI::OnStartRecord)
      .Operation("OnStopRecord", &LoopGameTopBarMenuUI::OnStopRecord)
      .Operation("OnPreviewRecord", &LoopGameTopBarMenuUI::OnPreviewRecord)
      .Operation("OnStopPreviewRecord", &LoopGameTopBarMenuUI::OnStopPreviewRecord)
      .Operation("OnSaveRecord", &LoopGameTopBarMenuUI::OnSaveRecord)
      .Operation("OnDeleteRecord", &LoopGameTopBarMenuUI::OnDeleteRecord)
      .Operation("OnShareRecord", &LoopGameTopBarMenuUI::OnShareRecord)
      .Operation("ShowTopBarMenu", &LoopGameTopBarMenuUI::ShowTopBarMenu)
      .Operation("HideTopBarMenu", &LoopGameTopBarMenuUI::HideTopBarMenu)
      .Operation("OnClickButtonBack", &LoopGameTopBarMenuUI::OnClickButtonBack)
      .Operation("OnClickButtonRotateScreen", &LoopGameTopBarMenuUI::OnClickButtonRotateScreen)
      .Operation("OnClickButtonRestart", &LoopGameTopBarMenuUI::OnClickButtonRestart)
      .Operation("OnClickButtonMiniGames", &LoopGameTopBarMenuUI::OnClickButtonMiniGames);
}

// A clock at 65.4 with a maximum of 180 reads "01:05/03:00".
std::string LoopGameTopBarMenuUI::TimeText(float seconds, float maximum) {
  return MinutesAndSeconds(seconds) + "/" + MinutesAndSeconds(maximum);
}

// Zero hides and a positive number shows. All eight arguments are ints, so two swapped ones still
// compile: keep each call in the order record, stop, preview, stop preview, save, delete, share,
// time.
void LoopGameTopBarMenuUI::ShowRecordButtons(int record, int stop, int preview, int stopPreview, int save,
                                             int remove, int share, int time) {
  const auto apply = [](const engine::Ref<engine::GameObject>& object, int shown) {
    if (shown >= 0) Show(object, shown > 0);
  };
  apply(buttonRecord, record);
  apply(buttonStopRecord, stop);
  apply(buttonPreviewRecord, preview);
  apply(buttonStopPreviewRecord, stopPreview);
  apply(buttonSaveRecord, save);
  apply(buttonDeleteRecord, remove);
  apply(buttonShareRecord, share);
  // The time text is a component, not an object, so it is switched through the object it sits on,
  // after its own null test.
  if (time >= 0 && timeRecordTxt.Get()) timeRecordTxt->GetGameObject()->SetActive(time > 0);
}

// A recording left for the current song opens the record bar at once with the stop-preview button
// and the clock, since the scene starts by replaying it. Otherwise just the record button is made
// ready. With recording turned off, the record bar is not touched here.
void LoopGameTopBarMenuUI::Start() {
  if (LoopGameActionTrackingController::IsRecordActionTrackingEnable()) {
    const LevelController* level = LevelController::ins.Get();
    if (level && LoopGameActionTrackingController::HasRecordedData(level->previewRecordedData.get())) {
      Show(recordBarMenu, true);
      ShowRecordButtons(-1, -1, -1, 1, -1, -1, -1, 1);
    } else {
      Show(buttonRecord, true);
    }
  }
  const SongPtr song = CurrentSong();
  // Without a song the button is hidden too.
  Show(buttonRotateScreen, song && song->IsGameModeAvailable(GameMode::FreePlayLandscape));
}

// A recording counts against the fixed limit, a replay against that recording's own length. When
// neither runs, the text keeps its last value.
void LoopGameTopBarMenuUI::Update() {
  LoopGameActionTrackingController* recorder = LoopGameActionTrackingController::Instance();
  engine::UiText* text = timeRecordTxt.Get();
  if (!recorder) return;
  if (recorder->isTracking) {
    if (text) text->SetText(TimeText(recorder->currentTime, static_cast<float>(GameConfig::MAX_TIME_RECORD)));
    // Outside the text's null test, so the limit holds without a time text. MAX_TIME_RECORD must
    // stay above the minimum that CanStopTracking asks for, or the stop would be refused with a
    // toast on every frame.
    if (recorder->currentTime >= static_cast<float>(GameConfig::MAX_TIME_RECORD)) OnStopRecord();
  } else if (recorder->isReplaying) {
    if (text) text->SetText(TimeText(recorder->currentTime, recorder->maxTime));
  }
}

void LoopGameTopBarMenuUI::OnStartRecord() {
  ShowRecordButtons(0, 1, 0, 0, 0, 0, 0, 1);
  if (LoopGameActionTrackingController* recorder = LoopGameActionTrackingController::Instance())
    recorder->StartTracking();
  // The open menu has paused the scene, so it has to run again for the recording. The recorder
  // starts first and takes its snapshot before the scene resumes.
  if (MusicLoopGameController* scene = Scene()) scene->ResumeGame();
  Show(listIconAds, false);
}

void LoopGameTopBarMenuUI::OnStopRecord() {
  LoopGameActionTrackingController* recorder = LoopGameActionTrackingController::Instance();
  if (!recorder) return;
  // Tested before anything changes: a refused stop leaves the recording running and the stop
  // button in place.
  if (!recorder->CanStopTracking()) {
    ToastManager::Instance()->showToast(
        TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault("Record time too short"));
    return;
  }
  ShowRecordButtons(0, 0, 1, 0, 1, 1, 1, 0);
  recorder->StopTracking();
}

void LoopGameTopBarMenuUI::OnPreviewRecord() {
  // Record and stop are left as they are, because OnStopRecord has already hidden both when it
  // brings up the preview button.
  ShowRecordButtons(-1, -1, 0, 1, 0, 0, 0, 1);
  Show(listIconAds, false);
  if (LoopGameActionTrackingController* recorder = LoopGameActionTrackingController::Instance())
    recorder->StartReplaying();
}

// Returns to the choices offered after a recording, also for a replay that began with the scene.
// Update does not call this when a replay runs out.
void LoopGameTopBarMenuUI::OnStopPreviewRecord() {
  ShowRecordButtons(-1, -1, 1, 0, 1, 1, 1, 0);
  if (LoopGameActionTrackingController* recorder = LoopGameActionTrackingController::Instance())
    recorder->StopReplaying();
}

void LoopGameTopBarMenuUI::OnSaveRecord() {
  LoopGameActionTrackingController* recorder = LoopGameActionTrackingController::Instance();
  const SongPtr song = CurrentSong();
  if (!recorder || !song) return;
  // A failed write leaves the bar as it was, without a toast.
  if (!recorder->SaveRecordedAction(song->id)) return;
  // Share stays on offer next to a new recording, because the recorder still holds the list just
  // saved.
  ShowRecordButtons(1, 0, 0, 0, 0, 0, 1, 0);
  ToastManager::Instance()->showToast("Save record success");
}

void LoopGameTopBarMenuUI::OnDeleteRecord() {
  // Just the bar goes back to its first state; the recorder's list is not touched here.
  ShowRecordButtons(1, 0, 0, 0, 0, 0, 0, 0);
}

void LoopGameTopBarMenuUI::OnShareRecord() {
  LoopGameActionTrackingController* recorder = LoopGameActionTrackingController::Instance();
  const SongPtr song = CurrentSong();
  // Sharing rounds the recorder's own times to two decimals, so a preview or save that follows
  // uses the rounded ones.
  if (recorder && song) recorder->ShareRecordedAction(song->id);
}

void LoopGameTopBarMenuUI::ShowTopBarMenu() {
  Show(topBar, false);
  Show(topBarMenu, true);
  Show(listIconAds, true);
  Show(recordBarMenu, true);
  if (MusicLoopGameController* scene = Scene()) scene->PauseGame();
}

void LoopGameTopBarMenuUI::HideTopBarMenu() {
  Show(topBar, true);
  Show(topBarMenu, false);
  Show(listIconAds, false);
  // The record bar outlives the menu just while a recording is being replayed, which keeps the
  // stop-preview button within reach.
  Show(recordBarMenu, LoopGameActionTrackingController::IsPreviewing());
  if (MusicLoopGameController* scene = Scene()) scene->ResumeGame();
}

void LoopGameTopBarMenuUI::OnClickButtonBack() {
  if (MusicLoopGameController* scene = Scene()) scene->OnClickButtonBack();
}

void LoopGameTopBarMenuUI::OnClickButtonRotateScreen() {
  if (MusicLoopGameController* scene = Scene()) scene->OnClickButtonRotateScreen();
}

void LoopGameTopBarMenuUI::OnClickButtonRestart() {
  if (MusicLoopGameController* scene = Scene()) scene->OnClickButtonRestart();
}

void LoopGameTopBarMenuUI::OnClickButtonMiniGames() {
  // The name comes from the target screen's own constant, so a change there carries over to this
  // button.
  if (MusicLoopGameController* scene = Scene()) scene->LoadScene(LoopBannerListScreen::kSceneName);
}

}  // namespace tapline
