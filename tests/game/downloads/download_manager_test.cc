#include "game/menus/browse/download_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/game_config.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/menus/browse/download_button_ui.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/ui/popups/popup_templates.h"
#include "game/ui/popups/toasts/toast_manager.h"
#include "tests/game/downloads/stage_server_fixture.h"
#include "tests/game/menus/home/toast_texts.h"
#include "tests/support/frame_capture.h"

namespace tapline::testing {
namespace {

// The queue of the menus over the local stage server; "held" answers only once the test opens the gate.
class DownloadManagerTest : public StageServerTest {
 protected:
  DownloadManagerTest() {
    RegisterPopupContent();
    const std::string bundle = StageBundle("held-hard");
    server_->Get("/maps/held-hard", [this, bundle](const httplib::Request&, httplib::Response& response) {
      gate_.Wait();
      response.set_content(bundle, "application/octet-stream");
    });
    Serve("/maps/next-hard", StageBundle("next-hard"), "application/octet-stream");
    Serve("/maps/html-hard", kHtml, "text/html");
    StartServer();
    manager_ = engine::GameObject::Create("DownloadManager")->AddComponent<DownloadManager>();
  }
  ~DownloadManagerTest() override { gate_.Open(); }

  // Queues the song, noting "ok:" or "fail:" and the id of each outcome.
  void Queue(const Song& song) {
    manager_->DownloadSong(
        song, [this](const Song& done) { outcomes_.push_back("ok:" + done.id); },
        [this](const Song& done) { outcomes_.push_back("fail:" + done.id); }, nullptr);
  }
  bool WaitForOutcomes(size_t count) {
    return engine::testing::StepUntil(*world_, [&] { return outcomes_.size() >= count; });
  }

  // A row with a download button and its busy indicator.
  SongUI* MakeRow() {
    auto* row = engine::GameObject::Create("row")->AddComponent<SongUI>();
    engine::GameObject* button = engine::GameObject::Create("BtnDownload");
    button->GetTransform()->SetParent(row->GetTransform());
    row->downloadButton = button->AddComponent<DownloadButtonUI>();
    engine::GameObject* busy = engine::GameObject::Create("Loading");
    busy->GetTransform()->SetParent(button->GetTransform());
    row->downloadButton->iconLoading = busy;
    return row;
  }
  static void Fill(SongUI* row, const Song& song) {
    row->SetInfo("1", std::make_shared<Song>(song), 0, 0, false, true, 0, nullptr);
  }
  static bool ButtonShown(const SongUI* row) { return row->downloadButton->GetGameObject()->ActiveSelf(); }
  static bool BusyShown(const SongUI* row) { return row->downloadButton->iconLoading->ActiveSelf(); }

  engine::testing::TestGate gate_;
  DownloadManager* manager_ = nullptr;
  std::vector<std::string> outcomes_;
};

TEST_F(DownloadManagerTest, EachSongIsQueuedOnceAndDownloadedOneAtATime) {
  ASSERT_TRUE(started_);
  ASSERT_EQ(DownloadManager::Instance(), manager_);
  const Song held = Remote("held", "/maps/held-hard");
  const Song next = Remote("next", "/maps/next-hard");
  Queue(held);
  Queue(held);
  Queue(next);
  EXPECT_TRUE(manager_->IsDownloadingSong(held));
  EXPECT_TRUE(manager_->IsDownloadingSong(next));
  ASSERT_TRUE(
      engine::testing::StepUntil(*world_, [&] { return !server_->SeenAt("/maps/held-hard").empty(); }));
  Step(10);
  EXPECT_TRUE(server_->SeenAt("/maps/next-hard").empty()) << "the next waits for the first";

  gate_.Open();
  ASSERT_TRUE(WaitForOutcomes(2));
  Step(3);
  EXPECT_EQ(outcomes_, (std::vector<std::string>{"ok:held", "ok:next"})) << "the second request was dropped";
  EXPECT_EQ(server_->SeenAt("/maps/held-hard").size(), 1u);
  EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"Downloaded successfully", "Downloaded successfully"}));
  EXPECT_FALSE(manager_->IsDownloadingSong(held));
  EXPECT_FALSE(manager_->IsDownloadingSong(next));
  EXPECT_TRUE(AssetDeliveryDownload::IsDownloaded(held));
  EXPECT_TRUE(AssetDeliveryDownload::IsDownloaded(next));
  EXPECT_FALSE(AssetDeliveryDownload::Instance()->IsLoaded(held)) << "nothing is loaded by the queue";
}

TEST_F(DownloadManagerTest, AFailedDownloadToastsAndCallsTheFailureThenTheQueueGoesOn) {
  ASSERT_TRUE(started_);
  const Song broken = Remote("html", "/maps/html-hard");
  const Song next = Remote("next", "/maps/next-hard");
  Queue(broken);
  Queue(next);
  ASSERT_TRUE(WaitForOutcomes(2));
  Step(3);
  EXPECT_EQ(outcomes_, (std::vector<std::string>{"fail:html", "ok:next"}));
  EXPECT_EQ(ToastTexts(), (std::vector<std::string>{"Download failed", "Downloaded successfully"}));
  EXPECT_FALSE(manager_->IsDownloadingSong(broken));
  EXPECT_FALSE(AssetDeliveryDownload::IsDownloaded(broken));
}

TEST_F(DownloadManagerTest, TheRowOffersTheDownloadOnlyForASongToFetchWhileTheQueueExists) {
  ASSERT_TRUE(started_);
  SongUI* row = MakeRow();
  Song inBuild = Remote("next", "/maps/next-hard");
  inBuild.isIncludeInBuild = true;
  Fill(row, inBuild);
  EXPECT_FALSE(ButtonShown(row)) << "in the build";
  GameConfig::ENABLE_DOWNLOAD_SONG_BUTTON = 0;
  Fill(row, Remote("next", "/maps/next-hard"));
  EXPECT_FALSE(ButtonShown(row)) << "switched off";
  GameConfig::ENABLE_DOWNLOAD_SONG_BUTTON = 1;
  const Song next = Remote("next", "/maps/next-hard");
  Fill(row, next);
  EXPECT_TRUE(ButtonShown(row));
  EXPECT_FALSE(BusyShown(row));
  Queue(next);
  Fill(row, next);
  EXPECT_TRUE(BusyShown(row)) << "queued";
  ASSERT_TRUE(WaitForOutcomes(1));
  Fill(row, next);
  EXPECT_FALSE(ButtonShown(row)) << "on the device";

  world_->DestroyImmediate(manager_->GetGameObject());
  ASSERT_EQ(DownloadManager::Instance(), nullptr);
  Fill(row, Remote("held", "/maps/held-hard"));
  EXPECT_FALSE(ButtonShown(row)) << "no queue";
}

// A row recycled for another song before its download ends keeps what it shows for that song; the row
// that still shows the song loses its button once the song is on the device.
TEST_F(DownloadManagerTest, ARecycledRowIgnoresTheOutcomeOfItsEarlierSong) {
  ASSERT_TRUE(started_);
  SongUI* recycled = MakeRow();
  SongUI* staying = MakeRow();
  const Song held = Remote("held", "/maps/held-hard");
  const Song next = Remote("next", "/maps/next-hard");
  const Song broken = Remote("html", "/maps/html-hard");
  Fill(recycled, held);
  recycled->StartDownload();
  EXPECT_TRUE(BusyShown(recycled));
  Fill(recycled, broken);
  EXPECT_TRUE(ButtonShown(recycled));
  EXPECT_FALSE(BusyShown(recycled));
  Fill(staying, next);
  staying->StartDownload();
  EXPECT_TRUE(BusyShown(staying));

  recycled->downloadButton->iconLoading->SetActive(true);  // marks what the held outcome must not touch
  gate_.Open();
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return !ButtonShown(staying); }));
  EXPECT_TRUE(ButtonShown(recycled));
  EXPECT_TRUE(BusyShown(recycled)) << "the held song's success is ignored by a row showing another";
  EXPECT_FALSE(BusyShown(staying));

  // A failure clears only the busy indicator of the row still showing the song.
  recycled->StartDownload();
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return !BusyShown(recycled); }));
  EXPECT_TRUE(ButtonShown(recycled));
}

struct ScreenShape {
  const char* name;
  int width, height;
};

// The same queue drawn on a screen of the given shape.
class DownloadToastShapeTest : public DownloadManagerTest, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  DownloadToastShapeTest() {
    engine::Screen::SetResolution(GetParam().width, GetParam().height);
    world_->Service<engine::Renderer>();
  }
  ~DownloadToastShapeTest() override { engine::Screen::Reset(); }
};

TEST_P(DownloadToastShapeTest, TheDownloadedToastIsDrawnWholeOnTheScreen) {
  ASSERT_TRUE(started_);
  Queue(Remote("next", "/maps/next-hard"));
  ASSERT_TRUE(WaitForOutcomes(1));
  Step(10);  // past the box's fit to its text
  ASSERT_EQ(ToastTexts(), std::vector<std::string>{"Downloaded successfully"});
  engine::GameObject* view = ToastManager::Instance()->Pool().InUseList().back().Get();
  const engine::Image frame = engine::testing::CaptureFrame(*world_, "toasts", GetParam().name);

  const engine::Rect box = engine::testing::ScreenRect(*engine::RectTransform::Of(*view));
  EXPECT_GE(box.x, 0);
  EXPECT_GE(box.y, 0);
  EXPECT_LE(box.XMax(), GetParam().width);
  EXPECT_LE(box.YMax(), GetParam().height);
  auto* label = engine::RectTransform::Of(*view->GetComponentInChildren<engine::UiText>()->GetGameObject());
  EXPECT_GT(engine::testing::PixelsIn(frame, *label,
                                      [](const uint8_t* p) {
                                        return std::min({p[0], p[1], p[2]}) > 130;
                                      }),
            10)
      << "the text is drawn";
}

INSTANTIATE_TEST_SUITE_P(Shapes, DownloadToastShapeTest,
                         ::testing::Values(ScreenShape{"portrait_9x16", 720, 1280},
                                           ScreenShape{"tall_9x19_5", 720, 1560},
                                           ScreenShape{"landscape_16x9", 1280, 720}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) { return info.param.name; });

}  // namespace
}  // namespace tapline::testing
