#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace engine {

// SHA-256 (libcrypto, opened on the first hash) over bytes fed in chunks, so large files can be hashed while
// progress is reported.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Update(std::span<const uint8_t> bytes);
  // The digest as 64 lowercase hex digits; empty if the library could not hash (which matches no
  // expected digest). The hasher is spent afterwards.
  std::string FinishHex();

  static std::string Hex(std::span<const uint8_t> bytes);
  // Whether `text` is 64 hex digits (either case).
  static bool IsHexDigest(std::string_view text);

 private:
  evp_md_ctx_st* context_;
};

}  // namespace engine
