// Free play's "Import beatmap" as a developer uses it in debug mode: the chooser (a stand-in that answers
// with a set path) gives a beatmap file, the song joins the list, and it plays from its row to the result;
// a malformed file shows its line in the popup and stores nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/io/files.h"
#include "engine/services/file_picker.h"
#include "engine/ui/ui_text.h"
#include "game/catalogue/beatmap_import.h"
#include "game/core/game_config.h"
#include "game/gameplay/data_transaction.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/notes/music_controller.h"
#include "game/gameplay/notes/music_player.h"
#include "game/menus/browse/freeplay/beatmap_import_controller.h"
#include "tests/game/scenes/beatmap_import_fixture.h"

namespace tapline::testing {
namespace {

// Drives the beatmap import through the whole game, from the free-play button to the files under
// the data folder and on to the result screen. The tests set the picker first, then open free play
// through one helper that also points the mixer at this test's folder. Two of them carry the
// imported song from its list row into a played stage, by taps and by an input script. The others
// check the refusal of a broken file, the typed path that replaces a missing chooser, and the
// button's absence outside debug mode. What was stored is read back from `data_`, not from the
// screen alone.
class BeatmapImportRoadTest : public BeatmapImportMenuTest {
 protected:
  // Free play open (`byScript`: clicked into from Home by an input script), the import's mix kept out of
  // the build folder.
  FreePlayController* OpenFreePlay(bool byScript = false) {
    // Both ways in may give null, and so does a screen without the import component, so each
    // caller asserts the result before using it.
    FreePlayController* freePlay = byScript ? ClickIntoFreePlay() : TapIntoFreePlay();
    if (!freePlay) return nullptr;
    auto* import = freePlay->GetGameObject()->GetComponent<BeatmapImportController>();
    if (!import) return nullptr;
    import->mixer.scriptFolder = input_.Path().string();
    // The shell returns 0 when ffmpeg runs. On a machine without it the mixer gets a path that
    // cannot start, so the import goes on without voices. The tests repeat this same probe later
    // to know whether `Voices.ogg` should exist.
    if (std::system("ffmpeg -version > /dev/null 2>&1") != 0) import->mixer.program = "/nonexistent/mixer";
    return freePlay;
  }
  // Searches the cells the scroller has active now, not the whole song list. Null can therefore
  // mean that the song is listed but scrolled out of view, which is why a found row also shows
  // that the list moved to it.
  static SongUI* RowOf(const FreePlayController& freePlay, const std::string& id) {
    for (engine::ListCell* cell : freePlay.listSongController->scroller->ActiveCells())
      if (auto* row = dynamic_cast<SongUI*>(cell); row && row->song && row->song->id == id) return row;
    return nullptr;
  }
  static std::string TextAt(engine::GameObject& root, const std::string& path) {
    engine::Transform* child = root.GetTransform()->Find(path);
    auto* text = child ? child->GetGameObject()->GetComponent<engine::UiText>() : nullptr;
    return text ? text->Text() : "<none>";
  }

  // Achievement rewards are off for the whole test. As a member, the override is in place before
  // the test body opens a screen.
  ConfigOverride<int> noAchievementRewards_{GameConfig::IS_REWARD_ACHIEVEMENT_ENABLED, 0};
  FreePlayWithoutStageSequences noSequences_;
};

// The full road by taps: import, row, stage, result. The steps depend on each other, so the
// preconditions are ASSERTs and the plain facts about the song are EXPECTs.
TEST_F(BeatmapImportRoadTest, AnImportedBeatmapIsListedAndPlaysFromItsRowToTheResult) {
  PickWith(StageE2eBeatmap(input_ / "in"));
  FreePlayController* freePlay = OpenFreePlay();
  ASSERT_NE(freePlay, nullptr);
  ASSERT_TRUE(Reachable("BtnImportBeatmap"));
  ASSERT_TRUE(Tap("BtnImportBeatmap"));
  Step(3);
  // The text is copied now because the wait below ends only once no toast is left to read.
  const std::string toast = ShownToasts().empty() ? "" : ShownToasts().back();
  // The list moves to its last row; the toast rises off it.
  ASSERT_TRUE(StepUntil([this] { return ShownToasts().empty(); }, 10));

  const std::vector<std::string> imported = BeatmapImport::ListImported(data_.Path());
  // Exactly one folder name must be listed. It is the source of the song id and later of the path
  // to the voices track.
  ASSERT_EQ(imported.size(), 1u);
  const std::string id = BeatmapImport::SongIdOf(imported[0]);
  EXPECT_EQ(toast, "Imported \"Lantern Walk\"");
  EXPECT_FALSE(engine::GameObject::Find("FilePathPopup")) << "no popup after a good import";
  SongUI* row = RowOf(*freePlay, id);
  ASSERT_NE(row, nullptr) << "the new song's row is in view";
  EXPECT_TRUE(Reachable(row->GetTransform()->Find("UnlockGroup/BtnPlay")->GetGameObject()));
  EXPECT_EQ(row->song->songName, "Lantern Walk");
  // The id is compared as well as the position, so a catalogue song with the same title could not
  // pass for the import.
  EXPECT_EQ(freePlay->listSongController->listSongs.back()->id, id) << "after the catalogue's songs";

  // Its play button, the stage, a perfect play by keys, the result.
  ASSERT_TRUE(engine::testing::Tap(*world_, *row->GetGameObject(), "UnlockGroup/BtnPlay"));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  // Reaching the game scene is not enough: the chart and the player are read, and the keys
  // pressed, once the controller reports that it is playing.
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 20));
  EXPECT_EQ(game->songID, id);
  EXPECT_TRUE(game->isCustomSong) << "an imported song keeps no catalogue score";
  const LevelData* chart = game->musicController->levelData.Get();
  ASSERT_NE(chart, nullptr);
  // All 8 objects are boxes, yet the judged total is compared with `notes`, which counts just
  // those marked `isMainNote`. Two boxes met by one press are one judgement, so the two numbers
  // need not agree.
  EXPECT_EQ(chart->boxes.size(), 8u) << "every hit object of the beatmap is a note";
  // The two objects at 4000 ms land on one lane a millisecond apart: one press meets both.
  const auto notes = std::count_if(chart->boxes.begin(), chart->boxes.end(),
                                   [](const BoxBaseData& note) { return note.isMainNote; });
  const bool voiced = engine::Files::Exists(data_.Path() / "imported" / imported[0] / "Voices.ogg");
  // Checks both directions: with ffmpeg the file must exist, and without it the file must be
  // absent although the import succeeded.
  EXPECT_EQ(voiced, std::system("ffmpeg -version > /dev/null 2>&1") == 0)
      << "voices mixed when ffmpeg is there";
  const MusicPlayer* player = game->musicController->musicPlayer.Get();
  ASSERT_NE(player, nullptr);
  // The clip must follow the file: loaded when the voices were mixed, empty when they were not.
  // The song plays to its result either way.
  EXPECT_EQ(static_cast<bool>(player->vocalSource->Clip()), voiced) << "the voices track plays with the song";
  // A fatal assertion inside a helper ends just that helper. The wrapper ends this test too, so
  // the record below is not read after a half-played song.
  ASSERT_NO_FATAL_FAILURE(PlayByKeysToTheResult(*game));
  const DataTransaction* record = DataTransaction::Instance();
  EXPECT_EQ(record->TotalNote(), static_cast<int>(notes)) << "every note judged";
  EXPECT_EQ(record->missCount, 0);
  // After a play without a miss the stored high score is still 0, which shows that the result of a
  // custom song was not saved under its id.
  EXPECT_EQ(PlayerDataStore::GetHighScore(GameMode::FreePlay, id), 0);
}

// The same road with script clicks in place of taps, starting from Home. It repeats the checks
// that depend on input, and leaves the toast, the row's place and the voices clip to the test
// above.
TEST_F(BeatmapImportRoadTest, AnInputScriptFromHomeImportsTheBeatmapAndPlaysItPerfectlyToTheResult) {
  PickWith(StageE2eBeatmap(input_ / "in"));
  FreePlayController* freePlay = OpenFreePlay(true);
  ASSERT_NE(freePlay, nullptr);
  ASSERT_TRUE(ScriptClick("BtnImportBeatmap"));
  Step(3);
  // The click on the row's play button comes after the toast is gone, as in the tapped road.
  ASSERT_TRUE(StepUntil([this] { return ShownToasts().empty(); }, 10));
  const std::vector<std::string> imported = BeatmapImport::ListImported(data_.Path());
  ASSERT_EQ(imported.size(), 1u);
  const std::string id = BeatmapImport::SongIdOf(imported[0]);
  SongUI* row = RowOf(*freePlay, id);
  ASSERT_NE(row, nullptr);

  ASSERT_TRUE(ScriptClick(row->GetTransform()->Find("UnlockGroup/BtnPlay")->GetGameObject()));
  ASSERT_GT(StepUntilScene(SceneController::SCENE_GAME, 240), 0);
  GameController* game = GameController::THIS.Get();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(StepUntil([&] { return game->isPlaying(); }, 20));
  EXPECT_EQ(game->songID, id);
  const LevelData* chart = game->musicController->levelData.Get();
  ASSERT_NE(chart, nullptr);
  // Counts the notes that are judged, not the boxes: `TotalNote` below must match this number.
  const auto notes = std::count_if(chart->boxes.begin(), chart->boxes.end(),
                                   [](const BoxBaseData& note) { return note.isMainNote; });
  const bool voiced = engine::Files::Exists(data_.Path() / "imported" / imported[0] / "Voices.ogg");
  EXPECT_EQ(voiced, std::system("ffmpeg -version > /dev/null 2>&1") == 0);
  ASSERT_NO_FATAL_FAILURE(PlayByKeysToTheResult(*game, true));
  const DataTransaction* record = DataTransaction::Instance();
  EXPECT_EQ(record->TotalNote(), static_cast<int>(notes)) << "every note judged";
  EXPECT_EQ(record->missCount, 0);
  // Zero misses alone would also hold for a play of weaker hits, so at least one perfect is asked
  // for as well.
  EXPECT_GT(record->perfectCount, 0);
}

// The beatmap's first timing line is cut from "0,500,4,2,0,60,1,0" to "0,500,4". The import must
// be refused as a whole: no song folder, no song list file and no change to the rows on screen.
TEST_F(BeatmapImportRoadTest, AMalformedFileShowsItsLineAndStoresNothing) {
  PickWith(BrokenBeatmap());
  FreePlayController* freePlay = OpenFreePlay();
  ASSERT_NE(freePlay, nullptr);
  // The ids are taken before the tap and compared in order afterwards, so a row added, removed or
  // moved by the failed import would show. The lambda runs at once and lets the list be const.
  const std::vector<std::string> rowsBefore = [&] {
    std::vector<std::string> ids;
    for (const SongPtr& song : freePlay->listSongController->listSongs) ids.push_back(song->id);
    return ids;
  }();
  ASSERT_TRUE(Tap("BtnImportBeatmap"));
  Step(2);

  engine::GameObject* popup = engine::GameObject::Find("FilePathPopup");
  ASSERT_NE(popup, nullptr) << "the popup tells why";
  const std::string message = TextAt(*popup, "Box/Message");
  // The prefix ends before the number, so the test holds the message to naming the file and a line
  // without fixing which line.
  EXPECT_TRUE(message.starts_with("beatmap broken.beatmap: line ")) << message;
  // The list file must not exist at all; an empty one left behind by the refused import would fail
  // here.
  EXPECT_FALSE(engine::Files::Exists(BeatmapImport::SongListPath(data_.Path())));
  EXPECT_TRUE(BeatmapImport::ListImported(data_.Path()).empty());
  std::vector<std::string> rowsAfter;
  for (const SongPtr& song : freePlay->listSongController->listSongs) rowsAfter.push_back(song->id);
  EXPECT_EQ(rowsAfter, rowsBefore);

  ASSERT_TRUE(Tap(popup->GetTransform()->Find("Box/BtnClose")->GetGameObject()));
  // One step passes before the popup is looked up again, so the close has taken effect.
  Step();
  EXPECT_FALSE(engine::GameObject::Find("FilePathPopup"));
}

// The picker's program does not exist, so the popup asks for a path instead. A wrong path comes
// first, then the right one in the same popup, which proves that a failed try can be followed by a
// good one.
TEST_F(BeatmapImportRoadTest, WithoutAChooserThePopupsPathFieldNamesTheFile) {
  const std::string beatmap = StageE2eBeatmap(input_ / "in");
  engine::FilePicker::Set(std::make_shared<engine::ZenityFilePicker>("/nonexistent/chooser"));
  FreePlayController* freePlay = OpenFreePlay();
  ASSERT_NE(freePlay, nullptr);
  ASSERT_TRUE(Tap("BtnImportBeatmap"));
  Step();
  engine::GameObject* popup = engine::GameObject::Find("FilePathPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(TextAt(*popup, "Box/Message"), "Type the path of a beatmap file");
  engine::GameObject* field = popup->GetTransform()->Find("Box/PathRow/PathField")->GetGameObject();
  ASSERT_TRUE(engine::testing::TypeOver(*world_, field, (input_ / "in" / "missing.beatmap").string()));
  ASSERT_TRUE(Tap(popup->GetTransform()->Find("Box/PathRow/BtnUsePath")->GetGameObject()));
  Step();
  // The message is read through the same popup pointer, so the error has replaced the prompt in
  // place.
  EXPECT_TRUE(TextAt(*popup, "Box/Message").starts_with("beatmap missing.beatmap: "));
  EXPECT_TRUE(popup->GetTransform()->Find("Box/PathRow")->GetGameObject()->ActiveSelf())
      << "the field stays for another try";

  ASSERT_TRUE(engine::testing::TypeOver(*world_, field, beatmap));
  ASSERT_TRUE(Tap(popup->GetTransform()->Find("Box/PathRow/BtnUsePath")->GetGameObject()));
  Step(3);
  // The held pointer is still read after the import: success switches the popup off and does not
  // destroy it.
  EXPECT_FALSE(popup->ActiveSelf());
  ASSERT_EQ(BeatmapImport::ListImported(data_.Path()).size(), 1u);
  EXPECT_EQ(freePlay->listSongController->listSongs.back()->songName, "Lantern Walk");
}

TEST_F(BeatmapImportRoadTest, TheImportIsOfferedInDebugModeOnly) {
  // The fixture's constructor turned debug mode on, so it is turned off here before free play
  // opens and decides which buttons to offer.
  PlayerDataStore::IsDebugMode = false;
  ASSERT_NE(TapIntoFreePlay(), nullptr);
  EXPECT_FALSE(engine::GameObject::Find("BtnImportBeatmap"));
  EXPECT_TRUE(Reachable("BtnYourMusic")) << "the player's own music is for every player";
}

}  // namespace
}  // namespace tapline::testing
