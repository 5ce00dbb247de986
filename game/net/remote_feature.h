#pragma once

#include "engine/data/enum_names.h"
#include "game/core/common_util.h"

namespace tapline {

// Feature switches of the remote configuration; each one's remote key is its description text.
enum class RemoteFeature { LUCKY_STAR_BOOST_ITEM = 0 };

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::RemoteFeature> {
  static constexpr engine::EnumName<tapline::RemoteFeature> kNames[] = {
      {tapline::RemoteFeature::LUCKY_STAR_BOOST_ITEM, "LUCKY_STAR_BOOST_ITEM"},
  };
};

template <>
struct tapline::EnumDescriptions<tapline::RemoteFeature> {
  static constexpr tapline::EnumDescription<tapline::RemoteFeature> kDescriptions[] = {
      {tapline::RemoteFeature::LUCKY_STAR_BOOST_ITEM, "LUCKYSTARBI"},
  };
};
