#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/song.h"

namespace tapline {

// The menu music player: streams the preview music of the current song list's songs (a preview shipped in
// the package, named by its package address, is read from there), with play and pause, next and previous,
// shuffle, repeat (off, one, all) and a seeking progress slider. While it plays the audio service starts no
// background music; it pauses the menu music when it loads a song and resumes it on Hide. It follows the
// game volume alone.
class MusicPlayerScreen : public engine::Component {
 public:
  // The open player; null when none is open.
  inline static engine::Ref<MusicPlayerScreen> ins;

  static constexpr float kEndMargin = 0.2f;
  static constexpr float kSeekEndMargin = 0.4f;
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr engine::Color kDisabledTint{0.5f, 0.5f, 0.5f, 1};

  engine::Ref<engine::RectTransform> container;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::GameObject> btnPlay;
  engine::Ref<engine::GameObject> btnPause;
  engine::Ref<engine::UiImage> btnRandomImage;
  engine::Ref<engine::UiImage> btnRepaeatImage;
  engine::Ref<engine::UiText> repeatTypeTxt;
  engine::Ref<engine::UiText> songNameTxt;
  engine::Ref<engine::UiText> songTimeTxt;
  engine::Ref<engine::Slider> songPlayProgress;

  static void Describe(engine::TypeBuilder<MusicPlayerScreen>& type);

  // Also has the background music held while the open player plays.
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  bool IsPlaying() const { return isPlaying_; }
  // For a caller that drives the audio service's deferral directly.
  void SetPlaying(bool playing) { isPlaying_ = playing; }
  // The song being played or loaded; the record is held, so a rebuilt song list does not lose it.
  const SongPtr& CurrentSong() const { return currentSong_; }

  // Loads and plays the song's preview; nothing for the current song, also while paused.
  void Play(SongPtr song);
  void OnClickButtonPlay();
  void OnClickButtonPause();
  void OnClickButtonNext(bool showAd);
  void OnClickButtonPrevious();
  void OnClickButtonRandomMusic();
  void OnClickButtonRepeatMusic();
  void OnClickButtonShow();
  void OnClickButtonHide();
  void Hide();
  void OnSongProgressChanged(float value);
  void ChangeVolume(float volume);

  // The play position as two-digit minutes within the hour and seconds ("01:05" for 65.7 s).
  static std::string FormatPlayTime(float seconds);
  // The stored repeat mode: 0 off, 1 one, 2 all; any other stored value acts as off (logged).
  static int RepeatMode();

 private:
  std::vector<SongPtr> PlayableSongs() const;
  // The current song in the playable list, found by id so that a rebuilt list still finds it; -1 when
  // absent.
  int IndexOfCurrent(const std::vector<SongPtr>& playable) const;
  // Plays the next (step 1) or previous (-1) playable song; false when there is none to pick.
  bool PlayNeighbour(int step);
  bool PickShuffled(const std::vector<SongPtr>& playable, SongPtr& pick) const;
  engine::Routine StreamSongAudio(std::string url);
  void StreamFailed();
  void OnSongEnded();
  void ShowPlayButton(bool play);
  void ShowRepeatMode(int mode);
  void ShowShuffle(bool on);
  float HiddenX() const;
  void SlideTo(float x);

  SongPtr currentSong_;
  bool isPlaying_ = false;
  engine::RoutineHandle loadRoutine_;
  std::unique_ptr<engine::AudioClip> clip_;
};

}  // namespace tapline
