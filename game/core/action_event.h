#pragma once

#include <string>

#include "engine/core/data_asset.h"
#include "engine/core/value_type.h"

namespace tapline {

// Names one action of a stage animation. Assets are told apart by their event id, not by identity, so two
// assets with one id count as the same action.
class ActionEvent : public engine::DataAsset {
 public:
  ActionEvent() = default;
  explicit ActionEvent(std::string eventId) : eventId_(std::move(eventId)) {}

  const std::string& EventId() const { return eventId_; }

  static void Describe(engine::RecordBuilder<ActionEvent>& r);
  // Makes the type loadable from data; call at start-up.
  static void RegisterType();

 private:
  std::string eventId_;
};

}  // namespace tapline
