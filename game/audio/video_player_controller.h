#pragma once

#include "engine/core/component.h"

namespace tapline {

// A marker a scene may place beside its video objects; it has no behaviour.
class VideoPlayerController : public engine::Component {};

}  // namespace tapline
