#pragma once

#include "engine/core/object.h"

namespace tapline {

// What a loading routine yields when it has delivered an object: the wanted component or data asset. It may
// hold nothing when the template was found without the wanted component.
struct LoadedObjectResult {
  engine::Ref<engine::Object> loadedObject;
};

// What a loading routine yields for each failure it meets.
struct LoadFailedResult {};

}  // namespace tapline
