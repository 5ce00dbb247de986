#include "engine/net/network_system.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("libcurl failed to initialise");
  });
}

bool ReachableFromEnvironment() {
  const char* offline = std::getenv("TAPLINE_OFFLINE");
  return offline == nullptr || *offline == '\0' || std::string_view(offline) == "0";
}

}  // namespace

NetworkSystem::NetworkSystem(World& world) : world_(world) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) Log::Error("libcurl multi handle unavailable: web requests will fail");
  settings_.reachable = ReachableFromEnvironment();
  hook_ = world.AddPhaseHook(World::Phase::Input, [this] { Step(); });
}

NetworkSystem::~NetworkSystem() {
  world_.RemovePhaseHook(hook_);
  for (const std::shared_ptr<HttpTransfer>& transfer : active_) {
    if (transfer->Easy()) curl_multi_remove_handle(multi_, transfer->Easy());
    transfer->runner = nullptr;
    transfer->Cancel("network system shut down");
  }
  active_.clear();
  if (multi_) curl_multi_cleanup(multi_);
}

void NetworkSystem::SetReachable(std::optional<bool> forced) {
  settings_.reachable = forced.value_or(ReachableFromEnvironment());
}

void NetworkSystem::Start(const std::shared_ptr<HttpTransfer>& transfer) {
  if (!multi_) {
    transfer->Fail("web requests are unavailable");
    return;
  }
  if (!transfer->Begin(settings_)) return;
  if (curl_multi_add_handle(multi_, transfer->Easy()) != CURLM_OK) {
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
  if (transfer.Easy()) curl_multi_remove_handle(multi_, transfer.Easy());
  transfer.runner = nullptr;
  transfer.Cancel(reason);
}

void NetworkSystem::Step() {
  if (active_.empty()) return;
  const size_t share = kStepBudgetBytes / active_.size();
  for (const std::shared_ptr<HttpTransfer>& transfer : active_) transfer->AllowBodyBytes(share);
  int running = 0;
  curl_multi_perform(multi_, &running);

  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    HttpTransfer* transfer = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
    curl_multi_remove_handle(multi_, easy);
    if (transfer->NextHop(code, settings_) && curl_multi_add_handle(multi_, transfer->Easy()) != CURLM_OK) {
      transfer->Fail("cannot follow the redirect");
    }
  }
  // By index: a download handler's decoder may start another request, which joins the list.
  for (size_t i = 0; i < active_.size(); ++i) {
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
