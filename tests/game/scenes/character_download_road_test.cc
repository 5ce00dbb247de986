// A character downloaded from the reference server as a player gets it, by taps from Home with the strip
// up: the server lists a GIF character drawn from our own pictures, which it serves too; from the next
// start the made characters' list offers it with GET. GET brings every picture onto the device before it
// says so, the button goes, and the character, had by an ad, is shown from those copies. A fetch cut short
// says it failed and leaves nothing that reads as downloaded; a second GET finishes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "game/core/game_config.h"
#include "game/cosmetics/character_gif_data.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/menus/home/select_character_view_ui.h"
#include "game/net/application_client.h"
#include "game/net/file_downloader_client.h"
#include "game/net/remote/remote_config.h"
#include "game/stage/character_gif.h"
#include "game/ui/popups/loading/alpha_loading.h"
#include "game/ui/popups/loading/small_loading_ui.h"
#include "tests/game/net/remote/remote_config_fixture.h"
#include "tests/game/net/scoped_deployment.h"
#include "tests/game/scenes/gif_art_server.h"
#include "tests/game/scenes/menu_tap_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/label_checks.h"
#include "tests/support/reference_server.h"

namespace tapline::testing {
namespace {

constexpr const char* kId = "quillo";
constexpr const char* kList = "character_list.json";
// The least clear space between the preview's name and the figure's top, in pixels.
constexpr float kNameGap = 4;

class CharacterDownloadRoadTest : public MenuTapTest {
 protected:
  CharacterDownloadRoadTest() : server_(data_.Path() / "server") { engine::Services::SetDevice(device_); }
  void SetUp() override {
    ASSERT_TRUE(server_.Started()) << server_.Error();
    ASSERT_NO_FATAL_FAILURE(ServeTheCharacter());
    ASSERT_TRUE(StartWithDeployment(server_.SettingsFile(), deployment_));
    // The seeded prize wheel would open over the mode select; its own road test meets it.
    PlayerDataStore::SetGachaShown("prize-wheel", 1);
  }
  ~CharacterDownloadRoadTest() override { world_.reset(); }

  // The shipped GIF character's pictures under names of the served character, its description pointing
  // at them, in a list the remote values name, with the character download button switched on.
  void ServeTheCharacter() {
    const std::filesystem::path root = engine::Resources::Root();
    auto text = engine::Files::ReadAllText(root / "Characters/Vex/Vex.json");
    ASSERT_TRUE(text) << text.ErrorMessage();
    auto description = CharacterGifData::FromJson(text.Value());
    ASSERT_TRUE(description) << description.ErrorMessage();
    CharacterGifData data = std::move(description).Value();
    data.id = kId;
    const auto serve = [&](std::string& url) {
      std::string name = std::filesystem::path(url).filename().string();
      name.replace(0, 3, kId);  // "Vex_Idle.gif" -> "quillo_Idle.gif"
      auto bytes = engine::Files::ReadAllBytes(root / url);
      ASSERT_TRUE(bytes) << url;
      served_[name] = std::string(bytes->begin(), bytes->end());
      server_.PutFile(name, served_[name]);
      url = server_.Url("/files/" + name);
      addresses_[url] = name;
    };
    for (GifAnimation& animation : data.animations) ASSERT_NO_FATAL_FAILURE(serve(animation.url));
    ASSERT_NO_FATAL_FAILURE(serve(data.health_icon_url));
    ASSERT_NO_FATAL_FAILURE(serve(data.health_icon_die_url));
    const nlohmann::json list = {
        {"data", {{{"ID", kId}, {"Data", data.ToJson()}, {"Name", "Quillo"}, {"Creator", "Tamsin"}}}}};
    server_.PutFile(kList, list.dump());
    server_.SetRemoteValue("CCHARACU", server_.Url(std::string("/files/") + kList));
    server_.SetRemoteValue("EDCHARBTN", "1");
  }

  // The first start takes the served values in; the list they name is read from the next start on.
  void StartTwice() {
    ASSERT_NO_FATAL_FAILURE(TakeTheServedValues());
    ASSERT_NO_FATAL_FAILURE(StartAgain({"portrait_540x960", 540, 960}));
  }
  void TakeTheServedValues() {
    Open(SceneController::SCENE_HOME);
    ASSERT_TRUE(StepUntil([] { return RemoteConfig::ins && RemoteConfig::ins->isLoad; }, 20));
  }
  // A new start on a screen of `ratio`, tapped on to the mode select once the list is read.
  void StartAgain(const Ratio& ratio) {
    world_.reset();
    engine::PlayerPrefs::Use(nullptr);
    UseRatio(ratio);
    ASSERT_TRUE(StartWithDeployment(server_.SettingsFile(), deployment_));
    OpenHomeOfStart(1, 1);
    Step();
    ASSERT_TRUE(StepUntilReady([] { return Served() != nullptr; }, 120, std::chrono::seconds(30)))
        << "the list is read at the start";
    // A start that plays the intro lets the player skip it.
    const auto shown = [](const char* name) {
      const engine::GameObject* widget = engine::GameObject::Find(name);
      return widget && widget->ActiveInHierarchy();
    };
    ASSERT_TRUE(StepUntilReady([&] { return shown("BtnSkipIntro") || shown("BtnStart"); }, 120,
                               std::chrono::seconds(30)));
    if (shown("BtnSkipIntro")) {
      ASSERT_TRUE(Tap("BtnSkipIntro"));
    }
    ASSERT_NO_FATAL_FAILURE(LeaveHomeForModeSelect());
    StepUntilOverlayGone();
  }
  static std::shared_ptr<CharacterResource> Served() {
    for (const auto& character : SelectedCharacterResource::Instance()->customCharacters)
      if (character && character->Id() == kId) return character;
    return nullptr;
  }
  // The made characters' list tapped open from the mode select, and the served character's cell in it.
  CharacterSelectCell* OpenMadeList() {
    if (!Tap("BtnCustomise")) return nullptr;
    Step(3);
    if (!Tap("TabCustom")) return nullptr;
    Step(5);
    list_ = ModeSelectController::ins->selectCharacterViewUI->listCustomCharacter.Get();
    if (!list_) return nullptr;
    for (CharacterSelectCell* cell :
         list_->GetGameObject()->GetComponentsInChildren<CharacterSelectCell>(false))
      if (cell->characterModel == kId) return cell;
    return nullptr;
  }
  static bool GetShown(const CharacterSelectCell& cell) {
    return cell.downloadButton && cell.downloadButton->GetGameObject()->ActiveInHierarchy();
  }
  static bool IconShown(const CharacterSelectCell& cell) {
    return cell.image && cell.image->IsActiveAndEnabled() && cell.image->GetSprite();
  }
  // The tapped character standing in the preview, posing; null when it never does.
  CharacterGif* PreviewFigure() {
    CharacterGif* shown = nullptr;
    StepUntilReady(
        [&] {
          shown = list_->tCharacterShow
                      ? list_->tCharacterShow->GetGameObject()->GetComponentInChildren<CharacterGif>()
                      : nullptr;
          return shown && GifArtServer::Posing(*shown);
        },
        300, std::chrono::seconds(30));
    return shown && GifArtServer::Posing(*shown) ? shown : nullptr;
  }
  // Taps GET and waits for the download's toast.
  std::string TapGet(CharacterSelectCell& cell) {
    const size_t before = ShownToasts().size();
    EXPECT_TRUE(Tap(cell.downloadButton->GetGameObject()));
    EXPECT_TRUE(StepUntilReady([&] { return ShownToasts().size() > before; }, 600, std::chrono::seconds(60)));
    const std::vector<std::string> toasts = ShownToasts();
    return toasts.size() > before ? toasts.back() : "<no toast>";
  }
  // The served files whose local copies read as downloaded, each checked to be whole.
  std::vector<std::string> FilesReadAsDownloaded() const {
    const FileDownloaderClient& files = ApplicationClient::Instance()->FileDownloaderClient();
    std::vector<std::string> fresh;
    for (const auto& [url, name] : addresses_) {
      if (!files.HasValidCache(url, true, GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA)) continue;
      fresh.push_back(name);
      auto bytes = engine::Files::ReadAllBytes(files.GetLocalPath(url));
      EXPECT_TRUE(bytes && std::string(bytes->begin(), bytes->end()) == served_.at(name))
          << name << " reads as downloaded but is not the served file";
    }
    return fresh;
  }
  size_t FileRequests() {
    size_t count = 0;
    for (const auto& seen : server_.Data().SeenRequests())
      if (seen.path == "/files") ++count;
    return count;
  }

  GameConfigSnapshot configuration_;
  std::shared_ptr<engine::FakeDevice> device_ = std::make_shared<engine::FakeDevice>();
  ReferenceServer server_;
  std::optional<ScopedDeployment> deployment_;
  ConfigOverride<int> houseBanners_{GameConfig::IS_SHOW_MY_ADS_POPUP, 0};
  std::map<std::string, std::string> served_;     // file name -> bytes
  std::map<std::string, std::string> addresses_;  // address -> file name
  CharacterResourceCollectionController* list_ = nullptr;
};

TEST_F(CharacterDownloadRoadTest, GetFetchesEveryPictureThenTheCharacterIsHadAndShownFromTheCopies) {
  ASSERT_NO_FATAL_FAILURE(StartTwice());
  CharacterSelectCell* cell = OpenMadeList();
  ASSERT_NE(cell, nullptr) << "the served character is listed";
  ASSERT_TRUE(GetShown(*cell)) << "offered for download";
  const std::shared_ptr<CharacterResource> record = Served();
  EXPECT_FALSE(record->IsDownloaded());
  // Its icon shows once the list is loaded, before any preview.
  EXPECT_TRUE(StepUntilReady([&] { return IconShown(*cell); }, 300, std::chrono::seconds(30)))
      << "the served character's cell shows its icon";
  EXPECT_EQ(cell->image->GetSprite(), record->Icon());
  engine::testing::CaptureFrame(*world_, "character_download", "get_offered");

  EXPECT_EQ(TapGet(*cell), "Downloaded successfully");
  EXPECT_EQ(FilesReadAsDownloaded().size(), addresses_.size()) << "every picture and icon is on the device";
  EXPECT_TRUE(record->IsDownloaded());
  EXPECT_FALSE(GetShown(*cell)) << "nothing is left to get";
  const size_t fetched = FileRequests();

  // Had by an ad, put in use, and shown from the copies.
  ASSERT_TRUE(Tap(cell->GetGameObject()));
  // Its preview loads under a spinner.
  ASSERT_TRUE(StepUntilReady([] { return !engine::FindObjectOfType<SmallLoadingUI>(); }, 300,
                             std::chrono::seconds(30)));
  ASSERT_TRUE(list_->gButtonUnlockAds->ActiveInHierarchy());
  ASSERT_NO_FATAL_FAILURE(ReadyRewardedAd());
  ASSERT_TRUE(Tap(list_->gButtonUnlockAds.Get()));
  Step(2);
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  StepUntil([] { return !engine::FindObjectOfType<AlphaLoading>(); }, 3);
  const auto inUse = [] { return engine::PlayerPrefs::GetString("InUseCharacter", "") == kId; };
  if (!StepUntil(inUse, 5) && list_->gButtonUse->ActiveInHierarchy()) {
    ASSERT_TRUE(Tap(list_->gButtonUse.Get()));
  }
  ASSERT_TRUE(StepUntil(inUse, 5)) << "taken";
  CharacterGif* shown = PreviewFigure();
  ASSERT_NE(shown, nullptr) << "the character stands in the preview";
  EXPECT_EQ(shown->characterData.id, kId);
  EXPECT_EQ(FileRequests(), fetched) << "shown from the copies, nothing fetched again";
  engine::testing::CaptureFrame(*world_, "character_download", "in_use");
}

// One picture is cut off mid-way: the fetch says it failed and the button stays; no cut file reads as
// downloaded. Once the server answers whole, a second GET finishes the character.
TEST_F(CharacterDownloadRoadTest, ACutFetchSaysItFailedAndASecondGetFinishesIt) {
  const std::string cut = std::string(kId) + "_MissNote1.gif";
  server_.SetRouteBehaviour("/files/" + cut, {.cutAfterBytes = 100});
  ASSERT_NO_FATAL_FAILURE(StartTwice());
  CharacterSelectCell* cell = OpenMadeList();
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(GetShown(*cell));
  const std::shared_ptr<CharacterResource> record = Served();

  EXPECT_EQ(TapGet(*cell), "Download failed");
  const std::vector<std::string> landed = FilesReadAsDownloaded();
  EXPECT_EQ(std::count(landed.begin(), landed.end(), cut), 0) << "the cut picture is not on the device";
  EXPECT_FALSE(record->IsDownloaded());
  EXPECT_TRUE(GetShown(*cell)) << "still to get";

  server_.ClearRouteBehaviour("/files/" + cut);
  EXPECT_EQ(TapGet(*cell), "Downloaded successfully");
  EXPECT_EQ(FilesReadAsDownloaded().size(), addresses_.size());
  EXPECT_TRUE(record->IsDownloaded());
  EXPECT_FALSE(GetShown(*cell));
}

// The icon is cut off mid-way: the cell stays without one and nothing claims a download; the icon
// is not on the device.
TEST_F(CharacterDownloadRoadTest, AnIconCutShortLeavesTheCellWithoutOne) {
  const std::string icon = std::string(kId) + ".png";
  server_.SetRouteBehaviour("/files/" + icon, {.cutAfterBytes = 100});
  ASSERT_NO_FATAL_FAILURE(StartTwice());
  CharacterSelectCell* cell = OpenMadeList();
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(StepUntilReady([&] { return FileRequests() > 0; }, 300, std::chrono::seconds(30)))
      << "the icon is asked for";
  Step(30);
  EXPECT_FALSE(IconShown(*cell));
  EXPECT_EQ(ShownToasts(), std::vector<std::string>{});
  const std::vector<std::string> landed = FilesReadAsDownloaded();
  EXPECT_EQ(std::count(landed.begin(), landed.end(), icon), 0) << "the cut icon is not on the device";
  EXPECT_TRUE(GetShown(*cell)) << "still to get";
}

// The served character's row and its preview on every screen shape with the strip up: the name over its
// maker's reads whole in the row, and the figure stands under the tabs with its name above it, apart.
TEST_F(CharacterDownloadRoadTest, TheServedRowAndItsPreviewFitEveryShape) {
  ASSERT_NO_FATAL_FAILURE(TakeTheServedValues());
  for (const Ratio& ratio : {Ratio{"portrait_540x960", 540, 960}, Ratio{"portrait_540x1170", 540, 1170},
                             Ratio{"landscape_960x540", 960, 540}, Ratio{"r16x9", 1280, 720}}) {
    SCOPED_TRACE(ratio.name);
    ASSERT_NO_FATAL_FAILURE(StartAgain(ratio));
    CharacterSelectCell* cell = OpenMadeList();
    ASSERT_NE(cell, nullptr);
    for (const std::string& problem : engine::testing::LabelProblems(*cell->GetGameObject()))
      ADD_FAILURE() << "the row: " << problem;
    if (GetShown(*cell)) {
      ASSERT_EQ(TapGet(*cell), "Downloaded successfully");
    }
    ASSERT_TRUE(Tap(cell->GetGameObject()));
    CharacterGif* shown = PreviewFigure();
    ASSERT_NE(shown, nullptr) << "the character stands in the preview";
    Step(40);  // its hop into place
    engine::testing::CaptureFrame(*world_, "character_download", std::string("preview_") + ratio.name);
    const std::optional<engine::Rect> figure =
        engine::testing::DrawnArea(*shown->GetGameObject(), *engine::Camera::Main());
    ASSERT_TRUE(figure);
    const engine::Rect tabs = engine::testing::WholeScreenRect(*engine::GameObject::Find("Tabs"));
    EXPECT_LE(figure->YMax(), tabs.y + 1) << "the head stands under the tabs";
    engine::GameObject& name = *list_->tName->GetGameObject();
    for (const std::string& problem : engine::testing::LabelProblems(name))
      ADD_FAILURE() << "the name: " << problem;
    for (const auto& [label, ink] : engine::testing::LabelInk(name))
      EXPECT_GE(ink.y, figure->YMax() + kNameGap) << label << " stands apart above the figure";
  }
}

}  // namespace
}  // namespace tapline::testing
