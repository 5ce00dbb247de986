#pragma once

#include "game/core/singleton.h"

namespace tapline {

// The app-open ads: so far the time of the last one, which screens that open on their own (the result
// screen) set so that no app-open ad follows them straight away.
class AppOpenAdsManager : public Singleton<AppOpenAdsManager> {
 public:
  // Real seconds since start-up.
  float lastTimeShowAppOpenAd = 0;
};

}  // namespace tapline
