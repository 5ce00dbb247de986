/*
 * Draws random secrets from OpenSSL and compares secrets. Both text makers go through RandomBytes,
 * which throws when the generator fails, so a caller never receives a predictable secret in its
 * place.
 */
#include "server/secrets.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace tapline::server {
namespace {

std::vector<unsigned char> RandomBytes(size_t count) {
  std::vector<unsigned char> bytes(count);
  if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
    throw std::runtime_error("no random bytes for a secret");
  return bytes;
}

}  // namespace

std::string RandomUuid() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::vector<unsigned char> bytes = RandomBytes(16);
  // Keeps the low four bits: 0xff becomes 0x4f, so the third group starts with 4.
  bytes[6] = (bytes[6] & 0x0f) | 0x40;  // version 4
  // Keeps the low six bits: 0xff becomes 0xbf, so the fourth group starts with 8, 9, a or b.
  bytes[8] = (bytes[8] & 0x3f) | 0x80;  // variant 1
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 15];
  }
  return text;
}

std::string RandomAlphanumeric(size_t length) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // sizeof also counts the closing zero byte, hence the minus 1.
  constexpr unsigned kSize = sizeof kAlphabet - 1;  // 62
  std::string text;
  while (text.size() < length) {
    // 256 % 62 is 8, so bytes 248 to 255 are dropped. A round may therefore end short, and the
    // outer loop draws again.
    for (unsigned char byte : RandomBytes(length)) {
      // Bytes at or above the last whole multiple of 62 are dropped, so every character is equally likely.
      if (byte < 256 - 256 % kSize && text.size() < length) text += kAlphabet[byte % kSize];
    }
  }
  return text;
}

bool SecretsEqual(std::string_view presented, std::string_view stored) {
  // CRYPTO_memcmp needs equal lengths. An empty stored secret matches nothing, not even an empty
  // presented one.
  if (presented.size() != stored.size() || stored.empty()) return false;
  return CRYPTO_memcmp(presented.data(), stored.data(), stored.size()) == 0;
}

}  // namespace tapline::server
