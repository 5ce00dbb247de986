/*
 * Checks the character cells of a selection list: what a cell shows for a record, how its marks
 * follow the list, when its download button appears, and how a row and a maker's cell settle the
 * same questions. The fixture wires cells by hand, one child object per widget, and the tests call
 * Show to bind a record, then UpdateStatus, then read the widgets back. Stored unlocks, the
 * download queue and the selected-character store sit outside the cells and are set up through the
 * game's own classes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/wait.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_config.h"
#include "game/cosmetics/character_resource_handle.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/menus/browse/download_manager.h"
#include "game/menus/home/character_select_cell.h"
#include "game/storage/player_data_store.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// A record whose fetch never ends, so it stays queued.
class SlowResource : public CharacterResource {
 public:
  // Each pass hands control back to the frame loop, so Step returns although the routine has no
  // end; without the yield the loop would hang the test.
  engine::Routine Load() const override {
    for (;;) co_yield engine::Wait::NextFrame();
  }
};

class CharacterCellsTest : public engine::testing::WorldTest {
 protected:
  static engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->GetTransform()->SetParent(parent->GetTransform(), false);
    return object;
  }
  // The component is added before its widgets exist, so a cell is ready for Show only once this
  // returns. Cell is a parameter so that the maker's cell gets the same wiring; its badge image
  // and badge sprites are left to the caller.
  template <class Cell = CharacterSelectCell>
  Cell* MakeCell(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name);
    if (parent) object->GetTransform()->SetParent(parent->GetTransform(), false);
    auto* cell = object->AddComponent<Cell>();
    cell->image = Child("Icon", object)->AddComponent<engine::UiImage>();
    cell->txtName = Child("Name", object)->AddComponent<engine::UiText>();
    cell->gLock = Child("Lock", object);
    cell->gSelect = Child("Select", object);
    cell->gInUse = Child("InUse", object);
    engine::GameObject* button = Child("Download", object);
    cell->downloadButton = button->AddComponent<DownloadButtonUI>();
    cell->downloadButton->iconLoading = Child("Loading", button);
    return cell;
  }
  // The fixture owns the sprite and the record only points at it, so the icon is valid no longer
  // than the fixture. Growing the vector moves the owning pointers, not the sprites, so icons
  // handed out earlier stay valid.
  std::shared_ptr<CharacterResource> WithIcon(std::shared_ptr<CharacterResource> record) {
    sprites_.push_back(engine::Sprite::Create(&texture_));
    record->iconSprite = sprites_.back().get();
    return record;
  }

  // Declared before the sprites so that it is destroyed after them, since they are created from
  // its address.
  engine::Texture2D texture_{2, 2};
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};

TEST_F(CharacterCellsTest, ShowBindsTheRecordsIconNamePriceAndAdRule) {
  CharacterSelectCell* cell = MakeCell("Cell");
  auto record = WithIcon(testing::Record("mira", false));
  record->coin = 180;
  cell->Show(record);
  EXPECT_EQ(cell->characterModel, "mira");
  EXPECT_EQ(cell->image->GetSprite(), record->Icon());
  EXPECT_TRUE(cell->image->PreserveAspect());
  EXPECT_EQ(cell->txtName->Text(), "Mira");
  EXPECT_EQ(cell->coin, 180);
  EXPECT_FALSE(cell->canUnlockByAds);
  EXPECT_EQ(cell->CharacterResource(), record);

  CharacterSelectCell* unbound = MakeCell("Unbound");
  // Shared pointers compare by address, so this asks for two distinct objects, not for different
  // contents.
  EXPECT_NE(unbound->CharacterResource(), unbound->CharacterResource()) << "a fresh empty record each read";
  EXPECT_EQ(unbound->CharacterResource()->Id(), "");
}

// Selection is exact text; the marks follow the list's three inputs.
TEST_F(CharacterCellsTest, UpdateStatusSetsTheMarksAndSelectsOnlyTheExactId) {
  CharacterSelectCell* cell = MakeCell("Cell");
  cell->Show(testing::Record("mira"));
  // One cell takes the cases in turn, so marks must go off as well as on: the lock reads on, off,
  // off and the in-use mark off, on, off. The first case is locked and selected together, so a
  // lock does not hold back the selection mark.
  struct Case {
    bool locked;
    std::string selected;
    bool inUse;
    bool selectShown;
  };
  for (const Case& c :
       {Case{true, "mira", false, true}, Case{false, "MIRA", true, false}, Case{false, "", false, false}}) {
    SCOPED_TRACE(c.selected);
    cell->UpdateStatus(c.locked, c.selected, c.inUse);
    EXPECT_EQ(cell->gLock->ActiveSelf(), c.locked);
    EXPECT_EQ(cell->gSelect->ActiveSelf(), c.selectShown);
    EXPECT_EQ(cell->gInUse->ActiveSelf(), c.inUse);
    EXPECT_EQ(cell->isLock, c.locked);
    EXPECT_EQ(cell->isInUse, c.inUse);
  }
}

// The button is offered only with the switch on for a record not on the device; a queued record shows its
// loading indicator again when a scrolled-back row binds it anew, and is queued only once.
TEST_F(CharacterCellsTest, TheDownloadButtonFollowsTheSwitchAndTheQueue) {
  // The cell is never handed this manager, yet its clicks must land in this queue, so it is
  // created before the first click.
  auto* downloads = engine::GameObject::Create("Downloads")->AddComponent<DownloadManager>();
  CharacterSelectCell* cell = MakeCell("Cell");
  auto slow = std::make_shared<SlowResource>();
  slow->id = "lumi";
  for (int on : {0, 1}) {
    // The override lasts for one pass of the loop, which is why the switch is set again below.
    testing::ConfigOverride<int> flag(GameConfig::ENABLE_DOWNLOAD_CHARACTER_BUTTON, on);
    cell->Show(slow);
    EXPECT_EQ(cell->downloadButton->GetGameObject()->ActiveSelf(), on == 1) << on;
    EXPECT_FALSE(cell->downloadButton->iconLoading->ActiveSelf());
  }
  testing::ConfigOverride<int> flag(GameConfig::ENABLE_DOWNLOAD_CHARACTER_BUTTON, 1);
  // The second click comes while the record is already queued; the indicator must stay on and the
  // record must stay in the queue.
  cell->OnClickDownloadButton();
  cell->OnClickDownloadButton();
  EXPECT_TRUE(cell->downloadButton->iconLoading->ActiveSelf());
  EXPECT_TRUE(downloads->IsDownloadingCharacter(*slow));
  Step(3);
  // Switched off by hand, as if the cell had shown another record meanwhile. Show has to turn it
  // on again from the queue alone.
  cell->downloadButton->iconLoading->SetActive(false);
  cell->Show(slow);
  EXPECT_TRUE(cell->downloadButton->iconLoading->ActiveSelf()) << "still queued";

  // The callbacks are called directly because this record's load never finishes. A failure hides
  // only the indicator, leaving the button for another try; a success hides the whole button.
  cell->OnCharacterDownloadFailed(*slow);
  EXPECT_FALSE(cell->downloadButton->iconLoading->ActiveSelf());
  cell->OnCharacterDownloaded(*slow);
  EXPECT_FALSE(cell->downloadButton->GetGameObject()->ActiveSelf());
}

// A record that fails to load ends its entry with the failure callback; one that loads, with success.
TEST_F(CharacterCellsTest, AQueuedCharacterEndsInItsCallback) {
  auto* downloads = engine::GameObject::Create("Downloads")->AddComponent<DownloadManager>();
  // Comparing the whole list with a single "failed" rules out both a success call and a repeated
  // failure.
  std::vector<std::string> calls;
  const auto missing = EmptyCharacterResource::Default();
  downloads->DownloadCharacter(
      missing, [&](const CharacterResource&) { calls.push_back("done"); },
      [&](const CharacterResource&) { calls.push_back("failed"); }, nullptr);
  Step(5);
  EXPECT_EQ(calls, std::vector<std::string>{"failed"});
  EXPECT_FALSE(downloads->IsDownloadingCharacter(*missing));
}

TEST_F(CharacterCellsTest, ARowShowsAsManyCellsAsItHasCharacters) {
  engine::GameObject* rowObject = engine::GameObject::Create("Row");
  auto* row = rowObject->AddComponent<CharacterSelectCellMulti>();
  // The expected strings below have one digit per cell, so they hold only while NUMBER_OF_CELL is
  // 3.
  for (int i = 0; i < CharacterSelectCellMulti::NUMBER_OF_CELL; ++i)
    row->cells.emplace_back(MakeCell("Cell" + std::to_string(i), rowObject));
  // Under the same slot key lumi is unlocked but not in use, while orin is in use but never
  // unlocked, so the two states can be told apart later.
  PlayerDataStore::SetCharacterUnlocked("SK-", "lumi", 1);
  engine::PlayerPrefs::SetString("SK-InUseCharacter", "orin");
  struct Case {
    std::vector<std::string> ids;
    std::string shown;
  };
  // The row is reused with fewer characters each time: going from three to two must hide the last
  // cell, giving "110", and an empty list must hide them all.
  for (const Case& c :
       {Case{{"lumi", "orin", "vex"}, "111"}, Case{{"lumi", "orin"}, "110"}, Case{{}, "000"}}) {
    SCOPED_TRACE(c.shown);
    std::vector<std::shared_ptr<CharacterResource>> characters;
    for (const std::string& id : c.ids) characters.push_back(testing::Record(id));
    row->Show(characters, "SK-", 4);
    std::string shown;
    for (const auto& cell : row->cells) shown += cell->GetGameObject()->ActiveSelf() ? '1' : '0';
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(row->slotKey, "SK-");
  }
  row->Show({testing::Record("lumi"), testing::Record("orin")}, "SK-", 0);
  row->UpdateStatus("orin");
  EXPECT_FALSE(row->cells[0]->isLock);
  // Orin is locked, in use and selected at once: the lock comes from the stored unlock, and
  // neither of the other states lifts it.
  EXPECT_TRUE(row->cells[1]->isLock);
  EXPECT_TRUE(row->cells[1]->isInUse);
  EXPECT_TRUE(row->cells[1]->isSelect);
}

// A maker's character is in use exactly when a slot holds it, with that slot's badge, whatever the list
// says; its icon image shows only when it has an icon.
TEST_F(CharacterCellsTest, ACustomCharacterShowsTheBadgeOfItsSlot) {
  auto* cell = MakeCell<CustomCharacterSelectCell>("Custom");
  cell->imageType = Child("Badge", cell->GetGameObject())->AddComponent<engine::UiImage>();
  // The sprites are separate objects, so a badge taken from the wrong index fails the comparison
  // below.
  for (int i = 0; i < 3; ++i) {
    sprites_.push_back(engine::Sprite::Create(&texture_));
    cell->typeSprites.emplace_back(sprites_.back().get());
  }
  // The store is a shared instance that outlives the cell, so the slot filled here is emptied
  // again at the end of the test.
  SelectedCharacterResource& store = *SelectedCharacterResource::Instance();
  const auto maker = testing::Record("maker-one");
  store.SetSelka(std::make_shared<CharacterResourceHandle>(maker));
  cell->Show(maker);
  EXPECT_FALSE(cell->image->GetGameObject()->ActiveSelf()) << "no icon";
  // The list says not in use, yet the slot holding the record wins; the later call with true for a
  // record in no slot checks the opposite direction.
  cell->UpdateStatus(false, "", false);
  EXPECT_TRUE(cell->isInUse);
  EXPECT_EQ(cell->imageType->GetSprite(), cell->typeSprites[1].Get()) << "the companion badge";

  const auto spare = WithIcon(testing::Record("maker-two"));
  cell->Show(spare);
  EXPECT_TRUE(cell->image->GetGameObject()->ActiveSelf());
  cell->UpdateStatus(false, "", true);
  EXPECT_FALSE(cell->isInUse) << "held by no slot";
  store.ResetSelectedCharacter();
}

}  // namespace
}  // namespace tapline
