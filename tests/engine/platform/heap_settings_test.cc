// The allocator keeps a large block in a mapping of its own, handed back whole when it is freed, also after
// a much larger block has come and gone (glibc's own threshold would then have risen past it). This
// measures glibc's allocator itself, so it is built only where that allocator serves the program: the
// address sanitizer replaces it with its own.
#include "engine/platform/heap_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
void* volatile sink;

// The mapped bytes once a block of `bytes` is taken, and once it is freed again, against those before.
bool MappedWhileHeld(size_t bytes) {
  const size_t before = mallinfo2().hblkhd;
  sink = std::malloc(bytes);
  const size_t held = mallinfo2().hblkhd;
  std::free(sink);
  return held >= before + bytes && mallinfo2().hblkhd == before;
}

TEST(HeapSettingsTest, LargeBlocksAreMappedAndGoBackWholeAfterALargerOne) {
  // In a fresh process (the death test re-runs the binary), where no other test has set the allocator.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        HeapSettings::KeepLargeBlocksMapped();
        sink = std::malloc(8 << 20);  // a stage's sky, freed before the next scene's pictures
        std::free(sink);
        // A block past the heap's free top (glibc serves a request that fits there first) is mapped; a
        // small one stays on the heap.
        const bool ok = MappedWhileHeld(HeapSettings::kLargeBlockBytes * 3) && MappedWhileHeld(2 << 20) &&
                        !MappedWhileHeld(HeapSettings::kLargeBlockBytes / 4);
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
}  // namespace engine
