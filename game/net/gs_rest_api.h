#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "game/core/deployment_settings.h"

namespace tapline {

enum class ServiceStage { LIVE = 0, PREVIEW = 1 };

// The backend's callback endpoint: posts one JSON text and hands the reply back as text. A request that
// names a backup object reads that file from the deployment's file store instead while
// `isUseBackupServer` is set. The credentials come from the deployment; the endpoint address carries them,
// so no log line names it. One lives per run, across scenes.
class GSRestAPI : public engine::Component {
 public:
  inline static engine::Ref<GSRestAPI> Instance;

  ServiceStage stage = ServiceStage::LIVE;
  bool isUseBackupServer = false;

  void Awake() override;

  // Exactly one callback (when given): `successCallback` with the body of a 2xx answer, else
  // `failCallback`. Without a callback configuration it fails at once (logged once).
  void GetRequest(std::string json, std::function<void(const std::string&)> successCallback,
                  std::function<void()> failCallback, std::string backupObject = "");

  // The request of GetRequest run on `host` with the given stage and backup flag, for components that
  // carry the callback's request over their own copy of its settings.
  static void SendRequest(engine::Component& host, ServiceStage stage, bool useBackupServer, std::string json,
                          std::function<void(const std::string&)> successCallback,
                          std::function<void()> failCallback, std::string backupObject);

  // "https://{api_key}.{stage}.{domain}/callback/{api_key}/{credential}/{secret}" from the deployment's
  // callback address, whose second host label gives way to the stage; empty when that address has no
  // such form.
  static std::string EndpointUrl(const CallbackSettings& settings, ServiceStage stage);

  static void Describe(engine::TypeBuilder<GSRestAPI>& type);
};

}  // namespace tapline
