/*
 * Runs the menu music player against a local HTTP server and checks song choice, shuffle, repeat,
 * streaming and the hand-over to and from the menu music. The fixture wires the screen's widgets
 * and lists three playable songs and one without a preview. A chosen song becomes current at once,
 * whereas its sound arrives later, so playback tests step the world until a condition holds.
 * Shuffle and repeat modes live in PlayerDataStore and not in the player, which is why the stored
 * preferences are wiped before each test.
 */
#include "game/menus/browse/music_player_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/net/network_system.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/storage/player_data_store.h"
#include "tests/game/catalogue/song_list.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/support/http_test_server.h"

namespace tapline {
namespace {

// A player on a screen with its buttons and texts, over a song list of previews served on 127.0.0.1.
class MenuMusicPlayerTest : public testing::SceneSwitchTest {
 protected:
  MenuMusicPlayerTest() {
    engine::PlayerPrefs::DeleteAll();
    // Must be allowed before any preview is asked for, as the server speaks plain HTTP.
    world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
    std::ifstream file(engine::Resources::Root() / "MusicData/free_breeze_Inst.ogg", std::ios::binary);
    const std::string ogg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The handler keeps its own copy of the bytes, since it is called after this constructor's
    // locals are gone.
    server_.Get("/preview.ogg", [ogg](const httplib::Request&, httplib::Response& response) {
      response.set_content(ogg, "audio/ogg");
    });
    // The download itself succeeds with an audio type, so the failure shows only when the body is
    // decoded.
    server_.Get("/noise.ogg", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("not a clip", "audio/ogg");
    });
    EXPECT_TRUE(server_.Start());
    Open(SceneController::SCENE_LEADERBOARD);
    level_ = engine::GameObject::Create("level")->AddComponent<LevelController>();
    std::vector<Song> songs;
    for (const char* id : {"s1", "s2", "s3"}) {
      Song song;
      song.id = id;
      song.songName = std::string("Song ") + id;
      song.musicPreviewAssetUrl = server_.Url("/preview.ogg");
      songs.push_back(song);
    }
    Song silent;
    // Stands last in the list, so going on from s3 and back from s1 both have to pass over it.
    silent.id = "silent";  // no preview: not playable
    songs.push_back(silent);
    level_->listSong = testing::SongList(songs);

    engine::GameObject* screen = engine::GameObject::Create("MusicPlayer");
    player_ = screen->AddComponent<MusicPlayerScreen>();
    // Every field is filled in before the Step at the end of the constructor, because the player
    // first uses them when it starts.
    player_->audioSource = screen->AddComponent<engine::AudioSource>();
    const auto child = [screen](const char* name) {
      engine::GameObject* object = engine::GameObject::Create(name);
      object->GetTransform()->SetParent(screen->GetTransform());
      return object;
    };
    player_->btnPlay = child("BtnPlay");
    player_->btnPause = child("BtnPause");
    player_->repeatTypeTxt = child("Repeat")->AddComponent<engine::UiText>();
    player_->songNameTxt = child("Name")->AddComponent<engine::UiText>();
    player_->songTimeTxt = child("Time")->AddComponent<engine::UiText>();
    player_->btnRandomImage = child("Random")->AddComponent<engine::UiImage>();
    player_->btnRepaeatImage = child("RepeatImage")->AddComponent<engine::UiImage>();
    Step();  // the player starts
  }

  // An empty id stands for no current song, as after Hide or a failed stream.
  std::string Current() const { return player_->CurrentSong() ? player_->CurrentSong()->id : ""; }
  void PlayId(const std::string& id) { player_->Play(level_->GetSong(id)); }
  size_t AdsAsked() const { return ads_->Loads().size(); }
  // The preview comes over real HTTP and decodes off the frame, so the wait is bounded by real time.
  bool StepUntilPlaying() {
    return engine::testing::StepUntil(*world_, [this] { return player_->IsPlaying(); });
  }

  engine::testing::HttpTestServer server_;
  LevelController* level_ = nullptr;
  MusicPlayerScreen* player_ = nullptr;
};

// With the preferences wiped these are the defaults: repeat mode 2, labelled "ALL", and shuffle
// off.
TEST_F(MenuMusicPlayerTest, StartsWithRepeatAllInWhiteAndShuffleGrey) {
  EXPECT_EQ(player_->repeatTypeTxt->Text(), "ALL");
  EXPECT_EQ(player_->btnRepaeatImage->GetColor(), engine::Color::White());
  EXPECT_EQ(player_->btnRandomImage->GetColor(), MusicPlayerScreen::kDisabledTint);
}

TEST_F(MenuMusicPlayerTest, NextAndPreviousWrapWithShuffleOff) {
  struct Case {
    std::string from;
    bool next;
    std::string to;
  };
  // The playable order is s1, s2, s3. With no current song, next begins at the first and previous
  // at the last.
  for (const Case& c : {Case{"s3", true, "s1"}, Case{"s1", true, "s2"}, Case{"s1", false, "s3"},
                        Case{"s2", false, "s1"}, Case{"", true, "s1"}, Case{"", false, "s3"}}) {
    SCOPED_TRACE(c.from + (c.next ? " next" : " previous"));
    // Drops the song of the case before, so that the cases with an empty id really start without
    // one.
    player_->Hide();
    if (!c.from.empty()) PlayId(c.from);
    if (c.next)
      player_->OnClickButtonNext(false);
    else
      player_->OnClickButtonPrevious();
    EXPECT_EQ(Current(), c.to);
  }
}

TEST_F(MenuMusicPlayerTest, ShuffleNeverPicksTheCurrentSongAndWithOneSongDoesNothing) {
  player_->OnClickButtonRandomMusic();
  EXPECT_TRUE(PlayerDataStore::IsPlayRandomMusic());
  EXPECT_EQ(player_->btnRandomImage->GetColor(), engine::Color::White());
  PlayId("s2");
  // Repeated because one lucky draw proves little: a uniform pick among all three songs would
  // avoid the current one twenty times in a row with a chance of about 0.03 percent.
  for (int i = 0; i < 20; ++i) {
    const std::string before = Current();
    player_->OnClickButtonNext(false);
    EXPECT_NE(Current(), before);
    EXPECT_NE(Current(), "silent");
  }
  // Leaves s1 alone with shuffle still on, so excluding the current song leaves nothing to choose.
  level_->listSong.resize(1);
  player_->Hide();
  PlayId("s1");
  // Taken after PlayId, so only ads asked for by the two presses below would change the count.
  const size_t ads = AdsAsked();
  player_->OnClickButtonNext(true);
  player_->OnClickButtonPrevious();
  EXPECT_EQ(Current(), "s1");
  EXPECT_EQ(AdsAsked(), ads) << "nothing to pick, no ad";
}

TEST_F(MenuMusicPlayerTest, TheCurrentSongSurvivesASongListRebuild) {
  PlayId("s2");
  // Copying the values gives every song a new record, so the one being played is no longer in the
  // list by pointer. Its place must be found by id: s2 leads to s3, while a lost place would start
  // over at s1.
  std::vector<Song> copies;
  for (const SongPtr& song : level_->listSong) copies.push_back(*song);
  level_->listSong = testing::SongList(copies);  // new records, same ids
  player_->OnClickButtonNext(false);
  EXPECT_EQ(Current(), "s3");
}

TEST_F(MenuMusicPlayerTest, RepeatCyclesAllOffOneAndAnUnknownModeActsAsOff) {
  std::vector<std::string> labels;
  for (int i = 0; i < 3; ++i) {
    player_->OnClickButtonRepeatMusic();
    labels.push_back(player_->repeatTypeTxt->Text() + std::to_string(PlayerDataStore::GetRepeatMusicType()));
  }
  // Starts from the default 2 and steps through 0, 1 and back to 2. The label for off is empty,
  // which leaves just "0" in the first string.
  EXPECT_EQ(labels, (std::vector<std::string>{"0", "ONE1", "ALL2"}));
  PlayerDataStore::SetRepeatMusicType(7);
  EXPECT_EQ(MusicPlayerScreen::RepeatMode(), 0);
  EXPECT_EQ(PlayerDataStore::GetRepeatMusicType(), 7) << "read as off, left as stored";
}

TEST_F(MenuMusicPlayerTest, PlayTimeShowsMinutesWithinTheHourAndSeconds) {
  // The fraction is dropped: 65 seconds are one minute and five seconds.
  EXPECT_EQ(MusicPlayerScreen::FormatPlayTime(65.7f), "01:05");
  EXPECT_EQ(MusicPlayerScreen::FormatPlayTime(0), "00:00");
  // 3605 seconds are 60 minutes and 5 seconds, and the minutes start again at 00 after each hour.
  EXPECT_EQ(MusicPlayerScreen::FormatPlayTime(3605), "00:05");
}

TEST_F(MenuMusicPlayerTest, APreviewStreamsPausesTheMenuMusicAndEndsByTheRepeatMode) {
  AudioManager2* audio = AudioManager2::Instance();
  // 80000 samples at 8000 a second make ten seconds of sound. The source is given a raw pointer,
  // so this local keeps the clip alive for the whole test.
  auto menuClip = engine::AudioClip::Create("menu", 1, 8000, std::vector<float>(80000, 0.1f));
  audio->bgmSource->SetClip(menuClip.get());
  audio->bgmSource->Play();
  PlayId("s1");
  // Checked without a step, so the pause has to come with the request and not with the first
  // sound.
  EXPECT_FALSE(audio->bgmSource->IsPlaying()) << "the menu music pauses when a song loads";
  ASSERT_TRUE(StepUntilPlaying());
  EXPECT_EQ(player_->songNameTxt->Text(), "Song s1");
  EXPECT_TRUE(player_->audioSource->IsPlaying());

  // The end, with repeat off: paused at 0 with the play button shown.
  PlayerDataStore::SetRepeatMusicType(0);
  const float length = player_->audioSource->Clip()->Length();
  // Jumps to a tenth of a second before the end to avoid playing the whole clip; two steps are
  // then enough for the player to treat it as finished.
  player_->audioSource->SetTime(length - 0.1f);
  Step(2);
  EXPECT_FALSE(player_->IsPlaying());
  EXPECT_TRUE(player_->btnPlay->ActiveSelf());

  // Hide forgets the song and the menu music comes back.
  player_->Hide();
  EXPECT_EQ(Current(), "");
  EXPECT_TRUE(audio->bgmSource->IsPlaying());
}

TEST_F(MenuMusicPlayerTest, AStreamWithoutAClipIsAFailedStreamThatCanBeRetried) {
  AudioManager2* audio = AudioManager2::Instance();
  auto menuClip = engine::AudioClip::Create("menu", 1, 8000, std::vector<float>(80000, 0.1f));
  audio->bgmSource->SetClip(menuClip.get());
  // Changes the shared record in place, so the lookup by id in PlayId finds the new address.
  level_->listSong[0]->musicPreviewAssetUrl = server_.Url("/noise.ogg");
  PlayId("s1");
  // The result is not used: if the wait runs out, the expectation on the next line fails and
  // reports it.
  engine::testing::StepUntil(*world_, [this] { return Current().empty(); });
  EXPECT_EQ(Current(), "") << "forgotten, so it can be asked for again";
  EXPECT_FALSE(player_->IsPlaying());
  EXPECT_EQ(player_->audioSource->Clip().Get(), nullptr) << "no clip reaches the player";
  EXPECT_TRUE(player_->btnPlay->ActiveSelf());
  EXPECT_TRUE(audio->bgmSource->IsPlaying()) << "the menu music resumes";
}

}  // namespace
}  // namespace tapline
