#pragma once

namespace tapline {

// The resource of the web games that come with the app: a list of records as a served list holds them.
inline constexpr const char* kBuiltInWebGames = "wumbixn_list";

}  // namespace tapline
