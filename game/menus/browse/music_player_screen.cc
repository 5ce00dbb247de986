/*
 * Runs the menu's preview player around two pieces of state: currentSong_, the song chosen, and
 * isPlaying_, whether it is sounding. Play sets the song and starts the StreamSongAudio routine,
 * which sets isPlaying_ once a clip is in the source. From then on FixedUpdate moves the slider
 * and clock and calls OnSongEnded near the end, where the stored repeat mode decides what follows.
 * Next, previous and repeat-all go through PlayNeighbour back into Play. A failed load and Hide
 * both clear the song and hand the sound back to the menu music.
 */
#include "game/menus/browse/music_player_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "engine/audio/audio_clip_decode.h"
#include "engine/bundle/package_paths.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/wait.h"
#include "engine/net/asset_download_handlers.h"
#include "engine/net/web_request.h"
#include "engine/tween/tweens.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/debug_logger.h"
#include "game/menus/home/setting_controller.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

void MusicPlayerScreen::Awake() {
  ins = this;
  // The callback captures nothing and looks the player up at each call, so it holds no pointer to
  // this object; with no player in ins it answers false.
  AudioManager2::isBGMusicHeld = [] {
    const MusicPlayerScreen* open = ins.Get();
    return open && open->IsPlaying();
  };
}

void MusicPlayerScreen::Describe(engine::TypeBuilder<MusicPlayerScreen>& type) {
  type.Field("container", &MusicPlayerScreen::container)
      .Field("audioSource", &MusicPlayerScreen::audioSource)
      .Field("btnPlay", &MusicPlayerScreen::btnPlay)
      .Field("btnPause", &MusicPlayerScreen::btnPause)
      .Field("btnRandomImage", &MusicPlayerScreen::btnRandomImage)
      .Field("btnRepaeatImage", &MusicPlayerScreen::btnRepaeatImage)
      .Field("repeatTypeTxt", &MusicPlayerScreen::repeatTypeTxt)
      .Field("songNameTxt", &MusicPlayerScreen::songNameTxt)
      .Field("songTimeTxt", &MusicPlayerScreen::songTimeTxt)
      .Field("songPlayProgress", &MusicPlayerScreen::songPlayProgress)
      .Operation("OnClickButtonPlay", &MusicPlayerScreen::OnClickButtonPlay)
      .Operation("OnClickButtonPause", &MusicPlayerScreen::OnClickButtonPause)
      .Operation<bool>("OnClickButtonNext", &MusicPlayerScreen::OnClickButtonNext)
      .Operation("OnClickButtonPrevious", &MusicPlayerScreen::OnClickButtonPrevious)
      .Operation("OnClickButtonRandomMusic", &MusicPlayerScreen::OnClickButtonRandomMusic)
      .Operation("OnClickButtonRepeatMusic", &MusicPlayerScreen::OnClickButtonRepeatMusic)
      .Operation("OnClickButtonShow", &MusicPlayerScreen::OnClickButtonShow)
      .Operation("OnClickButtonHide", &MusicPlayerScreen::OnClickButtonHide)
      .Operation("Hide", &MusicPlayerScreen::Hide)
      .Operation<float>("OnSongProgressChanged", &MusicPlayerScreen::OnSongProgressChanged);
}

int MusicPlayerScreen::RepeatMode() {
  const int mode = PlayerDataStore::GetRepeatMusicType();
  if (mode < 0 || mode > 2) {
    engine::Log::Error("Music player: repeat mode " + std::to_string(mode) + " is unknown; it acts as off");
    return 0;
  }
  return mode;
}

std::string MusicPlayerScreen::FormatPlayTime(float seconds) {
  // The fraction is cut off and a negative time becomes 0. Minutes wrap at the hour: 3725 s is 62
  // minutes and 5 seconds, shown as "02:05".
  const int whole = std::max(0, static_cast<int>(seconds));
  char text[8];
  std::snprintf(text, sizeof(text), "%02d:%02d", (whole / 60) % 60, whole % 60);
  return text;
}

void MusicPlayerScreen::Start() {
  ShowShuffle(PlayerDataStore::IsPlayRandomMusic());
  ShowRepeatMode(RepeatMode());
  ChangeVolume(SettingController::CurrentVolume);
  // The panel starts parked to the left, where OnClickButtonHide also sends it; its height on the
  // screen is kept.
  if (engine::RectTransform* panel = container.Get())
    panel->SetAnchoredPosition({HiddenX(), panel->AnchoredPosition().y});
}

float MusicPlayerScreen::HiddenX() const {
  const engine::RectTransform* panel = container.Get();
  // The panel's width plus a gap of 10, to the left: a width of 600 gives -610. It is worked out
  // at each call, so it follows a changed width.
  return panel ? -(panel->Width() + 10) : 0;
}

void MusicPlayerScreen::ShowShuffle(bool on) {
  if (engine::UiImage* image = btnRandomImage.Get())
    image->SetColor(on ? engine::Color::White() : kDisabledTint);
}

void MusicPlayerScreen::ShowRepeatMode(int mode) {
  if (engine::UiText* label = repeatTypeTxt.Get())
    label->SetText(mode == 2   ? TranslatedToast::Translate("ALL")
                   : mode == 1 ? TranslatedToast::Translate("ONE")
                               : "");
  if (engine::UiImage* image = btnRepaeatImage.Get())
    image->SetColor(mode == 0 ? kDisabledTint : engine::Color::White());
}

void MusicPlayerScreen::ShowPlayButton(bool play) {
  if (engine::GameObject* button = btnPlay.Get()) button->SetActive(play);
  if (engine::GameObject* button = btnPause.Get()) button->SetActive(!play);
}

// Built anew from the level controller's list at each call, so an index into one result must not
// be kept for the next. Songs without a preview address are left out, and without a level
// controller the result is empty.
std::vector<SongPtr> MusicPlayerScreen::PlayableSongs() const {
  std::vector<SongPtr> playable;
  if (const LevelController* level = LevelController::ins.Get())
    for (const SongPtr& song : level->listSong)
      if (!song->MusicPreviewAssetUrl().empty()) playable.push_back(song);
  return playable;
}

int MusicPlayerScreen::IndexOfCurrent(const std::vector<SongPtr>& playable) const {
  if (!currentSong_) return -1;
  for (size_t i = 0; i < playable.size(); ++i)
    if (playable[i] == currentSong_ || playable[i]->id == currentSong_->id) return static_cast<int>(i);
  return -1;
}

void MusicPlayerScreen::Play(SongPtr song) {
  if (!song || (currentSong_ && (song == currentSong_ || song->id == currentSong_->id))) return;
  // Set before the load begins, so asking again for a song that is still loading is caught by the
  // check above. StreamFailed and Hide clear it, which lets the same song be asked for again.
  currentSong_ = std::move(song);
  AudioManager2::Instance()->PauseBGM();
  if (engine::AudioSource* source = audioSource.Get()) source->Pause();
  if (engine::UiText* name = songNameTxt.Get()) name->SetText(currentSong_->songName);
  if (engine::UiText* time = songTimeTxt.Get()) time->SetText("00:00");
  // Without notify, so the reset does not come back through OnSongProgressChanged as a seek.
  if (engine::Slider* slider = songPlayProgress.Get()) slider->SetValueWithoutNotify(0);
  ShowPlayButton(false);
  // An earlier load must stop first, or it could finish after the new one and put the wrong song's
  // clip in the source.
  StopCoroutine(loadRoutine_);
  loadRoutine_ = StartCoroutine(StreamSongAudio(currentSong_->MusicPreviewAssetUrl()));
}

// The address is taken by value because the routine goes on after Play has returned; a reference
// could dangle once it waits.
engine::Routine MusicPlayerScreen::StreamSongAudio(std::string url) {
  DebugLogger::Log("Start play streaming audio: " + url);
  if (engine::UiText* name = songNameTxt.Get()) name->SetText(TranslatedToast::Translate("Loading..."));
  std::unique_ptr<engine::AudioClip> clip;
  std::string error;
  if (engine::PackagePaths::IsPackageAddress(url)) {
    // A preview shipped in the package is read from there, decoded off the main thread.
    engine::Result<std::filesystem::path> path = engine::PackagePaths::Resolve(url);
    if (path) {
      std::shared_ptr<engine::AudioClipDecode> decode = engine::AudioClip::LoadFileAsync(path.Value());
      co_yield engine::Wait::For(decode);
      engine::Result<std::unique_ptr<engine::AudioClip>> decoded = decode->TakeClip();
      if (decoded)
        clip = std::move(decoded).Value();
      else
        error = decoded.ErrorMessage();
    } else {
      error = path.ErrorMessage();
    }
  } else {
    engine::WebRequest request = engine::WebRequest::GetAudioClip(url);
    co_yield engine::Wait::For(request.Send());
    // The clip and the error text are both taken out before the request is disposed.
    if (auto* handler = request.HandlerAs<engine::DownloadHandlerAudioClip>()) clip = handler->TakeClip();
    if (!request.Succeeded()) error = request.ErrorText();
    request.Dispose();
  }
  // A load counts as failed with an error, even if a clip came along, and also when no error was
  // given but there is no clip.
  if (!error.empty() || !clip) {
    engine::Log::Error("Music player: no preview from the stream: " +
                       (error.empty() ? std::string("no playable clip") : error));
    StreamFailed();
    co_return;
  }
  engine::AudioSource* source = audioSource.Get();
  if (!source) co_return;
  // The player owns the clip and the source gets a bare pointer to it, so clip_ has to live as
  // long as the source uses it.
  clip_ = std::move(clip);
  source->SetClip(clip_.get());
  isPlaying_ = true;
  if (engine::UiText* name = songNameTxt.Get(); name && currentSong_) name->SetText(currentSong_->songName);
  // The slider runs in seconds, from 0 to the clip's length, so its value can be used directly as
  // a play time.
  if (engine::Slider* slider = songPlayProgress.Get()) slider->SetMaxValue(clip_->Length());
  source->SetTime(0);
  source->Play();
}

void MusicPlayerScreen::StreamFailed() {
  TranslatedToast::Show("No ads or network is not available, please try again later");
  // The song is forgotten so that it can be asked for again, and the menu music comes back.
  currentSong_.reset();
  // Must come before PlayBGM below: the hold set up in Awake answers from this flag.
  isPlaying_ = false;
  ShowPlayButton(true);
  AudioManager2::Instance()->PlayBGM();
}

void MusicPlayerScreen::FixedUpdate() {
  engine::AudioSource* source = audioSource.Get();
  if (!isPlaying_ || !source || !source->Clip()) return;
  const float position = source->Time();
  // Without notify, so following the music is not taken for a drag by the user.
  if (engine::Slider* slider = songPlayProgress.Get()) slider->SetValueWithoutNotify(position);
  if (engine::UiText* time = songTimeTxt.Get()) time->SetText(FormatPlayTime(position));
  // The song counts as ended kEndMargin before its real end: a clip of 100 s ends at 99.8 s.
  if (position >= source->Clip()->Length() - kEndMargin) OnSongEnded();
}

// Repeat one rewinds and plays the same clip, repeat all moves on to a neighbour, and off rewinds
// and pauses. In the last case currentSong_ stays, so the play button can start the song again
// from 0.
void MusicPlayerScreen::OnSongEnded() {
  engine::AudioSource* source = audioSource.Get();
  switch (RepeatMode()) {
    case 1:
      if (source) {
        source->SetTime(0);
        source->Play();
      }
      break;
    case 2:
      // Cleared before moving on, so FixedUpdate does not report the same end again while the next
      // song loads.
      isPlaying_ = false;
      // False keeps the automatic step to the next song free of an ad.
      OnClickButtonNext(false);
      break;
    default:
      if (source) {
        source->SetTime(0);
        source->Pause();
      }
      if (engine::Slider* slider = songPlayProgress.Get()) slider->SetValueWithoutNotify(0);
      isPlaying_ = false;
      ShowPlayButton(true);
      break;
  }
}

void MusicPlayerScreen::OnClickButtonPlay() {
  if (isPlaying_) return;
  // A song already chosen is resumed where it stands; with none, a random playable song is loaded.
  if (currentSong_) {
    if (engine::AudioSource* source = audioSource.Get()) source->UnPause();
    ShowPlayButton(false);
    isPlaying_ = true;
    return;
  }
  const std::vector<SongPtr> playable = PlayableSongs();
  if (!playable.empty())
    Play(playable[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(playable.size())))]);
}

// The song and its position are kept, and the menu music is not restarted here, unlike in Hide.
void MusicPlayerScreen::OnClickButtonPause() {
  if (engine::AudioSource* source = audioSource.Get()) source->Pause();
  ShowPlayButton(true);
  isPlaying_ = false;
}

// Leaves the current song out of the draw, so shuffle does not pick it twice running. If it is not
// in the list, its index is -1 and every song can be drawn. False means that nothing else is left
// to pick.
bool MusicPlayerScreen::PickShuffled(const std::vector<SongPtr>& playable, SongPtr& pick) const {
  std::vector<SongPtr> others;
  const int current = IndexOfCurrent(playable);
  for (size_t i = 0; i < playable.size(); ++i)
    if (static_cast<int>(i) != current) others.push_back(playable[i]);
  if (others.empty()) return false;
  pick = others[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(others.size())))];
  return true;
}

bool MusicPlayerScreen::PlayNeighbour(int step) {
  const std::vector<SongPtr> playable = PlayableSongs();
  SongPtr pick;
  if (PlayerDataStore::IsPlayRandomMusic()) {
    if (!PickShuffled(playable, pick)) return false;
  } else {
    if (playable.empty()) return false;
    const int count = static_cast<int>(playable.size());
    const int i = IndexOfCurrent(playable);
    // Both directions wrap around. With 3 songs, next from index 2 gives 0 and previous from 0
    // gives 2. A current song missing from the list has index -1, so next starts at 0 and previous
    // at 2.
    const int next = step > 0 ? (i < count - 1 ? i + 1 : 0) : (i >= 1 ? i - 1 : count - 1);
    pick = playable[static_cast<size_t>(next)];
  }
  Play(pick);
  return true;
}

void MusicPlayerScreen::OnClickButtonNext(bool showAd) {
  // The ad is asked for after the pick succeeded, so a press that finds no song shows none.
  if (PlayNeighbour(1) && showAd) AdsManager::Instance()->ShowAdsAndLoading(true, nullptr, nullptr);
}

void MusicPlayerScreen::OnClickButtonPrevious() {
  if (PlayNeighbour(-1)) AdsManager::Instance()->ShowAdsAndLoading(true, nullptr, nullptr);
}

void MusicPlayerScreen::OnClickButtonRandomMusic() {
  const bool on = !PlayerDataStore::IsPlayRandomMusic();
  PlayerDataStore::SetPlayRandomMusic(on ? 1 : 0);
  ShowShuffle(on);
}

void MusicPlayerScreen::OnClickButtonRepeatMusic() {
  // Steps off, one, all and back to off. An unknown stored value counts as 0 here, so the press
  // replaces it with 1.
  const int mode = (RepeatMode() + 1) % 3;
  PlayerDataStore::SetRepeatMusicType(mode);
  ShowRepeatMode(mode);
}

void MusicPlayerScreen::SlideTo(float x) {
  engine::RectTransform* panel = container.Get();
  if (!panel) return;
  // The tween's callbacks hold a Ref instead of the bare pointer and test it at each step, as the
  // panel may go away during the slide. Only x is moved; y is read afresh each time.
  const engine::Ref<engine::RectTransform> target(panel);
  engine::Tweens::To([target] { return target ? target->AnchoredPosition().x : 0.0f; },
                     [target](float value) {
                       if (engine::RectTransform* rect = target.Get())
                         rect->SetAnchoredPosition({value, rect->AnchoredPosition().y});
                     },
                     x, kSlideSeconds)
      .SetTarget(panel);
}

void MusicPlayerScreen::OnClickButtonShow() {
  // Hide switched the panel off.
  if (engine::RectTransform* panel = container.Get()) panel->GetGameObject()->SetActive(true);
  SlideTo(0);
}

// The music goes on.
void MusicPlayerScreen::OnClickButtonHide() {
  SlideTo(HiddenX());
}

void MusicPlayerScreen::Hide() {
  // The flag falls before PlayBGM, which would otherwise find the music still held. Stopping the
  // load keeps a late clip from starting to play behind the closed panel.
  isPlaying_ = false;
  StopCoroutine(loadRoutine_);
  if (engine::RectTransform* panel = container.Get()) panel->GetGameObject()->SetActive(false);
  if (engine::AudioSource* source = audioSource.Get()) source->Pause();
  AudioManager2::Instance()->PlayBGM();
  currentSong_.reset();
}

void MusicPlayerScreen::OnSongProgressChanged(float value) {
  engine::AudioSource* source = audioSource.Get();
  if (!source || !source->Clip()) return;
  // Differences of up to 1 s are ignored: at 30 s a value of 30.5 does nothing, while 42 seeks.
  // The target stays kSeekEndMargin short of the end, which is more than kEndMargin: dragging a
  // 100 s clip to its end lands on 99.6 s, before the 99.8 s at which the song counts as ended.
  if (std::abs(source->Time() - value) > 1)
    source->SetTime(std::clamp(value, 0.0f, std::max(0.0f, source->Clip()->Length() - kSeekEndMargin)));
}

void MusicPlayerScreen::ChangeVolume(float volume) {
  if (engine::AudioSource* source = audioSource.Get()) source->SetVolume(volume);
}

}  // namespace tapline
