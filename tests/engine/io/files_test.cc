/*
 * Exercises the Files helpers on real files in a temporary folder: reading and writing text, bytes
 * and lines, appending, deleting, listing and taking paths apart. Failures come back as results
 * that the tests inspect. Writes and Delete take a root folder that the path must stay inside,
 * while reads and DeleteDirectory take none. Several tests therefore set up a second folder,
 * outside the root, and check that nothing in it was changed.
 */
#include "engine/io/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/engine/io/temp_folder.h"

namespace engine {
namespace {

using testing::TempFolder;

std::vector<uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

class FilesTest : public ::testing::Test {
 protected:
  void Write(const std::filesystem::path& path, std::string_view content) {
    // The file's own folder serves as the root, so this helper can write into any folder that
    // exists. A failed ASSERT returns from the helper only; the calling test is marked as failed
    // but runs on.
    ASSERT_TRUE(Files::WriteAllText(path, content, path.parent_path()).Ok());
  }
  TempFolder temp_;
};

TEST_F(FilesTest, TextRoundTripsAsUtf8WithoutMark) {
  const auto path = temp_ / "greeting.txt";
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows, and "\x9Fe" would be read as one number too large for a char.
  Write(path,
        "Gr\xC3\xBC\xC3\x9F"
        "e \xF0\x9F\x98\x80");
  // The raw bytes are compared because a byte order mark at the start could go unnoticed in
  // decoded text.
  auto bytes = Files::ReadAllBytes(path);
  ASSERT_TRUE(bytes.Ok()) << bytes.ErrorMessage();
  EXPECT_EQ(bytes.Value(), Bytes("Gr\xC3\xBC\xC3\x9F"
                                 "e \xF0\x9F\x98\x80"));

  // The new text is shorter than the old one, so a write that failed to cut the file would leave a
  // tail behind.
  Write(path, "shorter");
  EXPECT_EQ(Files::ReadAllText(path).Value(), "shorter");
}

TEST_F(FilesTest, ReadAllTextDecodesUtf16Files) {
  const auto path = temp_ / "utf16.txt";
  // 0xFE 0xFF is the big-endian UTF-16 mark, so each character follows with its high byte first:
  // 0x00 'o', 0x00 'k'.
  ASSERT_TRUE(
      Files::WriteAllBytes(path, std::vector<uint8_t>{0xFE, 0xFF, 0x00, 'o', 0x00, 'k'}, path.parent_path())
          .Ok());
  EXPECT_EQ(Files::ReadAllText(path).Value(), "ok");
}

TEST_F(FilesTest, ReadAllLinesEndsLinesAtEveryTerminator) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // A terminator ends a line and does not begin another, so "a\n" is one line and "a\n\n" is two.
  // "\r\n" counts once, but in "a\n\rb" the "\n" ends "a" and the "\r" ends an empty line before
  // "b".
  const Case cases[] = {
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n", {"a"}},
      {"a\r", {"a"}},
      {"a\n\n", {"a", ""}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"", {}},
  };
  const auto path = temp_ / "lines.txt";
  for (const Case& c : cases) {
    Write(path, c.text);
    auto lines = Files::ReadAllLines(path);
    ASSERT_TRUE(lines.Ok());
    EXPECT_EQ(lines.Value(), c.lines) << "text: " << ::testing::PrintToString(std::string(c.text));
  }
}

TEST_F(FilesTest, ReadFailuresNameThePath) {
  const auto missing = temp_ / "missing.bin";
  auto read = Files::ReadAllBytes(missing);
  ASSERT_FALSE(read.Ok());
  EXPECT_NE(read.ErrorMessage().find(missing.string()), std::string::npos);
  EXPECT_FALSE(Files::ReadAllText(temp_.Path()).Ok()) << "a folder is not a file";
  EXPECT_FALSE(Files::ReadAllLines(missing).Ok());
}

// An asset or save swapped for a device or a pipe would be read without end or waited on for ever.
TEST_F(FilesTest, ReadsRefuseWhatIsNoRegularFileAtOnce) {
  std::filesystem::create_symlink("/dev/zero", temp_ / "theme.json");
  ASSERT_EQ(::mkfifo((temp_ / "pipe.json").c_str(), 0600), 0);
  for (const char* name : {"theme.json", "pipe.json"}) {
    auto read = Files::ReadAllBytes(temp_ / name);
    ASSERT_FALSE(read.Ok()) << name;
    EXPECT_NE(read.ErrorMessage().find("not a regular file"), std::string::npos) << read.ErrorMessage();
  }
  Write(temp_ / "real.json", "{}");
  // What counts is the file a link leads to: theme.json is refused for its device, not for being a
  // link.
  std::filesystem::create_symlink(temp_ / "real.json", temp_ / "linked.json");
  EXPECT_EQ(Files::ReadAllText(temp_ / "linked.json").ValueOr(""), "{}") << "a link to a file still reads";
}

TEST_F(FilesTest, WriteIntoMissingFolderFailsAndCreatesNothing) {
  const auto path = temp_ / "no-such-folder" / "file.txt";
  Status written = Files::WriteAllText(path, "x", temp_);
  ASSERT_FALSE(written.Ok());
  EXPECT_NE(written.ErrorMessage().find(path.string()), std::string::npos);
  EXPECT_FALSE(Files::DirectoryExists(temp_ / "no-such-folder"));
}

TEST_F(FilesTest, AppendLineCreatesThenAppends) {
  const auto path = temp_ / "log.txt";
  ASSERT_TRUE(Files::AppendLine(path, "first", temp_).Ok());
  ASSERT_TRUE(Files::AppendLine(path, "second", temp_).Ok());
  EXPECT_EQ(Files::ReadAllText(path).Value(), "first\nsecond\n");

  // Appending opens an existing file in place, so a link followed here would change a file outside
  // the root. Both positions are tried, the last part of the path and a folder on the way, and the
  // outside file must keep its one line.
  TempFolder outside;
  Write(outside / "theirs.txt", "theirs\n");
  std::filesystem::create_symlink(outside / "theirs.txt", temp_ / "linked.txt");
  EXPECT_FALSE(Files::AppendLine(temp_ / "linked.txt", "mine", temp_).Ok()) << "the file itself is a link";
  std::filesystem::create_directory_symlink(outside.Path(), temp_ / "linked");
  EXPECT_FALSE(Files::AppendLine(temp_ / "linked" / "theirs.txt", "mine", temp_).Ok()) << "its folder is one";
  EXPECT_EQ(Files::ReadAllText(outside / "theirs.txt").Value(), "theirs\n");
}

// No write goes without a root to stay inside: an empty one is refused, not taken as "anywhere".
TEST_F(FilesTest, EveryWriteRefusesAnEmptyRoot) {
  const auto file = temp_ / "kept.txt";
  Write(file, "kept");
  // A default-constructed path is the empty one.
  const std::filesystem::path none;
  EXPECT_FALSE(Files::WriteAllText(file, "x", none).Ok());
  const std::vector<uint8_t> bytes{1, 2};
  EXPECT_FALSE(Files::WriteAllBytes(file, bytes, none).Ok());
  EXPECT_FALSE(Files::AppendLine(file, "x", none).Ok());
  EXPECT_FALSE(Files::Delete(file, none).Ok());
  EXPECT_FALSE(Files::CreateDirectories(temp_ / "made", none).Ok());
  // A refusal must come before any effect: the file keeps its text and the folder was not made.
  EXPECT_EQ(Files::ReadAllText(file).Value(), "kept");
  EXPECT_FALSE(Files::DirectoryExists(temp_ / "made"));
}

TEST_F(FilesTest, DeleteTellsFilesFromFolders) {
  const auto file = temp_ / "file.txt";
  Write(file, "x");
  ASSERT_TRUE(Files::CreateDirectories(temp_ / "folder", temp_).Ok());
  EXPECT_TRUE(Files::Exists(file));
  EXPECT_FALSE(Files::Exists(temp_ / "folder"));
  EXPECT_TRUE(Files::DirectoryExists(temp_ / "folder"));
  EXPECT_FALSE(Files::DirectoryExists(file));

  // Each of the two deletes refuses the other's kind, so a mistaken path cannot take a whole
  // folder where one file was meant.
  EXPECT_FALSE(Files::Delete(temp_ / "folder", temp_).Ok());
  EXPECT_TRUE(Files::DirectoryExists(temp_ / "folder"));
  EXPECT_FALSE(Files::DeleteDirectory(file).Ok());
  EXPECT_TRUE(Files::Exists(file));

  EXPECT_TRUE(Files::Delete(file, file.parent_path()).Ok());
  EXPECT_FALSE(Files::Exists(file));
  EXPECT_TRUE(Files::Delete(file, file.parent_path()).Ok()) << "deleting what is gone is no error";
}

TEST_F(FilesTest, DeleteUnderARootTellsFilesFromFoldersAndRemovesALinkNotItsTarget) {
  TempFolder outside;
  Write(outside / "target.txt", "theirs");
  Write(temp_ / "file.txt", "x");
  ASSERT_TRUE(Files::CreateDirectories(temp_ / "folder", temp_).Ok());
  std::filesystem::create_symlink(outside / "target.txt", temp_ / "link.txt");

  EXPECT_FALSE(Files::Delete(temp_ / "folder", temp_.Path()).Ok());
  EXPECT_TRUE(Files::DirectoryExists(temp_ / "folder"));
  EXPECT_TRUE(Files::Delete(temp_ / "file.txt", temp_.Path()).Ok());
  EXPECT_FALSE(Files::Exists(temp_ / "file.txt"));
  EXPECT_TRUE(Files::Delete(temp_ / "file.txt", temp_.Path()).Ok()) << "deleting what is gone is no error";
  // The folder on the way is missing too, and the result is the same: what should be gone is gone.
  EXPECT_TRUE(Files::Delete(temp_ / "none/file.txt", temp_.Path()).Ok()) << "nor is a missing folder";
  EXPECT_TRUE(Files::Delete(temp_ / "link.txt", temp_.Path()).Ok());
  // is_symlink looks at the link itself, where Files::Exists might be answering for the target.
  EXPECT_FALSE(std::filesystem::is_symlink(temp_ / "link.txt"));
  EXPECT_EQ(Files::ReadAllText(outside / "target.txt").Value(), "theirs");
  EXPECT_FALSE(Files::Delete(outside / "target.txt", temp_.Path()).Ok()) << "outside the root";
  EXPECT_TRUE(Files::Exists(outside / "target.txt"));
}

TEST_F(FilesTest, FoldersAreCreatedAndDeletedRecursively) {
  const auto deep = temp_ / "a" / "b" / "c";
  ASSERT_TRUE(Files::CreateDirectories(deep, temp_).Ok());
  ASSERT_TRUE(Files::CreateDirectories(deep, temp_).Ok()) << "creating what exists is no error";
  Write(deep / "file.txt", "x");
  Write(temp_ / "a" / "top.txt", "y");

  // The folder still holds a file and a nested tree, so this passes only if the delete is
  // recursive.
  ASSERT_TRUE(Files::DeleteDirectory(temp_ / "a").Ok());
  EXPECT_FALSE(Files::DirectoryExists(temp_ / "a"));
  EXPECT_TRUE(Files::DeleteDirectory(temp_ / "a").Ok()) << "deleting what is gone is no error";
}

TEST_F(FilesTest, DeleteDirectoryRefusesEmptyAndRootPaths) {
  // As DeleteDirectory is recursive and takes no root to stay inside, these two paths are turned
  // down outright.
  EXPECT_FALSE(Files::DeleteDirectory("").Ok());
  EXPECT_FALSE(Files::DeleteDirectory("/").Ok());
}

TEST_F(FilesTest, ListFilesMatchesNamesOfFilesDirectlyInTheFolder) {
  for (const char* name : {"a.mp3", "b.MP3", "c.ogg", "ab.mp3", "x.mp3.bak"}) Write(temp_ / name, "");
  // This folder's name matches "*.mp3", so it would show up in the results if folders were not
  // left out. The file in "sub" does the same for files further down.
  ASSERT_TRUE(Files::CreateDirectories(temp_ / "folder.mp3", temp_).Ok());
  ASSERT_TRUE(Files::CreateDirectories(temp_ / "sub", temp_).Ok());
  Write(temp_ / "sub" / "deep.mp3", "");

  struct Case {
    const char* pattern;
    std::vector<std::string> names;
  };
  // A pattern must cover the whole name, and case counts: "*.mp3" takes neither "b.MP3" nor
  // "x.mp3.bak". "?" stands for exactly one character, which leaves out "ab.mp3", and "*.*.*"
  // needs two dots.
  const Case cases[] = {
      {"*.mp3", {"a.mp3", "ab.mp3"}},
      {"?.mp3", {"a.mp3"}},
      {"*", {"a.mp3", "ab.mp3", "b.MP3", "c.ogg", "x.mp3.bak"}},
      {"a*3", {"a.mp3", "ab.mp3"}},
      {"*.*.*", {"x.mp3.bak"}},
      {"c.ogg", {"c.ogg"}},
      {"*.wav", {}},
  };
  for (const Case& c : cases) {
    auto names = Files::ListFiles(temp_.Path(), c.pattern);
    ASSERT_TRUE(names.Ok());
    // The vectors are compared in order, so the names must also come back sorted.
    EXPECT_EQ(names.Value(), c.names) << "pattern " << c.pattern;
  }
  EXPECT_FALSE(Files::ListFiles(temp_ / "missing").Ok());
}

TEST(FilesPathTest, HelpersFollowFilesystemRules) {
  EXPECT_EQ(Files::Combine("songs", "demo/chart.json"), "songs/demo/chart.json");
  // An absolute second part replaces the first instead of being joined to it.
  EXPECT_EQ(Files::Combine("songs", "/abs"), "/abs");
  EXPECT_EQ(Files::DirectoryName("songs/demo/chart.json"), "songs/demo");
  EXPECT_EQ(Files::DirectoryName("chart.json"), "");
  EXPECT_EQ(Files::FileName("songs/demo/chart.json"), "chart.json");
  // Only the last dot starts the extension, so "chart.v2.json" splits into "chart.v2" and ".json",
  // the dot staying with the extension.
  EXPECT_EQ(Files::FileNameWithoutExtension("songs/demo/chart.v2.json"), "chart.v2");
  EXPECT_EQ(Files::Extension("songs/demo/chart.v2.json"), ".json");
  EXPECT_EQ(Files::Extension("songs/demo/README"), "");
}

}  // namespace
}  // namespace engine
