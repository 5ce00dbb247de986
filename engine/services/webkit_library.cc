/*
 * Binds the browser libraries' functions at run time into one table, which WebKit opens once and
 * shares. The result is all or nothing: one library or function short, and callers get null.
 */
#include "engine/services/webkit_library.h"

#include <optional>

#include "engine/core/shared_library.h"

namespace engine::services_detail {
namespace {

std::optional<WebKitApi> Open() {
  constexpr const char* kFails = "no web game can be played in the game";
  // WebKit first: it maps the others, which then open as they are.
  const std::optional<SharedLibrary> webkit = SharedLibrary::Open("libwebkit2gtk-4.1.so.0", kFails);
  if (!webkit) return std::nullopt;
  const std::optional<SharedLibrary> jsc = SharedLibrary::Open("libjavascriptcoregtk-4.1.so.0", kFails);
  const std::optional<SharedLibrary> gtk = SharedLibrary::Open("libgtk-3.so.0", kFails);
  const std::optional<SharedLibrary> gobject = SharedLibrary::Open("libgobject-2.0.so.0", kFails);
  const std::optional<SharedLibrary> glib = SharedLibrary::Open("libglib-2.0.so.0", kFails);
  if (!jsc || !gtk || !gobject || !glib) return std::nullopt;
  WebKitApi api;
  bool bound = true;
// Bind stands left of `&&`, so the remaining names are still tried after one has failed.
#define TAPLINE_WEBKIT_BIND(library, name) bound = library->Bind(api.name, #name) && bound;
  TAPLINE_WEBKIT_ENTRIES(TAPLINE_WEBKIT_BIND)
#undef TAPLINE_WEBKIT_BIND
  if (!bound) return std::nullopt;
  return api;
}

}  // namespace

const WebKitApi* WebKit() {
  // A failed attempt is kept too, so later calls return null without opening anything again.
  static const std::optional<WebKitApi> api = Open();
  return api ? &*api : nullptr;
}

}  // namespace engine::services_detail
