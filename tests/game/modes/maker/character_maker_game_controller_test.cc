/*
 * Checks the character maker screen from tab and cell clicks through to a stored character.
 * Choosing a tab fills partRows from that kind's catalogue, and clicking a cell writes the part's
 * id into characterMakerData and puts the part on the figure. With all six ids set, Make takes two
 * pictures, appends the record to the store and opens the result panel. Make one more clears both
 * record and figure, so a record set by hand has to be set after it. Clicks also feed a counter
 * that decides when an interstitial is tried.
 */
#include "game/modes/maker/character_maker_game_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/data_folder.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "game/core/game_config.h"
#include "game/modes/maker/avatar_snapshot.h"
#include "game/modes/maker/character_part_item_ui.h"
#include "tests/game/modes/maker/maker_fixture.h"

namespace tapline::testing {
namespace {

class MakerScreenTest : public MakerTest {
 protected:
  // The rows' sizes after splitting `count` head parts.
  std::vector<size_t> RowSizes(int count) {
    // The list is emptied first so that repeated calls do not add up. That also invalidates
    // pointers from an earlier split, since rows point into this list.
    catalogues[0]->listCharacterPartData.clear();
    for (int i = 0; i < count; ++i) AddPart(CharacterPartType::Head, "head" + std::to_string(i));
    std::vector<size_t> sizes;
    for (const auto& row : screen->SplitIntoRows(catalogues[0].get())) sizes.push_back(row.size());
    return sizes;
  }
  // The cell of the first shown row at `index`.
  CharacterPartItemUI* Cell(int row, int index) {
    // Gives null when the scroller has no cell for that row. The cast relies on the scroller
    // holding part rows, and index must lie within the row's cells, as it is not checked.
    auto* shown = static_cast<CharacterPartItemRowUI*>(screen->scroller->CellAtDataIndex(row));
    return shown ? shown->listCharacterPartItemUIs[static_cast<size_t>(index)].Get() : nullptr;
  }
};

TEST_F(MakerScreenTest, PartsAreCutIntoRowsOfTheTemplatesCellCount) {
  struct Row {
    int parts;
    std::vector<size_t> sizes;
  };
  // With the fixture's three cells per row, 7 parts give 3 + 3 + 1: the last row is short rather
  // than padded, and an empty catalogue gives no row at all.
  for (const Row& row : {Row{7, {3, 3, 1}}, Row{6, {3, 3}}, Row{1, {1}}, Row{0, {}}}) {
    SCOPED_TRACE(row.parts);
    EXPECT_EQ(RowSizes(row.parts), row.sizes);
  }
  RowSizes(7);
  const auto rows = screen->SplitIntoRows(catalogues[0].get());
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows.back().front(), &catalogues[0]->listCharacterPartData.back()) << "the catalogue's own entry";
}

TEST_F(MakerScreenTest, ARowTemplateWithoutCellsGivesNoRows) {
  screen->characterPartItemRowTemplate = MakeRowTemplate(0);
  EXPECT_TRUE(RowSizes(5).empty());
}

TEST_F(MakerScreenTest, TheHeadTabShowsNothingUntilMakeOneMore) {
  AddPart(CharacterPartType::Head, "h1");
  AddPart(CharacterPartType::Eyes, "e1");
  screen->OnSelectTab(CharacterMakerGameController::TAB_HEAD);
  EXPECT_TRUE(screen->partRows.empty()) << "tab 0 is already current";
  EXPECT_EQ(screen->adActionCount, 1) << "but the click counts";
  screen->OnClickMakeOneMoreCharacter();
  ASSERT_EQ(screen->partRows.size(), 1u);
  EXPECT_EQ(screen->partRows[0][0]->id, "h1");
  EXPECT_EQ(screen->adActionCount, 3) << "make one more counts itself and its forced tab";
  screen->OnSelectTab(CharacterMakerGameController::TAB_EYES);
  EXPECT_EQ(screen->partRows[0][0]->id, "e1");
  screen->OnSelectTab(CharacterMakerGameController::TAB_EYES);
  // The count stood at 3 after make one more; the two clicks on the eyes tab bring it to 5, though
  // the second changes nothing on screen.
  EXPECT_EQ(screen->adActionCount, 5) << "the same tab again counts too";
  screen->SelectTab(9, false);
  EXPECT_EQ(screen->currentTab, 9);
  EXPECT_EQ(screen->partRows[0][0]->id, "e1") << "an unknown tab keeps the rows";
}

TEST_F(MakerScreenTest, TheSeventhCountedActionTriesAnInterstitialAndTheCountStartsAgain) {
  // The six calls below are written for a threshold of 7; a changed constant stops the test here
  // instead of failing in a misleading place.
  ASSERT_EQ(GameConfig::NUM_LOOP_CHARACTER_SHOW_ADS, 7);
  for (int i = 0; i < 6; ++i) screen->CheckAndShowAds();
  EXPECT_EQ(interstitials, 0);
  screen->CheckAndShowAds();
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(screen->adActionCount, 0);
  screen->OnClickHomeButton();
  EXPECT_EQ(interstitials, 2) << "home tries one directly";
  EXPECT_EQ(screen->adActionCount, 0) << "without counting";
}

TEST_F(MakerScreenTest, SelectingPartsRecordsThemMarksTheirTabsAndShowsMakeOnceAllSixAreChosen) {
  // FullRecord also fills the catalogues, so each kind already has a part to click. The extra head
  // gives the head row a second cell for the mark to move to.
  const CharacterMakerData record = FullRecord();
  AddPart(CharacterPartType::Head, "h2");
  screen->OnClickMakeOneMoreCharacter();
  Step();
  // Heads listed: "h", "h2". Every other kind in the order of the record's fields.
  Cell(0, 0)->OnClick();
  EXPECT_EQ(screen->characterMakerData.headId, "h");
  EXPECT_TRUE(screen->iconHeadSelected->ActiveSelf());
  EXPECT_EQ(figure->PartOf(CharacterPartType::Head)->Name(), "head");
  Cell(0, 1)->OnClick();
  EXPECT_EQ(screen->characterMakerData.headId, "h2") << "a second head replaces the first";
  EXPECT_FALSE(Cell(0, 0)->iconSelected->ActiveSelf()) << "the first cell lost its mark";
  EXPECT_TRUE(Cell(0, 1)->iconSelected->ActiveSelf());
  Cell(0, 1)->OnClick();
  EXPECT_TRUE(Cell(0, 1)->iconSelected->ActiveSelf()) << "the marked cell clicked again stays marked";
  for (int tab = 1; tab <= 5; ++tab) {
    // Checked before this tab's part is chosen: at tab 5, five of the six ids are set and the
    // button must still be hidden.
    EXPECT_FALSE(screen->btnMakeCharacter->ActiveSelf()) << tab;
    screen->OnSelectTab(tab);
    Step();
    Cell(0, 0)->OnClick();
  }
  EXPECT_TRUE(screen->IsReadyToMake());
  EXPECT_TRUE(screen->btnMakeCharacter->ActiveSelf());
  EXPECT_EQ(screen->characterMakerData.musicId, record.musicId);
  EXPECT_TRUE(figure->isMusicPlaying);

  screen->OnClickMakeOneMoreCharacter();
  EXPECT_EQ(screen->characterMakerData, CharacterMakerData{});
  EXPECT_FALSE(screen->btnMakeCharacter->ActiveSelf());
  EXPECT_FALSE(screen->iconMusicSelected->ActiveSelf());
  EXPECT_EQ(figure->PartOf(CharacterPartType::Head), nullptr);
  EXPECT_FALSE(figure->isMusicPlaying);
}

TEST_F(MakerScreenTest, ARecycledCellTakesItsMarkFromTheRecordAndSharedIdsMarkBothCells) {
  AddPart(CharacterPartType::Head, "same");
  AddPart(CharacterPartType::Head, "other");
  AddPart(CharacterPartType::Head, "same");
  screen->characterMakerData.headId = "same";
  screen->OnClickMakeOneMoreCharacter();
  // Make one more has just cleared the record, so the id is set again, and the reload makes the
  // cells read it.
  screen->characterMakerData.headId = "same";
  screen->scroller->ReloadData();
  Step();
  EXPECT_TRUE(Cell(0, 0)->iconSelected->ActiveSelf());
  EXPECT_FALSE(Cell(0, 1)->iconSelected->ActiveSelf());
  EXPECT_TRUE(Cell(0, 2)->iconSelected->ActiveSelf());
  EXPECT_EQ(screen->currentSelectedCharacterPartItemUI.Get(), Cell(0, 2)) << "the cell filled last";
  // The row shows fewer parts than it has cells: the rest hide.
  auto* row = static_cast<CharacterPartItemRowUI*>(screen->scroller->CellAtDataIndex(0));
  // Hands the row the part "other" alone. Cell 0 showed "same" and was marked, so it must drop the
  // mark; one left over from the previous part would show a choice the record does not hold.
  row->SetData({&catalogues[0]->listCharacterPartData[1]});
  EXPECT_FALSE(Cell(0, 0)->iconSelected->ActiveSelf()) << "now showing a part the record does not hold";
  EXPECT_FALSE(Cell(0, 1)->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Cell(0, 2)->GetGameObject()->ActiveSelf());
}

TEST_F(MakerScreenTest, ThePanelsFollowMakeOneMoreMixBeatAndHome) {
  // This local type hides the fixture's Step function inside this test. The flags state what must
  // hold after the action. The rows run on one screen, so their order matters: home, for example,
  // must bring back the figure's holder that mix beat hid.
  struct Step {
    const char* action;
    bool main, making, result, holder;
  };
  const auto act = [&](const std::string& action) {
    if (action == "one more") screen->OnClickMakeOneMoreCharacter();
    if (action == "mix beat") screen->OnClickMixBeat();
    if (action == "home") screen->OnClickHomeButton();
  };
  for (const Step& step :
       {Step{"one more", false, true, false, true}, Step{"mix beat", false, false, false, false},
        Step{"home", true, false, false, true}, Step{"one more", false, true, false, true}}) {
    SCOPED_TRACE(step.action);
    act(step.action);
    EXPECT_EQ(screen->mainUI->ActiveSelf(), step.main);
    EXPECT_EQ(screen->gameUI->ActiveSelf(), step.making);
    EXPECT_EQ(screen->resultUI->ActiveSelf(), step.result);
    EXPECT_EQ(figure->GetTransform()->Parent()->GetGameObject()->ActiveSelf(), step.holder);
  }
}

// One id of six is set. The completeness check has to come before the store and the ad, so neither
// a record nor an interstitial results.
TEST_F(MakerScreenTest, MakeWithAnIncompleteRecordDoesNothing) {
  AddPart(CharacterPartType::Head, "h");
  screen->characterMakerData.headId = "h";
  screen->OnClickMakeCharacter();
  EXPECT_TRUE(CharacterMakerStore::Load().empty());
  EXPECT_EQ(interstitials, 0);
}

TEST_F(MakerScreenTest, AMakeWhoseSnapshotFailsStoresNothing) {
  // No camera in this world: the avatar cannot be taken.
  screen->OnClickMakeOneMoreCharacter();
  // The record is complete, so the click gets past that check and fails at the picture. Storing
  // has to wait for the snapshot, or the list would hold a record whose avatars do not exist.
  screen->characterMakerData = FullRecord();
  engine::LogCapture log;
  screen->OnClickMakeCharacter();
  EXPECT_TRUE(CharacterMakerStore::Load().empty());
  EXPECT_TRUE(log.Contains("avatar", engine::LogLevel::kError));
  EXPECT_TRUE(screen->gameUI->ActiveSelf()) << "stays on the making panel";
  EXPECT_FALSE(screen->resultUI->ActiveSelf());
}

}  // namespace
}  // namespace tapline::testing

namespace tapline::testing {
namespace {

// A Make that can take its pictures: a camera and a renderer in the world.
class MakerMakeTest : public MakerTest {
 protected:
  MakerMakeTest() {
    world_->Service<engine::Renderer>();
    auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->GetGameObject()->SetTag("MainCamera");
    camera->GetTransform()->SetPosition({0, 0, -10});
  }
};

TEST_F(MakerMakeTest, AMakeWritesBothAvatarsAppendsOneRecordAndTriesAnAdWithoutCounting) {
  const CharacterMakerData first = FullRecord();
  ASSERT_TRUE(CharacterMakerStore::Save({first}).Ok());
  screen->OnClickMakeOneMoreCharacter();
  // Order matters: make one more strips the figure and clears the record, so both are filled after
  // it. The preview build also starts the music that must still be playing at the end.
  figure->MakeCharacterForPreview(first);
  screen->characterMakerData = first;
  const int counted = screen->adActionCount;
  screen->OnClickMakeCharacter();

  const std::vector<CharacterMakerData> stored = CharacterMakerStore::Load();
  ASSERT_EQ(stored.size(), 2u) << "appended after the one stored before";
  const CharacterMakerData& made = stored[1];
  EXPECT_EQ(made.headId, "h");
  const std::filesystem::path folder = engine::DataFolder::Path() / "avatars";
  EXPECT_EQ(std::filesystem::path(made.avatarPath).parent_path(), folder) << "a full path";
  EXPECT_TRUE(made.avatarSelectedPath.ends_with("_selected.png"));
  std::unique_ptr<engine::Sprite> plain = AvatarSnapshot::LoadSprite(made.avatarPath);
  std::unique_ptr<engine::Sprite> dark = AvatarSnapshot::LoadSprite(made.avatarSelectedPath);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(dark, nullptr);
  EXPECT_EQ(plain->GetTexture()->Width(), 256);
  // The middle of the picture shows the part's colour (200, 100, 50), halved in the darkened one.
  const engine::Color32 lit = plain->GetTexture()->GetPixel32(128, 128);
  const engine::Color32 dim = dark->GetTexture()->GetPixel32(128, 128);
  EXPECT_EQ(lit.r, 200);
  // The expected colours go through AvatarSnapshot::Half rather than literals. Alpha must stay
  // equal, as halving it would fade the picture instead of darkening it.
  EXPECT_EQ(dim.r, AvatarSnapshot::Half(lit.r));
  EXPECT_EQ(dim.g, AvatarSnapshot::Half(lit.g));
  EXPECT_EQ(dim.a, lit.a);

  EXPECT_TRUE(screen->resultUI->ActiveSelf());
  EXPECT_FALSE(screen->gameUI->ActiveSelf());
  EXPECT_TRUE(figure->isMusicPlaying) << "the figure keeps dancing on the result panel";
  EXPECT_EQ(interstitials, 1);
  EXPECT_EQ(screen->adActionCount, counted) << "making counts no action";
}

}  // namespace
}  // namespace tapline::testing
