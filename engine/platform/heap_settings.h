#pragma once

#include <cstddef>

namespace engine {

// How the process's allocator treats the game's large blocks: pictures, their device copies and decoded
// frames come and go a megabyte or more at a time, as each scene draws its art and drops it.
class HeapSettings {
 public:
  // Blocks of at least this size live in a mapping of their own (unless the heap's free top holds them).
  // On the heap, the blocks a song frees (its texts' copies, decode and layout buffers) stay as holes
  // between live ones, resident until the next scene hands them back: at 256 KiB some 3 MiB more stood on
  // each result screen.
  static constexpr size_t kLargeBlockBytes = 64 * 1024;

  // glibc raises its mapping threshold to the largest mapped block freed, so once the first scene's
  // large pictures have gone, later ones below that size land on the heap, where the pages they leave
  // can stay resident beside the next scene's. A fixed threshold keeps each large block mapped and hands
  // its pages back when it is freed. Call it before the scenes' large blocks come and go: first thing
  // headless, and once a window's first frame is shown, as a GL driver's load and first compiles run
  // faster under glibc's own threshold.
  static void KeepLargeBlocksMapped();

  // Hands the free pages inside the heap back to the system. The blocks a scene frees when it goes lie
  // between those still in use, below the heap's top, where glibc keeps their pages resident; the next
  // scene's blocks do not fill the same holes, so each scene change would leave more pages held.
  static void HandBackFreePages();
};

}  // namespace engine
