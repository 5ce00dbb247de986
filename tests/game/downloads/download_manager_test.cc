/*
 * Runs the menus' download queue against a local HTTP server and checks what it fetches, in which
 * order, and what it reports. Songs and characters are handed to the manager with a success and a
 * failure callback; the world is then stepped until the callbacks have noted their outcomes, which
 * are compared with the toasts, the requests the server saw and the files on the device. A gate in
 * one server handler holds a download open, so tests can look at the queue, recycle a row or
 * destroy the manager while it is under way. Further tests cover the download button of a song
 * row, characters with scripted or GIF loads, and the toast as drawn on several screen shapes.
 */
#include "game/menus/browse/download_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_config.h"
#include "game/cosmetics/character_gif_data.h"
#include "game/cosmetics/character_resource.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/downloads/load_results.h"
#include "game/menus/browse/download_button_ui.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/net/application_client.h"
#include "game/net/file_downloader_client.h"
#include "game/ui/popups/popup_templates.h"
#include "game/ui/popups/toasts/toast_manager.h"
#include "tests/game/downloads/stage_server_fixture.h"
#include "tests/game/menus/home/toast_texts.h"
#include "tests/support/frame_capture.h"
#include "tests/support/screen_shape.h"

namespace tapline::testing {
namespace {

// The queue of the menus over the local stage server; "held" answers only once the test opens the gate.
class DownloadManagerTest : public StageServerTest {
 protected:
  DownloadManagerTest() {
    RegisterPopupContent();
    const std::string bundle = StageBundle("held-hard");
    // The handler blocks while the gate is shut, which keeps this one download unfinished for as
    // long as a test needs. It owns a copy of the bundle because it outlives the constructor.
    server_->Get("/maps/held-hard", [this, bundle](const httplib::Request&, httplib::Response& response) {
      gate_.Wait();
      response.set_content(bundle, "application/octet-stream");
    });
    Serve("/maps/next-hard", StageBundle("next-hard"), "application/octet-stream");
    // The same page is served at two addresses: as a stage it is no bundle, so the song "html"
    // fails, while at /games/web.html it is just what a web-game song wants.
    Serve("/maps/html-hard", kHtml, "text/html");
    Serve("/games/web.html", kHtml, "text/html");
    // Each body carries its own file name, such as "picture idle.gif", so the GIF test can tell
    // that every picture landed in the right file.
    for (const char* picture : {"idle.gif", "sing.gif", "face.png"})
      Serve(std::string("/art/") + picture, std::string("picture ") + picture, "application/octet-stream");
    StartServer();
    manager_ = engine::GameObject::Create("DownloadManager")->AddComponent<DownloadManager>();
  }
  // Runs before the base class is torn down, so a handler still waiting at the gate is let go even
  // when a test ends early.
  ~DownloadManagerTest() override { gate_.Open(); }

  // Queues the song, noting "ok:" or "fail:" and the id of each outcome, with the frame it came on, the
  // newest toast at that moment and whether the song still counted as queued.
  void Queue(const SongPtr& song) {
    // Both callbacks below take a copy of this lambda, since they run frames after Queue has
    // returned.
    const auto note = [this](const char* kind, const Song& done) {
      outcomes_.push_back(kind + done.id);
      frames_.push_back(engine::Time::FrameCount());
      const std::vector<std::string> toasts = ToastTexts();
      // An empty string stands for no toast yet, which keeps the four lists at equal length.
      toastAtCallback_.push_back(toasts.empty() ? "" : toasts.back());
      queuedAtCallback_.push_back(manager_->IsDownloadingSong(done));
    };
    manager_->DownloadSong(
        song, [note](const Song& done) { note("ok:", done); },
        [note](const Song& done) { note("fail:", done); }, nullptr);
  }
  bool WaitForOutcomes(size_t count) {
    // Ends at the count or beyond it; a surplus outcome is caught by the exact list comparisons in
    // the tests.
    return engine::testing::StepUntil(*world_, [&] { return outcomes_.size() >= count; });
  }
  // Every call makes a new object. The queue goes by object and not by id, so two calls with equal
  // songs give two items.
  SongPtr Shared(Song song) { return std::make_shared<Song>(std::move(song)); }
  // A web-game song whose one file lies at `path` of the server; none for an empty path.
  SongPtr WebGame(const std::string& id, const std::string& path) {
    Song song = FixtureSong(id, "w");
    song.isIncludeInBuild = false;
    song.gameType = SongGameType::WUMBIX_HTML;
    // With an empty path this entry keeps what the fixture song had, which gives a song with
    // nothing to fetch.
    if (!path.empty()) song.songUrlCollection().SongUrls()[2].assetUrl = server_->Url(path, "localhost");
    return Shared(std::move(song));
  }

  // A row with a download button and its busy indicator.
  SongUI* MakeRow() {
    // Builds by hand only the parts these tests read. The indicator hangs under the button, and
    // the button under the row.
    auto* row = engine::GameObject::Create("row")->AddComponent<SongUI>();
    engine::GameObject* button = engine::GameObject::Create("BtnDownload");
    button->GetTransform()->SetParent(row->GetTransform());
    row->downloadButton = button->AddComponent<DownloadButtonUI>();
    engine::GameObject* busy = engine::GameObject::Create("Loading");
    busy->GetTransform()->SetParent(button->GetTransform());
    row->downloadButton->iconLoading = busy;
    return row;
  }
  static void Fill(SongUI* row, const SongPtr& song) {
    // Also called again with the same song to refresh a row, as when a song was queued directly at
    // the manager and not through the row.
    row->SetInfo("1", song, 0, 0, false, true, 0, nullptr);
  }
  // This and BusyShown read each object's own flag, so the indicator can count as shown even under
  // a hidden button; tests therefore check the two separately.
  static bool ButtonShown(const SongUI* row) { return row->downloadButton->GetGameObject()->ActiveSelf(); }
  static bool BusyShown(const SongUI* row) { return row->downloadButton->iconLoading->ActiveSelf(); }

  engine::testing::TestGate gate_;
  DownloadManager* manager_ = nullptr;
  // Four parallel lists: index i in each describes the same outcome, because note appends to all
  // of them in one go.
  std::vector<std::string> outcomes_;
  std::vector<int64_t> frames_;
  std::vector<std::string> toastAtCallback_;
  std::vector<bool> queuedAtCallback_;
};

TEST_F(DownloadManagerTest, EachSongIsQueuedOnceAndDownloadedOneAtATime) {
  ASSERT_TRUE(started_);
  ASSERT_EQ(DownloadManager::Instance(), manager_);
  const SongPtr held = Shared(Remote("held", "/maps/held-hard"));
  const SongPtr next = Shared(Remote("next", "/maps/next-hard"));
  Queue(held);
  Queue(held);
  Queue(next);
  EXPECT_TRUE(manager_->IsDownloadingSong(*held));
  EXPECT_TRUE(manager_->IsDownloadingSong(*next));
  // Once the request is seen at the server the first download is surely running, and the shut gate
  // keeps it from ending during the ten steps that follow.
  ASSERT_TRUE(
      engine::testing::StepUntil(*world_, [&] { return !server_->SeenAt("/maps/held-hard").empty(); }));
  Step(10);
  EXPECT_TRUE(server_->SeenAt("/maps/next-hard").empty()) << "the next waits for the first";

  gate_.Open();
  ASSERT_TRUE(WaitForOutcomes(2));
  // A callback still finds its song queued, so a few more frames are needed before
  // IsDownloadingSong can turn false.
  Step(3);
  EXPECT_EQ(outcomes_, (std::vector<std::string>{"ok:held", "ok:next"})) << "the second request was dropped";
  EXPECT_EQ(server_->SeenAt("/maps/held-hard").size(), 1u);
  // Three requests were made but only two toasts appear: the dropped one gives neither toast nor
  // callback.
  EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"Downloaded successfully", "Downloaded successfully"}));
  EXPECT_FALSE(manager_->IsDownloadingSong(*held));
  EXPECT_FALSE(manager_->IsDownloadingSong(*next));
  EXPECT_TRUE(AssetDeliveryDownload::IsDownloaded(*held));
  EXPECT_TRUE(AssetDeliveryDownload::IsDownloaded(*next));
  EXPECT_FALSE(AssetDeliveryDownload::Instance()->IsLoaded(*held)) << "nothing is loaded by the queue";
}

TEST_F(DownloadManagerTest, AFailedDownloadToastsAndCallsTheFailureThenTheQueueGoesOn) {
  ASSERT_TRUE(started_);
  // The address does answer, but with a web page, so this failure comes from the content and not
  // from a missing file.
  const SongPtr broken = Shared(Remote("html", "/maps/html-hard"));
  const SongPtr next = Shared(Remote("next", "/maps/next-hard"));
  Queue(broken);
  Queue(next);
  ASSERT_TRUE(WaitForOutcomes(2));
  Step(3);
  EXPECT_EQ(outcomes_, (std::vector<std::string>{"fail:html", "ok:next"}));
  EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"Download failed", "Downloaded successfully"}));
  EXPECT_FALSE(manager_->IsDownloadingSong(*broken));
  EXPECT_FALSE(AssetDeliveryDownload::IsDownloaded(*broken));
}

TEST_F(DownloadManagerTest, TheRowOffersTheDownloadOnlyForASongToFetchWhileTheQueueExists) {
  ASSERT_TRUE(started_);
  SongUI* row = MakeRow();
  const SongPtr inBuild = Shared(Remote("next", "/maps/next-hard"));
  inBuild->isIncludeInBuild = true;
  Fill(row, inBuild);
  EXPECT_FALSE(ButtonShown(row)) << "in the build";
  // The switch is global and outlives the fixture. The check between the two writes is non-fatal,
  // so a miss there does not skip the line that sets it to 1.
  GameConfig::ENABLE_DOWNLOAD_SONG_BUTTON = 0;
  Fill(row, Shared(Remote("next", "/maps/next-hard")));
  EXPECT_FALSE(ButtonShown(row)) << "switched off";
  GameConfig::ENABLE_DOWNLOAD_SONG_BUTTON = 1;
  const SongPtr next = Shared(Remote("next", "/maps/next-hard"));
  Fill(row, next);
  EXPECT_TRUE(ButtonShown(row));
  EXPECT_FALSE(BusyShown(row));
  Queue(next);
  // The song went straight to the manager, so the row learns of it only by being filled again.
  Fill(row, next);
  EXPECT_TRUE(BusyShown(row)) << "queued";
  ASSERT_TRUE(WaitForOutcomes(1));
  Fill(row, next);
  EXPECT_FALSE(ButtonShown(row)) << "on the device";

  // manager_ points to a destroyed object from here on and must not be used again in this test.
  // The row has to cope with Instance() being null.
  world_->DestroyImmediate(manager_->GetGameObject());
  ASSERT_EQ(DownloadManager::Instance(), nullptr);
  Fill(row, Shared(Remote("held", "/maps/held-hard")));
  EXPECT_FALSE(ButtonShown(row)) << "no queue";
}

// A row recycled for another song before its download ends keeps what it shows for that song; the row
// that still shows the song loses its button once the song is on the device.
TEST_F(DownloadManagerTest, ARecycledRowIgnoresTheOutcomeOfItsEarlierSong) {
  ASSERT_TRUE(started_);
  SongUI* recycled = MakeRow();
  SongUI* staying = MakeRow();
  const SongPtr held = Shared(Remote("held", "/maps/held-hard"));
  const SongPtr next = Shared(Remote("next", "/maps/next-hard"));
  const SongPtr broken = Shared(Remote("html", "/maps/html-hard"));
  Fill(recycled, held);
  recycled->StartDownload();
  EXPECT_TRUE(BusyShown(recycled));
  // The held song is still downloading when the row moves on, so its outcome will arrive at a row
  // showing "html".
  Fill(recycled, broken);
  EXPECT_TRUE(ButtonShown(recycled));
  EXPECT_FALSE(BusyShown(recycled));
  Fill(staying, next);
  staying->StartDownload();
  EXPECT_TRUE(BusyShown(staying));

  recycled->downloadButton->iconLoading->SetActive(true);  // marks what the held outcome must not touch
  gate_.Open();
  // "next" was queued behind "held", so once this button goes the held song's outcome has already
  // been delivered, and the checks on the recycled row are not too early.
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return !ButtonShown(staying); }));
  EXPECT_TRUE(ButtonShown(recycled));
  EXPECT_TRUE(BusyShown(recycled)) << "the held song's success is ignored by a row showing another";
  EXPECT_FALSE(BusyShown(staying));

  // A failure clears only the busy indicator of the row still showing the song.
  recycled->StartDownload();
  // The indicator was left on by hand above, so its going off can only come from the failure of
  // "html", the song this row now shows. The button stays, so the player can try again.
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return !BusyShown(recycled); }));
  EXPECT_TRUE(ButtonShown(recycled));
}

constexpr const char* kOk = "Downloaded successfully";
constexpr const char* kFailed = "Download failed";

// One item per song object, run in request order, each on a frame after the one before it ended; each
// outcome's toast shows before its callback, which still finds the song queued. A web-game song is fetched
// as its one file; one with nothing to fetch reports nothing and counts as failed.
TEST_F(DownloadManagerTest, TheQueueRunsEachSongObjectOnceInOrderOnLaterFrames) {
  ASSERT_TRUE(started_);
  const SongPtr next = Shared(Remote("next", "/maps/next-hard"));
  // Equal to next in id and address but a separate object, so it gets an item and an outcome of
  // its own.
  const SongPtr twin = Shared(Remote("next", "/maps/next-hard"));
  const SongPtr web = WebGame("web", "/games/web.html");
  const SongPtr bare = WebGame("bare", "");
  const SongPtr broken = Shared(Remote("html", "/maps/html-hard"));
  const std::vector<SongPtr> all = {next, twin, web, bare, broken};
  Queue(next);
  bool repeatCalled = false;
  // Serves as both success and failure callback, so either one being called would set the flag.
  const auto repeat = [&](const Song&) { repeatCalled = true; };
  manager_->DownloadSong(next, repeat, repeat, nullptr);
  for (const SongPtr& song : {twin, web, bare, broken}) Queue(song);
  for (const SongPtr& song : all) EXPECT_TRUE(manager_->IsDownloadingSong(*song)) << song->id;

  ASSERT_TRUE(WaitForOutcomes(all.size()));
  Step(3);
  // Six requests were made for five objects, and five outcomes come back in the order in which the
  // objects were first queued.
  EXPECT_EQ(outcomes_, (std::vector<std::string>{"ok:next", "ok:next", "ok:web", "fail:bare", "fail:html"}));
  EXPECT_FALSE(repeatCalled) << "a repeated request for a queued object changes nothing";
  EXPECT_EQ(server_->SeenAt("/maps/next-hard").size(), 1u) << "the twin finds the stage on the device";
  EXPECT_EQ(toastAtCallback_, (std::vector<std::string>{kOk, kOk, kOk, kFailed, kFailed}));
  EXPECT_EQ(queuedAtCallback_, std::vector<bool>(all.size(), true));
  // Strictly greater: two outcomes on the same frame would fail, so each item must end on a later
  // frame than the one before.
  for (size_t i = 1; i < frames_.size(); ++i) EXPECT_GT(frames_[i], frames_[i - 1]) << outcomes_[i];
  for (const SongPtr& song : all) EXPECT_FALSE(manager_->IsDownloadingSong(*song)) << song->id;
  // Finds the fetched game by the same address-to-file mapping the client uses, then checks the
  // content and not just that a file exists.
  const std::string gameFile =
      ApplicationClient::Instance()->FileDownloaderClient().GetLocalPath(web->AssetUrl());
  EXPECT_EQ(engine::Files::ReadAllText(gameFile).ValueOr(""), kHtml);
  EXPECT_TRUE(AssetDeliveryDownload::IsDownloaded(*web));
}

// A queue that goes while its download runs calls nothing back, and nothing is left to call it later.
TEST_F(DownloadManagerTest, AQueueDestroyedMidDownloadCallsNothing) {
  ASSERT_TRUE(started_);
  Queue(Shared(Remote("held", "/maps/held-hard")));
  Queue(Shared(Remote("html", "/maps/html-hard")));
  // Waits for the request to arrive, so that the queue is destroyed with a download under way and
  // a second song still waiting.
  ASSERT_TRUE(
      engine::testing::StepUntil(*world_, [&] { return !server_->SeenAt("/maps/held-hard").empty(); }));
  world_->DestroyImmediate(manager_->GetGameObject());
  // Opened only after the queue is gone, so the answer arrives when nobody should be told of it.
  gate_.Open();
  Step(30);
  EXPECT_TRUE(outcomes_.empty());
  EXPECT_TRUE(ToastTexts().empty());
  EXPECT_TRUE(server_->SeenAt("/maps/html-hard").empty());
}

// A character whose load hands out the script's results ("loaded", "failed"), each after a frame's wait.
class ScriptedCharacter : public CharacterResource {
 public:
  explicit ScriptedCharacter(std::vector<std::string> script) : script_(std::move(script)) {}
  // The coroutine reads script_ across its waits, so the record must stay alive until the load
  // ends. An empty script ends at once with no result.
  engine::Routine Load() const override {
    for (const std::string& step : script_) {
      co_yield engine::Wait::NextFrame();
      if (step == "loaded")
        co_yield engine::Yield::Value(LoadedObjectResult{});
      else
        co_yield engine::Yield::Value(LoadFailedResult{});
    }
  }

 private:
  std::vector<std::string> script_;
};

// Later results override earlier ones: "loaded" then "failed" counts as a failure, the reverse as
// a success, and a load that hands out nothing as a failure.
TEST_F(DownloadManagerTest, ACharacterIsDecidedOnceByTheLastResultItsLoadHandsOut) {
  struct Row {
    const char* name;
    std::vector<std::string> script;
    const char* outcome;
  };
  const std::vector<Row> rows = {
      {"delivered", {"loaded"}, "ok"},
      {"failed", {"failed"}, "fail"},
      {"ended with nothing", {}, "fail"},
      {"failed after delivering", {"loaded", "failed"}, "fail"},
      {"delivered after failing", {"failed", "loaded"}, "ok"},
  };
  std::vector<std::shared_ptr<ScriptedCharacter>> records;
  std::vector<std::string> outcomes, expected;
  for (const Row& row : rows) {
    records.push_back(std::make_shared<ScriptedCharacter>(row.script));
    // A copy per row, captured by value, as the callbacks run after this loop has ended.
    const std::string name = row.name;
    manager_->DownloadCharacter(
        records.back(), [&outcomes, name](const CharacterResource&) { outcomes.push_back(name + ": ok"); },
        [&outcomes, name](const CharacterResource&) { outcomes.push_back(name + ": fail"); }, nullptr);
    expected.push_back(name + ": " + row.outcome);
  }
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return outcomes.size() >= rows.size(); }));
  Step(3);
  EXPECT_EQ(outcomes, expected);
  // The scripts hand out six results in all, yet there are five toasts, one per character and in
  // queue order.
  EXPECT_EQ(ToastTexts(), (std::vector<std::string>{kOk, kFailed, kFailed, kFailed, kOk}));
  for (const auto& record : records) EXPECT_FALSE(manager_->IsDownloadingCharacter(*record));
}

// A GIF character's load builds only its template: its download is its pictures, a success only once every
// one is on the device. A missing one fails it, as does an address with no local file (it would climb out
// of the cache onto the player's own files), which is never asked for; what did land stays for the next.
TEST_F(DownloadManagerTest, AGifCharacterSucceedsOnlyOnceEveryPictureIsOnTheDevice) {
  ASSERT_TRUE(started_);
  // Stands for a file of the player's that lies in the data folder, outside the download cache;
  // its text is compared again at the end.
  const std::filesystem::path prefs = engine::DataFolder::Path() / "prefs.sqlite";
  ASSERT_TRUE(engine::Files::WriteAllText(prefs, "the player's own", engine::DataFolder::Path()));
  struct Row {
    const char* name;
    std::vector<std::string> gifs;
    const char* icon;
    const char* toast;
    bool onDeviceBefore = false;
  };
  // The order matters. The first row puts idle.gif on the device and the next two find it there,
  // which is why the server sees a single request for it. The last row names no server address, so
  // it counts as downloaded from the start.
  const std::vector<Row> rows = {
      {"every picture served", {"/art/idle.gif", "/art/sing.gif"}, "/art/face.png", kOk},
      {"a picture missing", {"/art/idle.gif", "/art/gone.gif"}, "", kFailed},
      {"a picture without a local file", {"/art/idle.gif", "/art/a/../../../prefs.sqlite"}, "", kFailed},
      {"only shipped pictures", {"Characters/Vex/Vex_Idle.gif"}, "Sprites/Icons/Vex.png", kOk, true},
  };
  const FileDownloaderClient& files = ApplicationClient::Instance()->FileDownloaderClient();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto data = std::make_shared<CharacterGifData>();
    data->id = "wisp";
    const auto address = [&](const std::string& path) {
      // Only paths with a leading slash become server addresses; "Characters/Vex/Vex_Idle.gif" is
      // passed on as it is.
      return path.starts_with("/") ? server_->Url(path, "localhost") : path;
    };
    for (const std::string& gif : row.gifs) {
      GifAnimation& animation = data->animations.emplace_back();
      // The size is read after the new entry was added, so the names run "Idle1", "Idle2" and so
      // on.
      animation.name = "Idle" + std::to_string(data->animations.size());
      animation.url = address(gif);
    }
    data->health_icon_url = address(row.icon);
    const std::shared_ptr<CharacterResource> record = CharacterResource::FromGifData(data, false);
    ASSERT_EQ(record->IsDownloaded(), row.onDeviceBefore);
    // Both callbacks write into this local by reference, so the row waits for an outcome before
    // moving on.
    std::string outcome;
    manager_->DownloadCharacter(
        record, [&](const CharacterResource&) { outcome = kOk; },
        [&](const CharacterResource&) { outcome = kFailed; }, nullptr);
    ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return !outcome.empty(); }));
    EXPECT_EQ(outcome, row.toast);
    EXPECT_EQ(ToastTexts().back(), row.toast);
    EXPECT_EQ(record->IsDownloaded(), outcome == kOk);
    for (const std::string& url : data->FetchedAddresses()) {
      const std::string local = files.GetLocalPath(url);
      // An address that would climb out of the cache has no local path, so there is no file to
      // look at.
      if (local.empty()) continue;
      const bool served = url.find("/art/idle.gif") != std::string::npos ||
                          url.find("/art/sing.gif") != std::string::npos ||
                          url.find("/art/face.png") != std::string::npos;
      // Checked in failed rows too: in the second row idle.gif must be in the cache although the
      // character failed, while gone.gif must not.
      EXPECT_EQ(files.HasValidCache(url, true, GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA), served) << url;
      if (served) {
        EXPECT_EQ(engine::Files::ReadAllText(local).ValueOr(""),
                  "picture " + std::filesystem::path(url).filename().string());
      }
    }
  }
  EXPECT_EQ(server_->SeenAt("/art/idle.gif").size(), 1u) << "a picture on the device is not asked for again";
  // The climbing address goes two folders down and three up, which resolves to /prefs.sqlite at
  // the server's root, so a normalised request for it would show up here.
  EXPECT_TRUE(server_->SeenAt("/prefs.sqlite").empty());
  EXPECT_EQ(engine::Files::ReadAllText(prefs).ValueOr(""), "the player's own");
}

// The same queue drawn on a screen of the given shape.
class DownloadToastShapeTest : public DownloadManagerTest, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  DownloadToastShapeTest() {
    // The base constructor has already run, so the server and the manager exist before the screen
    // takes the shape of this run.
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    world_->Service<engine::Renderer>();
  }
  // The screen size is global, so it is put back to keep one shape from reaching later tests.
  ~DownloadToastShapeTest() override { engine::Screen::Reset(); }
};

TEST_P(DownloadToastShapeTest, TheDownloadedToastIsDrawnWholeOnTheScreen) {
  ASSERT_TRUE(started_);
  Queue(Shared(Remote("next", "/maps/next-hard")));
  ASSERT_TRUE(WaitForOutcomes(1));
  Step(10);  // past the box's fit to its text
  ASSERT_EQ(ToastTexts(), std::vector<std::string>{"Downloaded successfully"});
  // The assertion above left exactly one toast, so the last view in use is the one it described.
  engine::GameObject* view = ToastManager::Instance()->Pool().InUseList().back().Get();
  const engine::Image frame = engine::testing::CaptureFrame(*world_, "toasts", GetParam().name);

  // The box must lie within the screen on all four sides: for the 720 by 1280 shape, x from 0 to
  // 720 and y from 0 to 1280.
  const engine::Rect box = engine::testing::ScreenRect(*engine::RectTransform::Of(*view));
  EXPECT_GE(box.x, 0);
  EXPECT_GE(box.y, 0);
  EXPECT_LE(box.XMax(), GetParam().width);
  EXPECT_LE(box.YMax(), GetParam().height);
  auto* label = engine::RectTransform::Of(*view->GetComponentInChildren<engine::UiText>()->GetGameObject());
  EXPECT_GT(engine::testing::PixelsIn(frame, *label,
                                      [](const uint8_t* p) {
                                        // Takes the darkest of the three colour channels, so only
                                        // light pixels count: (200, 190, 140) passes with 140,
                                        // while a strong yellow such as (255, 255, 90) does not.
                                        return std::min({p[0], p[1], p[2]}) > 130;
                                      }),
            10)
      << "the text is drawn";
}

// Runs the toast test once per shape, with ShapeName making the suffix that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Shapes, DownloadToastShapeTest,
                         ::testing::Values(ScreenShape{"portrait_9x16", 720, 1280},
                                           ScreenShape{"tall_9x19_5", 720, 1560},
                                           ScreenShape{"landscape_16x9", 1280, 720}),
                         ShapeName);

}  // namespace
}  // namespace tapline::testing
