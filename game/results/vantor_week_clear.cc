/*
 * Plays the closing sequence of a cleared week: song and score lines, coin reward, unlocking of
 * the next week, then the week map's animation. Start stores the week as complete, while the
 * coroutine begun on enabling does the staged part and sets sequenceDone at its end. The home
 * button pays the bonus once, then leaves through the loading icon and a possible ad to the mode
 * selection. Progress comes from the shared LevelController, and a try week neither stores
 * completion nor unlocks anything.
 */
#include "game/results/vantor_week_clear.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/wait.h"
#include "game/ads/ads_manager.h"
#include "game/audio/audio_manager2.h"
#include "game/catalogue/level_controller.h"
#include "game/core/logic_trigger.h"
#include "game/core/text_helper.h"
#include "game/results/game_result_scene_controller.h"
#include "game/results/result_text.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/loading/scene_loading_icon.h"
#include "game/ui/screens/scene_controller.h"

namespace tapline {
namespace {

// Seconds; the waits of the sequence are one or two of these steps.
constexpr float kStep = 0.5f;
constexpr const char* kScoreFormat = "\nScore:{0} - <color=#FBEF73>High score: {1}</color>";

void Confirm() {
  AudioManager2::Instance()->PlaySFX("confirmMenu", "", -1);
}

std::string Upper(std::string text) {
  // Taking each char as unsigned matters: std::toupper is undefined for negative values other than
  // EOF, which bytes of non-ASCII text can be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

void VantorWeekClear::Describe(engine::TypeBuilder<VantorWeekClear>& type) {
  type.Field("txtResult", &VantorWeekClear::txtResult)
      .Field("gUnlockWeek", &VantorWeekClear::gUnlockWeek)
      .Field("txtResult2", &VantorWeekClear::txtResult2)
      .Field("sequenceDone", &VantorWeekClear::sequenceDone)
      .Field("weekProgressionUI", &VantorWeekClear::weekProgressionUI)
      .Field("coinRewardInfo", &VantorWeekClear::coinRewardInfo)
      .Field("coinAnimationController", &VantorWeekClear::coinAnimationController)
      .Operation("OnBtnHomeClick", &VantorWeekClear::OnBtnHomeClick);
}

// Each enabling before sequenceDone is set plays the sequence from its beginning; afterwards none
// does.
void VantorWeekClear::OnEnable() {
  if (!sequenceDone) StartCoroutine(PlayWeekClearSequence());
}

void VantorWeekClear::Start() {
  LevelController* level = LevelController::ins.Get();
  if (!level || level->IsTryWeek()) return;
  // An empty id means there is no record to mark, so the week is logged and left alone.
  if (level->GetWeekIdByWeek(level->currentWeek).empty()) {
    engine::Log::Error("Week " + std::to_string(level->currentWeek) +
                       " has no record; its completion is not stored");
    return;
  }
  level->SetWeekCompleteStatus(level->gameMode, level->currentWeek, 1);
}

std::string VantorWeekClear::JoinSongNames(const std::vector<SongPtr>& songs) {
  std::string names;
  for (const SongPtr& song : songs) names += song->songName + " - ";
  // Cuts the last separator: songs A and B give "A - B - " and then "A - B". For an empty list the
  // size test yields 0, since the unsigned subtraction would otherwise wrap round.
  return names.substr(0, names.size() >= 3 ? names.size() - 3 : 0);
}

engine::Routine VantorWeekClear::PlayWeekClearSequence() {
  co_yield engine::Wait::Seconds(kStep);
  LevelController* level = LevelController::ins.Get();
  const SongPtr song = level ? level->GetCurrentSong() : nullptr;
  // Leaves sequenceDone unset, so the next enabling tries again.
  if (!song) co_return;
  const int stored = PlayerDataStore::GetHighScore(level->gameMode, level->eventId + "week-" + song->weekId);
  const std::string info = Upper(song->singer) + " - " +
                           ResultText::Translate(Upper(engine::EnumToName(level->gameDifficultMode)));
  // The best shown is the larger of this score and the stored one: 12000 against a stored 9000
  // shows 12,000 twice if thousands are grouped by commas. The line is built before the waits, so
  // a later reset of the week's score cannot change it.
  const std::string score =
      ResultText::Format(kScoreFormat, TextHelper::FormatThousands(level->weekScore),
                         TextHelper::FormatThousands(std::max(level->weekScore, stored)));
  if (engine::UiText* text = txtResult.Get()) text->SetText("");
  co_yield engine::Wait::Seconds(2 * kStep);

  Confirm();
  if (engine::UiText* text = txtResult.Get()) text->SetText(info);
  co_yield engine::Wait::Seconds(kStep);
  Confirm();
  if (engine::UiText* text = txtResult.Get()) text->SetText(text->Text() + score);
  co_yield engine::Wait::Seconds(kStep);

  FillCoinReward(level->GetCoinBonusWhenClearWeek());
  // No week to unlock after this one counts as a cleared week.
  const int nextWeek = LevelController::GetNextWeekCanUnlock(level->currentWeek);
  // A negative week number means there is none to unlock, so no songs are asked for.
  const std::vector<SongPtr> nextSongs =
      nextWeek >= 0 ? level->GetWeekSong(nextWeek) : std::vector<SongPtr>{};
  if (nextWeek >= 0 && nextSongs.empty())
    engine::Log::Error("Week " + std::to_string(nextWeek) + " has no songs; it is not unlocked");
  // All four conditions must hold: a next week exists, it has songs, it is still locked and this
  // is no try week. The song test also covers the front() call below.
  const bool unlocks = nextWeek >= 0 && !nextSongs.empty() &&
                       !level->IsWeekUnlocked(level->gameMode, nextWeek) && !level->IsTryWeek();
  WeekProgressionUI* map = weekProgressionUI.Get();
  if (unlocks) {
    // Stored before the panel's animation, so leaving the panel early keeps it; the map shows it locked
    // until its animation.
    if (map) map->ShowLockedUntilUnlockAnim(nextWeek);
    level->UnlockWeek(nextWeek, level->gameMode);
    Confirm();
    if (engine::UiText* text = txtResult2.Get())
      text->SetText("<color=#FBEF73>" + Upper(nextSongs.front()->singer) + "</color>\n" +
                    JoinSongNames(nextSongs));
    if (engine::GameObject* unlock = gUnlockWeek.Get()) unlock->SetActive(true);
  }
  // Without a map the sequence ends here, with a pause only if the unlock notice has just
  // appeared.
  if (!map) {
    if (unlocks) co_yield engine::Wait::Seconds(kStep);
    sequenceDone = true;
    co_return;
  }
  // The map may go away during the waits below, so it is held by a Ref and tested after them. The
  // week and the try flag are copied now, so the level controller is not read again.
  const engine::Ref<WeekProgressionUI> mapRef(map);
  const int week = level->currentWeek;
  const bool tryWeek = level->IsTryWeek();
  map->GetGameObject()->SetActive(true);
  co_yield engine::Wait::Seconds(2 * kStep);
  if (!mapRef) co_return;
  // The condition covers both flags: 0.5 is passed after an unlock or for a try week, and 1
  // otherwise.
  mapRef->ScrollToWeek(week, unlocks || tryWeek ? kStep : 2 * kStep);
  // A try week is scrolled to but gets neither the unlock nor the clear animation.
  if (!tryWeek) {
    co_yield engine::Wait::Seconds(2 * kStep);
    if (!mapRef) co_return;
    if (unlocks) {
      mapRef->PlayAnimUnlockNextWeek();
      co_yield engine::Wait::Seconds(kStep);
    } else {
      mapRef->PlayAnimClearWeek(week);
    }
  }
  sequenceDone = true;
}

void VantorWeekClear::FillCoinReward(int coinBonus) {
  CoinRewardInfo* reward = coinRewardInfo.Get();
  if (!reward) return;
  // A bonus of 0 or less hides the reward and sets up no coin flights.
  if (coinBonus < 1) {
    reward->GetGameObject()->SetActive(false);
    return;
  }
  reward->GetGameObject()->SetActive(true);
  reward->SetInfo(coinBonus, 1);
  const engine::Ref<CoinAnimationController> coins = coinAnimationController;
  if (!coins) return;
  if (auto* trigger = reward->GetComponent<LogicTrigger>()) {
    // Old listeners are removed first, since a sequence played again would otherwise start one
    // more flight per run.
    trigger->OnEnableEvent.RemoveAllListeners();
    trigger->OnEnableEvent.AddListener([coins, coinBonus] {
      if (CoinAnimationController* flight = coins.Get()) flight->PlayAnimation(coinBonus);
    });
  }
  const engine::Ref<CoinRewardInfo> info(reward);
  reward->OnBoostCoinCallback.RemoveAllListeners();
  // The boosted amount is read when the boost is reported, not now, so the flight shows the number
  // the reward holds at that moment.
  reward->OnBoostCoinCallback.AddListener([coins, info] {
    CoinAnimationController* flight = coins.Get();
    const CoinRewardInfo* boosted = info.Get();
    if (flight && boosted) flight->PlayAnimation(boosted->numCoinBoosted);
  });
}

void VantorWeekClear::OnBtnHomeClick() {
  StartCoroutine(ReturnToModeSelect());
}

engine::Routine VantorWeekClear::ReturnToModeSelect() {
  // The shown bonus is the player's however the panel is left; ClearWeek pays it once and resets the
  // week's score.
  if (LevelController* level = LevelController::ins.Get(); level && !bonusPaid) {
    // Set before the payment, so a second press of home during the wait does not reach ClearWeek
    // again.
    bonusPaid = true;
    level->ClearWeek();
  }
  AudioManager2::Instance()->StopBGM();
  SceneLoadingIcon* icon = SceneLoadingIcon::Instance();
  if (icon) icon->StartLoading();
  co_yield engine::Wait::Seconds(icon ? icon->AnimTime() : 0.0f);
  // Being static, it can be used by both callbacks without a capture, so leaving does not depend
  // on this panel still existing.
  static const auto leave = [] { engine::SceneManager::LoadScene(SceneController::SCENE_MODE_SELECT()); };
  // The first callback leaves at once if no ad was shown; otherwise leaving is left to the second
  // one.
  AdsManager::Instance()->ShowAdsAndLoading(
      true,
      [](bool isShown) {
        if (!isShown) leave();
      },
      [] { leave(); });
}

}  // namespace tapline
