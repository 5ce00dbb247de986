#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "game/audio/game_intro_data_config.h"
#include "game/cosmetics/game_intro_data.h"
#include "game/gameplay/notes/youtube_video_player.h"

namespace tapline {

// Shows each intro video of its list at most once per install on Home: the first one not yet seen is
// preloaded, played once Home has loaded, recorded as seen when it starts, and taken away after its length
// or by the skip control. From the preload until then its container shows and the listed objects hide.
class GameIntroController : public engine::Component {
 public:
  inline static engine::Ref<GameIntroController> ins;

  engine::Ref<GameIntroDataConfig> gameIntroDataConfig;
  engine::Ref<YoutubeVideoPlayer> youtubeVideoPlayer;
  engine::Ref<engine::GameObject> gameIntroContainer;
  std::vector<engine::Ref<engine::GameObject>> objectsDisableWhenPlay;
  // From the start of playing until the finish or the skip.
  bool isPlaying = false;

  static void Describe(engine::TypeBuilder<GameIntroController>& type);
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void PreloadGameIntro();
  bool HasGameIntroAvailable() const { return currentIntro_.has_value(); }
  // True without a chosen intro or a player; else once the player is ready (also after a load error).
  bool IsPreloaded() const;
  void PlayGameIntro();
  engine::Routine FinishGameIntro();
  void SkipGameIntro();

 private:
  std::optional<GameIntroData> FindUnseenIntro() const;
  bool IsPlayerReady() const;
  // The container hides and the listed objects come back.
  void TakeIntroAway();

  std::optional<GameIntroData> currentIntro_;
  engine::RoutineHandle finishRoutine_;
};

}  // namespace tapline
