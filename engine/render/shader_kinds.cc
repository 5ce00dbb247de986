/*
 * Maps shader names to shading functions in one process-wide table, created on first use.
 */
#include "engine/render/shader_kinds.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, ShaderKinds::Shading, std::less<>>& Kinds() {
  static std::map<std::string, ShaderKinds::Shading, std::less<>> kinds;
  return kinds;
}
}  // namespace

void ShaderKinds::Register(std::string shader, Shading shading) {
  Kinds().insert_or_assign(std::move(shader), std::move(shading));
}

// The pointer stays valid while other shaders register, since map entries do not move.
const ShaderKinds::Shading* ShaderKinds::Find(std::string_view shader) {
  const auto& kinds = Kinds();
  auto it = kinds.find(shader);
  return it == kinds.end() ? nullptr : &it->second;
}

}  // namespace engine
