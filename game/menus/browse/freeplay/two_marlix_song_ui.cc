/*
 * Starts a two-player song by way of a character panel instead of directly. A row's StartSong only
 * opens the panel for itself; the panel's PlaySong later calls that row's StartPlaySong, which
 * enters the game scene through the base class. The chosen side is kept in the level controller,
 * so the panel opens again on the last choice. A random pick flips that choice for a while, and
 * the flag it sets blocks manual choices and the start until it ends.
 */
#include "game/menus/browse/freeplay/two_marlix_song_ui.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/wait.h"
#include "game/catalogue/level_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/game_config.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/home/select_game_note_direction.h"
#include "game/progression/song_ad_unlock.h"
#include "game/ui/layout/image_util.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {
namespace {

void Face(engine::UiImage* image, bool upright) {
  if (image) image->GetTransform()->SetLocalEulerAngles({0, 0, upright ? 0.0f : 180.0f});
}

}  // namespace

void TwoMarlixSongUI::Describe(engine::TypeBuilder<TwoMarlixSongUI>& type) {
  type.Inherit<SongUI>().Operation("StartPlaySong", &TwoMarlixSongUI::StartPlaySong);
}

void TwoMarlixSongUI::StartSong() {
  if (TwoMarlixSongUIDetail* panel = TwoMarlixSongUIDetail::ins.Get())
    panel->Show(this);
  else
    engine::Log::Error("Two players: no character panel in this scene; song " + songID + " is not started");
}

void TwoMarlixSongUI::SetInfo(const std::string& index, SongPtr songInfo, int stars, int adsRemaining,
                              bool favourite, bool unlocked, int totalAds, ListSongController* list) {
  SongUI::SetInfo(index, std::move(songInfo), stars, adsRemaining, favourite, unlocked, totalAds, list);
  // Hidden after the base fill, so that nothing it does to them stays visible, and at each fill
  // because cells are reused for other songs.
  if (engine::Transform* highScore = GetTransform()->Find(kHighScorePath))
    highScore->GetGameObject()->SetActive(false);
  if (SelectGameNoteDirection* direction = selectGameNoteDirection.Get())
    direction->GetGameObject()->SetActive(false);
}

void TwoMarlixSongUI::StartPlaySong() {
  LevelController* level = LevelController::ins.Get();
  if (!level) {
    engine::Log::Error("No level controller: cannot start song " + songID);
    return;
  }
  // The row's own mode is passed rather than StartMode, since the direction selector is hidden on
  // these rows.
  EnterGame(*level, gameMode, "TwoMarlixFreePlay:PlaySong:");
}

void TwoMarlixSongUI::ApplyAdUnlockStep(bool withFeedback) {
  const int left = SongAdUnlock::CountWatchedAd(gameMode, songID, totalNumAdsToUnlock);
  // Zero or fewer ads left counts as unlocked: with 1 left the row stays locked, with 0 it opens.
  // With feedback the song starts in both cases.
  updateSongStatus(left <= 0, left);
  if (!withFeedback) {
    // The developer's ad-free path: no toast, no event; an unlock lists the songs afresh.
    if (left > 0)
      StartSongChecked();
    else if (ListSongController* list = listSongController.Get())
      list->loadListSong(list->currentTab, "", 0);
    return;
  }
  if (left <= 0) TranslatedToast::ShowById("text_3003", "Unlocked successfully");
  StartSongChecked();
  AnalyticsHub::Instance().GameEvents().LogDesignEvent("TwoMarlixFreePlay:WatchAds:" + songID, 1);
}

void TwoMarlixSongUIDetail::Describe(engine::TypeBuilder<TwoMarlixSongUIDetail>& type) {
  type.Field("container", &TwoMarlixSongUIDetail::container)
      .Field("character1", &TwoMarlixSongUIDetail::character1)
      .Field("character2", &TwoMarlixSongUIDetail::character2)
      .Field("selectCharacter1", &TwoMarlixSongUIDetail::selectCharacter1)
      .Field("selectCharacter2", &TwoMarlixSongUIDetail::selectCharacter2)
      .Field("currentSongUI", &TwoMarlixSongUIDetail::currentSongUI)
      .Operation("Hide", &TwoMarlixSongUIDetail::Hide)
      .Operation("SelectCharacter1", &TwoMarlixSongUIDetail::SelectCharacter1)
      .Operation("SelectCharacter2", &TwoMarlixSongUIDetail::SelectCharacter2)
      .Operation("SelectRandomCharacter", &TwoMarlixSongUIDetail::SelectRandomCharacter)
      .Operation("PlaySong", &TwoMarlixSongUIDetail::PlaySong);
}

void TwoMarlixSongUIDetail::Awake() {
  ins = this;
}

void TwoMarlixSongUIDetail::Show(SongUI* cell) {
  currentSongUI = cell;
  // Without a cell or a song, or with an icon missing, the picture of the previous opening stays.
  const Song* song = cell ? cell->song.get() : nullptr;
  if (engine::UiImage* image = character1.Get(); image && song && song->myCharacterIcon)
    image->SetSprite(song->myCharacterIcon.Get());
  if (engine::UiImage* image = character2.Get(); image && song && song->opCharacterIcon)
    image->SetSprite(song->opCharacterIcon.Get());
  ImageUtil::FitHeightToSpriteAspect(character1.Get());
  ImageUtil::FitHeightToSpriteAspect(character2.Get());
  const LevelController* level = LevelController::ins.Get();
  // The panel opens on the choice kept in the level, or on the first character without a level
  // controller. The container is shown last, once pictures and marks are set.
  const bool player1 = !level || level->isSelectPlayer1;
  if (engine::GameObject* mark = selectCharacter1.Get()) mark->SetActive(player1);
  if (engine::GameObject* mark = selectCharacter2.Get()) mark->SetActive(!player1);
  Face(character1.Get(), player1);
  Face(character2.Get(), !player1);
  if (engine::GameObject* root = container.Get()) root->SetActive(true);
}

void TwoMarlixSongUIDetail::Hide() {
  if (engine::GameObject* root = container.Get()) root->SetActive(false);
}

void TwoMarlixSongUIDetail::ApplyChoice(bool player1) {
  if (LevelController* level = LevelController::ins.Get()) level->isSelectPlayer1 = player1;
  if (engine::GameObject* mark = selectCharacter1.Get()) mark->SetActive(player1);
  if (engine::GameObject* mark = selectCharacter2.Get()) mark->SetActive(!player1);
  Face(character1.Get(), player1);
  Face(character2.Get(), !player1);
}

void TwoMarlixSongUIDetail::SelectCharacter1() {
  if (!isSelectingRandom_) ApplyChoice(true);
}

void TwoMarlixSongUIDetail::SelectCharacter2() {
  if (!isSelectingRandom_) ApplyChoice(false);
}

void TwoMarlixSongUIDetail::SelectRandomCharacter() {
  StartRandomPick(engine::Random::Range(kMinFlips, kMaxFlips + 1));
}

void TwoMarlixSongUIDetail::StartRandomPick(int flips) {
  if (isSelectingRandom_) return;
  pick_ = StartCoroutine(RandomCharacterRoutine(flips));
}

engine::Routine TwoMarlixSongUIDetail::RandomCharacterRoutine(int flips) {
  isSelectingRandom_ = true;
  bool isSelectChar1 = false;
  // The first flip picks character 1, so an odd count ends on character 1 and an even one on
  // character 2: three flips go 1, 2, 1. Every flip is a real choice written to the level, so the
  // last one needs no extra step.
  for (int count = 0; count < flips; ++count) {
    isSelectChar1 = !isSelectChar1;
    ApplyChoice(isSelectChar1);
    co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  }
  // One more pause before the choices are unlocked, so the result stays visible for a moment.
  co_yield engine::Wait::Seconds(GameConfig::ANIM_TIME);
  isSelectingRandom_ = false;
}

void TwoMarlixSongUIDetail::PlaySong() {
  if (isSelectingRandom_) return;
  // The cell is held as a plain SongUI, so the cast is needed to reach StartPlaySong; a cell that
  // is gone or of another type starts nothing.
  if (auto* cell = dynamic_cast<TwoMarlixSongUI*>(currentSongUI.Get())) cell->StartPlaySong();
}

}  // namespace tapline
