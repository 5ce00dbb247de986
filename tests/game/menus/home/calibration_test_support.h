#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/resources/text_asset.h"
#include "engine/ui/canvas.h"
#include "game/catalogue/song.h"
#include "game/gameplay/notes/music_player.h"
#include "game/menus/home/setting_adjust_latency_audio_controller.h"
#include "game/menus/home/setting_controller.h"
#include "game/scenes/latency_calibration_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/stage/map_data.h"

namespace tapline::testing {

// A calibration screen from its template, placed hidden on a screen canvas, which draws only when asked:
// most tests look at what the screen does, and drawing each of thousands of short frames costs.
// SettingController's edited output is put back after each test.
template <class Screen>
Screen* PlaceCalibrationScreen(const char* path, bool drawn = false) {
  RegisterLatencyCalibrationContent();
  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  canvas->SetEnabled(drawn);
  engine::GameObject* screen = engine::Instantiate(engine::Templates::Load(path), canvas->GetTransform());
  return screen ? screen->GetComponent<Screen>() : nullptr;
}

// Lets the latency screen's note fall a tenth of a second past the line.
inline void LetTheLatencyNoteFallPastTheLine(engine::World& world,
                                             SettingAdjustLatencyAudioController& screen) {
  for (int i = 0; i < 600 && screen.noteTransform->LocalPosition().y > -35; ++i) world.Step(1.0 / 60);
}
// A tap on the latency screen whose press is stamped at the moment the note stood `height` above the line
// (it has fallen below that since); the handler runs at the release, as a click.
inline void TapLatencyScreenAtHeight(engine::World& world, SettingAdjustLatencyAudioController& screen,
                                     float height) {
  const double now = engine::Time::State().unscaledTime;
  const float at = screen.noteTransform->LocalPosition().y;
  engine::InputState& input = engine::Input::State();
  input.PushKeyDown(engine::KeyCode::Space,
                    now + (at - height) / SettingAdjustLatencyAudioController::NOTE_SPEED);
  world.Step(1e-6);
  input.PushKeyUp(engine::KeyCode::Space);
  world.Step(1e-6);
  screen.OnClickButtonTouchNote();
}

class EditedOutput {
 public:
  explicit EditedOutput(const std::string& output) {
    SettingController::CurrentAudioOutputDeviceSelected = output;
  }
  ~EditedOutput() { SettingController::CurrentAudioOutputDeviceSelected.clear(); }
};

// A song player whose clock the test sets; its load completes at once.
class FakeMusicPlayer : public MusicPlayer {
 public:
  float time = 0;
  float length = 20;
  bool playing = false;
  bool failLoad = false;

  void LoadSongAudio(Song& loadSong, MapData* /*map*/) override {
    song = loadSong;
    (failLoad ? onLoadMusicError : onLoadMusicCompleted).Invoke("FakeMusicPlayer");
  }
  float GetTime() override { return time; }
  float GetLength() override { return length; }
  void Play() override { playing = true; }
  void Pause() override { playing = false; }
  void ChangeTime(float seconds) override { time = seconds; }
};

inline std::shared_ptr<Song> TutorialSong() {
  auto song = std::make_shared<Song>();
  song->id = "tutorial";
  song->isIncludeInBuild = true;
  song->hasVocal = false;
  return song;
}

// Registers the built-in stage "maps/tutorial" with `chartText` as its chart and `audio` as its music;
// the returned chart must outlive the stage's use.
inline std::unique_ptr<engine::TextAsset> RegisterTutorialStage(const std::string& chartText,
                                                                engine::AudioClip* audio) {
  auto chart =
      std::make_unique<engine::TextAsset>("chart", std::vector<uint8_t>(chartText.begin(), chartText.end()));
  engine::Templates::Register("maps/tutorial", [text = chart.get(), audio] {
    engine::GameObject* stage = engine::GameObject::Create("tutorial");
    auto* map = stage->AddComponent<MapData>();
    map->noteDatas = {text};
    map->musicInst = audio;
    return stage;
  });
  return chart;
}

}  // namespace tapline::testing
