#pragma once

#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/value_type.h"

namespace tapline {

// The kinds of recorded loop-mixing action.
enum class LoopGameActionType {
  OnClick = 0,
  ToggleMute = 1,
  ToggleSolo = 2,
  Finish = 3,
  OnHorror = 4,
  RestartAll = 5
};

// One recorded action: what happened, when on the recording clock, and on which slot and icon.
struct LoopGameActionTrackingData {
  LoopGameActionType actionType = LoopGameActionType::OnClick;
  float time = 0;
  // Slot and icon positions, -1 for none.
  int slotIndex = -1;
  int characterIndex = -1;
  // Set once replayed; never stored.
  bool isPlay = false;

  static void Describe(engine::RecordBuilder<LoopGameActionTrackingData>& r);
};

// A recording with the song it belongs to.
struct LoopGameActionTrackingDataWrapper {
  std::string songId;
  std::vector<LoopGameActionTrackingData> actionTrackingDatas;

  static void Describe(engine::RecordBuilder<LoopGameActionTrackingDataWrapper>& r);
};

}  // namespace tapline

template <>
struct engine::EnumNames<tapline::LoopGameActionType> {
  static constexpr engine::EnumName<tapline::LoopGameActionType> kNames[] = {
      {tapline::LoopGameActionType::OnClick, "OnClick"},
      {tapline::LoopGameActionType::ToggleMute, "ToggleMute"},
      {tapline::LoopGameActionType::ToggleSolo, "ToggleSolo"},
      {tapline::LoopGameActionType::Finish, "Finish"},
      {tapline::LoopGameActionType::OnHorror, "OnHorror"},
      {tapline::LoopGameActionType::RestartAll, "RestartAll"},
  };
};
