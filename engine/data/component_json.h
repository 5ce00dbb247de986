#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/result.h"
#include "engine/data/json_value.h"

namespace engine {

// A component's registered fields as a JSON object {"speed": 3, "target": {"id": "o2"}}. Reading sets
// the fields present (missing ones keep their values); a name the type does not register, or a field
// without a JSON form, is skipped with a warning. The first wrong value stops the read with an error
// naming the field and type; fields before it have been set.
Status ReadComponentFields(Component& component, const nlohmann::json& fields, const JsonRefs& refs = {});
nlohmann::json WriteComponentFields(const Component& component, const JsonRefs& refs = {});

}  // namespace engine
