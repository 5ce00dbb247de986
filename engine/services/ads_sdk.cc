/*
 * Answers ad loads and consent updates by posting the caller's callback to the main-thread
 * dispatcher instead of calling it directly.
 */
#include "engine/services/ads_sdk.h"

#include "engine/core/guid.h"
#include "engine/services/main_thread_dispatcher.h"

namespace engine {

void AdsSdk::AnswerLoad(AdKind kind, const std::string& unitId, bool fill, FullScreenAd::Presenter present,
                        LoadCallback done, double delaySeconds) {
  if (!done) return;
  if (kind == AdKind::Banner) {
    // This refusal ignores both `fill` and `delaySeconds`: a banner kind is turned down whatever
    // the provider decided.
    MainThreadDispatcher::Post("ad load", [done = std::move(done)] {
      done(nullptr, AdError{AdErrorCode::InvalidRequest, "banners are made with CreateBanner"});
    });
    return;
  }
  MainThreadDispatcher::Post(
      "ad load",
      [kind, unitId, fill, present = std::move(present), done = std::move(done)] {
        if (!fill) {
          done(nullptr, AdError{AdErrorCode::NoFill, "no ad to show"});
          return;
        }
        // Each filled load gets its own ad with a fresh response id. `present` is copied because
        // captures are const inside a lambda that is not mutable.
        done(std::make_shared<FullScreenAd>(kind, unitId, AdResponseInfo{Guid::NewText(), "simulated"},
                                            present),
             std::nullopt);
      },
      delaySeconds);
}

void AdsSdk::RequestConsentInfoUpdate(std::function<void(std::optional<AdError> error)> done) {
  if (done) MainThreadDispatcher::Post("ad consent", [done = std::move(done)] { done(std::nullopt); });
}

}  // namespace engine
