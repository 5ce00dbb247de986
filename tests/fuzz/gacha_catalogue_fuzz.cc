#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/data/data_assets.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/text/date_time.h"
#include "game/catalogue/gacha/gacha_master_collection.h"
#include "game/rewards/gacha/gacha_drawer.h"
#include "game/scenes/gacha_popup_content.h"
#include "game/scenes/reward_content.h"
#include "tests/fuzz/asset_documents.h"

namespace {

constexpr int kMaxDocuments = 8;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

// A gacha catalogue is a set of authored documents that refer to each other by path: the catalogue, its
// gachas, their draw items and prize rewards, with any period texts, weights and costs. Whatever they hold,
// loading them, asking which gachas are open and drawing from each ends without a crash; an open gacha's
// period texts read as dates, and a draw yields one of the gacha's prizes exactly when the drawer accepts
// the gacha.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tapline;
  static const bool registered = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    RegisterRewardContent();
    RegisterGachaContent();
    engine::PlayerPrefs::Use(nullptr);
    return true;
  }();
  (void)registered;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  engine::Resources::SetRoot(fuzzing::WriteAssetDocuments("gacha_fuzz", text, kMaxDocuments));
  if (engine::Ref<GachaMasterCollection> collection =
          engine::DataAssets::Load<GachaMasterCollection>("f/0")) {
    const engine::DateTime now = engine::DateTime::Now();
    const GachaDrawer drawer;
    for (const engine::Ref<GachaMaster>& entry : collection->listGachaMaster) {
      GachaMaster* gacha = entry.Get();
      if (!gacha) continue;
      (void)gacha->DescriptionByCurrentLanguage();
      (void)gacha->ItemId();
      const auto readable = [](const std::string& period) {
        return period.empty() || engine::DateTime::Parse(period).Ok();
      };
      if (gacha->IsActiveAt(now)) {
        Check(readable(gacha->startTime) && readable(gacha->endTime));
      }
      // A gacha the drawer accepts always yields one of its prizes; a refused one yields none.
      const bool drawable = GachaDrawer::CheckDrawable(*gacha).Ok();
      const RewardData* reward = drawer.DrawReward(*gacha);
      Check(drawable == (reward != nullptr));
      if (reward) {
        bool listed = false;
        for (const GachaRewardMaster& prize : gacha->listRewards)
          listed = listed || prize.reward.Get() == reward;
        Check(listed);
      }
    }
    Check(collection->GetActiveGachas().size() <= collection->listGachaMaster.size());
  }
  engine::Resources::SetRoot({});
  return 0;
}
