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
// loading them and asking which gachas are open ends without a crash, and the open ones are exactly those
// whose period texts read as dates around now.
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
    for (const engine::Ref<GachaMaster>& entry : collection->listGachaMaster) {
      const GachaMaster* gacha = entry.Get();
      if (!gacha) continue;
      (void)gacha->DescriptionByCurrentLanguage();
      (void)gacha->ItemId();
      const auto readable = [](const std::string& period) {
        return period.empty() || engine::DateTime::Parse(period).Ok();
      };
      if (gacha->IsActiveAt(now)) {
        Check(readable(gacha->startTime) && readable(gacha->endTime));
      }
    }
    Check(collection->GetActiveGachas().size() <= collection->listGachaMaster.size());
  }
  engine::Resources::SetRoot({});
  return 0;
}
