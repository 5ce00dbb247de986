/*
 * Checks the values a BoxBaseData note derives from its fields, and which of them PlayCopy carries
 * over or resets.
 */
#include "game/chart/box_base_data.h"

#include <gtest/gtest.h>

namespace tapline {
namespace {

TEST(BoxBaseDataTest, FreshRecordAndDerivedValues) {
  BoxBaseData note;
  EXPECT_EQ(note.bpm, -1);
  EXPECT_TRUE(note.isMainNote);
  EXPECT_FALSE(note.IsLongNote());
  note.start_time = 2.5f;
  EXPECT_EQ(note.EndTime(), 2.5f) << "a short note ends where it starts";
  note.length = 0.75f;
  EXPECT_TRUE(note.IsLongNote());
  EXPECT_EQ(note.EndTime(), 3.25f);

  // The lane is the id modulo 4, kept within 0 to 3: 6 gives 2, and -1 gives 3, where the %
  // operator alone would give -1.
  for (auto [id, lane] : {std::pair{6, 2}, {3, 3}, {4, 0}, {-1, 3}}) {
    note.note_id = id;
    EXPECT_EQ(note.Lane(), lane) << id;
  }
}

TEST(BoxBaseDataTest, PlayCopyStartsTurnsAndCombineMarksAfresh) {
  BoxBaseData read;
  read.note_id = 5;
  read.note_tag = "sk";
  read.start_time = 1;
  read.isSkip = true;
  read.offsetSortingOrder = 7;
  // This mark and the two below must be reset in the copy.
  read.isCombineNote = true;
  read.turnIndex = 4;
  read.isLastNoteOfTurn = true;

  const BoxBaseData copy = BoxBaseData::PlayCopy(read);
  EXPECT_FALSE(copy.isCombineNote);
  EXPECT_EQ(copy.turnIndex, 0);
  EXPECT_FALSE(copy.isLastNoteOfTurn);
  EXPECT_EQ(copy.note_id, 5);
  EXPECT_EQ(copy.note_tag, "sk");
  EXPECT_TRUE(copy.isSkip);
  EXPECT_EQ(copy.offsetSortingOrder, 7);
}

}  // namespace
}  // namespace tapline
