/*
 * Checks the game's audio service from its public calls down to the sources it drives: stored
 * volumes, the pools for effects and voices, music fades, loop ranges, muting and the return of
 * music after a scene change. Volumes and the loop flag live in PlayerPrefs, and a source plays at
 * the stored volume times the game volume. Music has two states to keep apart: the clip on the
 * source now, and rememberedBGMClip, which outlives a stop and is what a scene change brings back.
 * Fades run in real time while the resume after a scene waits in game time, so several tests
 * freeze the time scale to tell them apart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/prefs/player_prefs.h"
#include "game/audio/audio_manager2.h"
#include "game/menus/browse/music_player_screen.h"
#include "tests/game/audio/audio_test_support.h"

namespace tapline {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;

class GameAudioService : public testing::AudioServiceTest {
 protected:
  // Some tests freeze game time; the scale is global and would stay at 0 for the next test.
  ~GameAudioService() override { engine::Time::SetTimeScale(1); }
};

TEST_F(GameAudioService, AFirstStartWritesTheDefaultVolumesAndMakesAMusicSource) {
  AudioManager2* audio = Audio();
  // The fallback of -1 cannot be mistaken for a default, so these lines prove that the keys were
  // really written.
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MUSIC_VOLUME_KEY", -1), 0.3f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFX_VOLUME_KEY", -1), 0.5f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("VOICES_VOLUME_KEY", -1), 0.5f);
  // The loop flag is not written at the first start; a missing key reads as looping.
  EXPECT_FALSE(PlayerPrefs::HasKey("BGM_ISLOOP_KEY"));
  EXPECT_TRUE(audio->bgmISLOOP());
  EXPECT_FLOAT_EQ(audio->AllSoundValue(), 1);
  ASSERT_TRUE(Music()) << "a service made through its access gets a music source of its own";
  EXPECT_EQ(Music()->GetGameObject(), audio->GetGameObject());

  PlayerPrefs::SetFloat("BGM_ISLOOP_KEY", 0.5f);
  EXPECT_FALSE(audio->bgmISLOOP()) << "only exactly 1 reads as looping";
  audio->SetBGMLoop(true);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("BGM_ISLOOP_KEY"), 1);
  EXPECT_TRUE(Music()->Loop());
}

TEST_F(GameAudioService, SourcesPlayAtTheStoredVolumeTimesTheGameVolume) {
  Clip("confirmMenu", 2);
  Clip("missnote1", 2);
  AudioManager2* audio = Audio();
  // With a game volume of 0.5 the music plays at 0.3 * 0.5 = 0.15, an effect at 0.5 * 0.5 = 0.25,
  // and the effect given its own 0.1 at 0.05. The caller's volume replaces the stored one but is
  // still scaled by the game volume.
  audio->SetGameVolume(0.5f);
  EXPECT_FLOAT_EQ(Music()->Volume(), 0.15f);

  audio->PlaySFX("confirmMenu");
  ASSERT_EQ(audio->audioSourcesSFX.size(), 1u);
  EXPECT_FLOAT_EQ(audio->audioSourcesSFX[0]->Volume(), 0.25f);
  EXPECT_TRUE(audio->audioSourcesSFX[0]->IsPlaying());

  audio->ChangeSFXVolume(0);
  EXPECT_FLOAT_EQ(audio->audioSourcesSFX[0]->Volume(), 0) << "a volume change reaches every pooled source";
  audio->PlaySFX("missnote1", "", 0.1f);
  ASSERT_EQ(audio->audioSourcesSFX.size(), 2u);
  EXPECT_FLOAT_EQ(audio->audioSourcesSFX[1]->Volume(), 0.05f) << "a caller's volume ignores the stored one";
  EXPECT_EQ(audio->audioSourcesSFX[1]->Clip()->Name(), "missnote1");
}

TEST_F(GameAudioService, TheSeventhOverlappingEffectTakesOverTheFirstSource) {
  Clip("hit", 2);
  AudioManager2* audio = Audio();
  for (int i = 0; i < 6; ++i) audio->PlaySFX("hit");
  // Half a second sets the sources apart: after the seventh call the one that was reused is at 0
  // while the others are past 0.4 s.
  StepSeconds(0.5);
  audio->PlaySFX("hit");
  ASSERT_EQ(audio->audioSourcesSFX.size(), 6u);
  EXPECT_FLOAT_EQ(audio->audioSourcesSFX[0]->Time(), 0) << "the first source starts over";
  for (size_t i = 1; i < 6; ++i) EXPECT_GT(audio->audioSourcesSFX[i]->Time(), 0.4f);

  // The reused source started last and needs 2 s to finish. After 2.2 s all six are free, so the
  // next effect must not add a seventh.
  StepSeconds(2.2);
  audio->PlaySFX("hit");
  EXPECT_EQ(audio->audioSourcesSFX.size(), 6u) << "a finished source is free again";
}

TEST_F(GameAudioService, VoicesPlayOnTheirOwnPool) {
  Clip("hey", 1);
  AudioManager2* audio = Audio();
  // 0.4 differs from the default of 0.5, so the source's volume shows that the voice setting was
  // applied.
  audio->ChangeVoiceVolume(0.4f);
  audio->PlayVoiceClip("hey");
  ASSERT_EQ(audio->audioSourcesVoices.size(), 1u);
  EXPECT_TRUE(audio->audioSourcesSFX.empty());
  EXPECT_FLOAT_EQ(audio->audioSourcesVoices[0]->Volume(), 0.4f);
  EXPECT_TRUE(audio->audioSourcesVoices[0]->IsPlaying());
}

TEST_F(GameAudioService, ClipsThatAreNotFoundLogAndPlayNothing) {
  AudioManager2* audio = Audio();
  LogCapture log;
  audio->PlaySFX("nothing");
  // The cast picks the overload that takes a clip, since a bare nullptr could also match the one
  // that takes a name.
  audio->PlaySFX(static_cast<AudioClip*>(nullptr));
  audio->PlayVoiceClip("nothing");
  audio->PlayBGMusic("nothing");
  EXPECT_TRUE(log.Contains("Not found BGMusic: nothing"));
  // The message must match exactly, so the two effects and the voice are counted, and the music
  // line, which carries the clip's name, is not.
  int notFound = 0;
  for (const auto& line : log.Lines()) notFound += line.message == "Not found";
  EXPECT_EQ(notFound, 3);
  EXPECT_TRUE(audio->audioSourcesSFX.empty());
  EXPECT_FALSE(audio->IsPlayingBGM());
}

// The clip's name and volume as read after one frame, so a test can examine a whole fade once it
// is over.
struct MusicFrame {
  std::string clip;
  float volume;
};

class GameAudioMusic : public GameAudioService {
 protected:
  // Each sample is taken after its step. An empty name stands for a music source without a clip.
  std::vector<MusicFrame> Frames(int count) {
    std::vector<MusicFrame> seen;
    for (int i = 0; i < count; ++i) {
      Step();
      seen.push_back({Music()->Clip() ? Music()->Clip()->Name() : "", Music()->Volume()});
    }
    return seen;
  }
};

TEST_F(GameAudioMusic, AFadeDropsToAThirdOfTheVolumeFallsRisesAndJumpsToFull) {
  AudioClip* menu = Clip("menu", 30);
  AudioClip* game = Clip("game", 30);
  AudioManager2* audio = Audio();
  // The false asks for no fade: the clip is at full volume within a frame.
  audio->PlayBGMusic(menu, false);
  Step();
  EXPECT_FLOAT_EQ(Music()->Volume(), 0.3f);
  audio->PlayBGMusic(menu);
  EXPECT_FLOAT_EQ(Music()->Volume(), 0.3f) << "the clip that plays already is left alone";

  // Game time stands still for the whole fade, so it can only finish if it runs on real time.
  engine::Time::SetTimeScale(0);
  audio->PlayBGMusic(game);
  // The volume drops at once from 0.3 to 0.3 * 0.3 = 0.09, and the fade-out starts from there. The
  // new clip is remembered at the same moment, long before it is heard.
  EXPECT_FLOAT_EQ(Music()->Volume(), 0.3f * 0.3f);
  EXPECT_EQ(audio->rememberedBGMClip.Get(), game);
  const std::vector<MusicFrame> frames = Frames(45);

  // Index of the first frame with the new clip, so every frame before it belongs to the fade-out.
  size_t switched = 0;
  while (switched < frames.size() && frames[switched].clip == "menu") ++switched;
  ASSERT_LT(switched, frames.size());
  EXPECT_NEAR(switched * kFrame, 0.3, 2.5 * kFrame) << "the fade-out takes 0.3 s of real time";
  for (size_t i = 1; i < switched; ++i) EXPECT_LT(frames[i].volume, frames[i - 1].volume);
  EXPECT_LT(frames[switched - 1].volume, 0.01f);
  // Index of the first frame at full volume. The small margin keeps float rounding from hiding it.
  size_t full = switched;
  while (full < frames.size() && frames[full].volume < 0.3f - 1e-6f) ++full;
  ASSERT_LT(full, frames.size());
  for (size_t i = switched + 1; i < full; ++i) {
    EXPECT_GT(frames[i].volume, frames[i - 1].volume);
    // The rise ends at 0.09, not at 0.3: the last step up to full volume is a jump.
    EXPECT_LE(frames[i].volume, 0.3f * 0.3f + 1e-6f);
  }
  EXPECT_NEAR((full - switched) * kFrame, 0.3, 2.5 * kFrame);
  for (size_t i = full; i < frames.size(); ++i) EXPECT_FLOAT_EQ(frames[i].volume, 0.3f);
  EXPECT_TRUE(Music()->IsPlaying());
}

TEST_F(GameAudioMusic, ANewFadeReplacesTheRunningOne) {
  AudioManager2* audio = Audio();
  audio->PlayBGMusic(Clip("menu", 30), false);
  Step();
  audio->PlayBGMusic(Clip("game", 30));
  // Five frames leave the first fade still on its way out, with "menu" on the source. If that fade
  // kept running beside the new one, "game" would turn up in a later frame.
  Step(5);
  audio->PlayBGMusic(Clip("result", 30));
  for (const MusicFrame& frame : Frames(60)) EXPECT_NE(frame.clip, "game");
  EXPECT_EQ(Music()->Clip()->Name(), "result");
  EXPECT_FLOAT_EQ(Music()->Volume(), 0.3f);
}

TEST_F(GameAudioMusic, FadingToNoClipStopsTheMusicAndKeepsTheRememberedClip) {
  AudioClip* menu = Clip("menu", 30);
  AudioManager2* audio = Audio();
  audio->PlayBGMusic(menu, false);
  Step();
  // A null clip fades the music out and then clears the source. It does not replace the remembered
  // clip, so a later resume still has "menu" to bring back.
  audio->PlayBGMusic(nullptr);
  Frames(30);
  EXPECT_FALSE(Music()->IsPlaying());
  EXPECT_FALSE(Music()->Clip());
  EXPECT_EQ(audio->rememberedBGMClip.Get(), menu);
}

TEST_F(GameAudioMusic, TheMenuPlayerHoldsOffOtherMusic) {
  AudioClip* menu = Clip("menu", 30);
  AudioClip* game = Clip("game", 30);
  AudioManager2* audio = Audio();
  audio->PlayBGMusic(menu, false);
  // While this screen reports that it plays, requests for other music leave the source as it is.
  engine::GameObject::Create("player")->AddComponent<MusicPlayerScreen>()->SetPlaying(true);
  audio->PlayBGMusic(game, false);
  audio->PlayBGMusicTemp(Clip("other", 30), false);
  Frames(30);
  EXPECT_EQ(Music()->Clip().Get(), menu);
  // PlayBGMusic records its clip even when it is held off, whereas PlayBGMusicTemp records
  // nothing: "other" was asked for last and "game" is still remembered.
  EXPECT_EQ(audio->rememberedBGMClip.Get(), game) << "the clip is still remembered";
}

TEST_F(GameAudioMusic, StopPauseAndPlay) {
  AudioManager2* audio = Audio();
  audio->PlayBGMusic(Clip("menu", 30), false);
  StepSeconds(1);
  audio->PauseBGM();
  EXPECT_FALSE(audio->IsPlayingBGM());
  const float paused = Music()->Time();
  audio->PlayBGM();
  EXPECT_TRUE(audio->IsPlayingBGM());
  EXPECT_FLOAT_EQ(Music()->Time(), paused) << "playing resumes";
  // Stopping, unlike pausing, takes the clip off the source. PlayBGM then has nothing to start and
  // does not fall back on the remembered clip.
  audio->StopBGM();
  EXPECT_FALSE(audio->GetBgmClip());
  audio->PlayBGM();
  EXPECT_FALSE(audio->IsPlayingBGM());
  EXPECT_TRUE(audio->rememberedBGMClip);
}

class GameAudioScenes : public GameAudioMusic {
 protected:
  // The scenes build nothing; loading one by name is all that the resume needs.
  GameAudioScenes() {
    for (const char* name : {"ModeSelect5", "Leaderboard", "Game"})
      engine::SceneManager::Register(name, [] {});
  }
};

TEST_F(GameAudioScenes, TheRememberedMusicReturnsASecondAfterTheModeSelectOrLeaderboardScene) {
  AudioClip* menu = Clip("menu", 30);
  AudioManager2* audio = Audio();
  audio->PlayBGMusic(menu, false);
  // The source is now empty while "menu" stays remembered, which is the state a resume starts
  // from.
  audio->StopBGM();
  // When the loop ends, "Game" was loaded 1.8 s ago and brought nothing back, while ModeSelect5 is
  // only 0.9 s old. The 0.2 s that follow take it past its second.
  for (const char* scene : {"Game", "ModeSelect5"}) {
    engine::SceneManager::LoadScene(scene);
    StepSeconds(0.9);
    EXPECT_FALSE(audio->IsPlayingBGM()) << scene;
  }
  StepSeconds(0.2);
  EXPECT_TRUE(audio->IsPlayingBGM());
  EXPECT_EQ(audio->GetBgmClip(), menu);
  EXPECT_FLOAT_EQ(Music()->Volume(), 0.3f);

  AudioClip* game = Clip("game", 30);
  // This clip plays without being remembered, so a resume that ignored playing music would put
  // "menu" back in its place.
  audio->PlayBGMusicTemp(game, false);
  engine::SceneManager::LoadScene("Leaderboard");
  StepSeconds(1.5);
  EXPECT_EQ(audio->GetBgmClip(), game) << "music that plays is left alone";
}

TEST_F(GameAudioScenes, GameTimeHoldsTheResume) {
  AudioManager2* audio = Audio();
  audio->PlayBGMusic(Clip("menu", 30), false);
  audio->StopBGM();
  engine::Time::SetTimeScale(0);
  engine::SceneManager::LoadScene("Leaderboard");
  // Two seconds with game time frozen do not count towards the one-second wait; it runs out only
  // in the 1.1 s after the scale returns to 1.
  StepSeconds(2);
  EXPECT_FALSE(audio->IsPlayingBGM());
  engine::Time::SetTimeScale(1);
  StepSeconds(1.1);
  EXPECT_TRUE(audio->IsPlayingBGM());
}

TEST_F(GameAudioMusic, LoopRangesCheckTheirBounds) {
  AudioManager2* audio = Audio();
  audio->PlayBGMusic(Clip("short", 8), false);
  LogCapture log;
  // Equal bounds make an empty range, which is refused just like a negative start.
  audio->SetBGMLoop(true, 5, 5);
  EXPECT_TRUE(log.Contains("Loop end time must be bigger than loop start time", LogLevel::kError));
  audio->SetBGMLoop(true, -1, 5);
  EXPECT_TRUE(log.Contains("Loop time must be bigger than 0", LogLevel::kError));
  EXPECT_FALSE(audio->loopRoutine) << "neither starts a loop";
  // The end of 10 s lies beyond the 8 s clip. That is logged as an error too, but the loop starts
  // all the same and the music jumps to 2 s.
  audio->SetBGMLoop(true, 2, 10);
  EXPECT_TRUE(log.Contains("Loop time must be bigger than audio clip length", LogLevel::kError));
  EXPECT_TRUE(audio->loopRoutine) << "a range beyond the clip still loops";
  EXPECT_NEAR(Music()->Time(), 2, 1e-3);
}

TEST_F(GameAudioMusic, ALoopRangeThatDoesNotRepeatPlaysOnceThenStops) {
  AudioManager2* audio = Audio();
  audio->PlayBGMusic(Clip("song", 30), false);
  Step();
  // Setting a range moves the music to its start at once, whether or not it repeats. From 10 s,
  // 9.5 s of play reach 19.5 s and 0.6 s more cross the end at 20 s, where the music stops and its
  // clip is cleared.
  audio->SetBGMLoop(false, 10, 20);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("BGM_ISLOOP_KEY", -1), 0);
  EXPECT_NEAR(Music()->Time(), 10, 1e-3);
  StepSeconds(9.5);
  EXPECT_TRUE(audio->IsPlayingBGM());
  EXPECT_NEAR(Music()->Time(), 19.5, 0.1);
  StepSeconds(0.6);
  EXPECT_FALSE(audio->IsPlayingBGM());
  EXPECT_FALSE(audio->GetBgmClip());
}

TEST_F(GameAudioMusic, ARepeatingLoopRangeGoesBackToItsStart) {
  AudioManager2* audio = Audio();
  audio->PlayBGMusic(Clip("song", 30), false);
  Step();
  audio->SetBGMLoop(true, 10, 20);
  // The half second puts the music at 10.5 s, away from both ends of the range. A pass of 10 s is
  // exactly one length of it, so each pass must come back to 10.5 s; without the jump it would be
  // at 20.5 s.
  StepSeconds(0.5);
  for (int pass = 0; pass < 2; ++pass) {
    StepSeconds(10);
    SCOPED_TRACE(pass);
    EXPECT_TRUE(audio->IsPlayingBGM());
    EXPECT_NEAR(Music()->Time(), 10.5f, 0.1f);
  }
  EXPECT_TRUE(audio->bgmISLOOP());
}

TEST_F(GameAudioService, MuteStoresZerosThatUnmutingKeeps) {
  AudioManager2* audio = Audio();
  audio->ChangeMasterVolume(0.8f);
  EXPECT_FALSE(audio->IsMute());
  // Muting overwrites the stored volumes with 0, and IsMute reads those volumes. The 0.8 set
  // before is therefore gone, and Mute(false) has nothing to bring back.
  audio->Mute(true);
  EXPECT_TRUE(audio->IsMute());
  audio->Mute(false);
  EXPECT_TRUE(audio->IsMute());
  EXPECT_FLOAT_EQ(Music()->Volume(), 0);

  audio->MusicOn(true);
  // Switching music on writes the default of 0.3, so the 0.9 set below is lost once music goes off
  // and on again.
  EXPECT_FLOAT_EQ(audio->musicVolume(), 0.3f);
  audio->ChangeBGMusicVolume(0.9f);
  audio->MusicOn(false);
  audio->MusicOn(true);
  EXPECT_FLOAT_EQ(audio->musicVolume(), 0.3f) << "on means the default, not the volume before";
  audio->EffectOn(true);
  EXPECT_FLOAT_EQ(audio->sfxVolume(), 0.5f);
  // Once music and effects are both above 0 the service no longer counts as muted, without another
  // call to Mute.
  EXPECT_FALSE(audio->IsMute());
}

TEST_F(GameAudioService, VolumesAndMuteSurviveARestart) {
  auto store = std::make_unique<engine::MemoryPreferenceStore>();
  // PlayerPrefs owns the store after the move; this pointer is good only until the next Use
  // replaces it.
  engine::MemoryPreferenceStore* saved = store.get();
  PlayerPrefs::Use(std::move(store));
  AudioManager2* audio = Audio();
  audio->ChangeBGMusicVolume(0.7f);
  audio->ChangeVoiceVolume(0.2f);
  audio->EffectOn(false);
  audio->SetBGMLoop(false);
  Step();

  // The entries are copied after a full frame and before the world goes, so they hold what the
  // running game had stored, not what a shutdown might add.
  const engine::PreferenceEntries entries = saved->Entries();
  // The old world must be gone before the store is swapped, or its service could write into the
  // restarted game's preferences.
  world_.reset();
  PlayerPrefs::Use(std::make_unique<engine::MemoryPreferenceStore>(entries));
  world_ = std::make_unique<engine::World>();
  AudioManager2* restarted = Audio();
  EXPECT_FLOAT_EQ(restarted->musicVolume(), 0.7f);
  EXPECT_FLOAT_EQ(Music()->Volume(), 0.7f);
  EXPECT_FLOAT_EQ(restarted->voiceVolume(), 0.2f);
  EXPECT_FLOAT_EQ(restarted->sfxVolume(), 0);
  EXPECT_FALSE(restarted->bgmISLOOP());
}

TEST_F(GameAudioService, ASecondServiceRemovesItself) {
  AudioManager2* audio = Audio();
  engine::GameObject* other = engine::GameObject::Create("another");
  other->AddComponent<AudioManager2>();
  // The second service is gone after one step. Only the component is removed: its object remains
  // and can still be asked for it.
  Step();
  EXPECT_FALSE(other->GetComponent<AudioManager2>());
  EXPECT_EQ(Audio(), audio);
}

}  // namespace
}  // namespace tapline
