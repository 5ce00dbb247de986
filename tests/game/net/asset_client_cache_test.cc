/*
 * Asks the asset client for one address four times and checks which answers are marked as read
 * from the local copy. The steps share one file and depend on their order: the first writes it,
 * and the later ones read it, replace it or fall back to it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/io/data_folder.h"
#include "game/net/asset_client.h"
#include "tests/game/net/server_client_fixture.h"

namespace tapline {
namespace {

class NetAssetClientCache : public testing::ServerClientTest {
 protected:
  NetAssetClientCache() {
    plain_.Get("/list.json", [this](const httplib::Request&, httplib::Response& response) {
      response.status = status_;
      response.set_content(R"({"songs": ["Glass Tide"]})", "application/json");
    });
    StartServers();
  }
  int status_ = 200;
  AssetClient client_;
};

TEST_F(NetAssetClientCache, OnlyTheLocalCopyReadsAsFromCache) {
  const std::string local = (engine::DataFolder::Path() / "downloads" / "list.json").string();
  struct Step {
    const char* name;
    int cacheHours;
    int status;
    bool fromCache;
  };
  for (const Step& step : {Step{"downloaded", 1, 200, false}, Step{"fresh local copy", 1, 200, true},
                           Step{"lifetime 0: downloaded again", 0, 200, false},
                           Step{"request failed: the stale copy", -1, 500, true}}) {
    SCOPED_TRACE(step.name);
    status_ = step.status;
    const int hours = step.cacheHours < 0 ? 1 : step.cacheHours;
    // A negative cacheHours asks for a stale copy: the call still passes a life of 1 hour, but the
    // file's write time is moved 2 hours back, so the copy is past its life while its content
    // stays.
    if (step.cacheHours < 0)
      std::filesystem::last_write_time(local,
                                       std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    Outcome out = Drain(client_.Download(plain_.Url("/list.json"), local, hours, true, "", false));
    ASSERT_TRUE(out.response) << (out.error ? out.error->message : "");
    EXPECT_EQ(out.response->fromCache, step.fromCache);
    EXPECT_EQ(out.response->text, R"({"songs": ["Glass Tide"]})");
  }
}

}  // namespace
}  // namespace tapline
