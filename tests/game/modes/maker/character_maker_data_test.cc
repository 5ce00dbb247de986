/*
 * Checks the record of one made character and the store that keeps the list of them in a single
 * file. Save writes the whole list and Load reads it back, while the file's path comes from
 * DatFileStore so that the tests can inspect or damage the bytes directly. The first load of the
 * round trip needs a data folder with no stored list.
 */
#include "game/modes/maker/character_maker_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/storage/dat_file_store.h"

namespace tapline {
namespace {

// Puts the tag in all eight texts, in the struct's field order, so a lost or swapped field breaks
// equality.
CharacterMakerData Made(const std::string& tag) {
  return {"head " + tag,
          "eyes " + tag,
          "mouth " + tag,
          "body " + tag,
          "hat " + tag,
          "music " + tag,
          "/data/avatars/1" + tag + ".png",
          "/data/avatars/2" + tag + "_selected.png"};
}

std::filesystem::path StoredFile() {
  return DatFileStore::PathOf(CharacterMakerStore::kName).Value();
}

TEST(CharacterMakerDataTest, ClearingEmptiesEveryFieldAndAClearedRecordIsNotComplete) {
  CharacterMakerData record = Made("a");
  EXPECT_TRUE(record.IsComplete());
  record.Clear();
  EXPECT_EQ(record, CharacterMakerData{});
  EXPECT_FALSE(record.IsComplete());
  record = Made("a");
  record.accessoryId.clear();
  EXPECT_FALSE(record.IsComplete()) << "any one id unset";
}

TEST(CharacterMakerDataTest, AStoredListLoadsInTheOrderOfMakingWithAllEightTexts) {
  EXPECT_TRUE(CharacterMakerStore::Load().empty()) << "nothing stored yet";
  EXPECT_FALSE(engine::Files::Exists(StoredFile())) << "loading creates no file";
  const std::vector<CharacterMakerData> three = {Made("1"), Made("2"), Made("3")};
  ASSERT_TRUE(CharacterMakerStore::Save(three).Ok());
  EXPECT_EQ(StoredFile().filename(), "CharacterMakerData.dat");
  EXPECT_EQ(CharacterMakerStore::Load(), three);
}

// Load reports the bad file and returns an empty list without touching it. The move belongs to the
// next Save, so the old bytes survive the write.
TEST(CharacterMakerDataTest, AnUnreadableListIsMovedAsideBeforeANewOneIsWritten) {
  const std::string damaged = "not a list of made characters";
  ASSERT_TRUE(engine::Files::WriteAllText(StoredFile(), damaged, StoredFile().parent_path()).Ok());
  engine::LogCapture log;
  EXPECT_TRUE(CharacterMakerStore::Load().empty());
  EXPECT_TRUE(log.Contains("does not read", engine::LogLevel::kError));
  EXPECT_EQ(engine::Files::ReadAllText(StoredFile()).Value(), damaged) << "a load leaves it in place";

  ASSERT_TRUE(CharacterMakerStore::Save({Made("new")}).Ok());
  std::filesystem::path aside = StoredFile();
  // Appends to the whole file name, giving CharacterMakerData.dat.damaged; the path's /= would
  // start a new component instead.
  aside += ".damaged";
  EXPECT_EQ(engine::Files::ReadAllText(aside).Value(), damaged) << "the old bytes are kept";
  EXPECT_EQ(CharacterMakerStore::Load(), std::vector<CharacterMakerData>{Made("new")});
  EXPECT_TRUE(log.Contains("moved", engine::LogLevel::kError));
}

}  // namespace
}  // namespace tapline
