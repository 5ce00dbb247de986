#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/video/video_archive.h"

// Video clips are archives from content and downloads: any bytes must open or fail cleanly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto archive = engine::VideoArchive::Open(std::vector<uint8_t>(data, data + size));
  if (archive) (void)archive.Value()->Frame(0);
  return 0;
}
