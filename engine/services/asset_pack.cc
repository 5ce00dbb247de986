/*
 * Answers every pack request with an error that quotes the pack's name, posted through the
 * main-thread dispatcher.
 */
#include "engine/services/asset_pack.h"

#include "engine/services/main_thread_dispatcher.h"
#include "engine/text/strings.h"

namespace engine {

void AssetPackLoader::Load(const std::string& packName,
                           std::function<void(Result<std::filesystem::path>)> done) {
  // Without a callback nobody would hear the answer, so nothing is posted.
  if (!done) return;
  MainThreadDispatcher::Post("asset pack load", [packName, done = std::move(done)] {
    done(Error{"asset pack " + Strings::QuoteForMessage(packName) + " cannot be delivered on the desktop"});
  });
}

}  // namespace engine
