/*
 * Holds the process-wide current culture, which starts as a copy of the invariant one, so
 * replacing it leaves Invariant unchanged.
 */
#include "engine/text/culture.h"

namespace engine {
namespace {

CultureInfo& CurrentSlot() {
  static CultureInfo current = CultureInfo::Invariant();
  return current;
}

}  // namespace

const CultureInfo& CultureInfo::Invariant() {
  static const CultureInfo invariant("", NumberFormatInfo{});
  return invariant;
}

const CultureInfo& CultureInfo::Current() {
  return CurrentSlot();
}

void CultureInfo::SetCurrent(CultureInfo culture) {
  CurrentSlot() = std::move(culture);
}

}  // namespace engine
