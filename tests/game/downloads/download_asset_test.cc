// A loop-mixing figure's icon fetching its figure from the game server when tapped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/modes/loop/loop_character.h"
#include "game/modes/loop/loop_character_icon.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "tests/engine/bundle/zip_builder.h"
#include "tests/game/downloads/scene_server_fixture.h"
#include "tests/support/tap.h"

namespace tapline {
namespace {

// Builds the zip in memory. The manifest lists the template under the same name as the zip entry,
// "figure-a.json", while the object inside is called "FigureA", which is the name the first test
// looks for on the loaded figure.
std::string FigureBundle() {
  const std::vector<uint8_t> zip = engine::testing::BuildZip(
      {{"figure-a.json", R"({"name": "FigureA", "components": [{"type": "LoopCharacter"}]})"},
       {"manifest.json",
        R"({"name": "figures", "assets": [{"name": "figure-a.json", "kind": "template"}]})"}});
  // Copied by length through the iterator pair, so zero bytes inside the zip are kept; building
  // the string from a plain char pointer would stop at the first of them.
  return {zip.begin(), zip.end()};
}

// Each test gets its own server routes and canvas. The listeners of every icon made by MakeIcon
// write into the one events_ list, so it shows the order of events across icons as well as within
// one.
class DownloadAssetTest : public testing::SceneServerTest {
 protected:
  DownloadAssetTest() {
    engine::Screen::SetResolution(720, 1280);
    // The bundle names this component only as the text "LoopCharacter". The result is dropped: the
    // call is made for its effect, ahead of any load.
    engine::ComponentType::Of<LoopCharacter>();
    const std::string bundle = FigureBundle();
    // The handler runs after the constructor has returned, so it holds its own copy of the bundle
    // rather than a reference to the local.
    server_->Get("/figures.bundle", [bundle](const httplib::Request&, httplib::Response& response) {
      response.set_content(bundle, "application/octet-stream");
    });
    server_->Get("/missing.bundle",
                 [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    // Comes after the routes are set up. A constructor cannot hold a fatal assertion, so each test
    // starts by asserting started_ instead.
    StartServer();
    canvas_ = engine::CreateUiObject("Canvas");
    canvas_->AddComponent<engine::Canvas>();
    canvas_->AddComponent<engine::GraphicRaycaster>();
  }
  ~DownloadAssetTest() override { engine::AssetBundle::UnloadAll(false); }

  // An icon button in the middle of the screen whose figure is not on the device.
  LoopCharacterIcon* MakeIcon(const std::string& path, bool fullLoading) {
    engine::GameObject* object = engine::CreateUiObject("Icon", canvas_->GetTransform());
    object->GetComponent<engine::RectTransform>()->SetSizeDelta({160, 160});
    object->AddComponent<engine::UiImage>();
    auto* icon = object->AddComponent<LoopCharacterIcon>();
    icon->url = server_->Url(path, "localhost");
    icon->id = "Figure-A";
    icon->isDownloaded = false;
    icon->isShowFullLoading = fullLoading;
    icon->onStartDownload.AddListener([this] { events_.push_back("start"); });
    icon->onDownloaded.AddListener([this] { events_.push_back("downloaded"); });
    icon->onFailed.AddListener([this] { events_.push_back("failed"); });
    // The handler is picked by its name as text, so a tap reaches the icon through the button, and
    // renaming OnClick would not be caught at this line by the compiler.
    Bind(object->AddComponent<engine::Button>(), icon, "OnClick");
    return icon;
  }
  // Steps until the overlay is down again, noting the texts it showed.
  void StepNotingTheOverlay(int frames) {
    // Runs the full number of frames whatever the overlay does, so callers also use it to leave
    // time for late events.
    for (int i = 0; i < frames; ++i) {
      Step();
      // The overlay may not exist yet, hence the null check. A text is noted once per frame shown,
      // so the list holds repeats.
      if (SceneLoading* loading = SceneLoading::Existing(); loading && loading->IsShowing())
        if (engine::UiText* text = loading->loadingText.Get()) shownTexts_.push_back(text->Text());
    }
  }

  engine::GameObject* canvas_ = nullptr;
  std::vector<std::string> events_;
  std::vector<std::string> shownTexts_;
};

TEST_F(DownloadAssetTest, ATapFetchesTheFigureOnceUnderTheOverlayAndPlacesItUnderTheIcon) {
  ASSERT_TRUE(started_);
  LoopCharacterIcon* icon = MakeIcon("/figures.bundle", true);
  ASSERT_TRUE(engine::testing::Tap(*world_, icon->GetGameObject()));
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return icon->character.Get() != nullptr; }));
  StepNotingTheOverlay(120);
  EXPECT_EQ(events_, (std::vector<std::string>{"start", "downloaded"}));
  EXPECT_TRUE(icon->isDownloaded);
  EXPECT_EQ(icon->character->GetTransform()->Parent(), icon->GetTransform());
  // A search rather than an equality, so the copy's name may carry more than the template's own
  // "FigureA".
  EXPECT_NE(icon->character->ObjectName().find("FigureA"), std::string::npos)
      << icon->character->ObjectName();
  ASSERT_NE(SceneLoading::Existing(), nullptr);
  EXPECT_FALSE(SceneLoading::Existing()->IsShowing()) << "the overlay ends with the load";

  // On the device now: a tap asks for nothing, and another icon of the address is served from the cache.
  ASSERT_TRUE(engine::testing::Tap(*world_, icon->GetGameObject()));
  // Both icons have the same size and position, so the first is hidden to leave the second as the
  // one target for the tap.
  icon->GetGameObject()->SetActive(false);
  LoopCharacterIcon* again = MakeIcon("/figures.bundle", false);
  ASSERT_TRUE(engine::testing::Tap(*world_, again->GetGameObject()));
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return again->character.Get() != nullptr; }));
  // Three taps have been made by now, two on the first icon and one on the second, and they add up
  // to a single request.
  EXPECT_EQ(server_->SeenAt("/figures.bundle").size(), 1u);
  EXPECT_EQ(events_, (std::vector<std::string>{"start", "downloaded", "start", "downloaded"}));
}

TEST_F(DownloadAssetTest, ASecondTapDuringTheDownloadJoinsItForOneFetchAndOneFigure) {
  ASSERT_TRUE(started_);
  LoopCharacterIcon* icon = MakeIcon("/figures.bundle", false);
  ASSERT_TRUE(engine::testing::Tap(*world_, icon->GetGameObject()));
  // Asserted between the two taps, so the second one is known to fall inside the download and not
  // after it.
  ASSERT_TRUE(icon->IsDownloading());
  ASSERT_TRUE(engine::testing::Tap(*world_, icon->GetGameObject()));
  ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return icon->character.Get() != nullptr; }));
  // Thirty more frames give a second figure or a second "downloaded" event the time to appear
  // before the counts are checked.
  StepNotingTheOverlay(30);
  EXPECT_EQ(server_->SeenAt("/figures.bundle").size(), 1u);
  EXPECT_EQ(events_, (std::vector<std::string>{"start", "downloaded"}));
  EXPECT_EQ(icon->GetTransform()->ChildCount(), 1) << "one copy of the figure under the icon";
}

TEST_F(DownloadAssetTest, TheOverlayNamesTheFigureAndAFailureLeavesTheIconToTryAgain) {
  ASSERT_TRUE(started_);
  struct Row {
    const char* path;
    bool fullLoading;
    std::vector<std::string> events;
    bool overlay;
  };
  for (const Row& row : {Row{"/missing.bundle", true, {"start", "failed"}, true},
                         Row{"/missing.bundle", false, {"start", "failed"}, false}}) {
    SCOPED_TRACE(row.fullLoading);
    events_.clear();
    shownTexts_.clear();
    LoopCharacterIcon* icon = MakeIcon(row.path, row.fullLoading);
    ASSERT_TRUE(engine::testing::Tap(*world_, icon->GetGameObject()));
    // StepUntil notes no texts, so one frame is noted here first; a quick failure could otherwise
    // come and go with the overlay unseen.
    StepNotingTheOverlay(1);
    // Two events mean "start" and an outcome, whichever it is; the comparison below tells which.
    ASSERT_TRUE(engine::testing::StepUntil(*world_, [&] { return events_.size() >= 2; }));
    StepNotingTheOverlay(120);
    EXPECT_EQ(events_, row.events);
    EXPECT_FALSE(icon->isDownloaded);
    EXPECT_EQ(icon->character.Get(), nullptr);
    EXPECT_EQ(!shownTexts_.empty(), row.overlay);
    if (row.overlay) {
      EXPECT_EQ(shownTexts_.front(), "Downloading data : Figure-A");
    }
    icon->GetGameObject()->SetActive(false);
  }
  // Each row makes a new icon and taps it once, so two requests show that the first failure was
  // not remembered for the address.
  EXPECT_EQ(server_->SeenAt("/missing.bundle").size(), 2u) << "each failed tap asks again";
}

}  // namespace
}  // namespace tapline
