#include "engine/platform/heap_settings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
size_t threshold = 0;
}  // namespace

void HeapSettings::KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
  // Setting it also stops glibc from moving the threshold (and the trim threshold) by itself.
  if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlockBytes)) == 1) threshold = kLargeBlockBytes;
#endif
}

size_t HeapSettings::LargeBlockThreshold() {
  return threshold;
}

}  // namespace engine
