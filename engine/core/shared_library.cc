/*
 * Opens a library with dlopen and looks up its functions by name, logging each failure with its
 * consequence.
 */
#include "engine/core/shared_library.h"

#include <dlfcn.h>

#include "engine/core/log.h"

namespace engine {

std::optional<SharedLibrary> SharedLibrary::Open(const char* soname, std::string fails) {
  // RTLD_NOW resolves undefined functions here, so a missing one fails the open and not a later
  // call.
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    Log::Error(std::string(soname) + " cannot be opened, so " + fails + ": " + (reason ? reason : "unknown"));
    return std::nullopt;
  }
  return SharedLibrary(handle, soname, std::move(fails));
}

void* SharedLibrary::Symbol(const char* name) const {
  void* symbol = dlsym(handle_, name);
  if (!symbol) Log::Error(std::string(soname_) + " lacks " + name + ", so " + fails_);
  return symbol;
}

}  // namespace engine
