/*
 * Conversions without shared state: bytes to a SHA-256 hex text, hex to base64, and epoch seconds
 * to an HTTP date. HexToBase64 accepts what Sha256Hex returns, so the two chain.
 */
#include "server/digest.h"

#include <openssl/evp.h>

#include <cstdio>
#include <ctime>
#include <vector>

namespace tapline::server {

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0xaf becomes "af".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

// Goes back to raw bytes pair by pair. An odd last digit is dropped, and a pair such as "zz" makes
// std::stoi throw.
std::string HexToBase64(std::string_view hex) {
  std::vector<unsigned char> raw;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    raw.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  // Four characters for every started group of three bytes: a 32-byte digest takes 44.
  // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
  std::string out(4 * ((raw.size() + 2) / 3), '\0');
  const int written =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), raw.data(), static_cast<int>(raw.size()));
  out.resize(written);
  return out;
}

std::string HttpDate(int64_t secondsSinceEpoch) {
  const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm utc{};
  gmtime_r(&time, &utc);
  char text[64];
  // The day and month names of HTTP dates are English whatever the locale.
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // tm_year counts from 1900, so 126 prints as 2026; tm_mon counts from 0 and indexes the table
  // directly.
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday], utc.tm_mday,
                kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

}  // namespace tapline::server
