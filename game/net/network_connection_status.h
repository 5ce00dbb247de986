#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"

namespace tapline {

// Pings `checkNetworkURL` every `checkNetworkTime` seconds of game time while checking, and keeps a
// verdict: `checkNetworkCount` failed pings in a row mark the device offline (logged) and stop the
// pinging. An empty address takes the deployment's ping address.
class NetworkConnectionStatus : public engine::Component {
 public:
  inline static NetworkConnectionStatus* ins = nullptr;

  bool isChecking = false;
  bool isConnected = true;
  std::string checkNetworkURL;
  float currentTime = 0;
  float checkNetworkTime = 5;
  int numberError = 0;
  int checkNetworkCount = 3;
  bool activeOnEnable = false;

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  void SetActive(bool active) { isChecking = active; }
  // One ping that only tells `callback` whether it was answered.
  void checkNetwork(std::function<void(bool)> callback);

  static void Describe(engine::TypeBuilder<NetworkConnectionStatus>& type);

 private:
  const std::string& PingUrl() const;
  // Counts one finished periodic ping.
  void Count(bool answered);
};

}  // namespace tapline
