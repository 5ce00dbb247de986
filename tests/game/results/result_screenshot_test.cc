// The result scene drawn offscreen at 9:16: the song panel after a won play's reveal and the week-clear
// panel at 5 s. Every label shown must be drawn with real glyphs and leave ink in its rect. The frames go
// to the test's temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/font/font_system.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/services/store_review.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/ads/ads_manager.h"
#include "game/catalogue/level_controller.h"
#include "game/core/game_config.h"
#include "game/cosmetics/selected_character_resource.h"
#include "game/gameplay/data_transaction.h"
#include "game/results/game_result_scene_controller.h"
#include "game/results/vantor_week_clear.h"
#include "game/rewards/coins/coin_reward_info.h"
#include "tests/game/core/scene_test_support.h"
#include "tests/game/cosmetics/cosmetics_test_support.h"
#include "tests/game/ui/popups/popup_fixture.h"
#include "tests/support/frame_capture.h"
#include "tests/support/tap.h"

namespace tapline::testing {
namespace {

using engine::GameObject;

// Fixture that fills the level catalogue and the shared play record before a test opens the scene.
// The result scene shows what it finds there, so a test that wants other values sets them before
// its Open call, as the coin panel test does with its bonus.
class ResultScreenshot : public SceneSwitchTest {
 protected:
  // Stored preferences are cleared first, so no high score or week unlock left by another test can
  // change what the panels show. 360 by 640 is the 9:16 shape that the pixel checks run at.
  ResultScreenshot() {
    engine::PlayerPrefs::DeleteAll();
    engine::Services::SetStoreReview(std::make_shared<engine::FakeStoreReview>());
    engine::Screen::SetResolution(360, 640);
    level_ = GameObject::Create("Level")->AddComponent<LevelController>();
    // The order counts: currentSongId is an index into this list, so index 1 is w1-b, the last
    // song of week 1. Week 2 needs songs of its own to be unlocked by the week-clear panel.
    level_->listSong = {Song("w1-a", "Night Run", 1, "Mira"), Song("w1-b", "Last Light", 1, "Mira"),
                        Song("w2-a", "Neon Tide", 2, "Orin"), Song("w2-b", "Glass Road", 2, "Orin")};
    // The ids have to equal the weekId that Song builds from the week number, "week1" for week 1,
    // because songs and weeks are matched by that text.
    WeekInfo first, second;
    first.week = 1;
    first.weekId = "week1";
    first.weekName = "Night Run";
    first.iconOP = engine::Resources::Load<engine::Sprite>("Sprites/Icons/Mira");
    second.week = 2;
    second.weekId = "week2";
    second.weekName = "Neon Tide";
    second.iconOP = engine::Resources::Load<engine::Sprite>("Sprites/Icons/Orin");
    level_->weeksInfo = {first, second};
    level_->currentScore = 98765;
    level_->weekScore = 187530;
    // The record is one shared instance that outlives a test, so the fields a panel shows are
    // written again here instead of being left to their last values.
    DataTransaction* record = DataTransaction::Instance();
    record->gameResult = GameResultType::WIN;
    record->perfectCount = 412;
    record->goodCount = 31;
    record->coolCount = 6;
    record->badCount = 2;
    record->missCount = 0;
    record->gameAccuracy = 97.5f;
    record->topPercent = 4;
    record->ratingFC = "FC";
    record->ratingLevel = RatingLevel::Excellent;
    record->coinBonus = 12;
    record->xCoinTimes = 1;
    record->hasCustomSong = false;
    record->matchRecorder = std::make_shared<MatchRecorder>();
    record->matchRecorder->accuracy = 97.5f;
  }

  // Builds the week id from the number, so a song cannot disagree with its own week: week 2 gives
  // "week2".
  static SongPtr Song(const std::string& id, const std::string& name, int week, const std::string& singer) {
    auto song = std::make_shared<tapline::Song>();
    song->id = id;
    song->songName = name;
    song->singer = singer;
    song->week = week;
    song->weekId = "week" + std::to_string(week);
    return song;
  }

  // Lays out the canvases, runs one frame and then takes the picture. The pixel checks read rects
  // from the live scene, so a test must not step the world between this call and those checks, or
  // the rects may no longer match the picture.
  engine::Image Render(const std::string& name) {
    world_->Service<engine::Renderer>();
    engine::Canvas::ForceUpdateCanvases();
    Step();
    return engine::testing::CaptureFrame(*world_, "results", name);
  }

  // Pixels inside the rect brighter than every surface of the panels: the glyphs.
  static int InkIn(const engine::Image& frame, engine::RectTransform* rect) {
    // The three channels are added and must pass 330, an average of 110. A grey of 110, 110, 110
    // makes exactly 330 and is not counted, while 111, 111, 111 makes 333 and is.
    return engine::testing::PixelsIn(frame, *rect, [](const uint8_t* p) { return p[0] + p[1] + p[2] > 330; });
  }

  // Rows of a scrolling list that lie partly outside its mask are clipped, not drawn whole.
  static bool WhollyInsideItsMask(engine::UiText& label) {
    // Walks up from the label's parent, and the nearest mask alone decides. Corner 0 is the lower
    // left and corner 2 the upper right, so the four comparisons ask whether the label's whole
    // rect lies in the mask's; touching edges count as inside. A label under no mask passes.
    for (engine::Transform* t = label.GetTransform()->Parent(); t; t = t->Parent()) {
      if (!t->GetGameObject()->GetComponent<engine::RectMask2D>()) continue;
      const auto inner = engine::RectTransform::Of(*label.GetGameObject())->GetWorldCorners();
      const auto outer = engine::RectTransform::Of(*t->GetGameObject())->GetWorldCorners();
      return inner[0].x >= outer[0].x && inner[0].y >= outer[0].y && inner[2].x <= outer[2].x &&
             inner[2].y <= outer[2].y;
    }
    return true;
  }

  // Returns the labels checked.
  int ExpectDrawnWithRealGlyphs(const engine::Image& frame, const GameObject& root) {
    auto& fonts = world_->Service<engine::FontSystem>();
    int labels = 0;
    for (engine::UiText* label : root.GetComponentsInChildren<engine::UiText>()) {
      // Skipped labels are not counted. Callers therefore check the returned number too, since a
      // panel with no text at all would otherwise pass without a single check.
      if (label->Text().empty() || !WhollyInsideItsMask(*label)) continue;
      ++labels;
      SCOPED_TRACE(label->GetGameObject()->Name() + ": " + label->Text());
      for (char32_t c : CodePoints(label->Text())) {
        // A line break moves the pen and has no glyph to look for.
        if (c == U'\n') continue;
        EXPECT_TRUE(fonts.CanRender(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
      }
      const engine::TextStyle style = label->Style();
      // U+E000 is a private-use character, which text fonts normally leave without a glyph. The
      // label must measure wider than that one character in the same style, so a text that
      // collapses to a single placeholder fails here.
      EXPECT_GT(fonts.PreferredSize(label->Text(), style).x, fonts.PreferredSize("\uE000", style).x);
      EXPECT_GT(InkIn(frame, engine::RectTransform::Of(*label->GetGameObject())), 10)
          << "no ink in the label";
    }
    return labels;
  }

  // The last song of week 1 in story mode: its result, then Next and five seconds of the week-clear panel.
  GameResultSceneController* ShowWeekClearForFiveSeconds() {
    // The mode, the song and the week are set before the scene opens. Song index 1 ends week 1,
    // which is what makes Next lead to the week-clear panel instead of to another song.
    level_->gameMode = GameMode::StoryMode;
    level_->currentSongId = 1;
    level_->currentWeek = 1;
    Open(SceneController::SCENE_GAME_RESULT());
    Step(3);
    GameResultSceneController* scene = GameResultSceneController::ins.Get();
    scene->OnBtnNextClick();
    // 300 frames at 60 a second are the five seconds, counted from the click on Next.
    Step(300);
    return scene;
  }

  // Not owned here: the component belongs to the game object made in the constructor.
  LevelController* level_ = nullptr;
};

TEST_F(ResultScreenshot, TheSongPanelAfterAWonPlaysReveal) {
  Open(SceneController::SCENE_GAME_RESULT());
  // Three normal frames let the scene start, then 70 long ones of 0.1 s pass seven seconds, enough
  // for the reveal to finish before the picture.
  Step(3);
  Step(70, 0.1);
  GameResultSceneController* scene = GameResultSceneController::ins.Get();
  const engine::Image frame = Render("song_result");
  const GameObject& panel = *scene->gGameResult;
  for (const char* shown :
       {"Title", "TxtScore", "TxtResult", "GroupExcellent", "CoinReward", "BtnHome", "BtnReplay", "BtnNext"})
    EXPECT_TRUE(GameObject::Find(shown) && GameObject::Find(shown)->ActiveInHierarchy()) << shown;
  const std::string lines = GameObject::Find("TxtResult")->GetComponent<engine::UiText>()->Text();
  // Eight line breaks separate nine lines, so a missing or an added line changes the count.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 8) << "eight judgement lines and the top line";
  EXPECT_GT(ExpectDrawnWithRealGlyphs(frame, panel), 5);
  EXPECT_EQ(ExpectDrawnWithRealGlyphs(frame, *GameObject::Find("Title")), 1);
}

// The coin panel with the bar held on x4 and three items in its four slots, then after a watched ad: the
// sum and no offer. Everything inside the panel, labels inked, pictures drawn.
TEST_F(ResultScreenshot, TheCoinPanelAtX4WithThreeItemsThenBoosted) {
  // Replaces the fixture's bonus of 12 before the scene opens. With 25 the boosted sum is easy to
  // tell from the plain one: 25 against 100.
  DataTransaction::Instance()->coinBonus = 25;
  DataTransaction::Instance()->listGachaItemRewards = {{{}, 3}, {{}, 1}, {{}, 12}};
  ads_->SetFill(true);
  Open(SceneController::SCENE_GAME_RESULT());
  Step(3);
  Step(70, 0.1);
  AdsManager::Instance()->IsRewardedInterstitialAdReady();
  Step(3);
  CoinRewardInfo* reward = GameObject::Find("CoinReward")->GetComponent<CoinRewardInfo>();
  // The value is about 0.42 and must land on the x4 part of the bar; the assertion below confirms
  // it. The handler is called by hand so that the label follows the value now, and the slider's
  // tween is killed because the frame run by Render would otherwise move the bar on.
  reward->boostCoinSlider->SetValue(5.5f / 13);
  reward->OnBoostSliderChanged();
  engine::Tweens::Kill(engine::Ref<engine::Object>(reward->boostCoinSlider.Get()));
  ASSERT_EQ(reward->boostCoinText->Text(), "x4");
  const engine::Image offer = Render("coin_panel");
  engine::RectTransform* box = engine::RectTransform::Of(*reward->GetGameObject());
  // Half a unit of slack on each side absorbs rounding in the layout.
  const auto inside = [box](GameObject* part) {
    const auto inner = engine::RectTransform::Of(*part)->GetWorldCorners();
    const auto outer = box->GetWorldCorners();
    return inner[0].x >= outer[0].x - 0.5f && inner[0].y >= outer[0].y - 0.5f &&
           inner[2].x <= outer[2].x + 0.5f && inner[2].y <= outer[2].y + 0.5f;
  };
  // Pictures may be darker than text, so the sum needs to pass only 250 here: 90, 90, 90 makes 270
  // and counts as picture, though InkIn would ignore it.
  const auto pictured = [](const engine::Image& frame, GameObject* part) {
    return engine::testing::PixelsIn(frame, *engine::RectTransform::Of(*part),
                                     [](const uint8_t* p) { return p[0] + p[1] + p[2] > 250; });
  };
  EXPECT_GE(ExpectDrawnWithRealGlyphs(offer, *reward->GetGameObject()), 5) << "coins, three amounts, x4";
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_TRUE(reward->listItemReward[k]->ActiveInHierarchy());
    EXPECT_TRUE(inside(reward->listItemReward[k].Get())) << k;
    EXPECT_GT(pictured(offer, reward->listItemRewardIcon[k]->GetGameObject()), 50) << k;
  }
  // Three rewards fill slots 0 to 2. ActiveSelf shows that the fourth slot itself is switched off,
  // not merely hidden by a parent.
  EXPECT_FALSE(reward->listItemReward[3]->ActiveSelf());
  EXPECT_TRUE(inside(reward->boostCoinButton.Get()));
  EXPECT_TRUE(inside(reward->boostCoinSlider->GetGameObject()));
  EXPECT_TRUE(inside(reward->coinText->GetGameObject()));

  ASSERT_TRUE(engine::testing::Tap(*world_, reward->boostCoinButton.Get()));
  // Waits at most 120 frames, two seconds, for the ad to appear, and stops at the first one.
  for (int i = 0; i < 120 && ads_->Shown().empty(); ++i) Step();
  ASSERT_FALSE(ads_->Shown().empty());
  // The reward is raised before the closing, and the sum is read only after both and another three
  // seconds of frames for the panel to settle.
  ads_->Shown().back()->RaiseReward({});
  ads_->Shown().back()->closed.Raise();
  Step(3);
  Step(30, 0.1);
  EXPECT_EQ(reward->coinText->Text(), "100") << "25 and three times 25 more";
  const engine::Image boosted = Render("coin_panel_boosted");
  EXPECT_FALSE(reward->boostCoinButton->ActiveInHierarchy());
  EXPECT_GT(InkIn(boosted, engine::RectTransform::Of(*reward->coinText->GetGameObject())), 10);
}

TEST_F(ResultScreenshot, TheWeekClearPanelAtFiveSecondsWithItsUnlockLine) {
  GameResultSceneController* scene = ShowWeekClearForFiveSeconds();
  ASSERT_TRUE(scene->gWeekClear->ActiveSelf());
  const engine::Image frame = Render("week_clear");
  EXPECT_TRUE(GameObject::Find("UnlockWeek") && GameObject::Find("UnlockWeek")->ActiveInHierarchy());
  // The map of the two weeks, the cleared one first, its line to the unlocked one drawn.
  const WeekProgressionUI* map = scene->gWeekClear->GetComponent<VantorWeekClear>()->weekProgressionUI.Get();
  ASSERT_TRUE(map && map->GetGameObject()->ActiveInHierarchy());
  // One cell for each of the two weeks in the fixture. The single segment in use below is the line
  // from week 1 to week 2.
  ASSERT_EQ(map->weekItems.size(), 2u);
  const WeekProgressionItem& cleared = *map->weekItems[0];
  EXPECT_EQ(cleared.weekName->Text(), "Night Run");
  EXPECT_EQ(cleared.linePaths[0]->SegmentPool().InUseList().size(), 1u);
  EXPECT_GT(ExpectDrawnWithRealGlyphs(frame, *scene->gWeekClear), 7);
}

// The Christmas panel: the same panel in the event's look, with its greeting and garland.
TEST_F(ResultScreenshot, TheChristmasWeekClearPanelAtFiveSeconds) {
  // The override and the collection are locals that must live as long as the scene is used: the
  // shared resource is handed a plain pointer and does not keep the collection alive. The
  // character "lumi" is the prize still to be won, without which the ordinary panel would show.
  ConfigOverride event(GameConfig::EVENT_XMAS, 1);
  const auto dorvins = Collection({Record("lumi")});
  SelectedCharacterResource::Instance()->dorvins = dorvins.get();
  GameResultSceneController* scene = ShowWeekClearForFiveSeconds();
  ASSERT_TRUE(scene->gWeekClearXmas->ActiveSelf());
  EXPECT_FALSE(scene->gWeekClear->ActiveSelf());
  const engine::Image frame = Render("week_clear_xmas");
  EXPECT_TRUE(GameObject::Find("TxtGreeting")->ActiveInHierarchy());
  EXPECT_GT(ExpectDrawnWithRealGlyphs(frame, *scene->gWeekClearXmas), 7);
}

}  // namespace
}  // namespace tapline::testing
