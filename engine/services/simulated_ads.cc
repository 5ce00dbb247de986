/*
 * Plays an ad network on the desktop: it reads the options, draws whether a load fills and shows a
 * full-screen ad as the AdPanel. Load passes AnswerLoad the draw's result and a function that
 * presents the ad; that function opens the panel through PresentSimulatedAd, whose callbacks raise
 * the ad's events. Those callbacks hold ads and banners weakly, so an answer for one that is gone
 * does nothing. Full-screen loads and banners draw from one seeded sequence, so the order of loads
 * affects which of them fill.
 */
#include "engine/services/simulated_ads.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/services/ad_panel.h"
#include "engine/services/main_thread_dispatcher.h"
#include "engine/text/culture.h"
#include "engine/text/number_parse.h"

namespace engine {

// Empty text gives the defaults, and a repeated key takes its last value.
Result<SimulatedAdsOptions> ParseSimulatedAdsOptions(std::string_view text) {
  SimulatedAdsOptions options;
  const CultureInfo& invariant = CultureInfo::Invariant();
  // Driven by `more` and not by the remaining text, so a trailing comma as in "seed=7," still
  // yields an empty last pair, which is rejected for lacking '='.
  for (bool more = !text.empty(); more;) {
    const size_t comma = text.find(',');
    more = comma != std::string_view::npos;
    const std::string_view pair = text.substr(0, comma);
    text = more ? text.substr(comma + 1) : std::string_view();
    const size_t equals = pair.find('=');
    if (equals == std::string_view::npos)
      return Error{"ads option '" + std::string(pair) + "' needs key=value"};
    const std::string_view key = pair.substr(0, equals);
    const std::string_view value = pair.substr(equals + 1);
    const std::string where = "ads option " + std::string(key) + ": '" + std::string(value) + "'";
    if (key == "mode") {
      if (value == "normal")
        options.mode = SimulatedAdsMode::Normal;
      else if (value == "fail-to-show")
        options.mode = SimulatedAdsMode::FailToShow;
      else if (value == "no-answer")
        options.mode = SimulatedAdsMode::NoAnswer;
      else
        return Error{where + " is not normal, fail-to-show or no-answer"};
    } else if (key == "seed") {
      const std::optional<int64_t> seed = NumberParse::TryParseInt64(value, invariant);
      // Parsed as 64 bits so that 4294967296 is seen as out of range and does not wrap to 0.
      if (!seed || *seed < 0 || *seed > static_cast<int64_t>(UINT32_MAX))
        return Error{where + " is not a whole number from 0 to " + std::to_string(UINT32_MAX)};
      options.seed = static_cast<uint32_t>(*seed);
    } else if (key == "fill") {
      const std::optional<double> fill = NumberParse::TryParseDouble(value, invariant);
      // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
      if (!fill || !(*fill >= 0 && *fill <= 1)) return Error{where + " is not a share from 0 to 1"};
      options.fillRate = static_cast<float>(*fill);
    } else if (key == "load" || key == "watch") {
      const std::optional<double> seconds = NumberParse::TryParseDouble(value, invariant);
      // A day at most: beyond that a run could never see the answer.
      if (!seconds || !(*seconds >= 0 && *seconds <= 86400))
        return Error{where + " is not a number of seconds from 0 to 86400"};
      (key == "load" ? options.loadSeconds : options.watchSeconds) = *seconds;
    } else {
      return Error{"unknown ads option '" + std::string(key) + "'"};
    }
  }
  // The panel closes itself a second after a watch has paid, as the network's own end screen would.
  options.closeSeconds = options.watchSeconds + 1;
  // "watch=3" gives closeSeconds 4. The sum is taken after the loop, so it holds wherever the key
  // stands in the text.
  return options;
}

// Rates at or beyond the ends return without drawing, so they leave the random sequence where it
// was.
bool DrawAdFill(RandomSource& random, float fillRate) {
  if (fillRate <= 0) return false;
  return fillRate >= 1 || random.Value() < fillRate;
}

void PresentSimulatedAd(const SimulatedAdsOptions& options, AdKind kind, const std::string& unitId,
                        std::function<void()> onOpened, std::function<void(const AdError&)> onFailed,
                        std::function<void(bool watched)> onClose) {
  // None of the three callbacks runs in this mode.
  if (options.mode == SimulatedAdsMode::NoAnswer) return;
  if (options.mode == SimulatedAdsMode::FailToShow) {
    onFailed({AdErrorCode::Internal, "the test network failed to show the ad"});
    return;
  }
  // Other kinds pay nothing, so they get no countdown, but they close themselves after the same
  // closeSeconds.
  const double watch = IsRewardedKind(kind) ? options.watchSeconds : 0;
  // Opening decides the outcome, so onOpened must wait for it: a show runs onOpened or onFailed,
  // not both.
  if (!AdPanel::Open(kind, unitId, watch, options.closeSeconds, std::move(onClose))) {
    onFailed({AdErrorCode::AlreadyShowing, "another ad is showing"});
    return;
  }
  onOpened();
}

// options_ is declared before random_ and so initialized first; the seed must come from the
// member, as the parameter has been moved from.
SimulatedAds::SimulatedAds(SimulatedAdsOptions options)
    : options_(std::move(options)), random_(std::make_shared<RandomSource>(options_.seed)) {}

void SimulatedAds::Initialize(std::function<void()> onComplete) {
  initialized_ = true;
  // The flag is set at once, while the callback is posted and so does not run inside this call.
  if (onComplete) MainThreadDispatcher::Post("ads initialize", std::move(onComplete));
}

void SimulatedAds::SetAppVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void SimulatedAds::Load(AdKind kind, const std::string& unitId, const AdRequest&, LoadCallback done) {
  // `done` is dropped without being called.
  if (options_.mode == SimulatedAdsMode::NoAnswer) return;
  // Captures a copy of the options and not `this`, so the ad can still be presented after the
  // provider is gone.
  auto present = [options = options_](FullScreenAd& ad) {
    // Needs the ad to be owned by a shared_ptr. A strong pointer in the callbacks would let an
    // open panel keep the ad alive.
    std::weak_ptr<FullScreenAd> weak = ad.weak_from_this();
    PresentSimulatedAd(
        options, ad.Kind(), ad.UnitId(),
        [weak, value = options.impressionValue] {
          if (const std::shared_ptr<FullScreenAd> shown = weak.lock()) {
            shown->opened.Raise();
            shown->impression.Raise();
            shown->paid.Raise(value);
          }
        },
        [weak](const AdError& error) {
          if (const std::shared_ptr<FullScreenAd> shown = weak.lock()) shown->failedToShow.Raise(error);
        },
        [weak, reward = options.reward](bool watched) {
          const std::shared_ptr<FullScreenAd> shown = weak.lock();
          if (!shown) return;
          // The kind is tested as well because `watched` speaks only of the countdown, which is 0
          // for kinds without a reward. The reward is raised ahead of closed.
          if (watched && IsRewardedKind(shown->Kind())) shown->RaiseReward(reward);
          shown->closed.Raise();
        });
  };
  // The draw happens now and not when the answer is due, so a replay depends on the order of Load
  // calls and not on timing.
  AnswerLoad(kind, unitId, DrawAdFill(*random_, options_.fillRate), std::move(present), std::move(done),
             options_.loadSeconds);
}

std::shared_ptr<BannerView> SimulatedAds::CreateBanner(const std::string& unitId, BannerSize size,
                                                       BannerPosition position) {
  // Each run of this function makes a fresh draw, so a banner that found no fill may get one on a
  // later load.
  auto load = [random = random_, fillRate = options_.fillRate, delay = options_.loadSeconds,
               silent = options_.mode == SimulatedAdsMode::NoAnswer](BannerView& banner, const AdRequest&) {
    // Returns before the draw, so a silent load uses up no random number.
    if (silent) return;
    std::optional<AdError> error;
    if (!DrawAdFill(*random, fillRate)) error = AdError{AdErrorCode::NoFill, "no banner to show"};
    MainThreadDispatcher::Post(
        "banner load",
        [weak = banner.weak_from_this(), error] {
          // An empty `error` means the banner filled.
          if (auto shown = weak.lock()) shown->CompleteLoad(error);
        },
        delay);
  };
  return std::make_shared<BannerView>(unitId, size, position, std::move(load));
}

}  // namespace engine
