/*
 * Checks how text becomes a file path below a root folder, and that neither the text nor a link on
 * disk can lead out of it. Resolve judges the text and follows links, then returns the resolved
 * path or an error. Because the disk can change after that check, the write and the delete are
 * given the root again and must refuse on their own. The tests work on real temporary folders,
 * since links have to exist to be followed.
 */
#include "game/core/path_guard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "tests/engine/io/temp_folder.h"

namespace tapline {
namespace {

TEST(StoragePathGuard, JoinsSafeTextUnderTheRoot) {
  engine::testing::TempFolder root;
  EXPECT_EQ(PathGuard::Resolve(root.Path(), "songs/abc", ".dat").Value(), root / "songs/abc.dat");
  // The suffix alone can be the file name, so empty text is accepted here, while without a suffix
  // it is refused.
  EXPECT_EQ(PathGuard::Resolve(root.Path(), "", ".dat").Value(), root / ".dat");
  EXPECT_EQ(PathGuard::Resolve(root.Path(), "a..b").Value(), root / "a..b") << "dots inside a name are fine";
  EXPECT_EQ(PathGuard::Resolve(root.Path(), "...").Value(), root / "...");
}

TEST(StoragePathGuard, RefusesTextThatCouldLeaveTheRoot) {
  engine::testing::TempFolder root;
  // The length is passed because a plain literal would end at the NUL and leave just "a", which is
  // valid text.
  const std::string withNul("a\0b", 3);
  for (const std::string& text :
       {std::string(".."), std::string("../x"), std::string("a/../../x"), std::string("a/.."),
        std::string("/etc/passwd"), std::string("a\\..\\b"), std::string("a\\b"), withNul, std::string("./x"),
        std::string("a//b"), std::string("a/./b")}) {
    auto resolved = PathGuard::Resolve(root.Path(), text, ".dat");
    EXPECT_FALSE(resolved) << text;
  }
  EXPECT_FALSE(PathGuard::Resolve(root.Path(), "")) << "nothing to join without a suffix";
  EXPECT_FALSE(PathGuard::Resolve(root.Path(), "a/")) << "an empty last segment";
}

TEST(StoragePathGuard, RefusesALinkThatLeadsOutOfTheRoot) {
  engine::testing::TempFolder root;
  engine::testing::TempFolder outside;
  // Two links that look alike as text: "escape" leads to another folder and "alias" to one under
  // the same root. The target decides, not the fact that it is a link.
  std::filesystem::create_directory_symlink(outside.Path(), root / "escape");
  std::filesystem::create_directory(root / "inside");
  std::filesystem::create_directory_symlink(root / "inside", root / "alias");

  EXPECT_FALSE(PathGuard::Resolve(root.Path(), "escape/file", ".dat"));
  EXPECT_TRUE(PathGuard::Resolve(root.Path(), "alias/file", ".dat")) << "a link that stays inside is fine";
}

TEST(StoragePathGuard, HandsOnThePathItChecked) {
  engine::testing::TempFolder root;
  std::filesystem::create_directory(root / "inside");
  std::filesystem::create_directory_symlink(root / "inside", root / "alias");
  // Were the link itself handed on, swapping it afterwards would move the write.
  EXPECT_EQ(PathGuard::Resolve(root.Path(), "alias/file", ".dat").Value(), root / "inside/file.dat");
}

// A folder swapped for a link between the check and the write: the write and the delete through the data
// folder as root fail instead of reaching outside.
TEST(StoragePathGuard, ALinkSwappedInAfterTheCheckCannotTakeTheWriteOutside) {
  engine::testing::TempFolder root;
  engine::testing::TempFolder outside;
  std::filesystem::create_directory(root / "songs");
  const engine::Result<std::filesystem::path> path = PathGuard::Resolve(root.Path(), "songs/abc", ".dat");
  ASSERT_TRUE(path);

  // From here the path checked above leads through the link into the outside folder, although its
  // text is unchanged.
  std::filesystem::rename(root / "songs", root / "songs-old");
  std::filesystem::create_directory_symlink(outside.Path(), root / "songs");
  // A file already lies at the target, so the delete has something to hit; without it, Delete
  // could fail merely for lack of a file.
  ASSERT_TRUE(engine::Files::WriteAllText(outside / "abc.dat", "theirs", outside));
  const std::vector<uint8_t> bytes{'x'};
  EXPECT_FALSE(engine::Files::WriteAllBytes(path.Value(), bytes, root.Path()));
  EXPECT_FALSE(engine::Files::Delete(path.Value(), root.Path()));
  EXPECT_EQ(engine::Files::ReadAllText(outside / "abc.dat").Value(), "theirs");
  // Exactly one entry means that the refused write left no stray file behind either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.Path()), {}), 1);
}

TEST(StoragePathGuard, RefusalsQuoteTheTextShortAndWithoutNul) {
  engine::testing::TempFolder root;
  // The explicit length of 5 keeps the NUL and the "../" after it. The whole text is 205
  // characters, so a message under 120 must have cut it.
  auto refused = PathGuard::Resolve(root.Path(), std::string("x\0../", 5) + std::string(200, 'y'));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.ErrorMessage().find('\0'), std::string::npos);
  EXPECT_LT(refused.ErrorMessage().size(), 120u);
}

}  // namespace
}  // namespace tapline
