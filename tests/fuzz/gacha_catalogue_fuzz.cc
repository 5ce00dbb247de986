#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/data_assets.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/text/date_time.h"
#include "game/catalogue/gacha/gacha_master_collection.h"
#include "game/rewards/gacha/gacha_controller.h"
#include "game/rewards/gacha/gacha_draw_record.h"
#include "game/rewards/gacha/gacha_drawer.h"
#include "game/scenes/gacha_popup_content.h"
#include "game/scenes/reward_content.h"
#include "game/storage/player_data_store.h"
#include "tests/fuzz/asset_documents.h"

namespace {

constexpr int kMaxDocuments = 8;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

// A gacha catalogue is a set of authored documents that refer to each other by path: the catalogue, its
// gachas, their draw items and prize rewards, with any period texts, weights and costs. Whatever they hold,
// loading them, asking which gachas are open, drawing from each and a paid draw through the popup end
// without a crash; an open gacha's period texts read as dates, a draw yields one of the gacha's prizes
// exactly when the drawer accepts the gacha, and a refused paid draw takes nothing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tapline;
  static const bool registered = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    RegisterRewardContent();
    RegisterGachaContent();
    engine::PlayerPrefs::Use(nullptr);
    static engine::World world;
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
    // Through a popup, the first gacha with the items for one draw: a refused draw pays nothing and
    // records nothing; an accepted one pays its cost and records its prize, which the closing grants.
    GachaMaster* first = collection->listGachaMaster.empty() ? nullptr : collection->listGachaMaster[0].Get();
    if (first) {
      engine::PlayerPrefs::DeleteAll();
      const int stock = std::max(first->numItemPerRound, 0);
      PlayerDataStore::SetGachaItemCount(first->ItemId(), stock);
      auto* controller = engine::GameObject::Create("Gacha")->AddComponent<GachaController>();
      controller->OpenGachaPopup(*first);
      if (GachaPopup* popup = controller->gachaPopups.empty() ? nullptr : controller->gachaPopups[0].Get()) {
        popup->DrawGacha();
        const int left = PlayerDataStore::GetGachaItemCount(first->ItemId());
        Check(popup->isDrawing ? left == stock - first->numItemPerRound && GachaDrawRecord::IsPending(*first)
                               : left == stock && !GachaDrawRecord::IsPending(*first));
      }
      engine::DestroyImmediate(controller->GetGameObject());
      Check(!GachaDrawRecord::IsPending(*first));
    }
  }
  engine::Resources::SetRoot({});
  return 0;
}
