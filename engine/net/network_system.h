#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/net/http_transfer.h"

typedef void CURLM;

namespace engine {

// Runs a World's web requests on libcurl's multi interface, moved on once per frame in the input phase
// (so routines see a request done in the frame it finished) without ever waiting on the network: name
// lookups run on libcurl's resolver threads, everything else on the main thread. A step takes in at most
// kStepBudgetBytes of response bodies, shared evenly by the running transfers; a transfer that has used
// its share is paused until the next step, so a fast server cannot make one frame read a whole download.
//
// Every transfer verifies the peer's certificate and host name; outside addresses are https only, and plain
// http reaches 127.0.0.1 only when AllowLoopbackHttp is on (tests). Destroying the system ends the
// transfers it still runs as connection errors.
class NetworkSystem : public WorldService {
 public:
  static constexpr size_t kStepBudgetBytes = 1 << 20;

  explicit NetworkSystem(World& world);
  ~NetworkSystem() override;
  NetworkSystem(const NetworkSystem&) = delete;
  NetworkSystem& operator=(const NetworkSystem&) = delete;

  void Step();
  size_t ActiveCount() const { return active_.size(); }

  // Called by WebRequest.
  void Start(const std::shared_ptr<HttpTransfer>& transfer);
  void Cancel(HttpTransfer& transfer, const std::string& reason);

  // True unless $TAPLINE_OFFLINE is set to something other than "0" when the system is made, or
  // SetReachable forces an answer (an empty value goes back to the environment's). Requests sent while
  // unreachable fail at once as connection errors.
  bool IsReachable() const { return settings_.reachable; }
  void SetReachable(std::optional<bool> forced);

  void SetAllowLoopbackHttp(bool allow) { settings_.allowLoopbackHttp = allow; }
  bool AllowsLoopbackHttp() const { return settings_.allowLoopbackHttp; }

  // Trusts the roots in this PEM file instead of the system's (a test's own certificate authority).
  // Verification stays on. Applies to requests started afterwards.
  void SetCertificateAuthorityFile(std::filesystem::path file) {
    settings_.certificateAuthorityFile = std::move(file);
  }

 private:
  // The multi handle, made with the first transfer (so libcurl is opened then, not with the system).
  bool OpenMulti();

  World& world_;
  int hook_ = 0;
  CURLM* multi_ = nullptr;
  std::vector<std::shared_ptr<HttpTransfer>> active_;
  NetworkSettings settings_;
};

// The device's network state, as game code asks for it.
class Network {
 public:
  // The current World's NetworkSystem answer (see NetworkSystem::IsReachable); without a World, the
  // environment's.
  static bool IsReachable();
};

}  // namespace engine
