#include "game/scenes/result_scene.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/templates.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ads/banner_ads.h"
#include "game/core/game_object_extensions.h"
#include "game/core/logic_trigger.h"
#include "game/gameplay/items/boost_item_state.h"
#include "game/menus/browse/freeplay/song_ui.h"
#include "game/ranking/player_info.h"
#include "game/results/coin_animation_controller.h"
#include "game/results/game_result_scene_controller.h"
#include "game/results/notice_new_version_controller.h"
#include "game/results/vantor_game_result.h"
#include "game/results/vantor_week_clear.h"
#include "game/rewards/coins/coin_reward_info.h"
#include "game/scenes/back_key_content.h"
#include "game/scenes/banner_strip_content.h"
#include "game/scenes/gacha_popup_content.h"
#include "game/scenes/mode_select_content.h"
#include "game/scenes/ranking_screens_content.h"
#include "game/scenes/scene_widgets.h"
#include "game/scenes/song_leaderboard_content.h"
#include "game/scenes/week_map_content.h"
#include "game/ui/counters/number_running.h"
#include "game/ui/ranking/song_leaderboard_controller.h"

namespace tapline {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;

const Color kPanelColor{0.22f, 0.24f, 0.42f, 1};
// The counter's run up to the hit percentage, in seconds.
constexpr float kCounterSeconds = 1.0f;
// The coin panel's trigger lets the panel settle before the coins fly.
constexpr float kCoinFlightDelay = 0.3f;

// Where the song result's lines sit, in fractions of the screen above the strip. Portrait stacks the score,
// the grade with the hit percentage, and the judgement lines beside the recommended column; a wide screen is
// too short for that stack, so the high-score mark stands beside the score and the grade, the judgements and
// the column share one band above the coin panel (0.305).
struct SongResultLayout {
  engine::Vector2 scoreMin, scoreMax;
  engine::Vector2 newHighScoreMin, newHighScoreMax;
  engine::Vector2 gradeMin, gradeMax;
  engine::Vector2 accuracyMin, accuracyMax;
  engine::Vector2 linesMin, linesMax;
  int linesSize;
  float recommendedTop;
};

constexpr SongResultLayout kPortraitResult{.scoreMin = {0.1f, 0.76f},
                                           .scoreMax = {0.9f, 0.84f},
                                           .newHighScoreMin = {0.25f, 0.71f},
                                           .newHighScoreMax = {0.75f, 0.76f},
                                           .gradeMin = {0.05f, 0.6f},
                                           .gradeMax = {0.5f, 0.7f},
                                           .accuracyMin = {0.52f, 0.58f},
                                           .accuracyMax = {0.95f, 0.71f},
                                           .linesMin = {0.06f, 0.3f},
                                           .linesMax = {0.45f, 0.58f},
                                           .linesSize = 24,
                                           .recommendedTop = 0.57f};
constexpr SongResultLayout kWideResult{.scoreMin = {0.04f, 0.7f},
                                       .scoreMax = {0.56f, 0.84f},
                                       .newHighScoreMin = {0.56f, 0.72f},
                                       .newHighScoreMax = {0.94f, 0.82f},
                                       .gradeMin = {0.05f, 0.56f},
                                       .gradeMax = {0.33f, 0.68f},
                                       .accuracyMin = {0.05f, 0.33f},
                                       .accuracyMax = {0.33f, 0.55f},
                                       .linesMin = {0.36f, 0.315f},
                                       .linesMax = {0.64f, 0.69f},
                                       .linesSize = 20,
                                       .recommendedTop = 0.69f};

template <class T>
void OnClick(engine::Button* button, T* target, void (T::*action)()) {
  button->onClick.AddListener([ref = engine::Ref<T>(target), action] {
    if (T* live = ref.Get()) (live->*action)();
  });
}

// A label shown by the panel, hidden until then.
engine::Ref<GameObject> Group(const std::string& name, Transform* parent, engine::Vector2 min,
                              engine::Vector2 max, const std::string& text, Color color) {
  engine::UiText* label = RichLabel(name, parent, min, max, text, 40);
  label->SetColor(color);
  label->SetBold(true);
  label->GetGameObject()->SetActive(false);
  return label->GetGameObject();
}

}  // namespace

void ComposeResultButtons(VantorGameResult& panel, Transform* parent) {
  engine::Button* home = MakeButton("BtnHome", parent, {0.04f, 0.06f}, {0.32f, 0.13f}, "Home");
  MarkBackButton(home);
  engine::Button* replay = MakeButton("BtnReplay", parent, {0.36f, 0.06f}, {0.64f, 0.13f}, "Replay");
  engine::Button* unlockReplay =
      MakeButton("BtnUnlockAndReplay", parent, {0.36f, 0.06f}, {0.64f, 0.13f}, "Unlock & replay");
  engine::Button* next = MakeButton("BtnNext", parent, {0.68f, 0.06f}, {0.96f, 0.13f}, "Next");
  engine::Button* unlockNext =
      MakeButton("BtnUnlockAndNext", parent, {0.68f, 0.06f}, {0.96f, 0.13f}, "Ads & next");
  engine::Button* coinNext =
      MakeButton("BtnUnlockByCoinAndNext", parent, {0.68f, 0.14f}, {0.96f, 0.21f}, "Coins & next");
  engine::Button* practice =
      MakeButton("BtnReplayPractice", parent, {0.36f, 0.14f}, {0.64f, 0.21f}, "Practice");
  // Three to a row: the longer translations shrink to fit.
  for (engine::Button* button : {home, replay, unlockReplay, next, unlockNext, coinNext, practice})
    FitToBox(button->GetTransform()->Find("Text")->GetGameObject()->GetComponent<engine::UiText>(), 40);
  OnClick(home, &panel, &VantorGameResult::OnClickBtnHome);
  OnClick(replay, &panel, &VantorGameResult::OnClickBtnReplay);
  OnClick(unlockReplay, &panel, &VantorGameResult::OnClickBtnUnlockAndReplay);
  OnClick(next, &panel, &VantorGameResult::OnClickBtnNext);
  OnClick(unlockNext, &panel, &VantorGameResult::OnClickBtnUnlockAndNext);
  OnClick(coinNext, &panel, &VantorGameResult::OnClickButtonUnlockByCoinAndNext);
  OnClick(practice, &panel, &VantorGameResult::OnClickBtnReplayPractice);
  panel.btnHome = home->GetGameObject();
  panel.btnReplay = replay->GetGameObject();
  panel.btnUnlockAndReplay = unlockReplay->GetGameObject();
  panel.btnNext = next->GetGameObject();
  panel.btnUnlockAndNext = unlockNext->GetGameObject();
  panel.btnUnlockByCoinAndNext = coinNext->GetGameObject();
  panel.btnReplayPractice = practice->GetGameObject();
  panel.txtNumAdsRemainCurrentSong =
      RichLabel("TxtAdsRemain", unlockReplay->GetTransform(), {0.7f, 0.6f}, {1, 1}, "", 24);
  panel.txtNumAdsRemainNextSong =
      RichLabel("TxtAdsRemain", unlockNext->GetTransform(), {0.7f, 0.6f}, {1, 1}, "", 24);
  panel.txtNumCoinNeedNextSong =
      RichLabel("TxtCoinNeed", coinNext->GetTransform(), {0.7f, 0.6f}, {1, 1}, "", 24);
  // The layout shows what fits the play; the coin offer stays hidden unless a locked next song asks for it.
  for (engine::Button* hidden : {unlockReplay, unlockNext, coinNext, practice})
    hidden->GetGameObject()->SetActive(false);
}

engine::UiText* RichLabel(const std::string& name, Transform* parent, engine::Vector2 min,
                          engine::Vector2 max, const std::string& text, int size) {
  engine::UiText* label = MakeLabel(MakeRect(name, parent, min, max), text, size);
  label->SetRichText(true);
  return label;
}

namespace {

// The play's items: a picture and the amount each, in a row beside the coins.
void ComposeItemRewards(CoinRewardInfo& reward, Transform* inside) {
  constexpr int kItemSlots = 4;
  for (int k = 0; k < kItemSlots; ++k) {
    const float left = 0.25f + k * 0.075f;
    engine::RectTransform* slot =
        MakeRect("ItemReward" + std::to_string(k), inside, {left, 0.08f}, {left + 0.07f, 0.92f});
    reward.listItemReward.emplace_back(slot->GetGameObject());
    reward.listItemRewardIcon.emplace_back(
        MakeMenuImage(MakeRect("Icon", slot->GetTransform(), {0, 0.4f}, {1, 1}), "gift"));
    reward.listItemRewardNum.emplace_back(
        MakeLabel(MakeRect("Num", slot->GetTransform(), {0, 0}, {1, 0.42f}), "", 20));
    slot->GetGameObject()->SetActive(false);
  }
}

// The boost: the button shows the multiplier the bar under it points at.
void ComposeCoinBoost(CoinRewardInfo& reward, Transform* inside) {
  engine::Button* boost = MakeButton("BtnBoostCoin", inside, {0.64f, 0.36f}, {0.98f, 0.96f}, "");
  MakeMenuImage(MakeRect("Play", boost->GetTransform(), {0.06f, 0.12f}, {0.3f, 0.88f}), "play");
  reward.boostCoinText = RichLabel("TxtBoost", boost->GetTransform(), {0.3f, 0}, {0.95f, 1}, "", 30);
  Bind(boost, &reward, "OnBoostCoin");
  reward.boostCoinButton = boost->GetGameObject();
  engine::RectTransform* track =
      MakePanel("BoostBar", boost->GetTransform(), {0, -0.55f}, {1, -0.12f}, {1, 1, 1, 0.25f}, false);
  engine::RectTransform* fill = MakePanel("Fill", track->GetTransform(), {0, 0}, {1, 1}, kAccentColor, false);
  auto* bar = track->GetGameObject()->AddComponent<engine::Slider>();
  bar->SetInteractable(false);
  bar->SetFillRect(fill);
  reward.boostCoinSlider = bar;
}

}  // namespace

CoinReward ComposeCoinReward(Transform* parent, Transform* target) {
  engine::RectTransform* box =
      MakeMenuPanel("CoinReward", parent, {0.03f, 0.215f}, {0.97f, 0.305f}, kPanelColor);
  auto* reward = box->GetGameObject()->AddComponent<CoinRewardInfo>();
  Transform* inside = box->GetTransform();
  engine::RectTransform* icon = MakeRect("Coin", inside, {0.02f, 0.2f}, {0.1f, 0.8f});
  MakeMenuImage(icon, "coin");
  reward->coinText = RichLabel("TxtCoin", inside, {0.1f, 0}, {0.24f, 1}, "0", 36);
  ComposeItemRewards(*reward, inside);
  // After the items, the gacha they pay for; shown while the play earned some.
  engine::Button* gacha =
      MakeIconTile("BtnGacha", inside, {0.555f, 0.06f}, {0.635f, 0.94f}, "Draw", kGachaButtonPicture);
  Bind(gacha, ComposeGachaController(nullptr), "OnClickGachaButton");
  reward->buttonGacha = gacha->GetGameObject();
  gacha->GetGameObject()->SetActive(false);
  ComposeCoinBoost(*reward, inside);
  auto* trigger = box->GetGameObject()->AddComponent<LogicTrigger>();
  trigger->delayTime_5_3 = kCoinFlightDelay;
  box->GetGameObject()->SetActive(false);

  auto* coins = MakeRect("CoinFlight", parent, {0, 0}, {1, 1})
                    ->GetGameObject()
                    ->AddComponent<CoinAnimationController>();
  engine::RectTransform* coin = MakeRect("FlyingCoin", coins->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f});
  coin->SetSizeDelta({56, 56});
  MakeMenuImage(coin, "coin");
  coin->GetGameObject()->SetActive(false);
  coins->coinPrefab = coin->GetGameObject();
  coins->fromPosition = icon->GetTransform();
  coins->toPosition = target;
  return {reward, coins};
}

namespace {

// The recommended songs: a scrolling column beside the result lines, its free-play rows drawn at a little
// under half size.
void ComposeRecommendedSongs(VantorGameResult& panel, Transform* parent, float top) {
  // The rows keep their layout at this scale; the column is as wide as a row, against the board's right.
  constexpr float kRowScale = 0.46f;
  engine::RectTransform* templates = MakeRect("Templates", parent, {0, 0}, {0, 0});
  templates->GetGameObject()->SetActive(false);
  SongUI* row = MakeSongTemplate(templates->GetTransform());
  // Its foot stands clear of the coin panel's top (0.305), so no row is ever drawn under the panel.
  engine::RectTransform* view =
      MakePanel("Recommended", parent, {0.95f, 0.315f}, {0.95f, top}, {0, 0, 0, 0.01f}, true);
  view->SetPivot({1, 0.5f});
  view->SetSizeDelta({row->GetComponent<engine::RectTransform>()->SizeDelta().x * kRowScale, 0});
  engine::RectTransform* content =
      MakeScrollColumn(view, 0, row->GetComponent<engine::RectTransform>()->SizeDelta().x, 12);
  content->GetTransform()->SetLocalScale({kRowScale, kRowScale, 1});

  // Every free-play mode lists its recommendations with the one row.
  panel.makeRecommendedSongCell = [prefab = engine::Ref<SongUI>(row)](Transform& container, GameMode mode,
                                                                      const RecommendedSong& song) {
    SongUI* shape = prefab.Get();
    if (!shape) return false;
    shape->gameMode = mode;
    SongUI* cell = engine::Instantiate(shape, &container);
    cell->GetGameObject()->SetActive(true);
    cell->GetTransform()->SetLocalScale({1, 1, 1});
    cell->SetInfo("", song.song, song.stars, song.adsRemaining, song.favourite, song.unlocked, song.adsNeeded,
                  nullptr);
    SetShown(cell->btnPreviewMusic, false);
    cell->AllowSongLeaderboard(song.showLeaderboard);
    return true;
  };
  panel.container = content->GetTransform();
}

// The house banner strip under the board (shown by the panel for a song of a listed week) and the song
// leaderboard and PP ranking buttons in `parent`; their panels (shown by the buttons when they are on) in
// `overlay`, over everything of the result, its header included.
void ComposeLeaderboards(VantorGameResult& panel, Transform* parent, Transform* overlay) {
  engine::RectTransform* strip = MakeRect("BannerAds", parent, {0.03f, 0}, {0.97f, 0.04f});
  auto* banner = strip->GetGameObject()->AddComponent<BannerAds>();
  banner->text = RichLabel("Text", strip->GetTransform(), {0, 0}, {1, 1}, "", 24);
  strip->GetGameObject()->SetActive(false);
  panel.banner = banner;

  // The buttons' labels shrink to a short board's height, as at 16:9.
  engine::Button* top = MakeButton("ButtonLeaderboard", parent, {0.04f, 0.14f}, {0.17f, 0.21f}, "Top");
  engine::Button* pp = MakeButton("ButtonLeaderboardPP", parent, {0.19f, 0.14f}, {0.32f, 0.21f}, "PP");
  for (engine::Button* button : {top, pp}) FitToBox(LabelOf(button), 40);
  panel.buttonLeaderboard = top->GetGameObject();
  panel.buttonLeaderboardPP = pp->GetGameObject();
  panel.buttonLeaderboard->SetActive(false);
  panel.buttonLeaderboardPP->SetActive(false);

  panel.songLeaderboardController = ComposeSongLeaderboardPanel(overlay);
  // The mode select's PP ranking screen, hidden until the PP button shows it.
  if (const engine::GameObject* ranking = engine::Templates::Load(kPlayerPPRankingScreenPath)) {
    engine::GameObject* screen = engine::Instantiate(ranking, overlay);
    panel.ppRanking = screen->GetComponentInChildren<PlayerPPRankingController>(true);
    screen->SetActive(false);
  }
}

}  // namespace

Transform* ComposeCoinCounter(Transform* parent) {
  engine::RectTransform* counter = MakeRect("CoinCounter", parent, {0.74f, 0.93f}, {0.96f, 0.98f});
  MakeMenuImage(MakeRect("Icon", counter->GetTransform(), {0, 0}, {0.35f, 1}), "coin");
  // The player's coins, kept current by whoever changes them.
  auto* header = counter->GetGameObject()->AddComponent<PlayerInfo>();
  header->coinText = MakeLeftLabel(MakeRect("TxtCoins", counter->GetTransform(), {0.4f, 0}, {1, 1}), "", 36);
  header->coinText->SetBold(true);
  return counter->GetTransform();
}

namespace {

void ComposeSongResultPanel(GameResultSceneController& controller, Transform* canvas) {
  engine::RectTransform* root = MakeRect("GameResult", canvas, {0, 0}, {1, 1});
  auto* panel = root->GetGameObject()->AddComponent<VantorGameResult>();
  Transform* inside = root->GetTransform();
  MakeMenuPanel("Board", inside, {0.03f, 0.04f}, {0.97f, 0.9f}, kPanelColor);
  Transform* counter = ComposeCoinCounter(inside);

  // The header is the screen's title: it stays above the week-clear panel too.
  panel->gameResultText = RichLabel("Title", canvas, {0.05f, 0.9f}, {0.72f, 0.98f}, "", 72);
  panel->gameResultText->SetBold(true);
  // Some languages' word for a win is two words: they shrink to the one line the header has.
  FitToBox(panel->gameResultText.Get(), 72);
  panel->txtSongName = RichLabel("TxtSongName", inside, {0.06f, 0.84f}, {0.94f, 0.89f}, "", 30);
  FitToBox(panel->txtSongName.Get(), 30);
  const SongResultLayout& layout = engine::Screen::IsWide() ? kWideResult : kPortraitResult;
  panel->txtScore = RichLabel("TxtScore", inside, layout.scoreMin, layout.scoreMax, "", 72);
  FitToBox(panel->txtScore.Get(), 72);
  panel->gNewHighScore =
      RichLabel("NewHighScore", inside, layout.newHighScoreMin, layout.newHighScoreMax, "NEW HIGH SCORE!", 32)
          ->GetGameObject();
  panel->gNewHighScore->SetActive(false);

  engine::UiText* accuracy = RichLabel("TxtAccuracy", inside, layout.accuracyMin, layout.accuracyMax, "", 36);
  auto* running = accuracy->GetGameObject()->AddComponent<NumberRunning>();
  running->text = accuracy;
  running->suffix.assign(1, '%');
  running->timeRun = kCounterSeconds;
  panel->accuracyNumberRunning = running;

  const auto grade = [&](const std::string& name, const std::string& text, Color color) {
    return Group(name, inside, layout.gradeMin, layout.gradeMax, text, color);
  };
  panel->groupWin = grade("GroupWin", "", Color::White());
  panel->groupLose = grade("GroupLose", "FAILED", Color(1, 0.3f, 0.25f, 1));
  panel->groupPerfect = grade("GroupPerfect", "PERFECT", Color(1, 0.85f, 0.3f, 1));
  panel->groupExcellent = grade("GroupExcellent", "EXCELLENT", Color(0.6f, 0.9f, 1, 1));
  panel->groupGreat = grade("GroupGreat", "GREAT", Color(0.5f, 1, 0.6f, 1));
  panel->groupGood = grade("GroupGood", "GOOD", Color(0.85f, 0.85f, 1, 1));
  panel->groupPoor = grade("GroupPoor", "POOR", Color(0.8f, 0.6f, 0.9f, 1));

  // The content's own clips: the crowd for a strong win, a bright tune for a fair one, the game-over close
  // for a weak one or a loss.
  panel->bgmPerfect = engine::Resources::Load<engine::AudioClip>("Audio/cheeringppl");
  panel->bgmNormal = engine::Resources::Load<engine::AudioClip>("Audio/winTune");
  panel->bgmPoor = engine::Resources::Load<engine::AudioClip>("Audio/gameOverEnd");

  // Left of the recommended column, which takes the board's right side.
  engine::UiText* lines =
      RichLabel("TxtResult", inside, layout.linesMin, layout.linesMax, "", layout.linesSize);
  lines->SetAlignment(engine::TextAnchor::UpperLeft);
  // A short board shrinks the lines together with their numbers beside them.
  FitToBox(lines, layout.linesSize);
  panel->txtResult = lines;
  // The judgement numbers in a column of their own, right-aligned against the names.
  engine::UiText* values =
      RichLabel("TxtResultValues", inside, layout.linesMin, layout.linesMax, "", layout.linesSize);
  values->SetAlignment(engine::TextAnchor::UpperRight);
  FitToBox(values, layout.linesSize);
  panel->txtResultValues = values;
  ComposeRecommendedSongs(*panel, inside, layout.recommendedTop);
  const CoinReward coins = ComposeCoinReward(inside, counter);
  panel->coinRewardInfo = coins.info;
  panel->coinAnimationController = coins.flight;
  ComposeResultButtons(*panel, inside);
  ComposeLeaderboards(*panel, inside, canvas);
  root->GetGameObject()->SetActive(false);
  controller.gGameResult = root->GetGameObject();
}

// How a week-clear panel looks: the plain one, or the festive one of the Christmas event with its
// greeting and a garland of stars along the board's top.
struct WeekClearLook {
  const char* name;
  Color board;
  const char* title;
  bool festive;
};

const WeekClearLook kWeekClearLook{"WeekClear", kPanelColor, "<color=#FBEF73>WEEK CLEAR!</color>", false};
const WeekClearLook kWeekClearXmasLook{"WeekClearXmas", Color(0.1f, 0.34f, 0.22f, 1),
                                       "<color=#FF6B6B>WEEK</color> <color=#FBEF73>CLEAR!</color>", true};

void ComposeGarland(Transform* parent) {
  constexpr int kStars = 7;
  for (int i = 0; i < kStars; ++i) {
    const float left = 0.06f + static_cast<float>(i) * 0.13f;
    const float top = 0.898f - static_cast<float>(i % 2) * 0.006f;
    MakeMenuImage(MakeRect("Star" + std::to_string(i), parent, {left, top - 0.022f}, {left + 0.05f, top}),
                  "star");
  }
}

engine::Ref<GameObject> ComposeWeekClearPanel(GameResultSceneController& controller, Transform* canvas,
                                              const WeekClearLook& look) {
  engine::RectTransform* root = MakeRect(look.name, canvas, {0, 0}, {1, 1});
  auto* panel = root->GetGameObject()->AddComponent<VantorWeekClear>();
  Transform* inside = root->GetTransform();
  engine::RectTransform* board = MakeMenuPanel("Board", inside, {0.03f, 0.04f}, {0.97f, 0.9f}, look.board);
  Transform* counter = ComposeCoinCounter(inside);
  RichLabel("TxtWeekClear", inside, {0.05f, 0.8f}, {0.95f, 0.9f}, look.title, 72)->SetBold(true);
  if (look.festive) {
    // The kit's board tinted the event's green.
    board->GetGameObject()->GetComponent<engine::UiImage>()->SetColor(look.board);
    ComposeGarland(inside);
    RichLabel("TxtGreeting", inside, {0.05f, 0.76f}, {0.95f, 0.8f}, "<color=#FBEF73>HAPPY HOLIDAYS!</color>",
              32);
  }
  panel->txtResult = RichLabel("TxtResult", inside, {0.06f, 0.62f}, {0.94f, 0.76f}, "", 36);
  engine::RectTransform* unlock = MakeRect("UnlockWeek", inside, {0.06f, 0.46f}, {0.94f, 0.61f});
  RichLabel("Title", unlock->GetTransform(), {0, 0.6f}, {1, 1}, "NEW WEEK UNLOCKED", 44)->SetBold(true);
  panel->txtResult2 = RichLabel("TxtResult2", unlock->GetTransform(), {0, 0}, {1, 0.6f}, "", 32);
  unlock->GetGameObject()->SetActive(false);
  panel->gUnlockWeek = unlock->GetGameObject();
  panel->weekProgressionUI = ComposeWeekMap(inside, {0.03f, 0.3f}, {0.97f, 0.45f});
  const CoinReward coins = ComposeCoinReward(inside, counter);
  panel->coinRewardInfo = coins.info;
  panel->coinAnimationController = coins.flight;
  engine::Button* home = MakeButton("BtnHome", inside, {0.06f, 0.06f}, {0.46f, 0.14f}, "Home");
  MarkBackButton(home);
  OnClick(home, panel, &VantorWeekClear::OnBtnHomeClick);
  OnClick(MakeButton("BtnContinue", inside, {0.54f, 0.06f}, {0.94f, 0.14f}, "Continue"), &controller,
          &GameResultSceneController::OnBtnClearWeekClick);
  root->GetGameObject()->SetActive(false);
  return root->GetGameObject();
}

// A boost offer: taking it sets the boost for the replay; either way the held game scene comes in.
engine::Ref<GameObject> ComposeBoostPopup(GameResultSceneController& controller, Transform* canvas,
                                          const std::string& name, const std::string& offer, bool* flag) {
  engine::RectTransform* shade = MakePanel(name, canvas, {0, 0}, {1, 1}, kResultShade, true);
  Transform* inside =
      MakeMenuPanel("Box", shade->GetTransform(), {0.1f, 0.35f}, {0.9f, 0.65f}, kPanelColor)->GetTransform();
  RichLabel("TxtOffer", inside, {0.05f, 0.6f}, {0.95f, 0.9f}, offer, 44);
  engine::Button* use = MakeButton("BtnUse", inside, {0.08f, 0.12f}, {0.48f, 0.4f}, "Use");
  engine::Button* skip = MakeButton("BtnSkip", inside, {0.52f, 0.12f}, {0.92f, 0.4f}, "No thanks");
  MarkBackButton(skip);
  const engine::Ref<GameResultSceneController> scene(&controller);
  const engine::Ref<GameObject> popup(shade->GetGameObject());
  auto close = [scene, popup](bool take, bool* boost) {
    if (take) *boost = true;
    if (GameObject* shown = popup.Get()) shown->SetActive(false);
    if (GameResultSceneController* live = scene.Get()) live->AllowActiveScene();
  };
  use->onClick.AddListener([close, flag] { close(true, flag); });
  skip->onClick.AddListener([close, flag] { close(false, flag); });
  shade->GetGameObject()->SetActive(false);
  return shade->GetGameObject();
}

}  // namespace

void ComposeGameResultScene() {
  auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetBackgroundColor(kScreenColor);
  auto* controller = GameObject::Create("SceneController")->AddComponent<GameResultSceneController>();
  GameObject::Create("NoticeNewVersion")->AddComponent<NoticeNewVersionController>();
  engine::Canvas* canvas = MakeScreenCanvas("Canvas", 0);
  engine::Transform* top = MakeScreenArea(canvas);
  ComposeSongResultPanel(*controller, top);
  controller->gWeekClear = ComposeWeekClearPanel(*controller, top, kWeekClearLook);
  controller->gWeekClearXmas = ComposeWeekClearPanel(*controller, top, kWeekClearXmasLook);
  ComposeBoostPopups(*controller, top);
  PlaceBackKey(canvas->GetTransform(), false);
}

void ComposeBoostPopups(GameResultSceneController& controller, Transform* canvas) {
  controller.itemBoostUseAutoPopup =
      ComposeBoostPopup(controller, canvas, "BoostHealth", "Extra health?", &BoostItemState::isHealthActive);
  controller.itemGhostTappingBoostUseAutoPopup = ComposeBoostPopup(
      controller, canvas, "BoostGhostTap", "Ghost tapping?", &BoostItemState::isGhostTapActive);
  controller.itemDerodEdedBoostUseAutoPopup = ComposeBoostPopup(
      controller, canvas, "BoostDerodEded", "Lucky star?", &BoostItemState::isDerodEdedActive);
}

}  // namespace tapline
