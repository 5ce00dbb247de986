#pragma once

#include <cstdint>

namespace engine {

// Counts the times PlayerPrefs' values changed other than by one of its Set or Delete calls (another
// store, DeleteAll, a committed batch), so a holder of a value in memory knows when to read it again.
uint64_t PlayerPrefsReplacedCount();

}  // namespace engine
