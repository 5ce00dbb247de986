// From Home: the settings panel's latency screen raises the delay by 40 ms, the panel shows it, and the
// free-play song played next brings its notes to the perfect line 40 ms later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/gameplay/notes/box_base.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/menus/home/setting_adjust_latency_audio_controller.h"
#include "game/menus/home/setting_controller.h"
#include "game/scenes/game_scene.h"
#include "game/stage/map_data.h"
#include "tests/game/gameplay/song_scene_test_support.h"

namespace tapline::testing {
namespace {

class LatencyEndToEndTest : public LeaveSongTest {
 protected:
  // Clicks the shown button of that name.
  static void Click(const std::string& name) {
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
      if (button->GetGameObject()->Name() == name) {
        button->onClick.Invoke();
        return;
      }
    ADD_FAILURE() << "no shown button " << name;
  }
};

TEST_F(LatencyEndToEndTest, FortyMillisecondsMoreFromTheSettingsPanelBringTheNotesFortyMillisecondsLater) {
  Click("BtnSettings");
  auto* settings = engine::FindObjectOfType<SettingController>();
  ASSERT_NE(settings, nullptr) << "the panel opened";
  EXPECT_EQ(settings->txtDelayTime->Text(), "0ms");
  Click("BtnLatency");
  auto* latency = engine::FindObjectOfType<SettingAdjustLatencyAudioController>();
  ASSERT_NE(latency, nullptr) << "the latency screen opened";
  for (int i = 0; i < 4; ++i) Click("BtnLatencyPlus");
  EXPECT_EQ(latency->offsetTimeText->Text(), "40ms");
  Click("BtnLatencyDone");
  EXPECT_FALSE(latency->GetGameObject()->ActiveSelf());
  EXPECT_EQ(settings->txtDelayTime->Text(), "40ms") << "the panel shows what was stored";
  Click("BtnClose");
  Step();

  GameController* game = EnterLoadedFirstSong();
  ASSERT_NE(game, nullptr);
  EXPECT_FLOAT_EQ(game->noteTimeDelay, 40);
  const MapData* stage = game->mapData.Get();
  const float stageOffset = stage ? stage->DataOffsetTime() / 1000 : 0;
  EXPECT_NEAR(game->NoteDelay(), stageOffset + 0.040f, 1e-5f)
      << "the delay setting and the stage's offset, nothing more";

  // The first player note's crossing of the perfect line, against its chart time.
  const engine::Ref<GameController> running(game);
  engine::Ref<BoxBase> tracked;
  float lastY = 0, lastTime = 0, crossedAt = -1, chartTime = 0;
  for (int frame = 0; frame < 1800 && running && crossedAt < 0; ++frame) {
    Step();
    const float now = game->musicController->GetCurrentTimePlay();
    if (!tracked)
      for (const auto& object : game->boxSquarePool->InUseList())
        if (BoxBase* note = object ? object->GetComponent<BoxBase>() : nullptr;
            note && object->ActiveSelf() && !note->isOpponent) {
          tracked = note;
          chartTime = note->noteStartTime;
          lastY = note->boxPosition.y;
          lastTime = now;
          break;
        }
    if (BoxBase* note = tracked.Get(); note && frame > 0) {
      const float y = note->boxPosition.y;
      if (lastY > GameSceneLayout::kPerfectY && y <= GameSceneLayout::kPerfectY)
        crossedAt = lastTime + (lastY - GameSceneLayout::kPerfectY) / (lastY - y) * (now - lastTime);
      lastY = y;
      lastTime = now;
    }
  }
  ASSERT_GT(crossedAt, 0) << "a player note reached the line";
  // The song clock is the music as heard: the note is on the line 40 ms after its beat is heard.
  EXPECT_NEAR(crossedAt, chartTime + stageOffset + 0.040f, 1.0f / 60);
}

}  // namespace
}  // namespace tapline::testing
