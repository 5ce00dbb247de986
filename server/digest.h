#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tapline::server {

// SHA-256 of `bytes` as lower-case hex, and as the base64 of the raw digest (for Repr-Digest).
std::string Sha256Hex(std::string_view bytes);
std::string HexToBase64(std::string_view hex);
// An HTTP date ("Thu, 31 Dec 2026 15:00:00 GMT") of seconds since the epoch.
std::string HttpDate(int64_t secondsSinceEpoch);

}  // namespace tapline::server
