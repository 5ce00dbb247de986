#include "game/menus/maker/custom_character_list_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/game/menus/home/character_list_harness.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

const std::vector<std::string> kIds = {"maker-0", "maker-1", "maker-2", "maker-3",
                                       "maker-4", "maker-5", "maker-6", "maker-7"};

// The rows of a list and the first character each shown row holds.
struct Shown {
  int rows = 0;
  std::vector<std::pair<int, std::string>> firstCells;  // row index, its first cell's character
};

class CustomCharacterListTest : public engine::testing::WorldTest {
 protected:
  CustomCharacterListTest() {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString("InUseCharacter", "maker-6");
    collection_ = testing::Collection(kIds);
  }
  template <class List>
  Shown Open(int perRow) {
    testing::CharacterListHarness<List> harness(*collection_, perRow);
    Step(3);
    Shown shown;
    shown.rows = harness.scroller->NumberOfCells();
    for (engine::ListCell* cell : harness.scroller->ActiveCells())
      if (auto* row = dynamic_cast<CharacterSelectCellMulti*>(cell))
        shown.firstCells.emplace_back(row->DataIndex(), row->cells.front()->characterModel);
    return shown;
  }
  std::unique_ptr<CharacterResourceCollection> collection_;
};

// The maker's list shows a character a row, all of them and no empty row after them, and opens on the row
// of the character in use; the player list it extends keeps its rows of three.
TEST_F(CustomCharacterListTest, EveryRowShowsOneCharacterAndTheListOpensOnTheOneInUse) {
  const Shown maker = Open<CustomCharacterListController>(1);
  EXPECT_EQ(maker.rows, static_cast<int>(kIds.size()));
  bool inUseShown = false;
  for (const auto& [row, id] : maker.firstCells) {
    ASSERT_GE(row, 0);
    ASSERT_LT(row, maker.rows);
    EXPECT_EQ(id, kIds[static_cast<size_t>(row)]);
    inUseShown = inUseShown || id == "maker-6";
  }
  EXPECT_TRUE(inUseShown) << "opened on the row in use";

  const Shown player = Open<CharacterResourceCollectionController>(3);
  EXPECT_EQ(player.rows, static_cast<int>(kIds.size()) / 3 + 1);
  for (const auto& [row, id] : player.firstCells) EXPECT_EQ(id, kIds[static_cast<size_t>(row) * 3]);
}

}  // namespace
}  // namespace tapline
