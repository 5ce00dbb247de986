#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

// A shared library opened at run time, for one only some features need, so that a start neither maps it
// nor binds its dependencies. Kept open for the process.
class SharedLibrary {
 public:
  // Opens `soname`; none when it cannot be opened, logged as "<soname> cannot be opened, so <fails>: why".
  static std::optional<SharedLibrary> Open(const char* soname, std::string fails);

  // Sets `entry` to the function `name`; false, logged the same way, when the library lacks it.
  template <class F>
  bool Bind(F& entry, const char* name) const {
    entry = reinterpret_cast<F>(Symbol(name));
    return entry != nullptr;
  }

 private:
  SharedLibrary(void* handle, const char* soname, std::string fails)
      : handle_(handle), soname_(soname), fails_(std::move(fails)) {}
  void* Symbol(const char* name) const;

  void* handle_;
  const char* soname_;
  std::string fails_;
};

}  // namespace engine
