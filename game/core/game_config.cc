#include "game/core/game_config.h"

#include "engine/platform/application.h"
#include "engine/text/number_parse.h"
#include "engine/text/strings.h"

namespace tapline {
namespace {

// Our store's host; the page path and query key are the store's own.
constexpr const char* kStoreAppDetails = "https://store.tapline.example/store/apps/details?id=";

}  // namespace

int GameConfig::GAME_VERSION_INT() {
  const auto parts = engine::Strings::Split(GAME_VERSION_STR, ".");
  constexpr int kWeights[] = {100, 10, 1};
  int version = 0;
  for (size_t i = 0; i < 3 && i < parts.size(); ++i)
    version += kWeights[i] * engine::NumberParse::Int32Or(parts[i], 0, engine::CultureInfo::Invariant());
  return version;
}

std::string GameConfig::GAME_URL() {
  return kStoreAppDetails + engine::Application::Identifier();
}

}  // namespace tapline
