/*
 * Holds the defaults filters share: the avatar flag follows from the runtime type, and a payload
 * is narrowed to the record of a finished play.
 */
#include "game/achievements/base_achievement_filter.h"

#include "game/achievements/achievement_context.h"
#include "game/achievements/i_avatar_filter.h"

namespace tapline {

bool BaseAchievementFilter::IsAvatarAchievementFilter() const {
  return dynamic_cast<const IAvatarFilter*>(this) != nullptr;
}

const MatchRecorder* BaseAchievementFilter::FinishedPlay(const IActivityPayload* payload) {
  const auto* context = dynamic_cast<const AchievementContext*>(payload);
  // The pointer is borrowed and does not keep the record alive.
  return context ? context->MatchRecorder().get() : nullptr;
}

}  // namespace tapline
