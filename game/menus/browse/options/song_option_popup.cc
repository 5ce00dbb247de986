/*
 * Runs the panel that starts a song with the player's own options. Each choice updates its flag
 * and marker and then works out again which play button to show; Play copies the choices into the
 * level selection and starts the scene load. Show must have set a song first, as the refresh steps
 * read it unchecked. Ads, downloads and the interstitial gate finish later, so their callbacks
 * look the popup up again before using it.
 */
#include "game/menus/browse/options/song_option_popup.h"

#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/debug_logger.h"
#include "game/core/game_config.h"
#include "game/core/game_object_extensions.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/menus/browse/download_button_ui.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/browse/offline_download_dialog.h"
#include "game/menus/browse/options/select_mode.h"
#include "game/progression/ad_claims.h"
#include "game/storage/player_data_store.h"
#include "game/ui/controls/whole_number_field.h"
#include "game/ui/layout/image_util.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/loading/small_loading_ui.h"
#include "game/ui/popups/toasts/translated_toast.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {
namespace {

// Returns a reference, so a missing field needs a string that outlives the call; the static one
// serves for that.
const std::string& FieldText(const engine::Ref<engine::InputField>& field) {
  static const std::string empty;
  return field ? field->Text() : empty;
}

// The seconds a time field starts the song with; text that is no whole number is said in the log.
int PlayedSeconds(const std::string& text, const char* which) {
  // Empty text is the normal way to leave a time unset and is not logged.
  if (!text.empty() && !SongOptionPopup::IsTimeFieldSet(text))
    engine::Log::Error(std::string("The ") + which + " time \"" + text +
                       "\" is no whole number of seconds; it counts as empty");
  return SongOptionPopup::TimeFieldSeconds(text);
}

void ShowIcon(const engine::Ref<engine::UiImage>& image, const engine::Ref<engine::Sprite>& icon) {
  engine::UiImage* target = image.Get();
  if (!target) return;
  target->SetSprite(icon.Get());
  // A song without that character draws no blank box.
  target->SetEnabled(static_cast<bool>(icon));
  ImageUtil::FitHeightToSpriteAspect(target);
}

}  // namespace

void SongOptionPopup::Describe(engine::TypeBuilder<SongOptionPopup>& type) {
  type.Field("container", &SongOptionPopup::container)
      .Field("character1Enable", &SongOptionPopup::character1Enable)
      .Field("character1Disable", &SongOptionPopup::character1Disable)
      .Field("character2Enable", &SongOptionPopup::character2Enable)
      .Field("character2Disable", &SongOptionPopup::character2Disable)
      .Field("noteUpEnable", &SongOptionPopup::noteUpEnable)
      .Field("noteDownEnable", &SongOptionPopup::noteDownEnable)
      .Field("selectMode", &SongOptionPopup::selectMode)
      .Field("startTime", &SongOptionPopup::startTime)
      .Field("endTime", &SongOptionPopup::endTime)
      .Field("botPlayEnable", &SongOptionPopup::botPlayEnable)
      .Field("buttonPlay", &SongOptionPopup::buttonPlay)
      .Field("buttonPlayByAds", &SongOptionPopup::buttonPlayByAds)
      .Field("guideText", &SongOptionPopup::guideText)
      .Field("downloadButton", &SongOptionPopup::downloadButton)
      .Field("redownloadButton", &SongOptionPopup::redownloadButton)
      .Operation("Hide", &SongOptionPopup::Hide)
      .Operation("OnSelectCharacter1", &SongOptionPopup::OnSelectCharacter1)
      .Operation("OnSelectCharacter2", &SongOptionPopup::OnSelectCharacter2)
      .Operation("OnSelectNoteUp", &SongOptionPopup::OnSelectNoteUp)
      .Operation("OnSelectNoteDown", &SongOptionPopup::OnSelectNoteDown)
      .Operation("OnSelectBotPlay", &SongOptionPopup::OnSelectBotPlay)
      .Operation("OnStartEndTimeValueChanged", &SongOptionPopup::OnStartEndTimeValueChanged)
      .Operation("OnResetAll", &SongOptionPopup::OnResetAll)
      .Operation("Play", &SongOptionPopup::Play)
      .Operation("PlayWithAds", &SongOptionPopup::PlayWithAds)
      .Operation("DownloadSong", &SongOptionPopup::DownloadSong)
      .Operation("ReDownloadSong", &SongOptionPopup::ReDownloadSong)
      .Operation("OpenStoryMode", &SongOptionPopup::OpenStoryMode);
}

int SongOptionPopup::TimeFieldSeconds(const std::string& text) {
  // Text that is not set and a typed "0" both give 0 here, and only IsTimeFieldSet tells them
  // apart. "90" gives 90, and "120000" is clamped to 99999.
  return WholeNumberField::Parse(text, kMaxTimeSeconds).value_or(0);
}

bool SongOptionPopup::IsTimeFieldSet(const std::string& text) {
  return WholeNumberField::Parse(text, kMaxTimeSeconds).has_value();
}

void SongOptionPopup::Show(SongPtr shown, GameMode mode) {
  // A null song leaves the popup as it was, shown or hidden. Past this point the order matters:
  // the song and mode are stored before the refresh and the reset that read them, and the
  // container appears last, once nothing of the previous song is left in it.
  if (!shown) return;
  song = std::move(shown);
  gameMode = mode;
  RefreshView();
  OnResetAll();
  SetShown(container, true);
}

void SongOptionPopup::Hide() {
  SetShown(container, false);
}

void SongOptionPopup::RefreshView() {
  ShowIcon(character1Enable, song->myCharacterIcon);
  ShowIcon(character1Disable, song->myCharacterIcon);
  ShowIcon(character2Enable, song->opCharacterIcon);
  ShowIcon(character2Disable, song->opCharacterIcon);
  // Assigning replaces the callback of the previous showing, so repeated showings do not pile up.
  // The selector may outlive the popup, hence the lookup inside.
  if (SelectMode* selector = selectMode.Get())
    selector->onValueChanged = [self = engine::Ref<SongOptionPopup>(this)] {
      if (SongOptionPopup* popup = self.Get()) popup->UpdatePlayButtons();
    };
  RefreshDownloadButtons();
}

void SongOptionPopup::RefreshDownloadButtons() {
  // A song that ships in the build has no download to renew, so it does not count as downloaded
  // here.
  const bool downloaded = !song->isIncludeInBuild && AssetDeliveryDownload::IsDownloaded(*song);
  if (DownloadButtonUI* button = downloadButton.Get()) button->ShowFor(*song);
  if (GameConfig::ENABLE_DOWNLOAD_SONG_BUTTON >= 1) SetShown(redownloadButton, downloaded);
}

void SongOptionPopup::OnSelectCharacter1() {
  swapCharacter = false;
  SetShown(character1Enable, true);
  SetShown(character2Enable, false);
  UpdatePlayButtons();
}

void SongOptionPopup::OnSelectCharacter2() {
  swapCharacter = true;
  SetShown(character1Enable, false);
  SetShown(character2Enable, true);
  UpdatePlayButtons();
}

void SongOptionPopup::OnSelectNoteUp() {
  noteUp = true;
  SetShown(noteUpEnable, true);
  SetShown(noteDownEnable, false);
  UpdatePlayButtons();
}

void SongOptionPopup::OnSelectNoteDown() {
  noteUp = false;
  SetShown(noteUpEnable, false);
  SetShown(noteDownEnable, true);
  UpdatePlayButtons();
}

void SongOptionPopup::OnSelectBotPlay() {
  botPlay = !botPlay;
  SetShown(botPlayEnable, botPlay);
  UpdatePlayButtons();
}

// Goes through the same handlers as the player's taps, so that flags and markers cannot drift
// apart.
void SongOptionPopup::OnResetAll() {
  // On, then toggled: the toggle hides its marker.
  botPlay = true;
  OnSelectCharacter1();
  OnSelectNoteDown();
  OnSelectBotPlay();
  if (SelectMode* selector = selectMode.Get()) {
    // Set directly, which does not run onValueChanged; UpdateTextDifficultMode then shows the
    // label and writes normal to the level selection as well.
    selector->currentDifficultMode = DifficultMode::normal;
    selector->UpdateTextDifficultMode();
  }
  if (engine::InputField* field = startTime.Get()) field->SetTextWithoutNotify("");
  if (engine::InputField* field = endTime.Get()) field->SetTextWithoutNotify("");
  // Still needed after the handlers above: they refreshed the buttons before the difficulty and
  // the times were cleared, and neither of those changes triggers a refresh itself.
  UpdatePlayButtons();
}

bool SongOptionPopup::HasCustomOptions() const {
  const SelectMode* selector = selectMode.Get();
  // Compares with the defaults that OnResetAll sets. A time of "0" counts as a changed option
  // although it gives the same seconds as an empty field, and a missing selector counts as normal
  // difficulty.
  return swapCharacter || noteUp || botPlay ||
         (selector && selector->currentDifficultMode != DifficultMode::normal) ||
         IsTimeFieldSet(FieldText(startTime)) || IsTimeFieldSet(FieldText(endTime));
}

void SongOptionPopup::UpdatePlayButtons() {
  // True when no ad is needed: no song yet, options unlocked for this song in this mode, or
  // nothing changed. On a locked song, turning bot play on swaps in the ad button, and turning it
  // off again brings the plain one back if nothing else differs.
  const bool plain =
      !song || PlayerDataStore::IsSongOptionUnlocked(gameMode, song->id) || !HasCustomOptions();
  SetShown(buttonPlay, plain);
  SetShown(buttonPlayByAds, !plain);
  if (engine::UiText* guide = guideText.Get())
    guide->SetText(plain ? "" : TranslatedToast::Translate("Watch an ads to unlock all feature"));
}

// Reached from the plain play button and from the reward of PlayWithAds. The options go into the
// level selection before StartGame, and the scene itself loads only once the interstitial gate
// calls back.
void SongOptionPopup::Play() {
  LevelController* level = LevelController::ins.Get();
  if (!song || !level) {
    engine::Log::Error("The song option popup has no song or no level selection to start");
    return;
  }
  if (const SelectMode* selector = selectMode.Get())
    level->gameDifficultMode = selector->currentDifficultMode;
  level->isSwapCharacter = swapCharacter;
  level->isBotPlay = botPlay;
  level->startTimeCustom = PlayedSeconds(FieldText(startTime), "start");
  level->endTimeCustom = PlayedSeconds(FieldText(endTime), "end");
  level->isCustomSong = HasCustomOptions();
  // The note direction travels as part of the mode, and only from FreePlay: with noteUp set it
  // becomes FreePlayNoteUp, while another mode is passed on unchanged.
  const GameMode mode = gameMode == GameMode::FreePlay && noteUp ? GameMode::FreePlayNoteUp : gameMode;
  level->StartGame(mode, song->id, false);
  AudioManager2::Instance()->StopBGM();
  AudioManager2::Instance()->PlaySFX("confirmMenu", "", -1);
  // Raised before the gate, so the loading screen already covers the popup while the gate is being
  // passed.
  if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
  StartCoroutine(SongUI::PassInterstitialGate([self = engine::Ref<SongOptionPopup>(this)] {
    if (SongOptionPopup* popup = self.Get()) popup->LoadGameScene();
  }));
  AnalyticsHub::Instance().GameEvents().LogDesignEvent("FreePlay:PlaySong:" + song->id, 1);
}

void SongOptionPopup::LoadGameScene() {
  StartCoroutine(SongUI::LoadSceneWithProgress(LevelController::GetSceneGameName()));
}

void SongOptionPopup::PlayWithAds() {
  if (!song) return;
  const engine::Ref<SongOptionPopup> self(this);
  // The id and the claim are fixed before the ad starts, so the reward goes to the song and mode
  // it was watched for, even if the popup has closed or moved on to another song.
  const std::string id = song->id;
  const RewardClaim claim = AdClaims::SongOptions(gameMode, id);
  AdsManager::Instance()->ShowRewardedAd(
      [self, id, claim] {
        // Granted even when the popup has gone meanwhile: the ad is paid for.
        AdClaims::Grant(claim);
        AnalyticsHub::Instance().GameEvents().LogDesignEvent("FreePlay:WatchAds:" + id, 1);
        if (SongOptionPopup* popup = self.Get()) popup->Play();
      },
      [] {
        engine::Log::Info("No ads avaiable now");
        // Does nothing visible unless a loading screen is up, which would otherwise stay over the
        // popup after the failed request.
        SceneLoading::EndIfShowing();
        TranslatedToast::ShowById("text_3001", "No ads or network is not available, please try again later");
      },
      nullptr, true, claim);
}

void SongOptionPopup::DownloadSong() {
  if (!song) return;
  // The callback may run long after the press, so the coroutine starts on the popup only if it
  // still exists.
  OfflineDownloadDialog::Show(song->id, [self = engine::Ref<SongOptionPopup>(this)] {
    if (SongOptionPopup* popup = self.Get()) popup->StartCoroutine(popup->DownloadSongRoutine());
  });
}

// Asks for no ad, unlike DownloadSong; the routine itself copes with a missing song.
void SongOptionPopup::ReDownloadSong() {
  StartCoroutine(DownloadSongRoutine());
}

engine::Routine SongOptionPopup::DownloadSongRoutine() {
  if (!song) co_return;
  // A copy, because the popup may be showing another song by the time the download ends.
  const Song target = *song;
  if (SmallLoadingUI* loading = SmallLoadingUI::Instance()) loading->ShowLoading(true);
  // Shared with the callback, which can then report its result without holding a reference into
  // this coroutine. It starts as false, so a download that ends without reporting counts as
  // failed.
  auto downloaded = std::make_shared<bool>(false);
  engine::Routine download = AssetDeliveryDownload::Instance()->DownloadBundle(
      target, true, nullptr, [downloaded](bool done) { *downloaded = done; });
  co_yield std::move(download);
  if (SmallLoadingUI* loading = SmallLoadingUI::Instance()) loading->HideLoading();
  if (*downloaded) {
    SetShown(downloadButton, false);
    SetShown(redownloadButton, false);
    TranslatedToast::Show("Downloaded successfully");
  } else {
    DebugLogger::LogError("Download song " + target.id + " failure");
    TranslatedToast::Show("Download failed");
    // Only while the popup still shows the song that failed; otherwise the buttons already belong
    // to another one.
    if (song && song->id == target.id) RefreshDownloadButtons();
  }
}

void SongOptionPopup::OpenStoryMode() {
  if (!song) return;
  if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
  // The week and the sub-scene entry are written before the load begins, so they are in place when
  // the mode selection scene comes up.
  if (LevelController* level = LevelController::ins.Get()) level->currentWeek = song->week;
  engine::PlayerPrefs::SetString(SceneController::SCENE_MODE_SELECT() + SceneController::kSubSceneKeySuffix,
                                 "StoryMode");
  StartCoroutine(SongUI::LoadSceneWithProgress(SceneController::SCENE_MODE_SELECT()));
}

}  // namespace tapline
