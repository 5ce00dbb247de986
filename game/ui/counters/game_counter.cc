/*
 * Keeps a float within bounds and mirrors it to a label, a bar and, when saving is on, the
 * preferences. Start loads the stored value through SetCount, which clamps, stores and then calls
 * Refresh. Count takes the same path and afterwards fires the range that holds the raw sum.
 */
#include "game/ui/counters/game_counter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/number_format.h"

namespace tapline {

void GameCounter::Start() {
  // Replaced before anything is clamped, since an upper bound of 0 would pull every positive count
  // down to 0.
  if (maxCount == 0) maxCount = kUnsetMax;
  if (engine::UiImage* bar = progressBar.Get()) bar->SetFillAmount(0);
  if (isSaveCount) {
    // The authored count is the default, so a first run starts from it and SetCount then stores
    // it.
    const float stored = engine::PlayerPrefs::GetFloat(Key(), currentCount);
    if (std::isnan(stored)) {
      // Shown from the authored count; the stored value is left for whoever wrote it to mend.
      engine::Log::Error("GameCounter: the value stored under " + Key() + " is not a number; showing " +
                         engine::NumberFormat::ToString(currentCount));
      currentCount = Clamp(currentCount);
      Refresh();
    } else {
      if (Clamp(stored) != stored)
        engine::Log::Warning("GameCounter: the value stored under " + Key() +
                             " lies outside its bounds; clamped");
      SetCount(stored);
    }
  }
  if (isCallEventOnStart) FireRange(currentCount);
}

// The lower bound is tested first and so wins if the bounds are crossed. NaN fails both
// comparisons and would come back unchanged, which is why SetCount refuses it beforehand.
float GameCounter::Clamp(float value) const {
  if (value < minCount) return minCount;
  if (value > maxCount) return maxCount;
  return value;
}

void GameCounter::SetCount(float value) {
  if (std::isnan(value)) {
    engine::Log::Error("GameCounter " + Key() + ": a count that is not a number is refused");
    return;
  }
  currentCount = Clamp(value);
  if (isSaveCount) engine::PlayerPrefs::SetFloat(Key(), currentCount);
  Refresh();
}

void GameCounter::Refresh() {
  if (engine::UiText* text = counterText.Get())
    text->SetText(prefixCounterText + engine::NumberFormat::ToString(currentCount + offsetCountDisplay) +
                  afterFixCounterText);
  if (engine::UiImage* bar = progressBar.Get()) {
    if (minCount < maxCount) {
      // With bounds 10 and 60, a count of 35 fills (35 - 10) / (60 - 10) = 0.5 of the bar.
      bar->SetFillAmount(std::clamp((currentCount - minCount) / (maxCount - minCount), 0.0f, 1.0f));
    } else {
      // Equal bounds would divide by zero, so the bar's object is hidden instead; nothing in this
      // class shows it again.
      bar->GetGameObject()->SetActive(false);
    }
  }
}

void GameCounter::Count(float delta) {
  const float sum = currentCount + delta;
  SetCount(sum);
  // Looks up the sum, not the stored count: with maxCount 10, a count of 9 and a delta of 3 store
  // 10 but look for the range holding 12. The count is stored and shown by the time the trigger
  // runs.
  FireRange(sum);
}

void GameCounter::FireRange(float count) {
  const GameCounterEvent* range = GameCounterEvent::FirstHolding(listEvents, count);
  // A count that falls in no range is normal and passes without a log.
  if (!range) return;
  if (DoTrigger* trigger = range->trigger.Get()) {
    trigger->Trigger();
  } else {
    engine::Log::Warning("GameCounter " + Key() + ": the range holding " +
                         engine::NumberFormat::ToString(count) + " has no trigger");
  }
}

void GameCounter::Describe(engine::TypeBuilder<GameCounter>& type) {
  type.Field("counterID", &GameCounter::counterID)
      .Field("counterText", &GameCounter::counterText)
      .Field("progressBar", &GameCounter::progressBar)
      .Field("minCount", &GameCounter::minCount)
      .Field("maxCount", &GameCounter::maxCount)
      .Field("currentCount", &GameCounter::currentCount)
      .Field("prefixCounterText", &GameCounter::prefixCounterText)
      .Field("afterFixCounterText", &GameCounter::afterFixCounterText)
      .Field("offsetCountDisplay", &GameCounter::offsetCountDisplay)
      .Field("listEvents", &GameCounter::listEvents)
      .Field("isSaveCount", &GameCounter::isSaveCount)
      .Field("isCallEventOnStart", &GameCounter::isCallEventOnStart)
      .Operation<float>("SetCount", &GameCounter::SetCount)
      .Operation<float>("Count", &GameCounter::Count);
}

}  // namespace tapline
