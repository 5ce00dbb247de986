// A song's stage downloading from a throttled server: after the wait setting the player is asked once
// whether to change to the other server, and answers by tapping; the frame of the question is kept in the
// test's temporary folder for review.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/io/files.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/ui/popups/dialogs/common_popup.h"
#include "tests/game/downloads/scene_server_fixture.h"
#include "tests/game/downloads/stage_server_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

// Plays song downloads against a local server that has a slow and a quick route for three song
// ids, and watches the popup while they run. The fixture registers the routes, starts the server
// and creates the level controller; SongOf then builds a song pointing at those routes. The test
// starts the delivery as a coroutine and steps the world with a predicate that also acts as the
// player: it counts the popup's appearances and taps the row's answer. When the routine ends, the
// request count and the cached bytes show which server supplied the stage. The test's rows must
// keep the order of the constructor's ids, because backups_ is read by row index.
class SlowServerPromptTest : public testing::SceneServerTest {
 protected:
  SlowServerPromptTest() {
    engine::Screen::SetResolution(720, 1280);
    for (const char* id : {"ember-no", "ember-yes", "ember-alone"}) {
      // About 3 s at 16 KiB per 40 ms.
      const std::string slow = testing::LargeStageBundle(id, size_t{1200} << 10);
      // The handlers run long after this loop pass has ended, so they hold their own copies of the
      // bundle instead of references to the local string.
      server_->Get(std::string("/slow/") + id, [slow](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(slow.size(), "application/octet-stream",
                                      [slow](size_t offset, size_t length, httplib::DataSink& sink) {
                                        std::this_thread::sleep_for(std::chrono::milliseconds(40));
                                        // The length passed in is what remains to be sent, so the
                                        // minimum keeps the last write inside the string. With
                                        // 1200 KiB of noise that makes 75 full writes of 16 KiB,
                                        // and a short one for the rest of the zip.
                                        sink.write(slow.data() + offset, std::min<size_t>(length, 16 << 10));
                                        return true;
                                      });
      });
      const std::string quick = testing::LargeStageBundle(id, 1024);
      // Pushed for ember-alone too, although its song never names the backup; skipping it would
      // break the match between index and row.
      backups_.push_back(quick);
      server_->Get(std::string("/backup/") + id,
                   [quick](const httplib::Request&, httplib::Response& response) {
                     response.set_content(quick, "application/octet-stream");
                   });
    }
    StartServer();
    engine::GameObject::Create("level")->AddComponent<LevelController>();
  }
  ~SlowServerPromptTest() override { engine::AssetBundle::UnloadAll(false); }

  Song SongOf(const std::string& id, bool withBackup) {
    Song song;
    song.id = id;
    song.songName = "Ember Lane";
    song.isIncludeInBuild = false;
    // All the song's entries get the same address, so the difficulty in force does not affect
    // which route is used.
    for (SongUrl& url : song.songUrlCollection().SongUrls()) {
      url.assetUrl = server_->Url("/slow/" + id, "localhost");
      if (withBackup) url.backupAssetUrl = server_->Url("/backup/" + id, "localhost");
    }
    return song;
  }
  // Tolerates a popup that does not exist yet, and counts one under an inactive parent as not
  // shown.
  static bool PromptShown() {
    CommonPopup* popup = CommonPopup::ins();
    return popup && popup->container && popup->container->ActiveInHierarchy();
  }

  std::vector<std::string> backups_;
};

struct Host : engine::Component {};

engine::Routine RunThenMark(engine::Routine inner, bool& done) {
  co_yield std::move(inner);
  // Reached when the inner routine has ended, whether or not it succeeded. The flag is a
  // reference, so it has to outlive the coroutine.
  done = true;
}

TEST_F(SlowServerPromptTest, TheQuestionComesOnceAndTheTappedAnswerDecidesTheServer) {
  ASSERT_TRUE(started_);
  // This wait has to run out while the slow route is still sending, or there would be nothing to
  // ask about.
  testing::ConfigOverride<int> wait(GameConfig::TIME_WAIT_DOWNLOAD_TO_CHANGE_SERVER, 2);
  struct Row {
    const char* id;
    bool withBackup;
    const char* answer;  // the button tapped: "yes", "no", or none
    size_t prompts;
    size_t backupRequests;
  };
  const std::vector<Row> rows = {
      {"ember-no", true, "no", 1, 0}, {"ember-yes", true, "yes", 1, 1}, {"ember-alone", false, "", 0, 0}};
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.id);
    const Song song = SongOf(row.id, row.withBackup);
    bool done = false;
    engine::GameObject::Create("host")->AddComponent<Host>()->StartCoroutine(
        RunThenMark(AssetDeliveryDownload::Instance()->CheckAndDownloadMap(song, true, true, nullptr), done));
    size_t prompts = 0;
    bool wasShown = false;
    const bool ended = engine::testing::StepUntil(
        *world_,
        [&] {
          const bool shown = PromptShown();
          // Counts only the change from hidden to shown: hidden, shown, shown, hidden adds one,
          // while a popup that came back later would add a second and fail the row.
          if (shown && !wasShown) {
            ++prompts;
            CommonPopup* popup = CommonPopup::ins();
            EXPECT_EQ(popup->messageText->Text(),
                      "The server is too slow, do you want to change to another server?");
            EXPECT_EQ(popup->button1Text->Text(), "Yes");
            EXPECT_EQ(popup->button2Text->Text(), "No");
            if (std::string(row.answer) == "yes") {
              // Brings the layout up to date before the frame is drawn and the text's rectangle is
              // read.
              engine::Canvas::ForceUpdateCanvases();
              const engine::Image frame =
                  engine::testing::CaptureFrame(*world_, "slow_server", "prompt_9x16");
              // A pixel counts as lit when its three channels add up to more than 400 of 765: 134
              // in each passes, 133 does not.
              EXPECT_GT(engine::testing::PixelsIn(
                            frame, *engine::RectTransform::Of(*popup->messageText->GetGameObject()),
                            [](const uint8_t* p) { return p[0] + p[1] + p[2] > 400; }),
                        50)
                  << "the question is drawn";
            }
            const std::string answer = row.answer;
            if (!answer.empty()) {
              EXPECT_TRUE(engine::testing::Tap(
                  *world_, (answer == "yes" ? popup->button1 : popup->button2)->GetGameObject()));
            }
          }
          // Keeps the value read before the tap, so a popup that closes at once is seen as hidden
          // on the next step and is not counted again.
          wasShown = shown;
          return done;
        },
        std::chrono::seconds(30));
    ASSERT_TRUE(ended);
    EXPECT_EQ(prompts, row.prompts);
    EXPECT_FALSE(PromptShown());
    // For the "no" row, zero requests shows that the download stayed with the slow server after
    // the question.
    EXPECT_EQ(server_->SeenAt(std::string("/backup/") + row.id).size(), row.backupRequests);
    EXPECT_TRUE(AssetDeliveryDownload::Instance()->IsLoaded(song));
    const std::vector<uint8_t> kept =
        engine::Files::ReadAllBytes(song.GetCachedAssetPath(Song::gameDifficultMode())).ValueOr({});
    // Compares two truths: the cached file equals the quick bundle exactly when the answer was
    // "yes". The slow bundle carries 1200 KiB of noise and the quick one 1 KiB, so they cannot be
    // mistaken for each other.
    EXPECT_EQ(std::string(kept.begin(), kept.end()) == backups_[i], std::string(row.answer) == "yes")
        << "the stage came from the backup";
  }
}

}  // namespace
}  // namespace tapline
