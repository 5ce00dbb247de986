// The food table's three clips at their moments: the intro card before the first disk can be tapped, the
// eating clip in the player's place once the food's health is given, and the end-game card when health runs
// out, before the revive offer and so before "GameResultFood". Frames of each are captured for review.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/io/files.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/stage/character.h"
#include "tapline_test_paths.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/gameplay/keyboard_player.h"
#include "tests/game/scenes/food_table_fixture.h"
#include "tests/support/generated_assets.h"
#include "tests/support/world_fixture.h"

namespace tapline::testing {
namespace {

// Each clip test runs once per shape, and the name becomes the end of its capture names.
const Ratio kRatios[] = {{"9x16", 360, 640}, {"16x9", 960, 540}};

// True only once a picture is up: a player that reports playing while its frame is still below 0
// does not count yet, nor does a missing object or one hidden by a parent.
bool Playing(const engine::Ref<engine::GameObject>& clip) {
  const engine::GameObject* object = clip.Get();
  const engine::VideoPlayer* video = object ? object->GetComponent<engine::VideoPlayer>() : nullptr;
  return video && object->ActiveInHierarchy() && video->IsPlaying() && video->Frame() >= 0;
}

class FoodClipsTest : public FoodTableTest {
 protected:
  // The mode select's Food button tapped, the scene open with its intro running.
  FoodGameController* TapIntoIntro() {
    // A fatal assertion in this helper returns from the helper alone, so the failure is looked up
    // here and handed on as nullptr, which the caller's own assertion stops on.
    TapIntoModeSelect();
    if (::testing::Test::HasFatalFailure() || !Tap("BtnFoodMode")) return nullptr;
    if (StepUntilScene(SceneController::SCENE_GAME + std::string("Food"), 240) <= 0) return nullptr;
    // Gives nullptr when the running controller is of another type, so the caller needs just one
    // null check.
    return dynamic_cast<FoodGameController*>(GameController::THIS.Get());
  }
  // A clip's first picture waits for its preparation on a worker, in real time: frames are stepped at the
  // pace a device shows them while the clip is due.
  bool StepUntilPlaying(const engine::Ref<engine::GameObject>& clip) {
    // At most 180 frames with 16 ms of sleep each, so the worker gets at least 2.88 s of real
    // time. Without the sleep the frames could run out before the first picture is ready.
    for (int frame = 0; frame < 60 * 3; ++frame) {
      if (Playing(clip)) return true;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    // One more look, since the last step may be the one that started the clip.
    return Playing(clip);
  }
  void Capture(const std::string& screen, const Ratio& ratio) {
    engine::testing::CaptureFrame(*world_, "food_clips", screen + "_" + ratio.name);
  }
};

TEST_F(FoodClipsTest, TheIntroCardPlaysBeforeTheTableTakesATapAndStaysOnScreen) {
  for (const Ratio& ratio : kRatios) {
    SCOPED_TRACE(ratio.name);
    UseRatio(ratio);
    // Every pass goes through the mode select again, after the shape is set, so the scene opens at
    // the size under test and with an intro that has not played.
    FoodGameController* table = TapIntoIntro();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(StepUntilPlaying(table->videoPlayerEnter)) << "the intro plays";
    EXPECT_FALSE(table->isStartAnimationDone);
    // A disk tapped during the intro does nothing.
    TapDisk(*table, *table->disks[0]);
    EXPECT_EQ(table->currentDisk.Get(), nullptr);
    // Two seconds at 60 frames a second stay inside the intro, as 24 pictures at 8 a second last
    // three. A shorter clip would need a shorter wait here.
    Step(60 * 2);
    ASSERT_TRUE(Playing(table->videoPlayerEnter));
    Capture("intro", ratio);
    const auto& card = *table->videoPlayerEnter->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(engine::testing::ShowsWhole(card, *table->mainCamera, ratio.width, ratio.height));

    ASSERT_TRUE(StepUntil([&] { return table->isStartAnimationDone; }, 60 * 5));
    EXPECT_FALSE(table->videoPlayerEnter->ActiveSelf()) << "hidden once played";
    // The overlay has to be gone before the same tap that was ignored above is tried again; this
    // time it must select the disk.
    StepUntilOverlayGone();
    TapDisk(*table, *table->disks[0]);
    EXPECT_EQ(table->currentDisk.Get(), table->disks[0].Get()) << "the table takes a tap";
  }
}

TEST_F(FoodClipsTest, TheEatingClipTakesThePlayersPlaceOnceTheFoodsHealthIsGiven) {
  for (const Ratio& ratio : kRatios) {
    SCOPED_TRACE(ratio.name);
    UseRatio(ratio);
    FoodGameController* table = TapIntoFoodTable();
    ASSERT_NE(table, nullptr);
    engine::Renderer& renderer = world_->Service<engine::Renderer>();
    // Drawing is off while the song is played, since no picture of it is needed. It has to be on
    // again before the capture below.
    renderer.SetEnabled(false);
    Disk& disk = *table->disks[1];
    TapDisk(*table, disk);
    ASSERT_TRUE(StepUntil([&] { return table->isPlaying(); }, 60 * 10));
    // The keyboard player advances the world through this callback, and the frame length it is
    // given has to match that of Step.
    KeyboardPlayer player(
        *table, [this] { Step(); }, 1.0 / 60.0);
    player.Play(60 * 60);
    player.Forget();
    // The disk gets its food only after its song is played, so this wait comes before the tap that
    // eats it.
    ASSERT_TRUE(StepUntil([&] { return disk.hasFood(); }, 60 * 5));
    ASSERT_FALSE(Playing(table->videoPlayerEat)) << "not before the food is eaten";

    HealthBar& health = *table->healthBar;
    // Health and the food's worth are copied before the tap that changes them. With 50 health and
    // a food worth 20, the bar must read 70 when the clip starts and still 70 when it ends; 90
    // would mean the food was paid twice.
    const float before = health.currentHealth;
    const int gives = disk.food->health;
    TapDisk(*table, disk);
    ASSERT_TRUE(StepUntilPlaying(table->videoPlayerEat)) << "the eating clip";
    EXPECT_FLOAT_EQ(health.currentHealth, before + static_cast<float>(gives)) << "given as the clip starts";
    EXPECT_FALSE(table->defaultPlayer->GetGameObject()->ActiveSelf()) << "the clip stands in for the player";
    // The flag is not for the intro alone: it drops to false again for the eating clip and comes
    // back when that ends, which the wait below relies on.
    EXPECT_FALSE(table->isStartAnimationDone) << "no disk reacts while the player eats";
    renderer.SetEnabled(true);
    // Eight frames are about 0.13 s, just over one clip picture at 8 a second, so the renderer has
    // drawn the clip well before its two seconds are up.
    Step(8);
    Capture("eating", ratio);
    const auto& picture = *table->videoPlayerEat->GetComponent<engine::SpriteRenderer>();
    // This clip stands in the player's place on the stage and is measured through mapCamera,
    // unlike the intro and end cards, which use mainCamera.
    EXPECT_TRUE(engine::testing::ShowsWhole(picture, *table->mapCamera, ratio.width, ratio.height));

    ASSERT_TRUE(StepUntil([&] { return table->isStartAnimationDone; }, 60 * 5));
    EXPECT_FALSE(table->videoPlayerEat->ActiveSelf());
    EXPECT_TRUE(table->defaultPlayer->GetGameObject()->ActiveSelf()) << "the player back";
    EXPECT_FLOAT_EQ(health.currentHealth, before + static_cast<float>(gives)) << "given once";
  }
}

TEST_F(FoodClipsTest, TheEndCardPlaysWhenHealthRunsOutBeforeTheReviveOfferAndTheResult) {
  for (const Ratio& ratio : kRatios) {
    SCOPED_TRACE(ratio.name);
    UseRatio(ratio);
    FoodGameController* table = TapIntoFoodTable();
    ASSERT_NE(table, nullptr);
    world_->Service<engine::Renderer>().SetEnabled(false);
    TapDisk(*table, *table->disks[3]);
    ASSERT_TRUE(StepUntil([&] { return table->isPlaying(); }, 60 * 10));
    ASSERT_FALSE(Playing(table->videoPlayerEndGame));
    HealthBar& health = *table->healthBar;
    // Takes one more than whatever is left, so health runs out from any starting value: 50 is
    // decreased by 51.
    health.Decrease(health.currentHealth + 1);
    ASSERT_TRUE(StepUntilPlaying(table->videoPlayerEndGame)) << "the end card";
    EXPECT_FALSE(Reachable("BtnSkip")) << "the offer waits for the card";
    world_->Service<engine::Renderer>().SetEnabled(true);
    // One second into a three-second card, so the capture shows it mid-play.
    Step(60);
    Capture("end_game", ratio);
    const auto& card = *table->videoPlayerEndGame->GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(engine::testing::ShowsWhole(card, *table->mainCamera, ratio.width, ratio.height));

    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(Reachable("BtnSkip")); }, 60 * 6)) << "the offer";
    EXPECT_FALSE(table->videoPlayerEndGame->ActiveSelf()) << "the card is over";
    // Turning the revive down is what leads on to the result scene.
    ASSERT_TRUE(Tap("BtnSkip"));
    ASSERT_GT(StepUntilScene(SceneNames::SCENE_FOOD_GAME_RESULT, 60 * 5), 0);
  }
}

// The clips as committed: each decodes to its frames at 8 a second with a track that fits inside it, and the
// tools (pictures from make_art, tracks from make_sounds, packed by make_video_clip) make them again byte for
// byte.
class FoodClipAssetsTest : public engine::testing::WorldTest {
 protected:
  FoodClipAssetsTest() {
    // Both kinds of loader are registered before the test loads a clip and asks for its sound.
    engine::AudioClip::RegisterResourceLoader();
    engine::VideoClip::RegisterResourceLoader();
  }
};

TEST_F(FoodClipAssetsTest, EachClipDecodesWithItsTrackAndTheToolsMakeItAgain) {
  // The clip name serves for the file under Video, for the frames asked of the art tool and for
  // the sprite under Food; the track name is that of the sound file under Audio.
  struct Expected {
    const char* clip;
    const char* track;
    int frames, width, height;
  };
  // At 8 pictures a second, 24 frames last 3 s and 16 last 2 s, so each track must be longer than
  // 1.5 s and no longer than that.
  const Expected clips[] = {{"food-enter", "foodEnter", 24, 320, 240},
                            {"food-eat", "foodEat", 16, 200, 240},
                            {"food-end", "foodEnd", 24, 320, 240}};
  std::vector<std::string> tracks, sprites;
  for (const Expected& expected : clips) {
    SCOPED_TRACE(expected.clip);
    engine::VideoClip* clip =
        engine::Resources::Load<engine::VideoClip>(std::string("Video/") + expected.clip).Get();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->FrameCount(), expected.frames);
    EXPECT_DOUBLE_EQ(clip->FrameRate(), 8);
    EXPECT_EQ(clip->Width(), expected.width);
    EXPECT_EQ(clip->Height(), expected.height);
    ASSERT_TRUE(clip->HasAudio());
    auto track = clip->AudioTrack();
    ASSERT_TRUE(track) << track.ErrorMessage();
    EXPECT_GT(track.Value()->Length(), 1.5f);
    EXPECT_LE(track.Value()->Length(), clip->Length()) << "the sound ends with its pictures";

    // Made anew for each clip, so frames left by one cannot be packed into the next.
    engine::testing::TempFolder made;
    const std::string frames = (made / "frames").string(), packed = (made / "clip").string();
    const std::string audio =
        (engine::Resources::Root() / "Audio" / (std::string(expected.track) + ".ogg")).string();
    // The single quotes keep paths with spaces whole in the shell. Only standard output is
    // dropped, so a tool's error messages still show.
    ASSERT_EQ(std::system(("'" TAPLINE_MAKE_ART_BINARY "' --video-frames " + std::string(expected.clip) +
                           " '" + frames + "' >/dev/null")
                              .c_str()),
              0);
    // Packs the new frames with the committed sound file, not a remade one; whether that sound can
    // be made again is checked after the loop. The rate has to agree with the FrameRate expected
    // above.
    ASSERT_EQ(std::system(("'" TAPLINE_MAKE_VIDEO_CLIP_BINARY "' --fps 8 --audio '" + audio + "' '" + frames +
                           "' '" + packed + "' >/dev/null")
                              .c_str()),
              0);
    auto remade = engine::Files::ReadAllBytes(packed);
    auto committed = engine::Files::ReadAllBytes(engine::Resources::Root() / "Video" /
                                                 (std::string(expected.clip) + ".clip"));
    ASSERT_TRUE(remade && committed);
    // Compared as one truth value, so a mismatch prints the hint and not two whole files of bytes.
    EXPECT_TRUE(remade.Value() == committed.Value()) << "rerun tools/make_videos.sh and commit its output";
    tracks.emplace_back(expected.track);
    sprites.push_back(std::string("Food/") + expected.clip);
  }
  std::vector<std::string> trackFiles, spriteFiles;
  // The tools take bare names and the comparison takes files, listed in the same order:
  // "foodEnter" becomes "Audio/foodEnter.ogg" and "Food/food-enter" becomes
  // "Sprites/Food/food-enter.png".
  for (const std::string& track : tracks) trackFiles.push_back("Audio/" + track + ".ogg");
  for (const std::string& sprite : sprites) spriteFiles.push_back("Sprites/" + sprite + ".png");
  // Reached only when no clip above failed a fatal assertion, so both lists hold all three clips
  // here.
  ExpectToolReproduces(TAPLINE_MAKE_SOUNDS_BINARY, tracks, trackFiles);
  ExpectToolReproduces(TAPLINE_MAKE_ART_BINARY, sprites, spriteFiles);
}

}  // namespace
}  // namespace tapline::testing
