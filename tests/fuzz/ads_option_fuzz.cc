#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/ad_panel.h"
#include "engine/services/simulated_ads.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

// Any text after --ads: it reads into options within their ranges or is refused with a message, and the
// network it starts never pays a rewarded ad closed before its watch countdown ends.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetMinimumLevel(engine::LogLevel::kNone);
    return true;
  }();
  (void)quiet;
  engine::Result<engine::SimulatedAdsOptions> parsed =
      engine::ParseSimulatedAdsOptions(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed) {
    Check(!parsed.ErrorMessage().empty());
    return 0;
  }
  engine::SimulatedAdsOptions options = std::move(parsed).Value();
  Check(options.fillRate >= 0 && options.fillRate <= 1);
  Check(std::isfinite(options.loadSeconds) && options.loadSeconds >= 0 && options.loadSeconds <= 86400);
  Check(std::isfinite(options.watchSeconds) && options.watchSeconds >= 0 && options.watchSeconds <= 86400);
  Check(options.closeSeconds > options.watchSeconds);

  // The load answers within the frame; the rest of the options as given.
  options.loadSeconds = 0;
  engine::World world;
  engine::SimulatedAds sdk(options);
  std::shared_ptr<engine::FullScreenAd> ad;
  bool answered = false;
  sdk.Load(engine::AdKind::Rewarded, "fuzz-unit", {},
           [&](std::shared_ptr<engine::FullScreenAd> loaded, std::optional<engine::AdError>) {
             answered = true;
             ad = std::move(loaded);
           });
  for (int frame = 0; frame < 3 && !answered; ++frame) world.Step(1.0 / 60.0);
  Check(answered || options.mode == engine::SimulatedAdsMode::NoAnswer);
  if (!ad) return 0;
  int rewards = 0;
  bool closed = false;
  ad->closed.Add([&] { closed = true; });
  ad->Show([&](const engine::AdReward&) { ++rewards; });
  world.Step(1.0 / 60.0);
  const bool open = engine::AdPanel::State().visible;
  const bool countdownLeft = engine::AdPanel::RemainingWatchSeconds() > 0;
  engine::AdPanel::Close();
  for (int frame = 0; frame < 3; ++frame) world.Step(1.0 / 60.0);
  if (!open || countdownLeft) Check(rewards == 0);
  Check(rewards <= 1);
  if (open) Check(closed);
  engine::AdPanel::Reset();
  return 0;
}
