#pragma once

namespace tapline {

// The coin header's offer: the shared dialog asks whether to watch a rewarded ad for
// GameConfig::NUM_COIN_GET_MORE_BY_ADS coins. A watched ad adds them, counts the day's ad, refreshes every
// header and closes the dialog; no ad shows a toast and keeps the dialog; a skip changes nothing. The
// actions hold no header, so they complete after the header's screen has gone.
class GetMoreCoinsDialog {
 public:
  static void Show();
};

}  // namespace tapline
