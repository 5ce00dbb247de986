#include "game/menus/home/game_intro_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/video/video_site_stream.h"
#include "game/storage/storage_registry.h"
#include "tests/engine/audio/audio_world_test.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/engine/video/video_fixtures.h"

namespace tapline {
namespace {

using engine::GameObject;

class GameIntroControllerTest : public engine::testing::AudioWorldTest {
 protected:
  GameIntroControllerTest() {
    UseDevice();
    logo_ = GameObject::Create("Logo");
    start_ = GameObject::Create("BtnStart");
  }

  // A clip archive of `seconds` one-second frames, by file address.
  std::string Video(const std::string& name, int seconds) {
    engine::testing::WriteClipFile(folder_ / name, {.frames = seconds, .frameRate = 1});
    return "file://" + (folder_ / name).string();
  }
  // Home's intro: a controller over `intros`, its container (hidden as in the scene) and two covered objects.
  GameIntroController* Intro(std::vector<GameIntroData> intros) {
    auto& config = *configs_.emplace_back(std::make_unique<GameIntroDataConfig>());
    config.listGameIntroData = std::move(intros);
    container_ = GameObject::Create("GameIntroContainer");
    GameObject* video = GameObject::Create("IntroVideo");
    video->GetTransform()->SetParent(container_->GetTransform());
    container_->SetActive(false);
    auto* intro = GameObject::Create("GameIntroController")->AddComponent<GameIntroController>();
    intro->gameIntroDataConfig = &config;
    intro->youtubeVideoPlayer = video->AddComponent<YoutubeVideoPlayer>();
    intro->gameIntroContainer = container_;
    intro->objectsDisableWhenPlay = {logo_, start_};
    return intro;
  }
  bool UntilPreloaded(const GameIntroController& intro) {
    return engine::testing::StepUntil(*world_, [&] { return intro.IsPreloaded(); });
  }
  bool Covered() const { return container_->ActiveSelf() && !logo_->ActiveSelf() && !start_->ActiveSelf(); }
  bool Uncovered() const { return !container_->ActiveSelf() && logo_->ActiveSelf() && start_->ActiveSelf(); }
  static bool Seen(const std::string& url) {
    return StorageRegistry::Instance().GameIntros().IsIntroSeen(url);
  }
  const std::string& Url(const GameIntroController& intro) const {
    return intro.youtubeVideoPlayer->youtubePlayer->PageUrl();
  }

  engine::testing::TempFolder folder_;
  std::vector<std::unique_ptr<GameIntroDataConfig>> configs_;
  GameObject* logo_ = nullptr;
  GameObject* start_ = nullptr;
  GameObject* container_ = nullptr;
};

// Three intros of which the first was seen: the second is chosen and recorded when it starts; the next
// launch chooses the third.
TEST_F(GameIntroControllerTest, TheFirstUnseenIntroIsChosenAndCountsAsSeenOnceItStarts) {
  const std::vector<GameIntroData> intros = {
      {Video("one.clip", 3), 0, 0}, {Video("two.clip", 3), 0, 0}, {Video("three.clip", 3), 0, 0}};
  StorageRegistry::Instance().GameIntros().MarkIntroSeen(intros[0].url);
  GameIntroController* intro = Intro(intros);
  EXPECT_EQ(GameIntroController::ins.Get(), intro);
  intro->PreloadGameIntro();
  ASSERT_TRUE(intro->HasGameIntroAvailable());
  EXPECT_EQ(Url(*intro), intros[1].url);
  EXPECT_TRUE(Covered());
  ASSERT_TRUE(UntilPreloaded(*intro));
  EXPECT_FALSE(Seen(intros[1].url)) << "preloaded, not yet played";
  intro->PlayGameIntro();
  EXPECT_TRUE(intro->isPlaying);
  EXPECT_TRUE(Seen(intros[1].url)) << "recorded as it starts";
  Step(2);
  EXPECT_TRUE(intro->youtubeVideoPlayer->youtubePlayer->IsPlaying());

  GameIntroController* next = Intro(intros);
  EXPECT_EQ(GameIntroController::ins.Get(), next) << "the new Home's controller replaces the old";
  next->PreloadGameIntro();
  EXPECT_EQ(Url(*next), intros[2].url);
}

TEST_F(GameIntroControllerTest, WithNothingLeftToShowNothingIsPreloadedShownOrStored) {
  const std::string url = Video("one.clip", 3);
  StorageRegistry::Instance().GameIntros().MarkIntroSeen(url);
  for (const std::vector<GameIntroData>& intros : {std::vector<GameIntroData>{}, {{url, 0, 0}}}) {
    GameIntroController* intro = Intro(intros);
    intro->PreloadGameIntro();
    EXPECT_FALSE(intro->HasGameIntroAvailable());
    EXPECT_TRUE(intro->IsPreloaded());
    intro->PlayGameIntro();
    EXPECT_FALSE(intro->isPlaying);
    EXPECT_FALSE(container_->ActiveSelf());
    EXPECT_TRUE(logo_->ActiveSelf());
    EXPECT_FALSE(intro->youtubeVideoPlayer->youtubePlayer) << "nothing preloaded";
  }
}

// An intro showing seconds 5 to 20 of a 30 s video finishes 15 s (scaled) after PlayGameIntro.
TEST_F(GameIntroControllerTest, TheIntroIsTakenAwayItsShownLengthAfterItStarted) {
  GameIntroController* intro = Intro({{Video("long.clip", 30), 5, 20}});
  intro->PreloadGameIntro();
  ASSERT_TRUE(UntilPreloaded(*intro));
  intro->PlayGameIntro();
  Step(14 * 60 + 50);
  EXPECT_TRUE(intro->isPlaying);
  EXPECT_TRUE(Covered());
  Step(20);
  EXPECT_FALSE(intro->isPlaying);
  EXPECT_TRUE(Uncovered());
}

TEST_F(GameIntroControllerTest, ASkipTakesTheIntroAwayAtOnceAndASecondSkipChangesNothing) {
  GameIntroController* intro = Intro({{Video("one.clip", 3), 0, 0}});
  intro->PreloadGameIntro();
  ASSERT_TRUE(UntilPreloaded(*intro));
  intro->PlayGameIntro();
  Step(30);
  intro->SkipGameIntro();
  EXPECT_FALSE(intro->isPlaying);
  EXPECT_TRUE(Uncovered());
  // Hidden by something else meanwhile: a finish still running would bring it back after the length.
  logo_->SetActive(false);
  Step(4 * 60);
  EXPECT_FALSE(logo_->ActiveSelf()) << "the finish was stopped";
  logo_->SetActive(true);
  intro->SkipGameIntro();
  EXPECT_TRUE(Uncovered());
  EXPECT_FALSE(intro->isPlaying);
  EXPECT_TRUE(Seen(intro->youtubeVideoPlayer->youtubePlayer->PageUrl())) << "the skip keeps the record";
}

// An empty or remote address cannot be loaded: the preload ends ready with the load error, the intro
// neither plays nor counts as seen, and the container stays until the skip.
TEST_F(GameIntroControllerTest, AnIntroThatCannotLoadIsNotPlayedNorRecordedAndWaitsForTheSkip) {
  for (const std::string& url : {std::string(), std::string("https://video.example/watch?v=intro")}) {
    SCOPED_TRACE(url);
    GameIntroController* intro = Intro({{url, 0, 0}});
    intro->PreloadGameIntro();
    Step(2);
    EXPECT_TRUE(intro->IsPreloaded());
    EXPECT_TRUE(intro->youtubeVideoPlayer->isYoutubeLoadError);
    intro->PlayGameIntro();
    EXPECT_FALSE(intro->isPlaying);
    EXPECT_FALSE(Seen(url));
    Step(60);
    EXPECT_TRUE(Covered());
    intro->SkipGameIntro();
    EXPECT_TRUE(Uncovered());
  }
}

// Pausing the app before the intro is ready changes nothing; during the intro it pauses and resumes the
// video; once the intro is skipped a resume does not start the video again.
TEST_F(GameIntroControllerTest, TheAppPausePausesAndResumesTheIntroOnlyWhileItPlays) {
  GameIntroController* intro = Intro({{Video("long.clip", 30), 0, 0}});
  intro->PreloadGameIntro();
  intro->OnApplicationPause(true);
  intro->OnApplicationPause(false);
  EXPECT_FALSE(intro->youtubeVideoPlayer->isPlayed) << "not ready: nothing played";
  ASSERT_TRUE(UntilPreloaded(*intro));
  intro->PlayGameIntro();
  Step(2);
  engine::VideoSiteStream* stream = intro->youtubeVideoPlayer->youtubePlayer.Get();
  ASSERT_TRUE(stream->IsPlaying());
  intro->OnApplicationPause(true);
  EXPECT_FALSE(stream->IsPlaying());
  intro->OnApplicationPause(false);
  Step();
  EXPECT_TRUE(stream->IsPlaying());
  intro->SkipGameIntro();
  GameObject* video = intro->youtubeVideoPlayer->GetGameObject();
  video->SetActive(false);
  intro->OnApplicationPause(true);
  intro->OnApplicationPause(false);
  EXPECT_FALSE(video->ActiveSelf()) << "a resume after the intro does not bring the video back";
}

}  // namespace
}  // namespace tapline
