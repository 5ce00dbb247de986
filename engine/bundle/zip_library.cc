/*
 * Loads libzip at run time and fills a table of its functions, which is handed out only when all
 * of them were found.
 */
#include "engine/bundle/zip_library.h"

#include <optional>

#include "engine/core/shared_library.h"

namespace engine::bundle_detail {

namespace {

std::optional<ZipApi> Open() {
  const std::optional<SharedLibrary> library =
      SharedLibrary::Open("libzip.so.4", "no bundle or video clip can be read or written");
  if (!library) return std::nullopt;
  ZipApi api;
  bool bound = true;
// Bind stands before `bound`, so the remaining names are still tried after one fails.
#define TAPLINE_ZIP_BIND(name) bound = library->Bind(api.name, "zip_" #name) && bound;
  TAPLINE_ZIP_ENTRIES(TAPLINE_ZIP_BIND)
#undef TAPLINE_ZIP_BIND
  if (!bound) return std::nullopt;
  return api;
}

}  // namespace

const ZipApi* Zip() {
  // Runs once, and a failure is kept too: later calls return null without another try.
  static const std::optional<ZipApi> api = Open();
  return api ? &*api : nullptr;
}

}  // namespace engine::bundle_detail
