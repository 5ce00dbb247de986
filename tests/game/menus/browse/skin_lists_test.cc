#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/core/game_config.h"
#include "game/core/settings_store.h"
#include "game/cosmetics/custom_object_cache_manager.h"
#include "game/cosmetics/note_theme_data.h"
#include "game/cosmetics/selected_custom_object_resource.h"
#include "game/gameplay/hud/health_bar.h"
#include "game/menus/browse/custom/custom_object_lists.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/localisation/text_translator.h"
#include "tests/game/menus/browse/skin_lists_fixture.h"

namespace tapline {
namespace {

using engine::PlayerPrefs;

constexpr const char* kItemGuide = "This item is received from event only!";

class SkinListsTest : public testing::CustomiseTest {};

// Each list opens on its default, owned and in use (stored once its cell is built), marked and selected,
// with the list at its top, its icon on the cell and its preview shown; the default comes with the game,
// so the guide names no event.
TEST_F(SkinListsTest, EveryListOpensOnItsDefaultInUse) {
  struct Row {
    const char* tab;
    const char* key;
    const char* defaultId;
  };
  const Row rows[] = {{"TabNotes", "NOTE-", "default-note"},
                      {"TabHealthBars", "healthbar-", "default-health-bar"},
                      {"TabCountdowns", "countdown-", "default-count-down-start-game"},
                      {"TabTouchEffects", "toucheffect-", "default-touch-effect"},
                      {"TabComboTexts", "combotext-", "default-combo-text"},
                      {"TabCombos", "combotexteachturn-", "default-combo-text-each-turn"}};
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tab);
    BaseObjectListController* list = OpenTab(row.tab);
    ASSERT_NE(list, nullptr);
    Step(10);
    EXPECT_TRUE(list->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(list->selectId, row.key);
    EXPECT_EQ(list->selectedId, row.defaultId);
    EXPECT_TRUE(PlayerDataStore::IsCharacterUnlocked(row.key, row.defaultId));
    EXPECT_EQ(PlayerPrefs::GetString(std::string(row.key) + "InUseCharacter", ""), row.defaultId);
    EXPECT_EQ(list->scroller->StartDataIndex(), 0);
    EXPECT_EQ(list->GetNumberOfCells(), static_cast<int>(list->collection->collection.size()));
    CharacterSelectCell* cell = CellOf(*list, row.defaultId);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->isInUse);
    EXPECT_TRUE(cell->isSelect);
    EXPECT_FALSE(cell->isLock);
    EXPECT_TRUE(cell->image->Enabled() && cell->image->GetSprite()) << "an icon";
    EXPECT_TRUE(list->previewObject) << "a preview";
    EXPECT_EQ(list->guideText->Text(), "");
  }
  EXPECT_FALSE(log.Contains("Couldn't not load object", engine::LogLevel::kError));
}

// What is stored decides where the list points; an id the collection does not list points nowhere, is
// used by no cell and stays stored.
TEST_F(SkinListsTest, TheStoredInUseIdDecidesWhatTheListPointsAt) {
  struct Row {
    std::optional<std::string> stored;
    std::string selected;
    int index;
    const char* markedInUse;  // none for no cell
  };
  const Row rows[] = {{std::nullopt, "default-health-bar", 0, "default-health-bar"},
                      {"", "", 0, nullptr},
                      {"gone-bar", "gone-bar", -1, nullptr},
                      {"DEFAULT-HEALTH-BAR", "DEFAULT-HEALTH-BAR", -1, nullptr},
                      {"frost-bar", "frost-bar", 2, "frost-bar"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored.value_or("(none)"));
    world_.reset();
    world_ = std::make_unique<engine::World>();
    RegisterGameContent();
    PlayerPrefs::DeleteAll();
    ModeSelectController::preSubscene.reset();
    if (row.stored) PlayerPrefs::SetString("healthbar-InUseCharacter", *row.stored);
    ASSERT_NO_FATAL_FAILURE(OpenCustomise());
    engine::LogCapture log;
    BaseObjectListController* list = OpenTab("TabHealthBars");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(log.Contains("names no item", engine::LogLevel::kError), row.markedInUse == nullptr)
        << "told when unlisted";
    EXPECT_EQ(list->selectedId, row.selected);
    EXPECT_EQ(list->SelectedIndex(), row.index);
    EXPECT_EQ(PlayerPrefs::GetString("healthbar-InUseCharacter", "?"), row.stored.value_or(row.selected));
    for (engine::ListCell* shown : list->scroller->ActiveCells()) {
      auto* cell = static_cast<CharacterSelectCell*>(shown);
      EXPECT_EQ(cell->isInUse, row.markedInUse && cell->characterModel == row.markedInUse)
          << cell->characterModel;
    }
  }
}

// A locked item shows its icon in place of its preview, and is not loaded, unless the list is told to
// preview locked items too.
TEST_F(SkinListsTest, ALockedItemShowsItsIconOrItsPreviewByTheListsFlag) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  BaseObjectListController* list = OpenTab("TabHealthBars");
  ASSERT_NE(list, nullptr);
  for (const bool icon : {true, false}) {
    SCOPED_TRACE(icon);
    list->isShowAvatarWhenLocked = icon;
    ASSERT_TRUE(TapCell(*list, "default-health-bar"));
    ASSERT_TRUE(TapCell(*list, "frost-bar", 10));
    CharacterSelectCell* frost = CellOf(*list, "frost-bar");
    ASSERT_TRUE(frost && frost->isLock);
    EXPECT_EQ(list->imgCharacterAvatar->GetGameObject()->ActiveSelf(), icon);
    EXPECT_EQ(list->tCharacterShow->GetGameObject()->ActiveSelf(), !icon);
    if (icon) {
      EXPECT_EQ(list->imgCharacterAvatar->GetSprite(), frost->CharacterResource()->Icon());
      EXPECT_FALSE(list->previewObject);
    } else {
      ASSERT_TRUE(list->previewObject);
      EXPECT_NE(list->previewObject->GetComponent<HealthBar>(), nullptr);
    }
  }
}

// The guide line names the event of an item only an event gives once its detail is shown, owned or not, in
// the player's language; items had by an ad or by coins say nothing.
TEST_F(SkinListsTest, TheGuideLineNamesTheEventOnlyOfEventItems) {
  struct Row {
    const char* tab;
    const char* id;
    const char* guide;  // empty for none
    const char* language;
  };
  const Row rows[] = {{"TabHealthBars", "ember-bar", "", "en"},
                      {"TabHealthBars", "frost-bar", "", "en"},
                      {"TabCountdowns", "chalk-countdown", kItemGuide, "en"},
                      {"TabCountdowns", "chalk-countdown", kItemGuide, "fr"},
                      {"TabComboTexts", "candy-words", kItemGuide, "ja"},
                      {"TabNotes", "glow-arrows", "", "en"},
                      {"TabNotes", "prism-gems", "", "ja"}};
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  const std::vector<std::string>& codes = GameConfig::LANGUAGES_CODE;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.id) + " " + row.language);
    SettingsStore::SetCurrentLanguage(
        static_cast<int>(std::find(codes.begin(), codes.end(), row.language) - codes.begin()));
    BaseObjectListController* list = OpenTab(row.tab);
    ASSERT_NE(list, nullptr);
    // Another item first: a second tap on a locked item tries its unlock instead of showing it.
    ASSERT_TRUE(TapCell(*list, list->listSpriteDefault.front(), 10));
    ASSERT_TRUE(TapCell(*list, row.id, 10));
    const std::string expected =
        *row.guide ? TextTranslator::Instance()->GetText(row.guide, row.language) : std::string();
    EXPECT_FALSE(*row.guide && expected.empty()) << "a translation exists";
    EXPECT_EQ(list->guideText->Text(), expected);
  }
  SettingsStore::SetCurrentLanguage(1);
}

// An item only its event gives shows locked, its event named, and no ad or coin unlock; a second tap on
// it opens no scene and shows no ad.
TEST_F(SkinListsTest, AnEventOnlyItemShowsLockedToItsEventAndASecondTapGoesNowhere) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  BaseObjectListController* list = OpenTab("TabComboTexts");
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(TapCell(*list, "candy-words", 10));
  CharacterSelectCell* cell = CellOf(*list, "candy-words");
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->CharacterResource()->avaiableInEventId, "starlight-fair") << "the shipped event";
  EXPECT_TRUE(cell->isLock && cell->gLock->ActiveSelf());
  EXPECT_EQ(list->guideText->Text(), kItemGuide);
  EXPECT_FALSE(list->gButtonUnlockAds->ActiveSelf());
  EXPECT_FALSE(list->gButtonUnlockCoin->ActiveSelf());
  const std::string scene = Active();
  ASSERT_TRUE(TapCell(*list, "candy-words", 120));
  EXPECT_EQ(Active(), scene);
  EXPECT_FALSE(OverlayShowing());
  EXPECT_FALSE(PlayerDataStore::IsCharacterUnlocked(list->selectId, "candy-words"));
}

// An owned touch effect replays for as long as it is shown, so its detail never reaches the guide line,
// which keeps what it said before.
TEST_F(SkinListsTest, AShownTouchEffectNeverReachesTheGuideLine) {
  PlayerDataStore::SetCharacterUnlocked("toucheffect-", "star-sparks", 1);
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  BaseObjectListController* list = OpenTab("TabTouchEffects");
  ASSERT_NE(list, nullptr);
  Step(10);
  const std::string before = "a line said before";
  list->guideText->SetText(before);
  ASSERT_TRUE(TapCell(*list, "star-sparks", 300));
  ASSERT_TRUE(list->previewObject);
  EXPECT_EQ(list->guideText->Text(), before) << "not the empty line of an ad-unlockable item";
}

// Tapping a skin other than the default opens the colour picker on its lanes in place of the preview;
// the default shows its preview and hides the picker.
TEST_F(SkinListsTest, TheDefaultNoteShowsItsPreviewAndAnyOtherOpensThePicker) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  ListNoteSelect* notes = OpenNotes();
  ASSERT_NE(notes, nullptr);
  ColorPicker& picker = *notes->colorPicker;
  for (const char* id : {"glow-arrows", "default-note", "prism-gems", "default-note"}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(TapCell(*notes, id, 10));
    const bool isDefault = std::string(id) == "default-note";
    ASSERT_TRUE(notes->shownNoteTheme) << "every skin previews, locked or not";
    EXPECT_EQ(notes->selectedObject.Get(), notes->shownNoteTheme->GetGameObject()) << "the skin's own";
    EXPECT_EQ(picker.GetGameObject()->ActiveSelf(), !isDefault);
    EXPECT_EQ(notes->tCharacterShow->GetGameObject()->ActiveSelf(), isDefault);
    if (isDefault) continue;
    EXPECT_TRUE(picker.container->ActiveSelf());
    EXPECT_EQ(picker.themeId, id);
    for (const auto& icon : picker.listNotesIcon) EXPECT_NE(icon->GetSprite(), nullptr) << "the lane's note";
  }
  ASSERT_TRUE(TapCell(*notes, "glow-arrows", 10));
  ASSERT_TRUE(engine::testing::Tap(*world_, *picker.container.Get(), "BtnClose"));
  Step(2);
  EXPECT_FALSE(picker.container->ActiveSelf());
  EXPECT_TRUE(notes->tCharacterShow->GetGameObject()->ActiveSelf()) << "the preview is back";
}

// A locked skin shown by its icon prepares no theme: the picker opens on the theme shown before it.
TEST_F(SkinListsTest, APickerForASkinShownByItsIconKeepsTheThemeShownBefore) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  ListNoteSelect* notes = OpenNotes();
  ASSERT_NE(notes, nullptr);
  notes->isShowAvatarWhenLocked = true;
  ASSERT_TRUE(TapCell(*notes, "default-note", 10));
  const NoteThemeData* shownBefore = notes->shownNoteTheme.Get();
  ASSERT_NE(shownBefore, nullptr);
  ASSERT_TRUE(TapCell(*notes, "glow-arrows", 10));
  EXPECT_TRUE(notes->imgCharacterAvatar->GetGameObject()->ActiveSelf()) << "locked: its icon";
  EXPECT_EQ(notes->shownNoteTheme.Get(), shownBefore);
  EXPECT_TRUE(notes->colorPicker->container->ActiveSelf());
  EXPECT_EQ(notes->colorPicker->themeId, "glow-arrows");
}

// Re-opened, a list points at the item tapped last while the in-use mark stays where it was.
TEST_F(SkinListsTest, ReopenedTheListPointsAtTheItemTappedLast) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  BaseObjectListController* bars = OpenTab("TabHealthBars");
  ASSERT_NE(bars, nullptr);
  ASSERT_TRUE(TapCell(*bars, "frost-bar"));
  ASSERT_NE(OpenTab("TabCountdowns"), nullptr);
  EXPECT_FALSE(bars->GetGameObject()->ActiveSelf());
  ASSERT_EQ(OpenTab("TabHealthBars"), bars);
  EXPECT_EQ(bars->selectedId, "frost-bar");
  EXPECT_TRUE(CellOf(*bars, "frost-bar")->isSelect);
  EXPECT_TRUE(CellOf(*bars, "default-health-bar")->isInUse);
  EXPECT_EQ(PlayerPrefs::GetString("healthbar-InUseCharacter", ""), "default-health-bar");
}

// An item bought and used while only its icon was shown is not stood in for by the item previewed
// before it: play loads the one in use.
TEST_F(SkinListsTest, AnItemUsedUnpreviewedLeavesNoOtherItemInThePreloadCache) {
  PlayerDataStore::SetCharacterUnlocked("healthbar-", "ember-bar", 1);
  PlayerDataStore::SetCoins(300);
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  BaseObjectListController* bars = OpenTab("TabHealthBars");
  ASSERT_NE(bars, nullptr);
  ASSERT_TRUE(TapCell(*bars, "ember-bar", 10));
  ASSERT_TRUE(bars->previewObject) << "ember previewed";
  ASSERT_TRUE(TapCell(*bars, "frost-bar", 10));
  ASSERT_TRUE(TapButton(bars->gButtonUnlockCoin, 10));
  EXPECT_EQ(PlayerDataStore::GetCoins(), 50);
  EXPECT_EQ(PlayerPrefs::GetString("healthbar-InUseCharacter", ""), "frost-bar");
  const engine::GameObject* cached = CustomObjectCacheManager::Instance()->healthBar.Get();
  EXPECT_TRUE(!cached || cached->Name().find("ember") == std::string::npos) << cached->Name();
}

// A health bar list whose cell template is a plain cell is a configuration error: logged, no cells.
TEST_F(SkinListsTest, AHealthBarListWithAnotherCellClassLogsAndShowsNoCells) {
  ASSERT_NO_FATAL_FAILURE(OpenCustomise());
  auto* bars = static_cast<BaseObjectListController*>(view_->listHealthBars.Get());
  bars->cellView = view_->listNotes->cellView;
  engine::LogCapture log;
  ASSERT_TRUE(engine::testing::Tap(*world_, "TabHealthBars"));
  Step(4);
  EXPECT_TRUE(log.Contains("cell template", engine::LogLevel::kError));
  EXPECT_TRUE(bars->scroller->ActiveCells().empty());
  EXPECT_EQ(PlayerPrefs::GetString("healthbar-InUseCharacter", "none"), "none") << "nothing used";
}

// A plain custom object list has no collection of its own.
TEST_F(SkinListsTest, APlainCustomObjectListHasNoCollection) {
  engine::LogCapture log;
  auto* list = engine::GameObject::Create("Plain")->AddComponent<CustomObjectListController>();
  EXPECT_EQ(list->GetItemCollection(), nullptr);
  EXPECT_TRUE(log.Contains("no collection", engine::LogLevel::kError));
  EXPECT_EQ(list->GetNumberOfCells(), 0);
}

}  // namespace
}  // namespace tapline
