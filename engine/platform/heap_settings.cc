#include "engine/platform/heap_settings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void HeapSettings::KeepLargeBlocksMapped() {
#if defined(__GLIBC__)
  // Setting it also stops glibc from moving the threshold (and the trim threshold) by itself.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlockBytes));
#endif
}

void HeapSettings::HandBackFreePages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine
