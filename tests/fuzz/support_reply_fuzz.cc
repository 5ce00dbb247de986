#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/core/text_helper.h"
#include "game/net/supporter_client.h"

// The player's typed address and the support service's two answers: any bytes are tested or end in
// exactly one callback, the record only when it was read whole. The first byte picks which.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  int calls = 0;
  switch (data[0] % 3) {
    case 0:
      (void)tapline::TextHelper::IsValidEmail(text);
      return 0;
    case 1:
      tapline::SupporterClient::DeliverUserInformation(
          text, [&calls](const tapline::GetUserInformationResponse&) { ++calls; }, [&calls] { ++calls; });
      break;
    default:
      tapline::SupporterClient::DeliverFollowUs(
          text, [&calls](const tapline::FollowUsResponse&) { ++calls; }, [&calls] { ++calls; });
      break;
  }
  if (calls != 1) std::abort();
  return 0;
}
