/*
 * Drives the active transfers through one libcurl multi handle, once per frame in the world's
 * input phase. Start opens that handle on first use, lets the transfer configure itself and adds
 * it to the list. Step then moves bytes, passes finished hops to NextHop, polls handlers still at
 * work and drops transfers that are done. An easy handle must leave the multi handle before its
 * transfer frees it, and Step, Cancel and the destructor keep that order.
 */
#include "engine/net/network_system.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/net/curl_library.h"

namespace engine {

namespace {

bool ReachableFromEnvironment() {
  const char* offline = std::getenv("TAPLINE_OFFLINE");
  // Unset, empty and exactly "0" mean online; other values, even "false", mean offline.
  return offline == nullptr || *offline == '\0' || std::string_view(offline) == "0";
}

}  // namespace

NetworkSystem::NetworkSystem(World& world) : world_(world) {
  settings_.reachable = ReachableFromEnvironment();
  hook_ = world.AddPhaseHook(World::Phase::Input, [this] { Step(); });
}

NetworkSystem::~NetworkSystem() {
  // The hook calls Step on this object, so it goes before the state Step uses.
  world_.RemovePhaseHook(hook_);
  for (const std::shared_ptr<HttpTransfer>& transfer : active_) {
    if (transfer->Easy()) net_detail::Curl()->multi_remove_handle(multi_, transfer->Easy());
    transfer->runner = nullptr;
    transfer->Cancel("network system shut down");
  }
  active_.clear();
  if (multi_) net_detail::Curl()->multi_cleanup(multi_);
}

bool NetworkSystem::OpenMulti() {
  if (multi_) return true;
  const net_detail::CurlApi* curl = net_detail::Curl();
  multi_ = curl ? curl->multi_init() : nullptr;
  if (curl && !multi_) Log::Error("libcurl multi handle unavailable: web requests will fail");
  return multi_ != nullptr;
}

void NetworkSystem::SetReachable(std::optional<bool> forced) {
  // Begin reads the flag when a transfer starts, so transfers under way carry on. Without a value
  // the environment decides again.
  settings_.reachable = forced.value_or(ReachableFromEnvironment());
}

void NetworkSystem::Start(const std::shared_ptr<HttpTransfer>& transfer) {
  if (!OpenMulti()) {
    transfer->Fail("web requests are unavailable");
    return;
  }
  // On false the transfer has already finished with its outcome set, so it never joins the list.
  if (!transfer->Begin(settings_)) return;
  if (net_detail::Curl()->multi_add_handle(multi_, transfer->Easy()) != CURLM_OK) {
    transfer->Fail("cannot start a transfer");
    return;
  }
  transfer->runner = this;
  active_.push_back(transfer);
}

void NetworkSystem::Cancel(HttpTransfer& transfer, const std::string& reason) {
  const auto it = std::find_if(active_.begin(), active_.end(),
                               [&](const std::shared_ptr<HttpTransfer>& t) { return t.get() == &transfer; });
  if (it == active_.end()) return;
  const std::shared_ptr<HttpTransfer> kept = *it;  // the list may hold the last reference
  active_.erase(it);
  if (transfer.Easy()) net_detail::Curl()->multi_remove_handle(multi_, transfer.Easy());
  transfer.runner = nullptr;
  transfer.Cancel(reason);
}

void NetworkSystem::Step() {
  if (active_.empty()) return;
  const net_detail::CurlApi& curl = *net_detail::Curl();  // a transfer under way opened it
  // Three transfers get a third of the budget each. A share rounded down to 0 still lets one chunk
  // through.
  const size_t share = kStepBudgetBytes / active_.size();
  for (const std::shared_ptr<HttpTransfer>& transfer : active_) transfer->AllowBodyBytes(share);
  int running = 0;
  curl.multi_perform(multi_, &running);

  int queued = 0;
  while (CURLMsg* message = curl.multi_info_read(multi_, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    // Read before the handle is removed, since libcurl does not keep the message valid after that.
    const CURLcode code = message->data.result;
    HttpTransfer* transfer = nullptr;
    curl.easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
    curl.multi_remove_handle(multi_, easy);
    if (transfer->NextHop(code, settings_) && curl.multi_add_handle(multi_, transfer->Easy()) != CURLM_OK) {
      transfer->Fail("cannot follow the redirect");
    }
  }
  // By index: a download handler's decoder may start another request, which joins the list.
  for (size_t i = 0; i < active_.size(); ++i) {
    // The copy keeps the transfer alive even if the list reallocates or drops it while its handler
    // runs.
    const std::shared_ptr<HttpTransfer> transfer = active_[i];
    if (transfer->Finishing()) {
      transfer->PollCompletion();
    } else {
      transfer->UpdateProgress();
    }
  }
  std::erase_if(active_, [](const std::shared_ptr<HttpTransfer>& transfer) {
    if (!transfer->IsDone()) return false;
    transfer->runner = nullptr;
    return true;
  });
}

bool Network::IsReachable() {
  return World::HasCurrent() ? World::Current().Service<NetworkSystem>().IsReachable()
                             : ReachableFromEnvironment();
}

}  // namespace engine
