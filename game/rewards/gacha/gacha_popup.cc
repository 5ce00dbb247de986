/*
 * Runs the popup of one gacha: a paid draw, then a highlight that travels over the reward cells to
 * the prize. DrawGacha picks the prize, takes the items and stores the record before the highlight
 * moves, so the spin merely reveals a settled result. Update steps the highlight, RevealReward
 * waits for it to stop and settles the record, and OnDisable settles it if the popup goes away
 * midway. isDrawing lasts from payment to the end of the reveal and blocks closing and a second
 * draw, while isSpinning covers the movement alone.
 */
#include "game/rewards/gacha/gacha_popup.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/wait.h"
#include "engine/text/strings.h"
#include "game/audio/audio_manager2.h"
#include "game/core/analytics_hub.h"
#include "game/rewards/gacha/gacha_draw_record.h"
#include "game/storage/player_data_store.h"
#include "game/ui/popups/toasts/translated_toast.h"

namespace tapline {

void GachaPopup::Describe(engine::TypeBuilder<GachaPopup>& type) {
  type.Field("listRewardUI", &GachaPopup::listRewardUI)
      .Field("descriptionText", &GachaPopup::descriptionText)
      .Field("numItemPerRoundText", &GachaPopup::numItemPerRoundText)
      .Field("numPlayerItemText", &GachaPopup::numPlayerItemText)
      .Field("iconItemInButton", &GachaPopup::iconItemInButton)
      .Field("iconItemInfo", &GachaPopup::iconItemInfo)
      .Field("buttonDrawEffect", &GachaPopup::buttonDrawEffect)
      .Field("buttonDrawImg", &GachaPopup::buttonDrawImg)
      .Field("drawSoundEff", &GachaPopup::drawSoundEff)
      .Operation("Close", &GachaPopup::Close)
      .Operation("DrawGacha", &GachaPopup::DrawGacha);
}

void GachaPopup::Open(GachaMaster& gacha) {
  // The cells are bound to the gacha of the first Open; later calls refresh counts and text but
  // don't rebind them.
  if (!isInitialized) {
    isInitialized = true;
    SetupCells(gacha);
  }
  UpdateInfo();
  GetGameObject()->SetActive(true);
}

void GachaPopup::Close() {
  if (!isDrawing) GetGameObject()->SetActive(false);
}

void GachaPopup::SetupCells(GachaMaster& gacha) {
  gachaMaster = &gacha;
  const size_t prizes = gacha.listRewards.size();
  // Prizes repeat until the cells are full: 3 prizes on 8 cells run 0 1 2 0 1 2 0 1. The prizes >
  // 0 test keeps the modulo from dividing by zero.
  for (size_t i = 0; i < listRewardUI.size() && prizes > 0; ++i) {
    GachaRewardItemUI* cell = listRewardUI[i].Get();
    if (!cell) continue;
    const GachaRewardMaster& prize = gacha.listRewards[i % prizes];
    const auto* reward = dynamic_cast<const RewardData*>(prize.reward.Get());
    cell->SetInfo(reward ? reward->id : "", prize.icon.Get(), reward ? reward->num : 0);
    cell->SetBackground(prize.customBgIcon.Get(), prize.customColor);
  }
  engine::Sprite* item = gacha.itemRequire ? gacha.itemRequire->icon.Get() : nullptr;
  for (const engine::Ref<engine::UiImage>& icon : {iconItemInfo, iconItemInButton})
    if (engine::UiImage* image = icon.Get()) image->SetSprite(item);
  if (engine::UiText* cost = numItemPerRoundText.Get())
    cost->SetText("x" + std::to_string(gacha.numItemPerRound));
}

int GachaPopup::ItemCount() const {
  const GachaMaster* gacha = gachaMaster.Get();
  return gacha ? PlayerDataStore::GetGachaItemCount(gacha->ItemId()) : 0;
}

void GachaPopup::UpdateInfo() {
  const GachaMaster* gacha = gachaMaster.Get();
  if (!gacha) return;
  const int count = ItemCount();
  const bool affordable = count >= gacha->numItemPerRound;
  if (engine::UiText* text = numPlayerItemText.Get()) text->SetText(std::to_string(count));
  if (engine::GameObject* effect = buttonDrawEffect.Get()) effect->SetActive(affordable);
  if (engine::UiImage* image = buttonDrawImg.Get()) {
    // Changes the alpha alone, so the button image keeps its tint.
    engine::Color color = image->GetColor();
    color.a = affordable ? kAffordableAlpha : kUnaffordableAlpha;
    image->SetColor(color);
  }
  // "T_T" in the description text stands for a line break.
  if (engine::UiText* text = descriptionText.Get())
    text->SetText(engine::Strings::Replace(gacha->DescriptionByCurrentLanguage(), "T_T", "\n"));
}

engine::Status GachaPopup::CheckBoard() const {
  const GachaMaster* gacha = gachaMaster.Get();
  if (!gacha) return engine::Error{"the popup shows no gacha"};
  // Comes before the loop, which reads reward->id without a null test and relies on each prize
  // having passed here.
  if (engine::Status drawable = GachaDrawer::CheckDrawable(*gacha); !drawable) return drawable;
  for (const GachaRewardMaster& prize : gacha->listRewards) {
    const auto* reward = dynamic_cast<const RewardData*>(prize.reward.Get());
    bool shown = false;
    // A prize on no cell would leave the spin without a cell to stop on. With 9 prizes on 8 cells,
    // the ninth makes the draw refuse before payment.
    for (const engine::Ref<GachaRewardItemUI>& cell : listRewardUI)
      shown = shown || (cell && cell->rewardId == reward->id);
    if (!shown)
      return engine::Error{"gacha " + gacha->id + " cannot be drawn: prize " + prize.name + " is on no cell"};
  }
  return engine::OkStatus();
}

void GachaPopup::DrawGacha() {
  if (isDrawing) return;
  if (const engine::Status board = CheckBoard(); !board) {
    engine::Log::Error("[Gacha] " + board.ErrorMessage() + "; nothing is paid");
    return;
  }
  GachaMaster& gacha = *gachaMaster.Get();
  if (ItemCount() < gacha.numItemPerRound) {
    TranslatedToast::Show("Not enough item!!!");
    return;
  }
  isDrawing = true;
  // Not null here, since CheckBoard has already run the same CheckDrawable test on this gacha.
  const RewardData* reward = drawer.DrawReward(gacha);
  // The payment and the prize it bought are committed in the same frame.
  PlayerDataStore::AddGachaItemCount(gacha.ItemId(), -gacha.numItemPerRound);
  // The cost is stored with the prize so that Settle can refund it if the prize has left the gacha
  // by then.
  GachaDrawRecord::Store(gacha, gacha.numItemPerRound, *reward);
  // Just the count changes now; the button's effect and alpha follow in UpdateInfo after the
  // reveal.
  if (engine::UiText* text = numPlayerItemText.Get()) text->SetText(std::to_string(ItemCount()));
  StartSpin(*reward);
  AnalyticsHub::Instance().GameEvents().LogDesignEvent("Gacha:" + gacha.id + ":Draw", 1);
}

// A prize may sit on several cells, say 1, 4 and 7; one is picked at random, so the stopping place
// varies without affecting what was won.
int GachaPopup::TargetCellOf(const RewardData& reward) const {
  std::vector<int> cells;
  for (size_t i = 0; i < listRewardUI.size(); ++i)
    if (listRewardUI[i] && listRewardUI[i]->rewardId == reward.id) cells.push_back(static_cast<int>(i));
  return cells.empty() ? -1 : cells[engine::Random::Range(0, static_cast<int>(cells.size()))];
}

void GachaPopup::StartSpin(const RewardData& reward) {
  targetIndex = TargetCellOf(reward);
  // currentIndex isn't reset with the rest, so a new spin goes on from the cell where the last one
  // stopped.
  lapCount = 0;
  cellCount = static_cast<int>(listRewardUI.size());
  spinTimer = 0;
  isSpinning = true;
  AudioManager2::Instance()->PlaySFX(drawSoundEff.Get(), "");
  StartCoroutine(RevealReward());
}

void GachaPopup::SetTrailAlpha(bool stopped) {
  for (int k = 0; k < kTrail; ++k) {
    // Wraps the trail backwards past cell 0: with 8 cells, the head on 1 and k = 3, the index is 1
    // - 3 + 8 = 6.
    const int index = currentIndex - k + (currentIndex < k ? cellCount : 0);
    if (index < 0 || index >= static_cast<int>(listRewardUI.size())) continue;
    GachaRewardItemUI* cell = listRewardUI[index].Get();
    if (!cell) continue;
    // While moving, the highlight fades from the head: a trail of 4 would give 1, 0.75, 0.5 and
    // 0.25. Once stopped, the head alone stays lit.
    if (stopped)
      cell->SetHighlight(k == 0 ? 1 : 0);
    else
      cell->SetHighlight(static_cast<float>(kTrail - k) / kTrail);
  }
}

void GachaPopup::StepSpin() {
  spinTimer += engine::Time::DeltaTime();
  if (spinTimer < spinStepInterval) return;
  // Dropping the remainder limits the spin to one cell per frame, so a long frame slows it down
  // instead of jumping over the target.
  spinTimer = 0;
  if (++currentIndex >= cellCount) {
    currentIndex = 0;
    ++lapCount;
  }
  SetTrailAlpha(false);
  // Laps count passes over the end of the list, not full turns from the start. With 2 laps
  // required and target 3, a spin starting at cell 6 wraps twice and then stops on 3.
  if (lapCount >= minLaps && currentIndex == targetIndex) {
    SetTrailAlpha(true);
    isSpinning = false;
  }
}

void GachaPopup::Update() {
  if (isSpinning) StepSpin();
}

engine::Routine GachaPopup::RevealReward() {
  co_yield engine::Wait::Until([this] { return IsSpinStopped(); });
  co_yield engine::Wait::Seconds(0.2f);
  // Grants through the stored record rather than a prize held in memory, so this and OnDisable
  // can't both pay for one draw.
  if (const GachaMaster* gacha = gachaMaster.Get()) GachaDrawRecord::Settle(*gacha);
  UpdateInfo();
  // The draw stays locked for another half second, so the popup can't be closed or drawn again
  // right at the grant.
  co_yield engine::Wait::Seconds(0.5f);
  isDrawing = false;
}

void GachaPopup::OnDisable() {
  // Closing while idle has nothing to settle. In the last half second of a reveal isDrawing is
  // still set, but the record is already gone, so Settle does nothing.
  if (!isDrawing) return;
  // The routine ends with the object; what it would have granted is granted now.
  isSpinning = false;
  // The ended routine can no longer clear this, and left set it would block Close and DrawGacha
  // after reopening.
  isDrawing = false;
  if (const GachaMaster* gacha = gachaMaster.Get()) GachaDrawRecord::Settle(*gacha);
}

}  // namespace tapline
