// The server in this process on a database whose writes fail as on a full disk: what only reads keeps
// answering.
#include <gtest/gtest.h>

#include <thread>

#include "server/game_server.h"
#include "server/seeding.h"
#include "server/setting_names.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/support/failing_vfs.h"

namespace tapline::testing {
namespace {

// The objects are declared in the order they depend on one another. They are destroyed in reverse,
// so the server goes before the store, and the folder and the failing VFS outlast both.
TEST(FullDiskTest, ReadsAreAnsweredWhenNothingCanBeWritten) {
  engine::testing::FailingVfs vfs;
  engine::testing::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "server.db";
  server::Store store(file);
  server::EnsureSecrets(store);
  // Written while writes still work, so that the remote configuration has a value the test can
  // look for later.
  store.SetRemoteValue("PP_RANKING_ENABLE", "1");
  const server::CertificateFiles certificate = server::GenerateCertificate(folder.Path());
  // The boards and the backups have connections of their own to the same file that the store uses.
  server::GameServer server(store, std::make_shared<server::BoardStore>(server::OpenSqlite(file)),
                            std::make_shared<server::BackupStore>(server::OpenSqlite(file)), certificate);
  // Port 0 asks the system for any free port, and Bind returns the one it got.
  const int port = server.Bind(0);
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.Serve(); });

  // Writes start to fail only now, because the secrets, the remote value and the set-up of the
  // databases above all need them.
  vfs.Fail(engine::testing::FailingVfs::Failure::kWrite);
  httplib::SSLClient client("localhost", port);
  client.set_ca_cert_path(certificate.certificate.c_str());
  client.enable_server_certificate_verification(true);
  // Reads the token from the store, which works with writes failing. EnsureSecrets has to have run
  // before this dereference.
  const httplib::Headers token{{"cloudToken", *store.Setting(server::setting::kSongLeaderboardToken)}};
  for (const char* path :
       {"/ping", "/remote-config", "/songLeaderboard/leaderboard?leaderboardKey=app_pp10&top=10"}) {
    const httplib::Result answer = client.Get(path, token);
    ASSERT_TRUE(answer) << path << ": " << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200) << path << ": " << answer->body;
  }
  const httplib::Result remote = client.Get("/remote-config");
  ASSERT_TRUE(remote);
  EXPECT_NE(remote->body.find("PP_RANKING_ENABLE"), std::string::npos);
  // Stop comes first, as join waits for Serve to return.
  server.Stop();
  serving.join();
}

}  // namespace
}  // namespace tapline::testing
