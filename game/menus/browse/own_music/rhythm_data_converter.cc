/*
 * Turns an audio file of the player's choice into the music of a free-play game, passing through a
 * chain of callbacks and coroutines. The chosen path is decoded into a clip, OwnMusicHolder takes
 * ownership of it, and the analysis runs before the level controller is given a reference and the
 * stage list opens. From there a rewarded ad leads to the start routine, which settles the map id
 * and loads the game scene. The converter holds just a reference to the clip, so the holder's
 * lifetime decides how long the audio exists. Callbacks that may come late capture a Ref and check
 * it before touching the component.
 */
#include "game/menus/browse/own_music/rhythm_data_converter.h"

#include <utility>
#include <vector>

#include "engine/audio/audio_clip_decode.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/analytics_hub.h"
#include "game/core/coroutine_function.h"
#include "game/menus/browse/file_path_popup.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/home/character_select.h"
#include "game/progression/ad_claims.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/loading/alpha_loading.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr std::string_view kFileScheme = "file://";

void FadeOverlayIn() {
  if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->StartLoading(kFadeSeconds);
}

void LogDesign(const std::string& name) {
  AnalyticsHub::Instance().GameEvents().LogDesignEvent(name, 1);
}

}  // namespace

// openStageList is not registered here, so code has to set it; left null, the stage list opens as
// it stands.
void RhythmDataConverter::Describe(engine::TypeBuilder<RhythmDataConverter>& type) {
  type.Field("characterSelect", &RhythmDataConverter::characterSelect)
      .Field("filePopup", &RhythmDataConverter::filePopup)
      .Operation("OnClickYourMusic", &RhythmDataConverter::OnClickYourMusic)
      .Operation("StartLoadData", &RhythmDataConverter::StartLoadData)
      .Operation("ShowRewardedAdThenStart", &RhythmDataConverter::ShowRewardedAdThenStart)
      .Operation("StartOwnMusicGame", &RhythmDataConverter::StartOwnMusicGame);
}

void RhythmDataConverter::OnEnable() {
  LevelController* level = LevelController::ins.Get();
  // The clip is dropped only if it is the one this component handed over; a custom clip set by
  // other code stays. Clearing it is also what tells OwnMusicHolder::Update, once it has seen the
  // clip in use, to destroy the holder and free the audio.
  if (level && clip_ && level->customAudioClip.Get() == clip_.Get()) level->customAudioClip = {};
  if (CharacterSelect* stages = characterSelect.Get())
    if (engine::GameObject* next = stages->nextButton.Get()) next->SetActive(false);
}

void RhythmDataConverter::OnClickYourMusic() {
  FilePathPopup* popup = filePopup.Get();
  if (!popup) return;
  popup->Pick(kChooserTitle, "Type the path of a music file",
              [self = engine::Ref<RhythmDataConverter>(this)](const std::string& path) {
                RhythmDataConverter* live = self.Get();
                if (!live) return;
                // Closed before loading begins, so the popup does not stand over the loading
                // overlay.
                if (FilePathPopup* asked = live->filePopup.Get()) asked->Close();
                live->OnAudioFileSelected(path);
              });
}

void RhythmDataConverter::OnAudioFileSelected(const std::string& path) {
  engine::Log::Info("Onfile selected " + path);
  FadeOverlayIn();
  StartCoroutine(LoadAudioClip(
      path, [self = engine::Ref<RhythmDataConverter>(this)](std::unique_ptr<engine::AudioClip> clip) {
        RhythmDataConverter* live = self.Get();
        if (!live) return;
        // A null clip means LoadAudioClip has already logged the error. The overlay raised before
        // the load must come down here, as no later step of the chain will run.
        if (!clip) {
          if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->EndLoading(kFadeSeconds);
          TranslatedToast::Show("This file is not music the game can play");
          return;
        }
        live->OnAudioClipLoaded(std::move(clip));
      }));
}

engine::Routine RhythmDataConverter::LoadAudioClip(
    std::string address, std::function<void(std::unique_ptr<engine::AudioClip>)> done) {
  if (address.starts_with(kFileScheme)) address.erase(0, kFileScheme.size());
  std::shared_ptr<engine::AudioClipDecode> decode = engine::AudioClip::LoadFileAsync(address);
  co_yield engine::Wait::For(decode);
  engine::Result<std::unique_ptr<engine::AudioClip>> clip = decode->TakeClip();
  // A file that decodes to zero samples is turned into an error, so it takes the same way out as
  // an unreadable file and never reaches the analysis.
  if (clip && clip.Value()->Samples() == 0) clip = engine::Error{"the file holds no sound"};
  if (!clip) engine::Log::Error("File load error.\n" + clip.ErrorMessage());
  // Called on success and on failure alike, since the caller relies on it to end the overlay.
  // Ownership of the clip moves into the callback.
  if (done) done(clip ? std::move(clip).Value() : nullptr);
}

void RhythmDataConverter::OnAudioClipLoaded(std::unique_ptr<engine::AudioClip> clip) {
  clip_ = OwnMusicHolder::Keep(std::move(clip));
  // The result of an earlier file is wiped before the routine starts, so IsAnalysisDone cannot
  // answer for the previous clip.
  analysis_ = {};
  StartCoroutine(AnalyzeClipRoutine());
}

engine::Routine RhythmDataConverter::AnalyzeClipRoutine() {
  FadeOverlayIn();
  if (const engine::AudioClip* clip = clip_.Get()) {
    // The buffer holds one float per sample and channel: 441,000 samples in stereo need 882,000
    // floats. Both factors are widened before the multiplication, so a long clip does not overflow
    // int.
    std::vector<float> samples(static_cast<size_t>(clip->Samples()) * static_cast<size_t>(clip->Channels()));
    // If the data cannot be read, the analyzer gets an empty buffer instead of a run of zeros that
    // would pass for silence.
    if (!clip->GetData(samples, 0)) samples.clear();
    // The analysis runs over the whole clip at once; the first seconds are not treated apart.
    analysis_ = engine::BeatAnalyzer::Analyze(samples, clip->Channels(), clip->Frequency());
  } else {
    // With the clip gone nothing will be analysed, so the result is marked done by hand; otherwise
    // the wait below would not end.
    analysis_.done = true;
  }
  co_yield engine::Wait::Until([this] { return IsAnalysisDone(); });
  engine::Log::Info("Onset count " + std::to_string(analysis_.OnsetCount()));
  // Handed over before the stage list opens, so the clip is in place by the time a stage can be
  // confirmed. It also lets the holder see its clip in use.
  if (LevelController* level = LevelController::ins.Get()) level->customAudioClip = clip_;
  AudioManager2::Instance()->PlaySFX("confirmMenu", "", -1);
  if (CharacterSelect* stages = characterSelect.Get()) {
    if (openStageList) openStageList(*stages);
    stages->Open([self = engine::Ref<RhythmDataConverter>(this)] {
      if (RhythmDataConverter* live = self.Get()) live->ShowRewardedAdThenStart();
    });
  }
  SceneLoading::EndIfShowing();
  if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->EndLoading(kFadeSeconds);
  LogDesign("DataConvert:end-load-data");
}

void RhythmDataConverter::ShowRewardedAdThenStart() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  const engine::Ref<RhythmDataConverter> self(this);
  // The game starts only from the first callback. The null third argument is where WeekSelect
  // passes its toast for a skipped ad; here a skip shows nothing.
  ads->ShowRewardedAd(
      [self] {
        if (RhythmDataConverter* live = self.Get()) live->StartOwnMusicGame();
      },
      [] {
        engine::Log::Info("No ads avaiable now");
        TranslatedToast::ShowById("text_3001", "No ads or network is not available, please try again later");
      },
      nullptr, true, AdClaims::ThisRunOnly("an own-music play"));
}

void RhythmDataConverter::StartOwnMusicGame() {
  // The stage list hides free play, and this component with it: the start runs on the persistent host.
  CoroutineFunction::Instance()->StartCoroutine(StartGameRoutine(GameMode::FreePlay, false));
  LogDesign("DataConvert:start-game");
}

engine::Routine RhythmDataConverter::StartGameRoutine(GameMode mode, bool tryWeek) {
  AudioManager2::Instance()->PlaySFX("confirmMenu", "", -1);
  FadeOverlayIn();
  // One second outlasts the half-second fade begun above, so the screen is covered before the
  // level is set up.
  co_yield engine::Wait::Seconds(1);
  LevelController* level = LevelController::ins.Get();
  if (!level) co_return;
  std::string id = engine::PlayerPrefs::GetString(kStoredMapKey, kDefaultMap);
  // A random song is picked only while no map is stored. Its id is then saved under the same key,
  // so later starts reuse it until something else writes the key. If no song is found, an empty id
  // is saved, which counts as unset next time.
  if (id.empty() || id == kDefaultMap) {
    const SongPtr song = level->SetRandomSong();
    id = song ? song->id : std::string();
    engine::PlayerPrefs::SetString(kStoredMapKey, id);
  }
  // The level controller must know mode and song before the gate is passed, because its callback
  // goes straight to loading the scene.
  level->StartGame(mode, id, tryWeek);
  co_yield SongUI::PassInterstitialGate([self = engine::Ref<RhythmDataConverter>(this)] {
    if (RhythmDataConverter* live = self.Get()) live->LoadGameScene();
  });
}

void RhythmDataConverter::LoadGameScene() {
  // Run on the persistent host, since a routine started on this component could end with it when
  // the scene changes.
  CoroutineFunction::Instance()->StartCoroutine(LoadGameSceneRoutine());
}

engine::Routine RhythmDataConverter::LoadGameSceneRoutine() {
  co_yield SongUI::LoadSceneWithProgress(LevelController::GetSceneGameName(), [](const std::string& text) {
    if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->ShowCustomLoadingText(text);
  });
  // The overlay outlives scene loads: the game shows once its scene is in.
  if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->EndLoading(kFadeSeconds);
}

// Takes ownership and returns a plain pointer that is valid only while the holder lives, so
// callers should store it in a Ref. The search for an earlier holder comes before the new one is
// created; the other way round it could find and destroy the new one.
engine::AudioClip* OwnMusicHolder::Keep(std::unique_ptr<engine::AudioClip> clip) {
  // One clip at a time: a new choice lets the last one go.
  if (OwnMusicHolder* earlier = engine::FindObjectOfType<OwnMusicHolder>())
    engine::Destroy(earlier->GetGameObject());
  engine::GameObject* holder = engine::GameObject::Create("OwnMusic");
  engine::DontDestroyOnLoad(holder);
  auto* kept = holder->AddComponent<OwnMusicHolder>();
  kept->clip = std::move(clip);
  return kept->clip.get();
}

// Waits for the clip to be taken up before watching for its release. Between Keep and the end of
// the analysis the level controller does not have the clip yet, and without seen_ the holder would
// destroy itself on its first update.
void OwnMusicHolder::Update() {
  const LevelController* level = LevelController::ins.Get();
  const bool inUse = level && level->customAudioClip.Get() == clip.get();
  if (inUse) seen_ = true;
  if (seen_ && !inUse) engine::Destroy(GetGameObject());
}

}  // namespace tapline
