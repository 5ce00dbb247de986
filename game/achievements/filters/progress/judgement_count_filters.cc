/*
 * Gives the miss filter a factory for a practically unlimited target and its own wording for a
 * target below 1.
 */
#include "game/achievements/filters/progress/judgement_count_filters.h"

#include <limits>

#include "game/core/text_translation.h"

namespace tapline {

std::unique_ptr<MissFilter> MissFilter::UnlimitMissFilter() {
  auto filter = std::make_unique<MissFilter>();
  // Relies on compareModes keeping its LESS_THAN default; with EQUALS the same target would ask
  // for exactly that many misses.
  filter->totalMiss = std::numeric_limits<int>::max();
  return filter;
}

std::string MissFilter::Description() const {
  if (totalMiss < 1) return TextTranslation::Translate("No miss");
  return ComparedValueFilter::Description();
}

}  // namespace tapline
