/*
 * Moves a component's registered fields to and from JSON, taking their names, value types and
 * addresses from its ComponentType.
 */
#include "engine/data/component_json.h"

#include "engine/core/component_type.h"
#include "engine/core/log.h"

namespace engine {

Status ReadComponentFields(Component& component, const nlohmann::json& fields, const JsonRefs& refs) {
  const ComponentType* type = ComponentType::OfInstance(component);
  if (!type) return Error{ShortTypeName(typeid(component)) + " is not a registered component type"};
  // Null counts as no fields, so the component keeps all its values.
  if (fields.is_null()) return OkStatus();
  if (!fields.is_object()) return Error{type->name + ": expected the fields as an object"};
  for (const auto& [name, value] : fields.items()) {
    const FieldInfo* field = type->FindField(name);
    // An unknown name and a field without a JSON form both end here; the message tells them apart.
    if (!field || !field->type) {
      Log::Warning(type->name + (field ? " has no JSON form for field '" : " has no field '") + name +
                   "' (skipped)");
      continue;
    }
    if (Status read = ReadJsonField(value, *field->type, field->address(component), type->name, name, refs,
                                    UnknownKeys::Warn);
        !read)
      return read;
  }
  return OkStatus();
}

nlohmann::json WriteComponentFields(const Component& component, const JsonRefs& refs) {
  nlohmann::json out = nlohmann::json::object();
  const ComponentType* type = ComponentType::OfInstance(component);
  // An unregistered type yields an empty object here, where the read reports an error.
  if (!type) return out;
  auto& self = const_cast<Component&>(component);  // the writer only reads through the address
  // Fields without a JSON form are left out, so reading the result back does not warn about them.
  for (const FieldInfo& field : type->Fields())
    if (field.type) out[field.name] = WriteJsonValue(field.address(self), *field.type, refs);
  return out;
}

}  // namespace engine
