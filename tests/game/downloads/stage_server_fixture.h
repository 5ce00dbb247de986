#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/net/network_system.h"
#include "game/catalogue/song.h"
#include "game/downloads/asset_delivery_download.h"
#include "game/stage/map_data.h"
#include "tests/engine/bundle/zip_builder.h"
#include "tests/game/catalogue/catalogue_fixture.h"
#include "tests/support/http_test_server.h"

namespace tapline::testing {

inline constexpr const char* kStageDocument = R"({"name": "Stage", "components": [{"type": "MapData"}]})";

// A stage bundle as the server sends it: a manifest and one stage template named for the bundle
// (`stageDocument`, a stage by default), and a start animation template when asked.
inline std::string StageBundle(const std::string& name, bool withStartAnimation = false,
                               const std::string& stageDocument = kStageDocument) {
  engine::ComponentType::Of<MapData>();  // the stage template names it, wherever the bundle is opened
  nlohmann::json manifest = {{"name", name}, {"assets", {{{"name", name + ".json"}, {"kind", "template"}}}}};
  std::vector<engine::testing::ZipEntry> files = {{name + ".json", stageDocument}};
  if (withStartAnimation) {
    manifest["assets"].push_back({{"name", "cut.json"}, {"kind", "template"}});
    files.push_back({"cut.json", R"({"name": "Cut"})"});
  }
  files.push_back({"manifest.json", manifest.dump()});
  const std::vector<uint8_t> zip = engine::testing::BuildZip(files);
  return {zip.begin(), zip.end()};
}

// A stage bundle named for its song and difficulty, made big by a stored track of noise so that its
// transfer takes many frames.
inline std::string LargeStageBundle(const std::string& name, size_t trackBytes) {
  engine::ComponentType::Of<MapData>();
  std::mt19937 noise(7);
  std::string track(trackBytes, '\0');
  for (char& byte : track) byte = static_cast<char>(noise());
  const nlohmann::json manifest = {
      {"name", name},
      {"assets",
       {{{"name", name + ".json"}, {"kind", "template"}}, {{"name", "track.bytes"}, {"kind", "bytes"}}}}};
  const std::vector<uint8_t> zip = engine::testing::BuildZip(
      {{name + ".json", R"({"name": "Stage", "components": [{"type": "MapData"}]})"},
       {"track.bytes", track, true},
       {"manifest.json", manifest.dump()}});
  return {zip.begin(), zip.end()};
}

inline constexpr const char* kHtml = "<html><body>Please sign in</body></html>";

// Stage bundles served over HTTPS from a local server whose certificate the network trusts, to a level
// controller at HARD. Register the routes, then StartServer.
class StageServerTest : public CatalogueTest {
 protected:
  StageServerTest()
      : certificate_(engine::testing::TestCertificate::Generate(certificates_.Path())),
        server_(std::make_unique<engine::testing::HttpTestServer>(certificate_)) {
    world_->Service<engine::NetworkSystem>().SetCertificateAuthorityFile(certificate_.CertificateFile());
    MakeLevelController()->gameDifficultMode = DifficultMode::hard;
    AssetDeliveryDownload::isStage = IsStageTemplate;  // as the game's content registration hands it in
  }
  // Open bundles are process-wide; the next test opens its own of the same name.
  ~StageServerTest() override {
    engine::AssetBundle::UnloadAll(false);
    AssetDeliveryDownload::isStage = nullptr;
  }

  void StartServer() { started_ = certificate_.Valid() && server_->Start(); }
  void Serve(const std::string& path, std::string body, std::string type) {
    server_->Get(path, [body, type](const httplib::Request&, httplib::Response& response) {
      response.set_content(body, type);
    });
  }

  // A song outside the build whose HARD bundle lies at `path` of the server.
  Song Remote(std::string id, const std::string& path, const std::string& backupPath = {}) {
    Song song = FixtureSong(std::move(id), "w");
    song.isIncludeInBuild = false;
    SongUrl& hard = song.songUrlCollection().SongUrls()[2];
    hard.assetUrl = server_->Url(path, "localhost");
    if (!backupPath.empty()) hard.backupAssetUrl = server_->Url(backupPath, "localhost");
    return song;
  }

  // Runs the routine on a host of the test's own, to its end (bounded in real time).
  bool RunToEnd(engine::Routine routine) {
    bool done = false;
    engine::GameObject::Create("host")->AddComponent<Host>()->StartCoroutine(
        RunThenMark(std::move(routine), done));
    return engine::testing::StepUntil(*world_, [&] { return done; });
  }

  std::filesystem::path Cached(const std::string& name) const { return folder_.Path() / "bundles" / name; }

  engine::testing::TempFolder certificates_;
  engine::testing::TestCertificate certificate_;
  std::unique_ptr<engine::testing::HttpTestServer> server_;
  bool started_ = false;

 private:
  struct Host : engine::Component {};
  static engine::Routine RunThenMark(engine::Routine inner, bool& done) {
    co_yield std::move(inner);
    done = true;
  }
};

}  // namespace tapline::testing
