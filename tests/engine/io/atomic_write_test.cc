/*
 * Pins down what replacing a file through a temporary one must guarantee: the old content stays
 * readable until the commit, and a failed write leaves the target as it was with no temporary
 * beside it. AtomicWrite does the work in one call, AtomicFileWriter splits it into Open, Write
 * and Commit, and RemoveStaleTemporaries sweeps up after processes that died in between. The
 * fixture plants a target holding "old", so a test can compare both its text and the folder's
 * listing afterwards.
 */
#include "engine/io/atomic_write.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "tests/engine/io/temp_folder.h"

namespace engine {
namespace {

using testing::TempFolder;

std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// Every entry of the folder, hidden ones too: a leftover temporary file would show here.
std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  // directory_iterator promises no order, so the names are sorted to compare equal to a literal
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

class AtomicWriteTest : public ::testing::Test {
 protected:
  // The target does not exist yet at this point, so the set-up also shows that AtomicWrite can
  // create a file.
  void SetUp() override { ASSERT_TRUE(AtomicWrite(target_, Bytes("old"), target_.parent_path()).Ok()); }

  TempFolder temp_;
  // Must stay below temp_: members are initialised in order of declaration, and this one is built
  // from it.
  std::filesystem::path target_ = temp_ / "save.json";
};

TEST_F(AtomicWriteTest, ReplacesTheFileAndLeavesNoTemporary) {
  ASSERT_TRUE(AtomicWrite(target_, Bytes("new content"), target_.parent_path()).Ok());
  EXPECT_EQ(Files::ReadAllText(target_).Value(), "new content");
  EXPECT_EQ(Entries(temp_.Path()), std::vector<std::string>{"save.json"});
}

// Written piece by piece, as a download arrives: the target changes only at the commit, and a writer
// dropped before it leaves the target and no temporary file.
TEST_F(AtomicWriteTest, AWriterInPiecesReplacesTheFileOnlyAtItsCommit) {
  {
    // The inner block ends this writer's life without a Commit, so its destructor has to remove
    // the temporary file before the listing below is taken.
    Result<AtomicFileWriter> dropped = AtomicFileWriter::Open(target_, target_.parent_path());
    ASSERT_TRUE(dropped) << dropped.ErrorMessage();
    ASSERT_TRUE(dropped.Value().Write(Bytes("half")));
  }
  EXPECT_EQ(Files::ReadAllText(target_).Value(), "old");
  EXPECT_EQ(Entries(temp_.Path()), std::vector<std::string>{"save.json"});

  Result<AtomicFileWriter> writer = AtomicFileWriter::Open(target_, target_.parent_path());
  ASSERT_TRUE(writer) << writer.ErrorMessage();
  ASSERT_TRUE(writer.Value().Write(Bytes("new ")));
  ASSERT_TRUE(writer.Value().Write(Bytes("content")));
  EXPECT_EQ(Files::ReadAllText(target_).Value(), "old");
  ASSERT_TRUE(writer.Value().Commit());
  EXPECT_EQ(Files::ReadAllText(target_).Value(), "new content");
  EXPECT_EQ(Entries(temp_.Path()), std::vector<std::string>{"save.json"});
  EXPECT_FALSE(writer.Value().Write(Bytes("more"))) << "nothing after the commit";
}

// A process killed while it wrote leaves its temporary file; the next start removes those older than
// itself, of that naming only, and follows no link to find them.
TEST_F(AtomicWriteTest, StaleTemporariesOfKilledWritesAreRemovedAndNothingElse) {
  ASSERT_TRUE(Files::CreateDirectories(temp_ / "results", temp_));
  // One target lies in a subfolder and one at the top, so the sweep has to descend to find both
  // temporaries.
  for (const auto& target : {temp_ / "results" / "best.dat", temp_ / "gamedata.dat"}) {
    // The write is abandoned in a child process because in this one the writer's destructor would
    // run and clean up.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Result<AtomicFileWriter> writer = AtomicFileWriter::Open(target, target.parent_path());
      if (writer) (void)writer.Value().Write(Bytes("half a record"));
      ::_exit(0);  // as a kill: no destructor runs
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
  }
  TempFolder outside;
  // This name does fit the pattern of a temporary, but from temp_ it can be reached only through
  // the link made next.
  ASSERT_TRUE(Files::WriteAllText(outside / ".other.dat.tmp-abc123", "not ours to touch", outside));
  std::filesystem::create_directory_symlink(outside.Path(), temp_ / "linked");
  // Near misses, each off by one trait: a suffix of three characters instead of six, no leading
  // dot, and capitals in the suffix. A looser match would delete somebody's file.
  const std::vector<std::string> kept = {".notes.tmp-abc", "notes.tmp-abc123", ".notes.tmp-ABC123"};
  for (const std::string& name : kept) ASSERT_TRUE(Files::WriteAllText(temp_ / name, "x", temp_));
  ASSERT_EQ(Entries(temp_ / "results").size(), 1u) << "the killed write left its temporary file";

  // The cutoff lies a second ahead, so the files just made count as older than it even when file
  // times are coarse or lag the clock.
  const auto started = std::filesystem::file_time_type::clock::now() + std::chrono::seconds(1);
  EXPECT_EQ(RemoveStaleTemporaries(temp_.Path(), std::filesystem::file_time_type::min()), 0u)
      << "nothing is older than a process that started before them";
  // Two removed: the one in results and the one beside where gamedata.dat would have been.
  EXPECT_EQ(RemoveStaleTemporaries(temp_.Path(), started), 2u);
  EXPECT_TRUE(Entries(temp_ / "results").empty());
  std::vector<std::string> left = kept;
  left.insert(left.end(), {"linked", "results", "save.json"});
  std::sort(left.begin(), left.end());
  EXPECT_EQ(Entries(temp_.Path()), left);
  EXPECT_TRUE(Files::Exists(outside / ".other.dat.tmp-abc123"));
  EXPECT_EQ(Files::ReadAllText(target_).Value(), "old");
}

TEST_F(AtomicWriteTest, KeepsTheModeOfTheFileItReplaces) {
  ASSERT_EQ(::chmod(target_.c_str(), 0600), 0);
  ASSERT_TRUE(AtomicWrite(target_, Bytes("private"), target_.parent_path()).Ok());
  struct stat info {};
  ASSERT_EQ(::stat(target_.c_str(), &info), 0);
  // st_mode carries the file type as well, so the mask keeps the permission bits alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(AtomicWriteTest, FailedRenameKeepsTheTargetAndCleansUp) {
  // A folder that is not empty stands where the file should go, so renaming a file onto it must
  // fail. By then the new content is already in a temporary file, which has to go too.
  const auto folder = temp_ / "occupied";
  ASSERT_TRUE(Files::CreateDirectories(folder / "inside", temp_).Ok());
  Status written = AtomicWrite(folder, Bytes("x"), folder.parent_path());
  EXPECT_FALSE(written.Ok());
  EXPECT_NE(written.ErrorMessage().find(folder.string()), std::string::npos) << written.ErrorMessage();
  EXPECT_TRUE(Files::DirectoryExists(folder / "inside"));
  EXPECT_EQ(Entries(temp_.Path()), (std::vector<std::string>{"occupied", "save.json"}));
}

// A write cut short (here by a file-size limit, as a full disk would) must not reach the target.
TEST_F(AtomicWriteTest, FailedWriteKeepsTheOldContent) {
  // The size limit and the ignored signal apply to a whole process, so they are set in a child and
  // the tests that follow run without them.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past 16 bytes returns an error instead of killing the child,
    // so AtomicWrite gets to handle it. The 4096 bytes below cannot fit.
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The verdict travels back as the exit status, 0 when the write failed as it should. Leaving
    // by _exit runs no destructors, so the child does not tear down the fixture that the parent
    // still uses.
    const bool failed = !AtomicWrite(target_, std::vector<uint8_t>(4096, 'x'), target_.parent_path()).Ok();
    ::_exit(failed ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit status to read, so that case is ruled out first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut-short write reported success";
  EXPECT_EQ(Files::ReadAllText(target_).Value(), "old");
  EXPECT_EQ(Entries(temp_.Path()), std::vector<std::string>{"save.json"});
}

TEST_F(AtomicWriteTest, UnderARootWritesWhereTheFoldersAreAndAcceptsARootThatIsALink) {
  EXPECT_FALSE(AtomicWrite(temp_ / "a/b/c.txt", Bytes("deep"), temp_.Path()).Ok()) << "no folder is made";
  ASSERT_TRUE(Files::CreateDirectories(temp_ / "a/b", temp_.Path()).Ok());
  ASSERT_TRUE(AtomicWrite(temp_ / "a/b/c.txt", Bytes("deep"), temp_.Path()).Ok());
  EXPECT_EQ(Files::ReadAllText(temp_ / "a/b/c.txt").Value(), "deep");

  TempFolder elsewhere;
  const std::filesystem::path alias = elsewhere / "data";
  std::filesystem::create_directory_symlink(temp_.Path(), alias);
  ASSERT_TRUE(AtomicWrite(alias / "a/d.txt", Bytes("via the root's link"), alias).Ok());
  // Here the path is spelled through the real folder and the root through the link. Both lead to
  // the same place, so the path counts as inside the root.
  ASSERT_TRUE(AtomicWrite(temp_ / "a/e.txt", Bytes("resolved path, linked root"), alias).Ok());
  EXPECT_EQ(Files::ReadAllText(temp_ / "a/d.txt").Value(), "via the root's link");
  EXPECT_EQ(Files::ReadAllText(temp_ / "a/e.txt").Value(), "resolved path, linked root");
}

// Below a root no link is followed, wherever it stands, and a path outside the root is refused.
TEST_F(AtomicWriteTest, UnderARootNoLinkLeadsOut) {
  TempFolder outside;
  std::filesystem::create_directory_symlink(outside.Path(), temp_ / "linked");
  std::filesystem::create_directories(temp_ / "real");
  std::filesystem::create_directory_symlink(outside.Path(), temp_ / "real/linked");
  std::filesystem::create_symlink(outside / "file", temp_ / "real/file-link");
  const struct {
    std::filesystem::path path;
    const char* why;
  } cases[] = {
      {temp_ / "linked/x.txt", "a folder that is a link"},
      {temp_ / "real/linked/x.txt", "a deeper folder that is a link"},
      {outside / "x.txt", "a path outside the root"},
      {temp_ / "../x.txt", "a path that climbs out"},
  };
  for (const auto& c : cases) {
    Status written = AtomicWrite(c.path, Bytes("x"), temp_.Path());
    EXPECT_FALSE(written.Ok()) << c.why;
  }
  EXPECT_FALSE(Files::CreateDirectories(temp_ / "linked/new", temp_.Path()).Ok())
      << "no folder behind a link";
  EXPECT_FALSE(Files::CreateDirectories(temp_ / "real/linked/new", temp_.Path()).Ok());
  // A link as the last part of the path is no way out either: the rename puts a regular file in
  // the link's place and does not write through it.
  ASSERT_TRUE(AtomicWrite(temp_ / "real/file-link", Bytes("replaces the link"), temp_.Path()).Ok());
  EXPECT_FALSE(std::filesystem::is_symlink(temp_ / "real/file-link")) << "the link itself is replaced";
  EXPECT_TRUE(std::filesystem::is_empty(outside.Path())) << "nothing landed outside";
}

TEST_F(AtomicWriteTest, RejectsAPathWithoutFileName) {
  // Appending an empty part leaves a path ending in a separator, whose file name is empty.
  EXPECT_FALSE(AtomicWrite(temp_.Path() / "", Bytes("x"), temp_.Path()).Ok());
}

}  // namespace
}  // namespace engine
