#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/ads/gs_helper.h"
#include "game/core/text_helper.h"
#include "game/net/geo_country.h"
#include "game/net/http/rest_service_base.h"
#include "game/net/support/supporter_client.h"

namespace {

// Any bytes end in exactly one callback: the record only when it was read whole.
template <class Record>
void Deliver(std::string_view text) {
  int calls = 0;
  tapline::RestServiceBase::Deliver<Record>(
      "fuzz", text, [&calls](const Record&) { ++calls; },
      [&calls](const tapline::RequestError&) { ++calls; });
  if (calls != 1) std::abort();
}

}  // namespace

// The player's typed address and the server's replies: the typed support records, the country lookup and
// the backend's banner list. The first byte picks which.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 7) {
    case 0:
      (void)tapline::TextHelper::IsValidEmail(text);
      break;
    case 1:
      Deliver<tapline::GetUserInformationResponse>(text);
      break;
    case 2:
      Deliver<tapline::FollowUsResponse>(text);
      break;
    case 3:
      Deliver<tapline::SendFeedbackResponse>(text);
      break;
    case 4:
      Deliver<tapline::GeneralResponse>(text);
      break;
    case 5: {
      const tapline::CountryReply reply = tapline::GeoCountry::ReadReply(text);
      if (reply.ok && reply.countryCode.size() > text.size()) std::abort();
      break;
    }
    default:
      if (auto list = tapline::GSHelper::ReadBannerReply(text); list && text.empty()) std::abort();
      break;
  }
  return 0;
}
