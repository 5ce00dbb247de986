#pragma once

#include "engine/core/component.h"

namespace tapline {

// A visibility condition: the objects of its enable manager show only while every condition is enabled.
class BaseObjectEnableCondition : public engine::Component {
 public:
  virtual bool IsEnabled() = 0;
};

}  // namespace tapline
