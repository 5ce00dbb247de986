#pragma once

#include <httplib.h>

#include <atomic>
#include <optional>
#include <string_view>

#include "server/store.h"

namespace tapline::server {

// The stored behaviour that applies to a request path: the record of the path itself or, failing that,
// of its longest parent at a "/" boundary ("/files" covers "/files/ads_master.json"; "/" covers all).
std::optional<RouteBehaviour> BehaviourFor(Store& store, std::string_view path);

// Waits out the behaviour's delay, in short steps, so a stopping server is not held up by it.
void WaitOutDelay(const RouteBehaviour& behaviour, const std::atomic<bool>& stopping);

// Turns the route's normal answer into the stored one: a forced status with a JSON error body, an empty
// body, or a body that announces its full length and breaks off after the given number of bytes.
void ApplyBehaviour(const RouteBehaviour& behaviour, httplib::Response& response);

}  // namespace tapline::server
