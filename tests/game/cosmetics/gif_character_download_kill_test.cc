// A GIF character's download on a real preference file, the game killed right after each of its commits in
// turn and once in the middle of a picture's transfer: at the next start no picture reads as downloaded
// unless it is the whole served file, and a GET then fetches exactly the ones still missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/wait.h"
#include "engine/core/world.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/network_system.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "engine/resources/resources.h"
#include "game/core/game_config.h"
#include "game/cosmetics/character_gif_data.h"
#include "game/cosmetics/character_resource.h"
#include "game/downloads/load_results.h"
#include "game/net/application_client.h"
#include "game/net/file_downloader_client.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/http_test_server.h"
#include "tests/support/killed_child.h"

namespace tapline {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Host : engine::Component {};

// The game's part a download needs, on `folder` (its preferences and data): a world whose network trusts
// the test server's certificate.
struct DownloadGame {
  DownloadGame(const std::filesystem::path& folder, const std::filesystem::path& certificate) {
    if (!folder.empty()) {
      auto store = engine::SqlitePreferenceStore::Open(folder);
      if (!store) ::_exit(2);
      engine::PlayerPrefs::Use(std::move(store).Value());
      engine::DataFolder::SetRoot(folder);
    }
    world->Service<engine::NetworkSystem>().SetCertificateAuthorityFile(certificate);
  }
  ~DownloadGame() {
    world.reset();
    engine::PlayerPrefs::Use(nullptr);
  }

  // The record's download run to its end; whether it delivered. `eachFrame` runs after every frame.
  bool Get(const CharacterResource& record, const std::function<void()>& eachFrame = {}) {
    auto delivered = std::make_shared<bool>(false);
    auto done = std::make_shared<bool>(false);
    const auto run = [](engine::Routine download, std::shared_ptr<bool> delivered,
                        std::shared_ptr<bool> done) -> engine::Routine {
      while (download.MoveNext()) {
        if (download.Current().Value().Is<LoadedObjectResult>()) *delivered = true;
        if (download.Current().Value().Is<LoadFailedResult>()) *delivered = false;
        engine::RoutineItem same = engine::Wait::Same(download.Current());
        co_yield std::move(same);
      }
      *done = true;
    };
    engine::GameObject::Create("host")->AddComponent<Host>()->StartCoroutine(
        run(record.Download(), delivered, done));
    for (int frame = 0; !*done && frame < 60 * 120; ++frame) {
      world->Step(kFrame);
      if (eachFrame) eachFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return *done && *delivered;
  }

  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

// The child's setting, written by the test: the certificate to trust and the character's description.
nlohmann::json ReadSetting(const std::string& folder) {
  auto text = engine::Files::ReadAllText(std::filesystem::path(folder) / "setting.json");
  if (!text) ::_exit(3);
  return nlohmann::json::parse(text.Value(), nullptr, false);
}

std::shared_ptr<CharacterResource> RecordOf(const std::string& description) {
  auto data = CharacterGifData::FromJson(description);
  if (!data) ::_exit(4);
  return CharacterResource::FromGifData(std::make_shared<CharacterGifData>(std::move(data).Value()), false);
}

// The child: GETs the character, reporting each frame.
TAPLINE_CHILD_ENTRY(GetTheGifCharacter) {
  const nlohmann::json setting = ReadSetting(context.argument);
  DownloadGame game({}, setting["certificate"].get<std::string>());
  const std::shared_ptr<CharacterResource> record = RecordOf(setting["description"].get<std::string>());
  int32_t frame = 0;
  game.Get(*record, [&] {
    ++frame;
    if (::write(context.reportTo, &frame, sizeof frame) != sizeof frame) ::_exit(5);
  });
}

class GifCharacterDownloadKillTest : public ::testing::Test {
 protected:
  GifCharacterDownloadKillTest()
      : certificate_(engine::testing::TestCertificate::Generate(certificates_.Path())),
        server_(certificate_) {}

  // The shipped GIF character's pictures and icons under names of their own; while `holding_`, the fourth
  // one fetched sends half of itself and holds the rest until `release_`.
  void SetUp() override {
    const std::filesystem::path root = engine::Resources::Root();
    auto text = engine::Files::ReadAllText(root / "Characters/Vex/Vex.json");
    ASSERT_TRUE(text) << text.ErrorMessage();
    auto description = CharacterGifData::FromJson(text.Value());
    ASSERT_TRUE(description) << description.ErrorMessage();
    CharacterGifData data = std::move(description).Value();
    data.id = "quillo";
    std::vector<std::string*> urls;
    for (GifAnimation& animation : data.animations) urls.push_back(&animation.url);
    urls.push_back(&data.health_icon_url);
    urls.push_back(&data.health_icon_die_url);
    std::vector<std::string> names;
    for (const std::string* url : urls) {
      std::string name = std::filesystem::path(*url).filename().string();
      name.replace(0, 3, "quillo");
      auto bytes = engine::Files::ReadAllBytes(root / *url);
      ASSERT_TRUE(bytes) << *url;
      served_[name] = std::string(bytes->begin(), bytes->end());
      names.push_back(name);
    }
    held_ = names.at(3);
    for (const std::string& name : names) {
      const std::string& body = served_[name];
      const bool held = name == held_;
      server_.Get("/art/" + name, [this, &body, held](const httplib::Request&, httplib::Response& response) {
        if (!held || !holding_ || release_) {
          response.set_content(body, "application/octet-stream");
          return;
        }
        response.set_content_provider(body.size(), "application/octet-stream",
                                      [this, &body](size_t offset, size_t, httplib::DataSink& sink) {
                                        if (offset == 0) return sink.write(body.data(), body.size() / 2);
                                        while (!release_)
                                          std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                        return false;
                                      });
      });
    }
    ASSERT_TRUE(certificate_.Valid() && server_.Start());
    for (size_t i = 0; i < urls.size(); ++i) {
      *urls[i] = server_.Url("/art/" + names[i], "localhost");
      names_[*urls[i]] = names[i];
    }
    description_ = data.ToJson();
    ASSERT_TRUE(
        engine::Files::WriteAllText(setting_.Path() / "setting.json",
                                    nlohmann::json({{"certificate", certificate_.CertificateFile().string()},
                                                    {"description", description_}})
                                        .dump(),
                                    setting_.Path()));
  }
  ~GifCharacterDownloadKillTest() override { release_ = true; }

  size_t Requests() const {
    size_t count = 0;
    for (const auto& [url, name] : names_) count += server_.SeenAt("/art/" + name).size();
    return count;
  }
  // The next start on `folder`: every picture that reads as downloaded is the whole served file, and the
  // character reads as downloaded exactly when all its GIFs do (the icons are fetched when it is shown); then
  // a GET fetches exactly the others and the character is whole. `landed` counts the pictures that read as
  // downloaded at the start.
  void Restart(const std::filesystem::path& folder, size_t& landed) {
    DownloadGame game(folder, certificate_.CertificateFile());
    const FileDownloaderClient& files = ApplicationClient::Instance()->FileDownloaderClient();
    const std::shared_ptr<CharacterResource> record = RecordOf(description_);
    landed = 0;
    bool everyGif = true;
    for (const auto& [url, name] : names_) {
      const bool fresh = files.HasValidCache(url, true, GameConfig::NUM_HOUR_EXPIRE_DOWNLOAD_DATA);
      if (name.ends_with(".gif")) everyGif = everyGif && fresh;
      if (!fresh) continue;
      ++landed;
      auto bytes = engine::Files::ReadAllBytes(files.GetLocalPath(url));
      EXPECT_TRUE(bytes && std::string(bytes->begin(), bytes->end()) == served_.at(name))
          << name << " reads as downloaded but is not the served file";
    }
    EXPECT_EQ(record->IsDownloaded(), everyGif);
    const size_t before = Requests();
    EXPECT_TRUE(game.Get(*record)) << "a GET at the next start finishes it";
    EXPECT_EQ(Requests() - before, names_.size() - landed) << "only what had not landed is fetched";
    EXPECT_TRUE(record->IsDownloaded());
    engine::DataFolder::SetRoot({});
  }

  engine::testing::TempFolder certificates_;
  engine::testing::TestCertificate certificate_;
  engine::testing::HttpTestServer server_;
  engine::testing::TempFolder setting_;
  engine::testing::TempFolder work_;
  std::map<std::string, std::string> served_;  // file name -> bytes
  std::map<std::string, std::string> names_;   // address -> file name
  std::string description_;
  std::string held_;
  std::atomic<bool> holding_{false};
  std::atomic<bool> release_{false};
};

TEST_F(GifCharacterDownloadKillTest, AKillAfterAnyCommitLeavesOnlyWholePicturesAndTheNextGetFinishes) {
  int commits = 0;
  {
    const std::filesystem::path folder = work_.Path() / "whole";
    std::filesystem::create_directories(folder);
    engine::testing::KilledChild child("GetTheGifCharacter", setting_.Path().string(), {.folder = folder});
    ASSERT_TRUE(child.Finished(&commits));
  }
  ASSERT_GE(commits, static_cast<int>(names_.size())) << "each picture is stamped once it is in place";
  for (int k = 1; k <= commits; ++k) {
    SCOPED_TRACE("killed after commit " + std::to_string(k) + " of " + std::to_string(commits));
    const std::filesystem::path folder = work_.Path() / std::to_string(k);
    std::filesystem::create_directories(folder);
    {
      engine::testing::KilledChild child("GetTheGifCharacter", setting_.Path().string(),
                                         {.folder = folder, .killAfterCommit = k});
      ASSERT_TRUE(child.EndedByKill());
    }
    size_t landed = 0;
    ASSERT_NO_FATAL_FAILURE(Restart(folder, landed));
    EXPECT_GT(landed, 0u);
  }
}

// The fourth picture's transfer is cut by the kill half-way: it is not on the device at the next start,
// and the GET then finishes it.
TEST_F(GifCharacterDownloadKillTest, AKillMidTransferLeavesThatPictureMissingAndTheNextGetFinishes) {
  holding_ = true;
  const std::filesystem::path folder = work_.Path() / "cut";
  std::filesystem::create_directories(folder);
  const std::filesystem::path inPlace = folder / FileDownloaderClient::kCacheFolder / "art" / held_;
  const std::filesystem::path staged = inPlace.string() + ".part";
  const size_t half = served_.at(held_).size() / 2;
  std::error_code error;
  {
    engine::testing::KilledChild child("GetTheGifCharacter", setting_.Path().string(), {.folder = folder});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int32_t frame = 0;
    // The kill waits for the half to reach the staging file.
    while (std::filesystem::file_size(staged, error) != half && std::chrono::steady_clock::now() < deadline)
      ASSERT_TRUE(child.Read(frame)) << "the child stopped before the held picture";
    ASSERT_TRUE(child.Kill());
  }
  release_ = true;
  EXPECT_EQ(std::filesystem::file_size(staged, error), half);
  EXPECT_FALSE(std::filesystem::exists(inPlace)) << "the cut picture is not in place";
  size_t landed = 0;
  ASSERT_NO_FATAL_FAILURE(Restart(folder, landed));
  EXPECT_EQ(landed, 3u) << "the three before it had landed";
}

}  // namespace
}  // namespace tapline
