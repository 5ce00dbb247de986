/*
 * Drives the week select screen over a fixture catalogue: which week it enters on, how next and
 * previous move, what a week shows, and how a week's songs are downloaded after an ad. Each test
 * prepares the level controller, then opens the story screen, which acts on the current week as it
 * starts; later steps call the screen's methods and read the level's week, the title, the track
 * slots and the mod list. Local weeks are 0 to 5 and banners take the numbers after them, so
 * banner i is week 6 + i. Banners, preferences and config switches are static state shared between
 * tests.
 */
#include "game/menus/browse/weeks/week_select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/templates.h"
#include "game/ads/banner_ads.h"
#include "game/catalogue/song_data_loader_controller.h"
#include "game/core/game_config.h"
#include "game/menus/browse/weeks/week_select_item.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/loading/scene_loading.h"
#include "tests/game/menus/browse/week_screen_fixture.h"

namespace tapline {
namespace {

using testing::FixtureWeek;

// Six single-week mods, weeks 0..5, three songs in week 2; the week banners are the test's own.
class WeekSelectTest : public testing::WeekScreenTest {
 protected:
  WeekSelectTest() {
    weekList_ = testing::SingleWeekMods(6);
    weekList_[2].songNames = {"Alpha", "Beta", "Gamma"};
  }
  // The banner list is static and would otherwise carry one test's banners into the next.
  ~WeekSelectTest() override { BannerAds::listWeekBanner.clear(); }

  // The order matters: UseWeeks creates the level controller, and the current week must be set on
  // it before the screen opens, because entering may replace that week.
  void Open(int currentWeek) {
    UseWeeks(weekList_);
    level_->currentWeek = currentWeek;
    OpenStory();
  }
  // The weeks' songs as downloads (a week of the build is always on the device).
  void OpenDownloadWeeks(int currentWeek) {
    UseWeeks(weekList_);
    // Done before the screen opens, so that its first refresh already sees songs that are not part
    // of the build.
    for (const SongPtr& song : level_->listSong) song->isIncludeInBuild = false;
    level_->currentWeek = currentWeek;
    OpenStory();
  }
  int Current() const { return level_->currentWeek; }
  bool Shown(const engine::Ref<engine::GameObject>& object) const { return object->ActiveInHierarchy(); }
  bool BannerShown() const { return weeks_->bannerAds->GetGameObject()->ActiveSelf(); }
  // Reads only slots that are switched on, so text left in a hidden slot does not count.
  std::vector<std::string> ShownTracks() const {
    std::vector<std::string> tracks;
    for (const engine::Ref<engine::UiText>& track : weeks_->listTracks)
      if (track->GetGameObject()->ActiveSelf()) tracks.push_back(track->Text());
    return tracks;
  }
  // The week names are in lower case so that the title's capitals can be told from the source
  // text.
  static void AddBanners(int count) {
    for (int i = 0; i < count; ++i) {
      BannerData banner;
      banner.text = "Ad";
      banner.week = "far week " + std::to_string(i);
      BannerAds::listWeekBanner.push_back(banner);
    }
  }

  std::vector<FixtureWeek> weekList_;
};

TEST_F(WeekSelectTest, EnteringTakesTheHighestUnlockedWeekForNoneAndTheFirstForAWeekWithoutSongs) {
  struct Case {
    const char* name;
    int entered;
    std::vector<int> unlocked;
    int shown;
  };
  // Zero and below mean no choice, so the highest unlocked week, 3, is taken. Week 4 stays
  // although it is locked. With two banners, 6 is a banner and 40 lies past everything; both fall
  // back to 0, not to the highest unlocked week.
  const Case cases[] = {
      {"week 0", 0, {0, 3}, 3},        {"a negative week", -1, {0, 3}, 3},
      {"nothing unlocked", 0, {}, 0},  {"a local week stays", 4, {0}, 4},
      {"a banner week", 6, {0, 3}, 0}, {"beyond every week", 40, {1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddBanners(2);
    UseWeeks(weekList_);
    // Unlocks go to the level controller UseWeeks has just made, and must be in place before
    // entering looks for the highest one.
    for (int week : c.unlocked) level_->UnlockWeek(week, GameMode::StoryMode);
    level_->currentWeek = c.entered;
    OpenStory();
    EXPECT_EQ(Current(), c.shown);
    EXPECT_EQ(Title(), "SINGER W" + std::to_string(c.shown)) << "the first song's singer in capitals";
    EXPECT_EQ(mods_->selectedWeek, c.shown) << "the mod list beside it follows";
    // Each case builds its own screen and level, so the old ones go at once, and the preferences
    // and banners are emptied, before the next case starts.
    engine::DestroyImmediate(story_);
    engine::DestroyImmediate(level_->GetGameObject());
    engine::PlayerPrefs::DeleteAll();
    BannerAds::listWeekBanner.clear();
  }
}

TEST_F(WeekSelectTest, NextAndPreviousWrapThroughTheLocalWeeksAndTheBanners) {
  struct Case {
    int banners;
    int from;
    bool next;
    int to;
  };
  // Without banners the ring is 0 to 5; with two it is 0 to 7, so next from 7 gives 0 and previous
  // from 0 gives 7.
  const Case cases[] = {
      {0, 5, true, 0}, {0, 0, false, 5}, {2, 5, true, 6},  {2, 6, true, 7},
      {2, 7, true, 0}, {2, 0, false, 7}, {2, 7, false, 6}, {2, 6, false, 5},
  };
  Open(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.banners) + " banners, from " + std::to_string(c.from));
    BannerAds::listWeekBanner.clear();
    AddBanners(c.banners);
    // The screen stays open for all cases; only the starting week is put in place, and the step
    // that follows does the refresh.
    level_->currentWeek = c.from;
    c.next ? weeks_->NextWeek() : weeks_->PrevWeek();
    EXPECT_EQ(Current(), c.to);
    EXPECT_EQ(BannerShown(), c.to > 5);
    if (c.to > 5) {
      EXPECT_EQ(Title(), "FAR WEEK " + std::to_string(c.to - 6)) << "the banner's week, in capitals";
    }
  }
}

TEST_F(WeekSelectTest, ABannerWeekChangesOnlyTheBannerAndTheTitle) {
  AddBanners(1);
  Open(2);
  weeks_->NextWeek();
  weeks_->NextWeek();
  weeks_->NextWeek();
  weeks_->NextWeek();
  // Four steps from week 2 go through 3, 4 and 5 to the banner at 6. Week 5 was thus the last
  // local week shown, which the track and mod list checks below rely on.
  ASSERT_EQ(Current(), 6);
  EXPECT_TRUE(BannerShown());
  EXPECT_EQ(weeks_->bannerAds->text->Text(), "Ad");
  EXPECT_EQ(ShownTracks(), (std::vector<std::string>{"Song5"})) << "the tracks of the last local week stay";
  EXPECT_EQ(mods_->selectedWeek, 5) << "the mod list is not told";
}

TEST_F(WeekSelectTest, EmptyLocalWeeksArePassedOverAndLockedWeeksShowTheirLock) {
  // Open would show the screen straight away; here the songs must be renumbered between building
  // the catalogue and opening.
  UseWeeks(weekList_);
  // Week 2 loses its songs: the weeks after it move up by one, so 2 is an empty local week.
  for (const SongPtr& song : level_->listSong)
    if (song->week >= 2) ++song->week;
  // Runs after the renumbering and before the unlock and the opening, so that both work on the
  // moved weeks.
  level_->PrepareWeekRelationships();
  level_->UnlockWeek(1, GameMode::StoryMode);
  level_->currentWeek = 1;
  OpenStory();
  ASSERT_EQ(Current(), 1);
  EXPECT_TRUE(Shown(weeks_->gStartGame));
  EXPECT_FALSE(Shown(weeks_->gLockWeek));

  weeks_->NextWeek();
  EXPECT_EQ(Current(), 3) << "the empty week 2 is passed over";
  EXPECT_TRUE(Shown(weeks_->gLockWeek)) << "a locked week is shown, with its lock";
  EXPECT_FALSE(Shown(weeks_->gStartGame));
  weeks_->PrevWeek();
  EXPECT_EQ(Current(), 1);
  // Puts the empty week in place directly, since stepping would pass over it, and asks for a
  // refresh that has to be refused.
  level_->currentWeek = 2;
  EXPECT_FALSE(weeks_->RefreshWeek()) << "a local week without songs cannot be shown";
  EXPECT_EQ(Title(), "SINGER W1") << "and nothing changes";
}

TEST_F(WeekSelectTest, AWeekShowsOneTrackSlotPerSongAndSelectingTheCurrentWeekChangesNothing) {
  Open(2);
  EXPECT_EQ(ShownTracks(), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  // Four slots for three songs: the last one must be hidden. The assert also guards the index 3 on
  // the next line.
  ASSERT_EQ(weeks_->listTracks.size(), 4u);
  EXPECT_FALSE(weeks_->listTracks[3]->GetGameObject()->ActiveSelf());

  // A marker text that a refresh would overwrite, so its survival shows that selecting the current
  // week did not redraw the title.
  weeks_->currentWeek->SetText("unchanged");
  weeks_->SelectWeek(2);
  EXPECT_EQ(Title(), "unchanged");
  weeks_->SelectWeek(4);
  EXPECT_EQ(Current(), 4);
  EXPECT_EQ(ShownTracks(), (std::vector<std::string>{"Song4"}));
}

TEST_F(WeekSelectTest, TheItemRoutineBringsTheWeeksOwnTemplateAndFillsTheWeekCurrentAtItsEnd) {
  // The key is the prefix plus the week's id, so this template serves w3 alone. It has two slots
  // for a week of one song, so one of them must end up hidden.
  engine::Templates::Register(std::string(WeekSelect::kTemplatePrefix) + "w3", [] {
    engine::GameObject* root = engine::CreateUiObject("WeekItemThree");
    auto* item = root->AddComponent<WeekSelectItem>();
    for (int i = 0; i < 2; ++i)
      item->listTrack.emplace_back(
          engine::CreateUiObject("Track", root->GetTransform())->AddComponent<engine::UiText>());
    root->SetActive(false);
    return root;
  });
  Open(2);
  Step(90);  // the load and the routine's second
  ASSERT_NE(weeks_->defaultItem, nullptr);
  EXPECT_EQ(weeks_->currentItem.Get(), weeks_->defaultItem.Get()) << "no template for w2: the default item";

  // No frame runs between the two steps, so the routine for w3 is still under way when the one for
  // w4 begins. The later one ends last and leaves the default item, filled for w4.
  weeks_->NextWeek();  // w3, with its own template
  weeks_->NextWeek();  // w4 is current when that routine ends
  Step(90);
  WeekSelectItem* item = weeks_->currentItem.Get();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetGameObject()->Name(), "WeekItemDefault") << "the routines end in the order they began";
  EXPECT_EQ(ShownTracks(), (std::vector<std::string>{"Song4"}));
  EXPECT_FALSE(engine::GameObject::Find("WeekItemThree"))
      << "an item of a week template is destroyed when replaced";

  weeks_->PrevWeek();  // w3 again
  Step(90);
  item = weeks_->currentItem.Get();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetGameObject()->Name(), "WeekItemThree");
  EXPECT_EQ(ShownTracks(), (std::vector<std::string>{"Song3"}));
  // The default item has to survive, as weeks without a template of their own use it again.
  EXPECT_FALSE(weeks_->defaultItem->GetGameObject()->ActiveSelf())
      << "the default item is hidden, not destroyed";
}

TEST_F(WeekSelectTest, TheDownloadButtonFollowsTheSwitchAndTheWeeksDownloads) {
  GameConfig::DOWNLOAD_WEEK_ENABLE = 0;
  OpenDownloadWeeks(1);
  // Starting at week 1, the six checks cover 1 to 5 and then 0, and the last step returns to 1.
  for (int i = 0; i < 6; ++i, weeks_->NextWeek()) EXPECT_FALSE(Shown(weeks_->btnDownloadWeek)) << Current();

  GameConfig::DOWNLOAD_WEEK_ENABLE = 1;
  // Going back to 0 and stepping to 1 makes the screen refresh under the new switch value.
  level_->currentWeek = 0;
  weeks_->NextWeek();
  EXPECT_TRUE(Shown(weeks_->btnDownloadWeek)) << "a week not on the device";

  // In debug mode a week marked downloaded counts as on the device.
  PlayerDataStore::IsDebugMode = true;
  // The mark is stored under the week's id, and the next step lands on w2. The fixture's
  // destructor turns debug mode off again.
  engine::PlayerPrefs::SetInt("IsDownloadedw2", 1);
  weeks_->NextWeek();
  EXPECT_FALSE(Shown(weeks_->btnDownloadWeek));
}

TEST_F(WeekSelectTest, AWeekAlreadyOnTheDeviceIsNotFetchedAgainAfterTheAd) {
  PlayerDataStore::IsDebugMode = true;
  engine::PlayerPrefs::SetInt("IsDownloadedw1", 1);
  Open(1);
  ReadyRewardedAd();
  weeks_->DownloadWeekData();
  EXPECT_FALSE(PopupMessage().empty());
  weeks_->WatchAdForDownload();
  EXPECT_TRUE(PopupMessage().empty()) << "the popup goes right after the ad is asked for";
  // A fatal failure inside a helper only leaves the helper; this wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  Step(3);
  // Neither overlay nor toast after the ad: no download was begun and none failed.
  EXPECT_FALSE(OverlayShowing());
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(WeekSelectTest, AFailedSongDownloadStopsTheWeekAndTellsThePlayer) {
  OpenDownloadWeeks(2);
  ASSERT_TRUE(Shown(weeks_->btnDownloadWeek));
  ReadyRewardedAd();
  weeks_->WatchAdForDownload();
  ASSERT_NO_FATAL_FAILURE(WatchLastAd(true));
  // Steps until the overlay goes, but for 120 frames at most, so a download that never ends fails
  // the check below instead of hanging.
  for (int i = 0; i < 120 && OverlayShowing(); ++i) Step();
  EXPECT_FALSE(OverlayShowing());
  // Week 2 has three songs, so going on after the first failure could have added more toasts than
  // this one.
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"Download failed"})) << "one failure, later songs not tried";
  EXPECT_TRUE(Shown(weeks_->btnDownloadWeek)) << "still offered";
}

TEST_F(WeekSelectTest, WithoutAnAdTheDownloadToastsAndStartsNothing) {
  Open(2);
  ads_->SetFill(false);
  weeks_->WatchAdForDownload();
  Step(2);
  EXPECT_EQ(Toasts(),
            (std::vector<std::string>{"No ads or network is not available, please try again later"}));
  EXPECT_FALSE(OverlayShowing());
}

TEST_F(WeekSelectTest, NewSongDataAsksToRefreshWhileShownAndOnlyMarksTheModListWhileHidden) {
  // The loader is created and given a frame before the screen opens, so it is already there when
  // the screen starts.
  auto* loader = engine::GameObject::Create("loader")->AddComponent<SongDataLoaderController>();
  Step();
  Open(3);
  loader->onDownloadedSongData.Invoke("test");
  EXPECT_EQ(PopupMessage(), "New song data is downloaded, do you want to refresh list song now?");
  mods_->OnClickWeekItem(1);
  weeks_->ReloadAfterSongData();
  EXPECT_TRUE(PopupMessage().empty());
  // Six mods of one week each give one row per week.
  EXPECT_EQ(RowWeeks(), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "the mod list was rebuilt";

  // With the screen hidden the same event must not raise a dialog; the reload is left as a flag on
  // the mod list.
  story_->SetActive(false);
  loader->onDownloadedSongData.Invoke("test");
  EXPECT_TRUE(PopupMessage().empty());
  EXPECT_TRUE(mods_->needReloadData);
}

}  // namespace
}  // namespace tapline
