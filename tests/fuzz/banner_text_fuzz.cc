#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/net/url.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/date_time.h"
#include "game/storage/house_banners/banner_text_unescape.h"
#include "game/storage/house_banners/cloud_ads_banner.h"
#include "game/storage/stored_date.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool IsWordByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// The texts of a served banner: its caption's escapes, its link's package id and the dates the list and
// the counters are stamped with. Any text unescapes or fails cleanly, a text with no backslash stays as it
// is and one with every other byte escaped comes back whole; any link gives a package id or none, and a
// store link naming a package gives that package; a date that reads writes back to the same moment.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready =
      (engine::Log::SetMinimumLevel(engine::LogLevel::kNone), engine::PlayerPrefs::Use(nullptr), true);
  Check(ready);
  const std::string text(reinterpret_cast<const char*>(data), size);

  const engine::Result<std::string> unescaped = tapline::UnescapeBannerText(text);
  if (text.find('\\') == std::string::npos) Check(unescaped.Ok() && unescaped.Value() == text);
  std::string escaped;
  for (const char c : text) {
    if (!IsWordByte(static_cast<unsigned char>(c))) escaped += '\\';
    escaped += c;
  }
  const engine::Result<std::string> back = tapline::UnescapeBannerText(escaped);
  Check(back.Ok() && back.Value() == text);

  tapline::HomeCloudAdsBanner banner;
  banner.GameUrl = text;
  (void)banner.GetTargetPackageId();
  (void)banner.TargetsThisApp();
  banner.GameUrl =
      "https://store.tapline.example/details?id=" + engine::Url::EscapeQueryValue(text) + "&hl=en";
  Check(banner.GetTargetPackageId() == text);

  if (const auto stamped = tapline::StoredDate::TryParseWithSeconds(text)) {
    const auto again =
        tapline::StoredDate::TryParseWithSeconds(tapline::StoredDate::ToTextWithSeconds(*stamped));
    Check(again && *again == *stamped);
  }
  if (const auto sent = engine::DateTime::ParseExact(text, engine::DateTime::kGameTimePattern)) {
    const auto written = sent->Format(engine::DateTime::kGameTimePattern);
    Check(written.Ok());
    const auto again = engine::DateTime::ParseExact(written.Value(), engine::DateTime::kGameTimePattern);
    Check(again.Ok() && again.Value() == sent.Value());
  }
  return 0;
}
