/*
 * Reads the command line into ServerOptions, and stops at the first fault with an error text and
 * no options. The order of options is free, and a repeated one keeps its last value.
 */
#include "server/server_options.h"

#include <charconv>

namespace tapline::server {

ParsedOptions ParseServerOptions(const std::vector<std::string>& arguments) {
  ServerOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // Handled before the value check: this option takes no value and would otherwise swallow the
    // next argument.
    if (name == "--exit-with-parent") {
      options.exitWithParent = true;
      continue;
    }
    if (i + 1 >= arguments.size()) return {std::nullopt, name + " needs a value"};
    // Steps over the value, which is taken whatever it looks like, even with leading dashes.
    const std::string& value = arguments[++i];
    if (name == "--port") {
      int port = -1;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
      // from_chars stops at the first character it cannot use, so the end test refuses "80x". An
      // empty or overflowing number sets the error.
      if (error != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535)
        return {std::nullopt, "--port takes a number from 0 to 65535"};
      options.port = port;
    } else if (name == "--data") {
      options.dataFolder = value;
    } else if (name == "--seed") {
      options.seedFolder = value;
    } else if (name == "--base-settings") {
      options.baseSettings = value;
    } else if (name == "--settings") {
      options.settingsFile = value;
    } else if (name == "--postgres") {
      if (value.empty()) return {std::nullopt, "--postgres takes a connection text"};
      options.postgres = value;
    } else {
      return {std::nullopt, "unknown option " + name};
    }
  }
  // An empty value for --data counts as missing too.
  if (options.dataFolder.empty()) return {std::nullopt, "--data is required"};
  return {options, {}};
}

}  // namespace tapline::server
