// A free-play row's own buttons as a player taps them: the music preview, the song's leaderboard and the
// reveal of a rating the last play raised.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/virtual_audio_device.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/net/network_system.h"
#include "engine/resources/resources.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/menus/browse/freeplay/free_play_controller.h"
#include "game/menus/browse/freeplay/list_song_controller.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/menus/browse/music_player_screen.h"
#include "game/storage/player_data_store.h"
#include "game/storage/storage_registry.h"
#include "game/ui/popups/dialogs/something_went_wrong.h"
#include "game/ui/ranking/song_leaderboard_controller.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/heard_on_device.h"
#include "tests/support/http_test_server.h"

namespace tapline::testing {
namespace {

using engine::testing::Heard;
using engine::testing::HeardOnDevice;

// Each test opens Home first, because the catalogue behind `LevelController::ins` is read and
// changed from there. It then puts its song, score or rating in place, and only after that calls
// `OpenFreePlayAt`, so the rows are built with that state already set. A row pointer belongs to
// the screen it was found on: after leaving free play, get a new one from `RowOf`.
class FreePlayRowTapTest : public MenuTapTest {
 protected:
  // Home, with the catalogue loaded, before the mode select.
  void OpenHome() {
    Open(SceneController::SCENE_HOME);
    Step(3);
  }
  // Taps into free play and returns the row of `songId` on screen.
  SongUI* OpenFreePlayAt(const std::string& songId) {
    // The ASSERT macros return without a value and so do not compile in a function that returns a
    // row. A failed tap is recorded here and the code runs on, so callers check the result for
    // null before using it.
    EXPECT_NO_FATAL_FAILURE(TapIntoModeSelect());
    EXPECT_TRUE(Tap("BtnFreePlay"));
    Step(3);
    return RowOf(songId);
  }
  // Looks through the scroller's active cells alone, so a song in the list without an active cell
  // gives null, as does a missing free-play screen. The tests ask for the catalogue's first song,
  // which sits at the top of the list.
  static SongUI* RowOf(const std::string& songId) {
    auto* freePlay = engine::FindObjectOfType<FreePlayController>();
    if (!freePlay) return nullptr;
    for (engine::ListCell* cell : freePlay->listSongController->scroller->ActiveCells()) {
      auto* row = static_cast<SongUI*>(cell);
      // A cell with no song set is passed over before its id is compared.
      if (row->song && row->songID == songId) return row;
    }
    return nullptr;
  }
  ::testing::AssertionResult TapIn(engine::GameObject& root, const std::string& path) {
    return engine::testing::Tap(*world_, root, path);
  }
  // Needs a loaded catalogue with at least one song, since `front()` on an empty list is
  // undefined; call it after `OpenHome`.
  static std::string FirstSongId() { return LevelController::ins->listSong.front()->id; }
};

TEST_F(FreePlayRowTapTest, ThePreviewButtonPlaysTheSongAndComesBackAfterThePlayerIsClosed) {
  world_->Service<engine::NetworkSystem>().SetAllowLoopbackHttp(true);
  std::ifstream file(engine::Resources::Root() / "MusicData/free_breeze_Inst.ogg", std::ios::binary);
  const std::string ogg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A file that could not be opened reads as an empty string, so this stops the test before the
  // server hands out an empty preview.
  ASSERT_FALSE(ogg.empty());
  engine::testing::HttpTestServer server;
  server.Get("/preview.ogg", [ogg](const httplib::Request&, httplib::Response& response) {
    response.set_content(ogg, "audio/ogg");
  });
  ASSERT_TRUE(server.Start());
  ASSERT_NO_FATAL_FAILURE(OpenHome());
  const std::string id = FirstSongId();
  // Set on the catalogue's own song before free play opens, so the tap on the row's preview button
  // fetches from the local server.
  LevelController::ins->GetSong(id)->musicPreviewAssetUrl = server.Url("/preview.ogg");

  SongUI* row = OpenFreePlayAt(id);
  ASSERT_NE(row, nullptr);
  MusicPlayerScreen* player = MusicPlayerScreen::ins.Get();
  ASSERT_NE(player, nullptr);
  engine::GameObject* panel = player->container->GetGameObject();
  // The second round taps the same row again, so it fails if closing leaves the player unable to
  // start another preview.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first preview" : "after the player was closed");
    ASSERT_TRUE(TapIn(*row->GetGameObject(), "BtnPreviewMusic"));
    // The clip arrives over HTTP, so playback begins some frames after the tap and has to be
    // waited for.
    ASSERT_TRUE(engine::testing::StepUntil(*world_, [player] { return player->IsPlaying(); }));
    Step(30);  // the panel slides in
    EXPECT_EQ(player->CurrentSong()->id, id);
    EXPECT_TRUE(Reachable(panel->GetTransform()->Find("BtnPause")->GetGameObject()));
    ASSERT_TRUE(TapIn(*panel, "BtnClose"));
    EXPECT_FALSE(panel->ActiveInHierarchy());
    EXPECT_FALSE(player->IsPlaying());
  }
}

// The row's own shipped preview, no address set by the test: its start is what the device plays after the
// tap, and once the panel is closed the preview is no longer heard.
TEST_F(FreePlayRowTapTest, TheShippedPreviewIsHeardFromItsStartAndCloseStopsIt) {
  engine::VirtualAudioDevice::Config config;
  config.format.sampleRate = 44100;  // the previews' own rate, so the captured samples line up one to one
  config.capture = true;
  // The capturing device is put in before Home opens, so the sound of the whole visit goes through
  // it.
  const engine::VirtualAudioDevice& device = engine::AudioSystem::Current().UseVirtualDevice(config);
  ASSERT_NO_FATAL_FAILURE(OpenHome());
  const std::string id = FirstSongId();
  const std::string address = LevelController::ins->GetSong(id)->MusicPreviewAssetUrl();
  ASSERT_FALSE(address.empty()) << "a built-in song has a preview";
  auto preview = engine::AudioClip::FromFile(engine::Resources::Root() / "MusicData" / (id + "_Preview.ogg"));
  ASSERT_TRUE(preview) << preview.ErrorMessage();

  SongUI* row = OpenFreePlayAt(id);
  ASSERT_NE(row, nullptr);
  MusicPlayerScreen* player = MusicPlayerScreen::ins.Get();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(TapIn(*row->GetGameObject(), "BtnPreviewMusic"));
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [player] { return player->IsPlaying(); }));
  engine::AudioSource* source = player->audioSource.Get();
  std::optional<double> heardAt;
  // `IsPlaying` can be true before any sound has come out, so this waits, for 120 frames at most,
  // until the clip's time 0 has a moment on the device. Both comparisons below are measured from
  // that moment.
  for (int frame = 0; frame < 120 && !heardAt; ++frame) {
    Step();
    heardAt = source->HeardTimeOf(0);
  }
  ASSERT_TRUE(heardAt) << "the preview starts on the device";
  Step(60);
  const Heard start = HeardOnDevice(device, *preview.Value(), *heardAt, 0);
  // Loudness and likeness are checked apart: the first rules out silence, the second rules out
  // some other sound.
  EXPECT_GT(start.rms, 0.02f) << "the preview is heard";
  EXPECT_GT(start.match, 0.9) << "and it is the preview's start";

  ASSERT_TRUE(TapIn(*player->container->GetGameObject(), "BtnClose"));
  EXPECT_FALSE(player->IsPlaying());
  Step(60);
  // At 60 frames a second, about 1 s passes before the close and 1 s after it, so `playedFor` is
  // near 2 s. The comparison then looks about 1.4 s into the clip, a moment after the close, where
  // a preview still running would match.
  const double playedFor = engine::Time::State().unscaledTime - *heardAt;
  // The clip must reach well past the place compared. Otherwise it could have ended by itself, and
  // the low match would prove nothing about the close.
  ASSERT_LT(playedFor + 0.5, preview.Value()->Length());
  EXPECT_LT(HeardOnDevice(device, *preview.Value(), *heardAt, playedFor - 0.6).match, 0.3)
      << "the preview stopped with the panel";
}

TEST_F(FreePlayRowTapTest, ARowsLeaderboardButtonOpensTheSongsBoard) {
  // Both settings are in place before any screen is built, so the row is made with its leaderboard
  // button on offer.
  ConfigOverride<int> boards(GameConfig::IS_ENABLE_SONG_LEADERBOARD, 1);
  ConfigOverride<int> server(GameConfig::IS_CALL_API_REQUEST, 1);
  ASSERT_NO_FATAL_FAILURE(OpenHome());
  StorageRegistry::Instance().PlayerSelections().SetPlayerName("Mira");  // not asked for a name first
  const std::string id = FirstSongId();
  ASSERT_TRUE(PlayerDataStore::TrySetHighScore(GameMode::FreePlay, id, 3200));
  SongUI* row = OpenFreePlayAt(id);
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(TapIn(*row->GetGameObject(), "UnlockGroup/BtnSongLeaderboard"));
  auto* board = engine::FindObjectOfType<SongLeaderboardController>();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->GetGameObject()->ActiveInHierarchy());
  EXPECT_EQ(board->songId, id);
  EXPECT_EQ(board->title->Text(), row->song->songName);
  // No server here: the post and the load fail, and the board ends on its warning.
  ASSERT_TRUE(engine::testing::StepUntil(
      *world_, [&] { return board->somethingWentWrong->GetGameObject()->ActiveSelf(); }));
  // The board's close button can be tapped only once the loading overlay no longer covers it.
  StepUntilOverlayGone();
  ASSERT_TRUE(TapIn(*board->GetGameObject(), "Box/BtnClose"));
  EXPECT_FALSE(board->GetGameObject()->ActiveInHierarchy());
}

TEST_F(FreePlayRowTapTest, TheLeaderboardButtonIsNotOfferedWhileBoardsAreOff) {
  ASSERT_NO_FATAL_FAILURE(OpenHome());
  const std::string id = FirstSongId();
  // The same score as in the test above, so the missing button comes from the settings and not
  // from a song without a score.
  ASSERT_TRUE(PlayerDataStore::TrySetHighScore(GameMode::FreePlay, id, 3200));
  SongUI* row = OpenFreePlayAt(id);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->songLeaderboardButton->GetGameObject()->ActiveSelf());
}

TEST_F(FreePlayRowTapTest, ANewRatingIsRevealedOnceOnItsRow) {
  ASSERT_NO_FATAL_FAILURE(OpenHome());
  const std::string id = FirstSongId();
  const DifficultMode difficulty = LevelController::ins->gameDifficultMode;
  // The store keeps the rating that lasts, while the record below describes the change to reveal.
  // Both use the current difficulty, the one the row shows.
  ASSERT_TRUE(PlayerDataStore::TrySetRating(id, difficulty, static_cast<int>(RatingLevel::Excellent),
                                            GameMode::FreePlay));
  DataTransaction* record = DataTransaction::Instance();
  // Filled before the row exists, because the reveal is already running when `OpenFreePlayAt`
  // returns. Here the badge goes from Good to Excellent, each level's number being its index in
  // `ratingSprites`.
  record->ratingLevelFreePlay = RatingLevel::Excellent;
  record->ratingLevelFreeplayBefore = RatingLevel::Good;
  record->difficultModeFreePlay = difficulty;
  record->songIdNewRatingFreePlay = id;

  SongUI* row = OpenFreePlayAt(id);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->animRatingImage.Get(), nullptr);
  EXPECT_TRUE(row->animRatingImage->GetGameObject()->ActiveSelf()) << "the reveal runs";
  EXPECT_EQ(row->ratingImage->GetSprite(), row->ratingSprites[static_cast<int>(RatingLevel::Good)].Get())
      << "the old badge first";
  // Showing the row has cleared the record, so the second visit below finds nothing to reveal and
  // draws Excellent from the store.
  EXPECT_EQ(record->ratingLevelFreePlay, RatingLevel::None) << "shown once";
  // About a second and a half, enough for the reveal to end on the new badge.
  Step(90);
  EXPECT_TRUE(row->ratingImage->GetGameObject()->ActiveSelf());
  EXPECT_EQ(row->ratingImage->GetSprite(),
            row->ratingSprites[static_cast<int>(RatingLevel::Excellent)].Get());

  // Back and in again: the badge stays, the reveal does not run again.
  const engine::Ref<ModeSelectController> modes = ModeSelectController::ins;
  ASSERT_TRUE(Tap("BtnBack"));
  // `modes` was taken before the tap on Back, so the wait can tell the new mode select from the
  // one being left.
  ASSERT_NO_FATAL_FAILURE(StepUntilNewModeSelect(modes));
  ASSERT_TRUE(Tap("BtnFreePlay"));
  Step(3);
  // The earlier row went with the old screen, so it is looked up again.
  row = RowOf(id);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->animRatingImage->GetGameObject()->ActiveSelf());
  EXPECT_EQ(row->ratingImage->GetSprite(),
            row->ratingSprites[static_cast<int>(RatingLevel::Excellent)].Get());
}

}  // namespace
}  // namespace tapline::testing
