// GameController: the stage's start sequence, the skip of a running sequence, its video kinds, the video
// preload and the beat listeners.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/hud/dialogue/dialog.h"
#include "game/gameplay/hud/game_ui.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/youtube_video_player.h"
#include "game/stage/character.h"
#include "game/stage/in_game_animation_control.h"
#include "game/stage/map_data.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/engine/video/video_fixtures.h"
#include "tests/game/gameplay/gameplay_test_support.h"

namespace tapline::testing {
namespace {

// Each test builds inactive stage objects under map_, hands them to the controller as a sequence
// and moves time on with Step, counted here at 60 frames a second. Being inactive at first is what
// makes a test's active check mean that the sequence has reached the object.
class StageSequenceTest : public GameplayTest {
 protected:
  // The setting is a static that outlives the test, and one test here turns it off. Without this
  // reset, later tests in the same process would find their stage animation lists dropped.
  ~StageSequenceTest() override { GameConfig::IS_SHOW_ANIMATION_START_END_IN_FREEPLAY = 1; }

  // A stage animation object: an animator whose first clip lasts `seconds` at `speed`.
  engine::GameObject* Animation(const std::string& name, float seconds, bool skippable, float speed = 1) {
    // The controllers sit behind unique_ptr, so the address given to ChangeController below stays
    // the same when a later call makes the vector grow.
    auto& states = *controllers_.emplace_back(std::make_unique<engine::AnimatorController>());
    engine::SpriteClip clip;
    clip.name = name;
    clip.length = seconds;
    states.states.push_back({name, clip, speed, {}, ""});
    engine::GameObject* object = OnStage(name);
    object->AddComponent<engine::Animator>()->ChangeController(&states);
    object->AddComponent<InGameAnimationControl>()->canIgnore = skippable;
    object->SetActive(false);
    return object;
  }
  engine::GameObject* OnStage(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetParent(map_->GetTransform());
    return object;
  }
  bool Played(engine::GameObject* object) const {
    const auto* control = object->GetComponent<InGameAnimationControl>();
    // An object without the control component counts as not played, so the check can be made
    // without reading through null.
    return control && control->isPlayed;
  }
  // Plays the stage's start list as the song's load does and counts the finish actions.
  void PlayStart(std::vector<engine::Ref<engine::GameObject>> list) {
    map_->listStartAnimation = std::move(list);
    controller_->PlayStartAnimations();
  }
  // Seconds until the start sequence hands over, at most `limit`.
  float SecondsUntilStartDone(float limit) {
    // Time runs from this call, not from the start of the sequence, so frames stepped earlier must
    // be taken off the expected value. A sequence that never ends gives back about `limit`, which
    // fails the caller's check instead of hanging the test.
    int frames = 0;
    while (!controller_->isStartAnimationDone && frames < limit * 60) {
      Step();
      ++frames;
    }
    return static_cast<float>(frames) / 60;
  }

  // Owns the controllers for the whole test, as the animators are given raw pointers to them.
  std::vector<std::unique_ptr<engine::AnimatorController>> controllers_;
};

// Two clips of 0.5 s make a sequence of 1 s. Ten frames are stepped before the measurement begins,
// which leaves 1 - 10/60, about 0.83 s.
TEST_F(StageSequenceTest, TheStartSequencePlaysEachObjectOnceThenReadyToStartDestroysThem) {
  engine::GameObject* first = Animation("Wave", 0.5f, true);
  engine::GameObject* second = Animation("Bow", 0.5f, true);
  PlayStart({first, second});
  EXPECT_FALSE(controller_->isStartAnimationDone);
  // The call is repeated while the sequence runs. If it started over or appended the list again,
  // the size checked next would not stay at 2.
  controller_->PlayStartAnimations();
  EXPECT_EQ(controller_->playingStartAnimations.size(), 2u) << "a second call does nothing";
  Step(10);
  EXPECT_TRUE(first->ActiveSelf());
  EXPECT_NEAR(SecondsUntilStartDone(3), 1 - 10.0f / 60, 0.05f);
  // The done flag comes first and the hand-over follows, so the emptied lists are looked at one
  // frame later.
  Step();
  EXPECT_TRUE(map_->listStartAnimation.empty());
  EXPECT_TRUE(controller_->startAnimations->empty());
}

// Starting the sequence is the point where the setting is read. With it off no routine is created,
// and the end and lose lists are emptied in the same call, long before their own moments in the
// song come.
TEST_F(StageSequenceTest, FreePlayWithTheSettingOffDropsEveryStageAnimationList) {
  GameConfig::IS_SHOW_ANIMATION_START_END_IN_FREEPLAY = 0;
  engine::GameObject* start = Animation("Wave", 0.5f, true);
  map_->listEndAnimation = {Animation("Bow", 0.5f, true)};
  map_->listLoseAnimation = {Animation("Cry", 0.5f, true)};
  PlayStart({start});
  EXPECT_FALSE(controller_->startAnimationRoutine);
  EXPECT_TRUE(map_->listEndAnimation.empty());
  EXPECT_TRUE(map_->listLoseAnimation.empty());
  EXPECT_FALSE(start->ActiveSelf());
  EXPECT_TRUE(start) << "the objects stay";
}

// Unskipped, the three clips would take 6 s, and the skip comes a third of a second into the
// first. No frame is stepped between the skip and the checks, so the flag, the played marks and
// the hiding must all be done inside SkipAnimation itself.
TEST_F(StageSequenceTest, ASkipOverSkippableObjectsHidesThemAllAndFinishesAtOnce) {
  std::vector<engine::GameObject*> objects{Animation("A", 2, true), Animation("B", 2, true),
                                           Animation("C", 2, true)};
  PlayStart({objects.begin(), objects.end()});
  Step(20);
  controller_->SkipAnimation();
  EXPECT_TRUE(controller_->isStartAnimationDone) << "at once";
  for (engine::GameObject* object : objects) {
    EXPECT_TRUE(Played(object));
    EXPECT_FALSE(object->ActiveSelf());
  }
  // The Ref is taken while the object still lives. After the next frame the raw pointers in
  // `objects` dangle, whereas the Ref reads as empty once its object is destroyed.
  const engine::Ref<engine::GameObject> first(objects.front());
  Step();
  EXPECT_FALSE(first) << "handed over: the objects are destroyed";
}

TEST_F(StageSequenceTest, TheHudsSkipButtonShowsWhileASequencePlaysAndSkipsIt) {
  engine::GameObject* button = scene_.ui->gButtonSkip.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->ActiveSelf());
  PlayStart({Animation("A", 2, true), Animation("B", 2, true)});
  Step(5);
  ASSERT_TRUE(button->ActiveSelf());
  // The click goes through the button's own event and not through SkipAnimation, so the wiring
  // from the HUD to the controller is covered too. Both effects are expected without a further
  // frame.
  button->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(controller_->isStartAnimationDone);
  EXPECT_FALSE(button->ActiveSelf());
}

// The end sequence shares its state with the start sequence: the playing list, the done flag and
// the finish action are the same fields. They are filled in by hand because the test starts the
// end routine directly.
TEST_F(StageSequenceTest, AnEndSequenceFinishesOnceHoweverOftenItIsSkipped) {
  int finished = 0;
  map_->listEndAnimation = {Animation("Bow", 1, true)};
  controller_->playingStartAnimations = map_->listEndAnimation;
  controller_->isStartAnimationDone = false;
  controller_->startAnimationRoutine = controller_->StartCoroutine(controller_->RunEndAnimationsCor());
  controller_->onStartAnimationDone = [&finished] { ++finished; };
  Step(10);
  controller_->SkipAnimation();
  // The second skip meets a sequence already marked as done and must not run the finish action
  // again.
  controller_->isStartAnimationDone = true;
  controller_->SkipAnimation();
  // 90 frames are 1.5 s, longer than the 1 s clip, so a routine that survived the skip and
  // finished by itself would raise the count to 2.
  Step(90);
  EXPECT_EQ(finished, 1);
}

// The clips last 2, 2, 1 and 1 s. The skip removes what is left of the first and all of the
// second, then stops, so 1 + 1 = 2 s remain to be played.
TEST_F(StageSequenceTest, ASkipCutsOffTheObjectPlayingAndStopsAtTheNextOneThatMayNotBeSkipped) {
  // This object may not be skipped either, yet the skip ends it because it is already playing. The
  // canIgnore flag holds the skip back at an object still waiting for its turn, as `fixed` shows.
  engine::GameObject* playing = Animation("Intro", 2, false);
  engine::GameObject* skippable = Animation("Wave", 2, true);
  engine::GameObject* fixed = Animation("Speech", 1, false);
  engine::GameObject* after = Animation("Bow", 1, true);
  PlayStart({playing, skippable, fixed, after});
  Step(20);
  ASSERT_TRUE(playing->ActiveSelf());
  controller_->SkipAnimation();
  EXPECT_FALSE(playing->ActiveSelf()) << "cut off";
  EXPECT_FALSE(skippable->ActiveSelf());
  EXPECT_TRUE(fixed->ActiveSelf()) << "the first object that may not be skipped plays";
  EXPECT_FALSE(Played(after)) << "nothing beyond it is marked";
  EXPECT_NEAR(SecondsUntilStartDone(5), 2, 0.05f) << "it and the object after it still play";
}

// At speed 0 a duration of length over speed would have no end, and the sequence would never hand
// over. The wait is therefore expected to be the bare clip length, 0.5 s.
TEST_F(StageSequenceTest, AStandingAnimatorIsWaitedForItsClipsLength) {
  PlayStart({Animation("Still", 0.5f, false, 0)});
  EXPECT_NEAR(SecondsUntilStartDone(3), 0.5f, 0.05f);
}

// Ten frames at one frame a second give 10 s of video, and the extra second makes the 11 s
// expected below. The object carries no InGameAnimationControl; the video player alone makes it
// part of the sequence.
TEST_F(StageSequenceTest, AClipVideoHoldsTheSequenceForItsLengthAndOneSecond) {
  engine::testing::TempFolder folder;
  auto clip = engine::VideoClip::FromBytes(
                  "ten", engine::testing::ClipBytes({.frames = 10, .frameRate = 1, .width = 4, .height = 4}))
                  .Value();
  engine::GameObject* object = OnStage("Video");
  object->AddComponent<engine::VideoPlayer>()->SetClip(clip.get());
  object->SetActive(false);
  PlayStart({object});
  EXPECT_NEAR(SecondsUntilStartDone(15), 11, 0.1f);
  // Lets the hand-over destroy the stage object while `clip`, which the player was given as a raw
  // pointer, is still alive.
  Step();
}

TEST_F(StageSequenceTest, AVideoAddressThatNeverPreparesIsHiddenAfterItsTimeOutAndTheSequenceGoesOn) {
  engine::testing::TempFolder folder;
  engine::testing::StalledPipe pipe(folder / "stalled.clip");
  engine::GameObject* object = OnStage("Video");
  auto* video = object->AddComponent<engine::VideoPlayer>();
  video->SetSource(engine::VideoSource::Url);
  video->SetUrl(pipe.Path().string());
  engine::GameObject* next = Animation("Bow", 0.5f, false);
  PlayStart({object, next});
  Step(10);
  EXPECT_TRUE(object->ActiveSelf());
  // The ten frames already stepped belong to the wait, so the count goes on from 10. The cap of
  // 600 frames, or 10 s, ends the loop if the object is never hidden.
  int frames = 10;
  for (; frames < 600 && object->ActiveSelf(); ++frames) Step();
  // The expected time is read from a freshly made player, so the test follows the engine's default
  // instead of repeating a number.
  EXPECT_NEAR(frames / 60.0f, engine::VideoPlayer().PrepareTimeout(), 0.1f) << "hidden after the time-out";
  EXPECT_TRUE(next->ActiveSelf()) << "the sequence goes on";
  EXPECT_NEAR(SecondsUntilStartDone(2), 0.5f, 0.05f);
}

// The remote object comes first, so the local one can play only if the failure before it lets the
// sequence go on. Its media is short, 5 frames at 10 a second or 0.5 s, well inside the 240 frames
// (4 s) allowed.
TEST_F(StageSequenceTest, AVideoSiteStreamPlaysItsLocalMediaAndOneThatFailsIsPassedOver) {
  engine::testing::TempFolder folder;
  const auto path = engine::testing::WriteClipFile(folder / "site.zip", {.frames = 5, .frameRate = 10});
  engine::GameObject* remote = OnStage("Remote");
  remote->AddComponent<engine::VideoSiteStream>()->SetPageUrl("https://video.example/watch");
  remote->AddComponent<YoutubeVideoPlayer>();
  remote->SetActive(false);
  engine::GameObject* local = OnStage("Local");
  local->AddComponent<engine::VideoSiteStream>()->SetPageUrl(path.string());
  local->AddComponent<YoutubeVideoPlayer>();
  local->SetActive(false);
  PlayStart({remote, local});
  bool localPlayed = false;
  for (int i = 0; i < 240 && !controller_->isStartAnimationDone; ++i) {
    Step();
    // The mark is gathered while the loop runs, because the sequence's objects are destroyed soon
    // after the done flag is set.
    localPlayed = localPlayed || local->GetComponent<YoutubeVideoPlayer>()->isPlayed;
  }
  EXPECT_TRUE(controller_->isStartAnimationDone);
  EXPECT_TRUE(localPlayed);
  EXPECT_FALSE(controller_->currentAnimationVideo);
}

TEST_F(StageSequenceTest, ADialogueObjectShowsTheSongsDialogueAndHoldsTheSequenceUntilTheBoxCloses) {
  const std::string text = ":dv:Ready?\n:dv:Go!";
  // The text is found through the song: "maps/", then the songID set below, then "Dialogue". The
  // two names must change together, or the box has no text to show.
  RegisterResource("maps/seqsongDialogue",
                   std::make_unique<engine::TextAsset>("maps/seqsongDialogue",
                                                       std::vector<uint8_t>(text.begin(), text.end())));
  controller_->songID = "seqsong";
  engine::GameObject* box = engine::CreateUiObject("DialogBox", map_->GetTransform());
  auto* dialog = box->AddComponent<Dialog>();
  dialog->dialogText = engine::CreateUiObject("Text", box->GetTransform())->AddComponent<engine::UiText>();
  box->SetActive(false);
  engine::GameObject* next = Animation("Bow", 0.5f, false);
  PlayStart({box, next});
  Step(2);
  EXPECT_TRUE(box->ActiveSelf());
  // Two seconds pass with no input. A box that closed by itself would let `next` become active in
  // that time.
  Step(120);
  EXPECT_FALSE(next->ActiveSelf()) << "the box waits for the player";
  // The number of calls is bounded, so a box that does not close fails the check below instead of
  // looping for ever.
  for (int i = 0; i < 6 && box->ActiveSelf(); ++i) {
    dialog->NextLine();
    Step();
  }
  EXPECT_FALSE(box->ActiveSelf());
  EXPECT_TRUE(next->ActiveSelf());
  engine::Resources::Unload(engine::Resources::Load<engine::TextAsset>("maps/seqsongDialogue"));
}

TEST_F(StageSequenceTest, TheOldSkipFinishesAtOnceAndHidesEveryAnimationObject) {
  engine::GameObject* start = Animation("Wave", 2, false);
  engine::GameObject* end = Animation("Bow", 2, false);
  // The end object is made active by hand, since otherwise it would be hidden already and the
  // check after the skip would prove nothing.
  end->SetActive(true);
  map_->listEndAnimation = {end};
  PlayStart({start});
  Step(5);
  controller_->SkipAnimationOld();
  EXPECT_TRUE(controller_->isStartAnimationDone);
  EXPECT_FALSE(end->ActiveSelf());
  // 150 frames are 2.5 s, past the 2 s clip, which gives the routine time to run out and clear its
  // handle.
  Step(150);
  EXPECT_FALSE(controller_->startAnimationRoutine);
}

// The preload may change a player's parent, active state and play-on-awake flag while it works, so
// these are set to known values beforehand and compared afterwards, for one object that starts
// active and one that starts inactive.
TEST_F(StageSequenceTest, ThePreloadPreparesTheStageVideosAndPutsEachBackAsItWas) {
  auto clip = engine::VideoClip::FromBytes("clip", engine::testing::ClipBytes({.frames = 3})).Value();
  engine::GameObject* holder = OnStage("Holder");
  auto video = [&](const std::string& name, bool active) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetParent(holder->GetTransform());
    auto* player = object->AddComponent<engine::VideoPlayer>();
    player->SetClip(clip.get());
    player->SetPlayOnAwake(true);
    object->SetActive(active);
    return player;
  };
  engine::VideoPlayer* shown = video("Shown", true);
  engine::VideoPlayer* hidden = video("Hidden", false);
  auto* noClip = OnStage("NoClip")->AddComponent<engine::VideoPlayer>();
  bool done = false;
  // The lambda captures nothing and takes its state as parameters. The closure is a temporary that
  // is gone after this statement, while the coroutine's frame keeps its parameters. `done` is held
  // by reference and so must outlive the routine.
  controller_->StartCoroutine([](engine::Routine preload, bool& finished) -> engine::Routine {
    co_yield std::move(preload);
    finished = true;
  }(controller_->PreloadVideosCor(), done));
  for (int i = 0; i < 300 && !done; ++i) Step();
  ASSERT_TRUE(done);
  EXPECT_TRUE(shown->IsPrepared());
  for (engine::VideoPlayer* player : {shown, hidden}) {
    EXPECT_TRUE(player->PlayOnAwake());
    EXPECT_EQ(player->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_FALSE(player->IsPlaying());
  }
  EXPECT_TRUE(shown->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(hidden->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(noClip->IsPrepared()) << "a video without a clip is left alone";
}

// A stage video destroyed while an earlier one prepares is passed over; the rest are preloaded.
TEST_F(StageSequenceTest, AVideoDestroyedDuringThePreloadIsPassedOver) {
  auto clip = engine::VideoClip::FromBytes("clip", engine::testing::ClipBytes({.frames = 3})).Value();
  auto video = [&](const std::string& name) {
    auto* player = OnStage(name)->AddComponent<engine::VideoPlayer>();
    player->SetClip(clip.get());
    return player;
  };
  engine::VideoPlayer* first = video("First");
  engine::GameObject* gone = video("Gone")->GetGameObject();
  engine::VideoPlayer* last = video("Last");
  bool done = false;
  controller_->StartCoroutine([](engine::Routine preload, bool& finished) -> engine::Routine {
    co_yield std::move(preload);
    finished = true;
  }(controller_->PreloadVideosCor(), done));
  // StartCoroutine has to run up to the first wait at once. This makes sure that the destruction
  // below falls in the middle of the preload and not before it.
  ASSERT_TRUE(first->IsPreparing());
  // DestroyImmediate removes the object now and not at the end of a frame, so the preload meets a
  // dead entry when it gets past the first video.
  engine::DestroyImmediate(gone);
  // What the freed player's memory is taken for next must not matter to the preload.
  for (int i = 0; i < 8; ++i) OnStage("Filler")->AddComponent<engine::VideoPlayer>();
  for (int i = 0; i < 300 && !done; ++i) Step();
  ASSERT_TRUE(done);
  EXPECT_TRUE(first->IsPrepared());
  EXPECT_TRUE(last->IsPrepared());
}

// Orin stands in four places, as opponent and companion and in both of their lists, and AddTick
// runs twice. Still one entry is expected for each name, in the order player, opponent, further
// players.
TEST_F(StageSequenceTest, AddTickRegistersEveryBeatListenerOnceACompanionWhoIsTheOpponentIncluded) {
  auto character = [this](const std::string& name) {
    engine::GameObject* object = OnStage(name);
    return object->AddComponent<Character>();
  };
  Character* mira = character("Mira");
  Character* orin = character("Orin");
  map_->myPlayer = mira;
  map_->opPlayer = orin;
  map_->selkaPlayer = orin;
  map_->myPlayers = {mira, character("MiraTwo")};
  map_->opPlayers = {orin};
  map_->selkaPlayers = {orin};
  // Play may have registered listeners of its own, and the whole list is compared below, so it
  // starts empty.
  music_->listTick.clear();
  controller_->AddTick(map_);
  controller_->AddTick(map_);
  std::vector<std::string> names;
  for (const auto& object : music_->listTick) names.push_back(object->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Mira", "Orin", "MiraTwo"}));
  controller_->RemoveTick(map_);
  EXPECT_TRUE(music_->listTick.empty());
}

}  // namespace
}  // namespace tapline::testing
