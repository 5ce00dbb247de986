/*
 * Downloads files from the reference server through DownloadHandlerStagedFile and checks what is
 * left on disk. The body is gathered in a staging file beside the target and takes the target's
 * place only after its checks pass, so a failed download leaves the old target readable. A broken
 * transfer keeps its staged bytes, and the next request for the same target can continue from
 * them. Download() drives one request to its end, while Target(), TargetText() and Staged() look
 * at the result. The last test covers the parsing of the digest header alone, without a server.
 */
#include "engine/net/staged_download.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "server/digest.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/server/server_test_fixture.h"

namespace tapline::testing {
namespace {

using engine::DownloadHandlerStagedFile;
using engine::StagedDownloadOptions;
using engine::WebRequest;

// Letters follow a cycle of 26 that shifts by one every 251 bytes, so a piece written at a wrong
// offset is likely to show. Offsets 0, 1 and 2 give 'a', 'h' and 'o'. Offset 250 gives 'i', and
// 251 gives 'q' where the unshifted cycle would give 'p'.
std::string Pattern(size_t size) {
  std::string text(size, '\0');
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  return text;
}

class StagedDownloadTest : public ReferenceServerTest {
 protected:
  // The "bundles" folder does not exist at first. Tests that need an old target create it, and the
  // resume test leaves that to the download.
  std::filesystem::path Target() const { return files_.Path() / "bundles" / "song-hard"; }

  StagedDownloadOptions Options() const {
    StagedDownloadOptions options;
    options.target = Target();
    options.root = files_.Path();
    return options;
  }

  // Runs one staged GET of the file `name` to its end; the progress values seen on the way.
  WebRequest Download(const std::string& name, StagedDownloadOptions options,
                      std::vector<float>* progress = {}) {
    WebRequest request =
        DownloadHandlerStagedFile::Request(server_->Url("/files/" + name), std::move(options));
    request.Send();
    EXPECT_TRUE(engine::testing::StepUntil(
        *world_,
        [&] {
          // Progress is read before the done check, so the last sample is taken from the finished
          // request. With the default null pointer nothing is recorded.
          if (progress) progress->push_back(request.Progress());
          return request.IsDone();
        },
        std::chrono::seconds(20)));
    return request;
  }

  std::string TargetText() const { return engine::Files::ReadAllText(Target()).ValueOr("<none>"); }
  bool Staged() const { return std::filesystem::exists(DownloadHandlerStagedFile::StagingPath(Target())); }
  size_t CountLogged(const std::string& line) const {
    const std::vector<std::string> lines = server_->LoggedLines();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
  }

  engine::testing::TempFolder files_;
};

TEST_F(StagedDownloadTest, AVerifiedBodyReplacesTheTargetAndLeavesNothingStaged) {
  const std::string body = Pattern(300 * 1024);
  server_->PutFile("song.bundle", body);
  ASSERT_TRUE(engine::Files::CreateDirectories(Target().parent_path(), Target().parent_path().parent_path()));
  // An existing target makes this a replacement, not just a first write.
  ASSERT_TRUE(engine::Files::WriteAllText(Target(), "the old bundle", Target().parent_path()));
  StagedDownloadOptions options = Options();
  options.expectedSha256 = server::Sha256Hex(body);
  std::vector<std::string> verified;
  // The check receives the staged path, not the target, and records what it reads there. One entry
  // in the list therefore means one call, made when the whole body was on disk.
  options.verify = [&](const std::filesystem::path& staged) {
    verified.push_back(engine::Files::ReadAllText(staged).ValueOr(""));
    return engine::OkStatus();
  };
  std::vector<float> progress;
  WebRequest request = Download("song.bundle", options, &progress);
  ASSERT_TRUE(request.Succeeded()) << request.ErrorText();
  EXPECT_EQ(TargetText(), body);
  ASSERT_EQ(verified.size(), 1u);
  EXPECT_EQ(verified[0], body) << "the check sees the whole staged file";
  EXPECT_FALSE(Staged());
  EXPECT_FALSE(std::filesystem::exists(DownloadHandlerStagedFile::EtagPath(Target())));
  // Equal neighbours pass is_sorted, so progress may stand still between frames but may not go
  // back.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(StagedDownloadTest, AnAnswerThatFailsAnyCheckLeavesTheTargetAsItWas) {
  const std::string body = Pattern(64 * 1024);
  struct BadCase {
    const char* what;
    server::RouteBehaviour behaviour;
    std::string expectedSha256;
    size_t maxBytes;
    bool verifyRefuses;
    bool staysStaged;  // a broken transfer keeps its bytes for the next request
  };
  // The cap equals the body's size of 65536 bytes except in the last case, where 65535 is one byte
  // too few. The digest of 64 'a' characters has the right form and fails only by its value.
  const std::vector<BadCase> cases = {
      {"an error status", {.status = 503}, "", body.size(), false, false},
      {"an empty body", {.emptyBody = true}, "", body.size(), false, false},
      {"a body cut short", {.cutAfterBytes = 1000}, "", body.size(), false, true},
      {"a body that fails its check (HTML with 200)", {}, "", body.size(), true, false},
      {"a digest other than the record's", {}, std::string(64, 'a'), body.size(), false, false},
      {"a file over the cap", {}, "", body.size() - 1, false, false},
  };
  for (const BadCase& c : cases) {
    server_->PutFile("song.bundle", body);
    server_->SetRouteBehaviour("/files", c.behaviour);
    ASSERT_TRUE(
        engine::Files::CreateDirectories(Target().parent_path(), Target().parent_path().parent_path()));
    // The old bundle is written anew for each case, so the comparison below does not depend on how
    // the case before it ended.
    ASSERT_TRUE(engine::Files::WriteAllText(Target(), "the old bundle", Target().parent_path()));
    StagedDownloadOptions options = Options();
    options.expectedSha256 = c.expectedSha256;
    options.maxBytes = c.maxBytes;
    if (c.verifyRefuses)
      options.verify = [](const std::filesystem::path&) {
        return engine::Status(engine::Error{"no bundle"});
      };
    WebRequest request = Download("song.bundle", options);
    EXPECT_FALSE(request.Succeeded()) << c.what;
    EXPECT_FALSE(request.ErrorText().empty()) << c.what;
    EXPECT_EQ(TargetText(), "the old bundle") << c.what;
    // Only the body cut short leaves a staged file. Its bytes are deleted straight after this
    // check, as the next case would otherwise begin with them on disk.
    EXPECT_EQ(Staged(), c.staysStaged) << c.what;
    (void)engine::Files::Delete(DownloadHandlerStagedFile::StagingPath(Target()), Target().parent_path());
    server_->ClearRouteBehaviour("/files");
  }
}

TEST_F(StagedDownloadTest, ABrokenTransferResumesWithARangeAndAChangedFileStartsAgain) {
  const std::string body = Pattern(200 * 1024);
  server_->PutFile("song.bundle", body);
  // The server stops after 51200 of 204800 bytes, which leaves a quarter of the file for the next
  // request to build on.
  server_->SetRouteBehaviour("/files", {.cutAfterBytes = 50 * 1024});
  EXPECT_FALSE(Download("song.bundle", Options()).Succeeded());
  ASSERT_TRUE(Staged());
  server_->ClearRouteBehaviour("/files");

  std::vector<float> progress;
  WebRequest resumed = Download("song.bundle", Options(), &progress);
  ASSERT_TRUE(resumed.Succeeded()) << resumed.ErrorText();
  // 206 is Partial Content: the server sent only the missing range. The comparison with the body
  // then shows that the staged part and the new part join without a gap or an overlap.
  EXPECT_EQ(resumed.StatusCode(), 206);
  EXPECT_EQ(TargetText(), body);
  EXPECT_FALSE(Staged());
  EXPECT_GE(progress.front(), 0.0f);
  EXPECT_LT(progress.front(), 1.0f);

  // Broken again, then the server's file changes: If-Range no longer matches and the whole new file comes.
  const std::string newer = Pattern(120 * 1024) + "v2";
  server_->SetRouteBehaviour("/files", {.cutAfterBytes = 10 * 1024});
  // The first 10 KiB of the old file are staged again here, before the server's copy is replaced.
  // The order matters, because the staged bytes must belong to a version that the server no longer
  // has.
  EXPECT_FALSE(Download("song.bundle", Options()).Succeeded());
  server_->ClearRouteBehaviour("/files");
  server_->PutFile("song.bundle", newer);
  WebRequest restarted = Download("song.bundle", Options());
  ASSERT_TRUE(restarted.Succeeded()) << restarted.ErrorText();
  // Pattern depends only on the offset, so both versions share their first 120 KiB. The status is
  // therefore what shows that the file was sent whole and not continued.
  EXPECT_EQ(restarted.StatusCode(), 200);
  EXPECT_EQ(TargetText(), newer);
}

TEST_F(StagedDownloadTest, AStaleStagedFileWithoutItsTagIsDroppedAndTheFileFetchedWhole) {
  const std::string body = Pattern(10 * 1024);
  server_->PutFile("song.bundle", body);
  ASSERT_TRUE(engine::Files::CreateDirectories(Target().parent_path(), Target().parent_path().parent_path()));
  // Only the staged bytes are written, with no tag beside them, so nothing says which version of
  // the file they came from. Continuing after these 16 bytes would put them at the head of the
  // target.
  ASSERT_TRUE(engine::Files::WriteAllText(DownloadHandlerStagedFile::StagingPath(Target()),
                                          "junk from before", Target().parent_path()));
  WebRequest request = Download("song.bundle", Options());
  ASSERT_TRUE(request.Succeeded()) << request.ErrorText();
  EXPECT_EQ(request.StatusCode(), 200);
  EXPECT_EQ(TargetText(), body);
}

TEST_F(StagedDownloadTest, AServerThatSendsNothingFailsAfterTheStallTimeOut) {
  server_->PutFile("song.bundle", Pattern(1024));
  server_->SetRouteBehaviour("/files", {.delayMs = 4000});
  // The request is built here and not through Download(), which sends at once and leaves no moment
  // to set the stall limit.
  WebRequest request = DownloadHandlerStagedFile::Request(server_->Url("/files/song.bundle"), Options());
  request.SetStallTimeout(1);
  const auto start = std::chrono::steady_clock::now();
  request.Send();
  ASSERT_TRUE(engine::testing::StepUntil(
      *world_, [&] { return request.IsDone(); }, std::chrono::seconds(10)));
  EXPECT_FALSE(request.Succeeded());
  EXPECT_EQ(request.ErrorText(), "Request timeout");
  // The bound lies between the stall limit of 1 second and the server's delay of 4 seconds, so the
  // limit must have ended the request, not a late answer.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(3500));
}

TEST(ReprDigest, OnlyAWellFormedSha256MemberGivesADigest) {
  // The first two rows must give this digest, whether the sha-256 member stands alone or follows
  // another algorithm. The other rows give an empty string: too few bytes, a character outside
  // base64, a value without its enclosing colons, another algorithm only, and no value at all.
  const std::string hex = server::Sha256Hex("0123456789abcdefghij");
  const struct {
    std::string value;
    std::string digest;
  } cases[] = {
      {"sha-256=:a8FL3EUXp6aCxpEN4uKUbrjh7NBAkHKP720JKnzrYsU=:", hex},
      {"sha-512=:AAAA:, sha-256=:a8FL3EUXp6aCxpEN4uKUbrjh7NBAkHKP720JKnzrYsU=:", hex},
      {"sha-256=:a8FL3EUXp6aCxpEN4uKUbrjh7NBAkHKP720JKnzrYs=:", ""},  // 31 bytes
      {"sha-256=:a8FL3EUX!6aCxpEN4uKUbrjh7NBAkHKP720JKnzrYsU=:", ""},
      {"sha-256=a8FL3EUXp6aCxpEN4uKUbrjh7NBAkHKP720JKnzrYsU=", ""},
      {"md5=:AAAA:", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DownloadHandlerStagedFile::Sha256FromReprDigest(c.value), c.digest) << c.value;
}

}  // namespace
}  // namespace tapline::testing
