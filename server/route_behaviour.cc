/*
 * Makes a route misbehave on request, as its stored record says. Route::Answer looks the record up
 * and waits out its delay before the handler runs, then alters the finished answer.
 */
#include "server/route_behaviour.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "server/route_table.h"

namespace tapline::server {

std::optional<RouteBehaviour> BehaviourFor(Store& store, std::string_view path) {
  std::string candidate(path);
  while (true) {
    if (auto behaviour = store.Behaviour(candidate)) return behaviour;
    const size_t slash = candidate.find_last_of('/');
    if (candidate.size() <= 1 || slash == std::string::npos) return std::nullopt;
    // "/files/a.json" becomes "/files", then "/": the root slash is kept so that its record is
    // tried last.
    candidate.resize(slash == 0 ? 1 : slash);
  }
}

void WaitOutDelay(const RouteBehaviour& behaviour, const std::atomic<bool>& stopping) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(behaviour.delayMs);
  // A delay of 0 or less ends at once.
  while (!stopping && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
        std::chrono::milliseconds(20), until - std::chrono::steady_clock::now()));
  }
}

void ApplyBehaviour(const RouteBehaviour& behaviour, httplib::Response& response) {
  if (behaviour.status > 0) {
    // Drops the headers of the normal answer, which would not fit the error body.
    response.headers.clear();
    ReplyJson(response, behaviour.status,
              {{"success", false}, {"message", "Forced status " + std::to_string(behaviour.status)}});
  }
  if (behaviour.emptyBody) response.body.clear();
  // A negative count means no cut. An emptied body is never cut, as no count is below its size of
  // 0.
  if (behaviour.cutAfterBytes >= 0 && static_cast<size_t>(behaviour.cutAfterBytes) < response.body.size()) {
    // Shared with the provider, which runs after this function has returned.
    auto body = std::make_shared<std::string>(std::move(response.body));
    const size_t cut = static_cast<size_t>(behaviour.cutAfterBytes);
    response.body.clear();
    std::string type = response.get_header_value("Content-Type");
    response.headers.erase("Content-Type");
    // The full length is announced; the provider writes the first bytes and then fails, which closes the
    // connection mid-body.
    response.set_content_provider(body->size(), type.empty() ? "application/octet-stream" : type.c_str(),
                                  [body, cut](size_t offset, size_t, httplib::DataSink& sink) {
                                    if (offset < cut) sink.write(body->data() + offset, cut - offset);
                                    return offset < cut;
                                  });
  }
}

}  // namespace tapline::server
