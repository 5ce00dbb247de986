/*
 * Runs real command-line programs as child processes and checks their output lines, exit codes and
 * start errors. Output is collected while a program runs, but the callbacks wait in a queue for
 * the main thread's frame, so the fixture waits for the end, checks that nothing was delivered,
 * and then steps. The flood tests rely on this delay to fill the queue to its limit. The last test
 * covers temporary files: their permissions, their ownership and their removal.
 */
#include "engine/services/child_process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/files.h"
#include "engine/services/temp_file.h"
#include "tests/engine/services/services_fixture.h"

namespace engine {
namespace {

class ServicesChildProcessTest : public testing::ServicesTest {
 protected:
  // Runs to the end and steps once, so the queued lines and exit arrive.
  std::unique_ptr<ChildProcess> Run(ChildProcessOptions options) {
    out_.clear();
    err_.clear();
    // No program ends with -100, so the value shows that the exit callback has not run yet. The
    // lists are cleared as well, because a test may call Run several times.
    exit_ = -100;
    options.onStdoutLine = [this](const std::string& line) { out_.push_back(line); };
    options.onStderrLine = [this](const std::string& line) { err_.push_back(line); };
    options.onExit = [this](int code) { exit_ = code; };
    Result<std::unique_ptr<ChildProcess>> started = ChildProcess::Start(std::move(options));
    EXPECT_TRUE(started) << (started ? "" : started.ErrorMessage());
    // A null result lets the caller stop with ASSERT_TRUE, which can't be used here, as it needs a
    // function returning void.
    if (!started) return nullptr;
    std::unique_ptr<ChildProcess> process = std::move(started).Value();
    process->Wait();
    EXPECT_TRUE(out_.empty() && err_.empty() && exit_ == -100) << "output arrives on the main thread's frame";
    Step();
    return process;
  }

  std::vector<std::string> out_, err_;
  int exit_ = -100;
};

TEST_F(ServicesChildProcessTest, ArgumentsArriveVerbatimWithNoShell) {
  // A shell would act on each of these: split at the semicolon, run `id`, merge the two blanks,
  // strip the quotes or expand the star.
  const std::vector<std::string> arguments = {
      "a; rm -rf /tmp/tapline-never", "$(id)", "`id`", "two  spaces", "'quoted'", "*"};
  std::vector<std::string> argv = {"/bin/echo"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  auto process = Run({.argv = argv});
  ASSERT_TRUE(process);
  std::string joined;
  // echo joins its arguments with one blank, so the same join gives the expected line. The two
  // blanks inside "two  spaces" have to survive.
  for (const std::string& a : arguments) joined += (joined.empty() ? "" : " ") + a;
  EXPECT_EQ(out_, (std::vector<std::string>{joined}));
  EXPECT_EQ(exit_, 0);
}

TEST_F(ServicesChildProcessTest, ExitCodesAndStderrLines) {
  const struct {
    std::vector<std::string> argv;
    // `ls` is given without a path, so this case also covers the search for a program by name.
    int code;
  } cases[] = {{{"/bin/true"}, 0}, {{"/bin/false"}, 1}, {{"ls", "/tapline-definitely-missing"}, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argv[0]);
    auto process = Run({.argv = c.argv});
    ASSERT_TRUE(process);
    EXPECT_EQ(process->ExitCode(), c.code);
    EXPECT_EQ(exit_, c.code);
  }
  ASSERT_EQ(err_.size(), 1u) << "from the last case";
  EXPECT_NE(err_[0].find("tapline-definitely-missing"), std::string::npos);
}

TEST_F(ServicesChildProcessTest, LinesSplitOnEveryEndingAndTheLastNeedsNone) {
  // printf's own escapes make the bytes; no shell is involved.
  auto process = Run({.argv = {"/usr/bin/printf", "one\\ntwo\\r\\nthree\\rfour\\n\\nlast"}});
  ASSERT_TRUE(process);
  EXPECT_EQ(out_, (std::vector<std::string>{"one", "two", "three", "four", "", "last"}));
}

TEST_F(ServicesChildProcessTest, WorkingDirectoryAndClosedInput) {
  auto process = Run({.argv = {"/bin/pwd"}, .workingDirectory = data_.Path()});
  ASSERT_TRUE(process);
  // pwd can print the path with symbolic links resolved, so the expected path is resolved in the
  // same way.
  EXPECT_EQ(out_, (std::vector<std::string>{std::filesystem::canonical(data_.Path()).string()}));
  // cat would wait for ever on an open terminal; on /dev/null it ends at once.
  process = Run({.argv = {"/bin/cat"}});
  ASSERT_TRUE(process);
  EXPECT_EQ(exit_, 0);
  EXPECT_TRUE(out_.empty());
}

TEST_F(ServicesChildProcessTest, BadStartsAreErrors) {
  // In turn: no program at all, a path that doesn't exist, a name that can't be found, an argument
  // with a zero byte, and a missing working directory. The zero byte matters because program
  // arguments end at the first one, so "a\0b" would arrive as "a". Its length is passed since the
  // string would otherwise be cut here too.
  EXPECT_FALSE(ChildProcess::Start({}));
  EXPECT_FALSE(ChildProcess::Start({.argv = {"/nonexistent/tool"}}));
  EXPECT_FALSE(ChildProcess::Start({.argv = {"tapline-no-such-program"}}));
  EXPECT_FALSE(ChildProcess::Start({.argv = {"/bin/echo", std::string("a\0b", 3)}}));
  EXPECT_FALSE(ChildProcess::Start({.argv = {"/bin/true"}, .workingDirectory = data_ / "missing"}));
}

TEST_F(ServicesChildProcessTest, TerminateEndsAProgramBySignal) {
  auto started = ChildProcess::Start({.argv = {"/bin/sleep", "30"}});
  ASSERT_TRUE(started);
  std::unique_ptr<ChildProcess> process = std::move(started).Value();
  EXPECT_FALSE(process->HasExited());
  process->Terminate();
  // A program ended by a signal reports 128 plus the signal number, as shells do: SIGTERM is 15,
  // so 143.
  EXPECT_EQ(process->Wait(), 128 + SIGTERM);
}

TEST_F(ServicesChildProcessTest, AFloodingProgramHasItsLinesDroppedNotQueuedWithoutBound) {
  // Two shapes of flood: 20,000,000 zero bytes without a single line end, and 200,000 lines of one
  // character. The first tests the limit against very long lines, the second against a great many
  // small ones.
  const struct {
    const char* name;
    std::vector<std::string> argv;
  } cases[] = {
      {"long lines", {"head", "-c", "20000000", "/dev/zero"}},
      {"short lines", {"sh", "-c", "yes | head -n 200000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    auto process = Run({.argv = c.argv});  // nothing is handled until the program has ended
    ASSERT_TRUE(process);
    size_t queued = 0;
    for (const std::string& line : out_) queued += line.size();
    EXPECT_FALSE(out_.empty()) << "the first lines still arrive";
    // Run steps after the program has ended, so what arrives is what the queue held, and its text
    // must fit the limit.
    EXPECT_LE(queued, ChildProcess::kMaxQueuedBytes);
    EXPECT_EQ(exit_, 0) << "the exit is never dropped";
    // Two separate warnings are expected: one that dropping goes on until the queue drains, and
    // one that lines were dropped.
    EXPECT_TRUE(log.Contains("lines are dropped until the queue drains", LogLevel::kWarning));
    EXPECT_TRUE(log.Contains("output lines were dropped", LogLevel::kWarning));
  }
}

TEST_F(ServicesChildProcessTest, LinesFlowAgainOnceTheQueueHasDrained) {
  // The two files let the test and the script wait for each other: the script creates the first
  // after its flood, and the test creates the second once it has handled the queue.
  const std::filesystem::path flooded = data_ / "flooded";
  const std::filesystem::path resume = data_ / "resume";
  // Declared before the process, so it is destroyed after it and the callback's reference stays
  // valid.
  std::vector<std::string> lines;
  // The script gets the paths as $1 and $2, with the "sh" before them filling $0. This keeps them
  // out of the script text, where a blank or quote in a path would be read as code.
  auto started = ChildProcess::Start(
      {.argv = {"sh", "-c",
                "head -c 4000000 /dev/zero; echo; : > \"$1\"; while [ ! -e \"$2\" ]; do sleep 0.01; done; "
                "echo last",
                "sh", flooded.string(), resume.string()},
       .onStdoutLine = [&](const std::string& line) { lines.push_back(line); }});
  ASSERT_TRUE(started);
  // Waits up to ten seconds without running a frame, so nothing drains the queue during the flood.
  for (int i = 0; i < 1000 && !Files::Exists(flooded); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(Files::Exists(flooded));
  Step();  // the main thread catches up
  // A long line is delivered in pieces of up to kMaxLineBytes. Fewer pieces than 4,000,000 bytes
  // would need means that some were dropped.
  EXPECT_LT(lines.size(), 4'000'000u / ChildProcess::kMaxLineBytes) << "the flood was cut";
  const bool resumed = static_cast<bool>(Files::WriteAllText(resume, "", resume.parent_path()));
  EXPECT_TRUE(resumed);
  // Without the second file the script would loop for ever and the Wait below would never return,
  // so it is ended here. For the same reason the check above is an EXPECT, which carries on.
  if (!resumed) (*started)->Terminate();
  (*started)->Wait();
  Step();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "last");
}

TEST(ServicesTempFileTest, IsPrivateAndGoesAway) {
  std::filesystem::path path;
  {
    Result<TempFile> file = TempFile::Create("tapline-page", ".html");
    ASSERT_TRUE(file) << file.ErrorMessage();
    // Copied out of the block, to look for the file once its owner is gone.
    path = file->Path();
    EXPECT_EQ(path.extension(), ".html");
    EXPECT_EQ(path.filename().string().rfind("tapline-page-", 0), 0u);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // Read and write for the owner and nothing for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    // Moves the ownership on: the file must survive the move, and it goes away with `owned` at the
    // end of the block. Closing it does not remove it, as the read below shows.
    TempFile owned = std::move(file).Value();
    ASSERT_TRUE(owned.Write("<p>hi</p>"));
    ASSERT_TRUE(owned.Close());
    EXPECT_EQ(Files::ReadAllText(path).ValueOr(""), "<p>hi</p>");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  // Refused are prefixes that are empty or contain a slash, which could lead out of the temporary
  // folder, and suffixes without a leading dot, with a slash, or too long.
  for (const auto& [prefix, suffix] :
       std::vector<std::pair<const char*, const char*>>{{"../up", ""},
                                                        {"a/b", ""},
                                                        {"", ""},
                                                        {"ok", "html"},
                                                        {"ok", ".h/tml"},
                                                        {"ok", ".toolongsuffix"}}) {
    EXPECT_FALSE(TempFile::Create(prefix, suffix)) << prefix << " " << suffix;
  }
}

}  // namespace
}  // namespace engine
