/*
 * Keeps a song cell's two direction tabs in step with one chosen note direction and puts the
 * upward choice behind an unlock. Awake seeds the direction from the settings, Init binds a song
 * and its cell and redraws, and the select operations go through ShowDirection, where tabs and
 * field change together. Choosing up on a locked song changes nothing at first: the ad's reward
 * callback grants the claim, then calls OnNoteUpRewarded to finish the choice.
 */
#include "game/menus/home/select_game_note_direction.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/services/services.h"
#include "game/ads/ads_manager.h"
#include "game/core/settings_store.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/progression/ad_claims.h"
#include "game/ui/controls/tab_controller.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

void SelectGameNoteDirection::Describe(engine::TypeBuilder<SelectGameNoteDirection>& type) {
  type.Field("tabNoteUp", &SelectGameNoteDirection::tabNoteUp)
      .Field("tabNoteDown", &SelectGameNoteDirection::tabNoteDown)
      .Field("iconNoteUpLock", &SelectGameNoteDirection::iconNoteUpLock)
      .Operation("SelectGameNoteDown", &SelectGameNoteDirection::SelectGameNoteDown)
      .Operation("SelectGameNoteUp", &SelectGameNoteDirection::SelectGameNoteUp)
      .Operation("SwapGameNote", &SelectGameNoteDirection::SwapGameNote);
}

void SelectGameNoteDirection::Awake() {
  // A stored value of 1 means upward; any other value falls back to UP_TO_DOWN.
  noteDirection =
      SettingsStore::CurrentNoteDirection() == 1 ? NoteDirection::DOWN_TO_UP : NoteDirection::UP_TO_DOWN;
}

void SelectGameNoteDirection::Init(SongPtr shown, SongUI* cell) {
  song = std::move(shown);
  songUI = engine::Ref<SongUI>(cell);
  if (!song || !song->hasNoteUpMode) {
    GetGameObject()->SetActive(false);
    return;
  }
  ShowDirection(noteDirection);
  if (engine::GameObject* lock = iconNoteUpLock.Get()) lock->SetActive(!IsNoteUpUnlocked());
  GetGameObject()->SetActive(true);
}

bool SelectGameNoteDirection::IsNoteUpUnlocked() const {
  const SongUI* cell = songUI.Get();
  // Without a song, or once the cell has gone, the layout counts as locked, so callers need no
  // null checks of their own.
  return song && cell && song->IsNoteUpUnlocked(cell->gameMode);
}

// Off before on, so a strip holding both tabs ends with the chosen one on.
void SelectGameNoteDirection::ShowDirection(NoteDirection direction) {
  const bool up = direction == NoteDirection::DOWN_TO_UP;
  TabHeader* off = (up ? tabNoteDown : tabNoteUp).Get();
  TabHeader* on = (up ? tabNoteUp : tabNoteDown).Get();
  if (off) off->setActive(false);
  if (on) on->setActive(true);
  noteDirection = direction;
}

void SelectGameNoteDirection::SelectGameNoteDown() {
  ShowDirection(NoteDirection::UP_TO_DOWN);
}

void SelectGameNoteDirection::SelectGameNoteUp() {
  if (!song || !songUI) {
    engine::Log::Warning("Note direction: no song shown yet");
    return;
  }
  if (IsNoteUpUnlocked()) {
    ShowDirection(NoteDirection::DOWN_TO_UP);
    return;
  }
  const engine::Ref<SelectGameNoteDirection> self(this);
  // The claim is fixed before the ad starts and captured by value, so refilling the cell during
  // the ad does not change which song and mode are unlocked.
  const RewardClaim claim = AdClaims::NoteUp(songUI->gameMode, song->id);
  AdsManager::Instance()->ShowRewardedAd(
      [self, claim] {
        // Granted even when the selector has gone meanwhile: the ad is paid for.
        AdClaims::Grant(claim);
        if (SelectGameNoteDirection* selector = self.Get()) selector->OnNoteUpRewarded();
      },
      [] {
        TranslatedToast::ShowById("text_3001", "No ads or network is not available, please try again later");
      },
      [] { TranslatedToast::ShowById("text_3002", "This ad is skipped"); }, true, claim);
}

void SelectGameNoteDirection::OnNoteUpRewarded() {
  const SongUI* cell = songUI.Get();
  // The claim is already granted here, so returning early skips only the display and the analytics
  // event.
  if (!song || !cell) return;
  ShowDirection(NoteDirection::DOWN_TO_UP);
  if (engine::GameObject* lock = iconNoteUpLock.Get()) lock->SetActive(false);
  engine::Services::Analytics().DesignEvent("SelectGameNoteDirection:Unlock:" + song->id);
}

void SelectGameNoteDirection::SwapGameNote() {
  // Swapping to up takes the full SelectGameNoteUp path, so on a locked song it asks for the ad
  // and the direction stays down until the reward.
  if (noteDirection != NoteDirection::UP_TO_DOWN)
    SelectGameNoteDown();
  else
    SelectGameNoteUp();
}

}  // namespace tapline
