#include "engine/bundle/sha256.h"

#include <openssl/evp.h>

#include <cctype>
#include <optional>

#include "engine/core/shared_library.h"

namespace engine {

namespace {

// libcrypto's digest functions, opened on the first hash rather than at start: only a download's check
// needs them, and binding the library's thousands of symbols at start costs the first frame more than the
// whole hash.
struct DigestApi {
  decltype(&::EVP_MD_CTX_new) ctxNew = nullptr;
  decltype(&::EVP_MD_CTX_free) ctxFree = nullptr;
  decltype(&::EVP_sha256) sha256 = nullptr;
  decltype(&::EVP_DigestInit_ex) init = nullptr;
  decltype(&::EVP_DigestUpdate) update = nullptr;
  decltype(&::EVP_DigestFinal_ex) finish = nullptr;
};

std::optional<DigestApi> OpenDigests() {
  const std::optional<SharedLibrary> library =
      SharedLibrary::Open("libcrypto.so.3", "no download can be checked against its digest");
  if (!library) return std::nullopt;
  DigestApi api;
  bool bound = library->Bind(api.ctxNew, "EVP_MD_CTX_new");
  bound = library->Bind(api.ctxFree, "EVP_MD_CTX_free") && bound;
  bound = library->Bind(api.sha256, "EVP_sha256") && bound;
  bound = library->Bind(api.init, "EVP_DigestInit_ex") && bound;
  bound = library->Bind(api.update, "EVP_DigestUpdate") && bound;
  bound = library->Bind(api.finish, "EVP_DigestFinal_ex") && bound;
  if (!bound) return std::nullopt;
  return api;
}

// Null when libcrypto cannot be had: every hash is then empty, which matches no expected digest.
const DigestApi* Digests() {
  static const std::optional<DigestApi> api = OpenDigests();
  return api ? &*api : nullptr;
}

}  // namespace

Sha256::Sha256() : context_(Digests() ? Digests()->ctxNew() : nullptr) {
  if (context_ && Digests()->init(context_, Digests()->sha256(), nullptr) != 1) {
    Digests()->ctxFree(context_);
    context_ = nullptr;
  }
}

Sha256::~Sha256() {
  if (context_) Digests()->ctxFree(context_);
}

void Sha256::Update(std::span<const uint8_t> bytes) {
  if (context_) Digests()->update(context_, bytes.data(), bytes.size());
}

std::string Sha256::FinishHex() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::array<uint8_t, EVP_MAX_MD_SIZE> digest{};
  unsigned length = 0;
  if (!context_ || Digests()->finish(context_, digest.data(), &length) != 1) return {};
  std::string hex;
  for (unsigned i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 0xF];
  }
  return hex;
}

std::string Sha256::Hex(std::span<const uint8_t> bytes) {
  Sha256 hasher;
  hasher.Update(bytes);
  return hasher.FinishHex();
}

bool Sha256::IsHexDigest(std::string_view text) {
  if (text.size() != 64) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace engine
