#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/services/beat_analysis.h"
#include "game/core/game_mode.h"

namespace tapline {

class CharacterSelect;
class FilePathPopup;

// "Your music": a free-play game over an audio file of the player's own (MP3, Ogg Vorbis or WAV). The file
// is loaded and analysed, the stage list asks for a stage, a rewarded ad is watched, and the chart of the
// chosen stage's song (or of a random song) plays with the player's audio as its music. The game clears the
// music when it ends, so the next song has its own again; such a play stores no score of the catalogue song.
class RhythmDataConverter : public engine::Component {
 public:
  // Names the player's file where no chooser can be had.
  engine::Ref<FilePathPopup> filePopup;
  // The stage list opened after the analysis; its next button goes on to the ad.
  engine::Ref<CharacterSelect> characterSelect;
  // Shows the stage list where it can be seen (the customisation view over free play); null opens the list
  // as it stands.
  std::function<void(CharacterSelect&)> openStageList;

  static constexpr const char* kChooserTitle = "Your music";
  static constexpr const char* kStoredMapKey = "MAP-InUseCharacter";
  static constexpr const char* kDefaultMap = "default-map";

  static void Describe(engine::TypeBuilder<RhythmDataConverter>& type);
  // Back on the screen that offers it: a road left at the stage list is dropped, so the next song started
  // from the list plays its own music.
  void OnEnable() override;

  // The "Your music" button: the desktop's chooser, else the popup's path field.
  void OnClickYourMusic();
  // Nothing: the road starts at the chooser.
  void StartLoadData() {}
  // Logs the path and raises the overlay, then loads the file; a file that gives no clip takes the
  // overlay down again with a toast.
  void OnAudioFileSelected(const std::string& path);
  // A file path or "file://" address; the callback gets the clip, or null after a logged error.
  engine::Routine LoadAudioClip(std::string address,
                                std::function<void(std::unique_ptr<engine::AudioClip>)> done);
  void OnAudioClipLoaded(std::unique_ptr<engine::AudioClip> clip);
  bool IsAnalysisDone() const { return analysis_.IsDone(); }
  const engine::BeatAnalysisResult& Analysis() const { return analysis_; }
  void ShowRewardedAdThenStart();
  void StartOwnMusicGame();
  void LoadGameScene();

 private:
  engine::Routine AnalyzeClipRoutine();
  engine::Routine StartGameRoutine(GameMode mode, bool tryWeek);
  // Runs on the persistent host, so touches no member.
  static engine::Routine LoadGameSceneRoutine();

  engine::Ref<engine::AudioClip> clip_;
  engine::BeatAnalysisResult analysis_;
};

// Keeps the player's clip alive across the scene change into the game; goes (and frees it) once the game
// has let the level controller's clip go.
class OwnMusicHolder : public engine::Component {
 public:
  std::unique_ptr<engine::AudioClip> clip;

  static engine::AudioClip* Keep(std::unique_ptr<engine::AudioClip> clip);
  void Update() override;

 private:
  bool seen_ = false;
};

}  // namespace tapline
