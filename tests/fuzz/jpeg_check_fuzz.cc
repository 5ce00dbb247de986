// The avatar upload's picture check over any bytes: it answers, never crashes, hangs or leaks, whatever
// the markers, tables and scans claim.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "server/jpeg_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tapline::server::IsWholeJpeg(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
