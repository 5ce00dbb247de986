/*
 * Runs file pickers against a shell script that plays the chooser program, so no dialog opens. The
 * script writes down the arguments it got, prints a chosen path and ends with a given exit code;
 * the tests then compare the recorded arguments and the answer handed to the callback. The answer
 * of a ZenityFilePicker arrives while frames are stepped, so a helper steps the world until it is
 * there.
 */
#include "engine/services/file_picker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "engine/io/files.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/engine/services/services_fixture.h"

namespace engine {
namespace {

class FilePickerTest : public testing::ServicesTest {
 protected:
  // A stand-in chooser: records its arguments, prints `answer` and ends with `code`.
  std::string StandIn(const std::string& answer, int code) {
    const auto path = folder_ / "chooser.sh";
    // The answer is pasted between single quotes in the script, so it must not contain one itself.
    const std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                               (folder_ / "args").string() + "\"\nprintf '%s\\n' '" + answer + "'\nexit " +
                               std::to_string(code) + "\n";
    EXPECT_TRUE(Files::WriteAllText(path, script, path.parent_path()).Ok());
    ::chmod(path.c_str(), 0755);
    return path.string();
  }

  // The outer optional is empty when no callback came at all; the inner one is empty when the
  // picker answered without a path. Tests check the outer one first to tell a cancel from a hang.
  std::optional<std::optional<std::string>> Pick(FilePicker& picker, const std::string& title) {
    std::optional<std::optional<std::string>> answer;
    picker.PickFile(title, [&answer](std::optional<std::string> path) { answer = std::move(path); });
    // Waits at most 200 rounds of 10 ms, about two seconds, so a chooser that never answers fails
    // the test instead of blocking it.
    for (int i = 0; i < 200 && !answer; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      Step();
    }
    return answer;
  }

  testing::TempFolder folder_;
};

TEST_F(FilePickerTest, TheChooserGetsItsArgumentsAsItemsAndItsPathIsTheAnswer) {
  ZenityFilePicker picker(StandIn("/home/me/my songs/night walk.beatmap", 0));
  EXPECT_TRUE(picker.IsAvailable());
  // The title holds a semicolon and spaces on purpose: were it run through a shell, it would not
  // reach the script as the single argument expected below.
  auto answer = Pick(picker, "Import beatmap; rm -rf x");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->value_or(""), "/home/me/my songs/night walk.beatmap");
  EXPECT_EQ(Files::ReadAllLines(folder_ / "args").Value(),
            (std::vector<std::string>{"--file-selection", "--title=Import beatmap; rm -rf x"}));
}

TEST_F(FilePickerTest, CancelsAndMissingChoosersAnswerNone) {
  // Exit code 1 with no path printed stands for a user who cancels.
  ZenityFilePicker cancelled(StandIn("", 1));
  auto answer = Pick(cancelled, "Your music");
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->has_value());

  ZenityFilePicker missing((folder_ / "no-chooser").string());
  EXPECT_FALSE(missing.IsAvailable());
  answer = Pick(missing, "Your music");
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->has_value());

  EXPECT_FALSE(ZenityFilePicker("surely-no-such-chooser-here").IsAvailable());
}

TEST_F(FilePickerTest, AFixedPickerAnswersAtOnceAndTheCurrentOneCanBeSet) {
  auto fixed = std::make_shared<FixedFilePicker>("/data/song.wav");
  FilePicker::Set(fixed);
  std::optional<std::string> got;
  // No Step follows, so the callback has to run inside PickFile itself.
  FilePicker::Current().PickFile("x", [&got](std::optional<std::string> path) { got = path; });
  EXPECT_EQ(got.value_or(""), "/data/song.wav");
  FilePicker::Set(nullptr);
  // The local pointer still keeps the fixed picker alive, so its address cannot have been reused
  // by the current one.
  EXPECT_NE(&FilePicker::Current(), fixed.get());
}

}  // namespace
}  // namespace engine
