/*
 * Binds the authored reward list to its field name for the record description.
 */
#include "game/rewards/list_reward_data.h"

namespace tapline {

void ListRewardData::Describe(engine::RecordBuilder<ListRewardData>& r) {
  r.Field("listRewardData", &ListRewardData::listRewardData);
}

}  // namespace tapline
