#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/value_type.h"
#include "game/backup/backup_data_collection.h"
#include "game/core/deployment_settings.h"
#include "game/net/http/extended_request.h"
#include "game/net/http/rest_service_base.h"
#include "game/storage/backup_data.h"

namespace tapline {

// The restore answer: the entries stored under a backup data id (empty when the key is absent).
struct RestoreDataResponse {
  std::vector<BackupData> backupDatas;

  const std::vector<BackupData>& BackupDatas() const { return backupDatas; }
  static void Describe(engine::RecordBuilder<RestoreDataResponse>& r);
};

// The backup service ("clientData" of the deployment). A backup moves the player's progress off the
// device: the keys it sent are deleted only once the service answered 2xx with "success" true. A restore
// writes the answer all or nothing (RestoreBackupEntries), so a doubtful answer never leaves half a
// restore. Silent while server calls are off; with no
// such service in the deployment a call fails at once (logged once).
class BackupClient : public RestServiceBase {
 public:
  BackupClient(engine::Ref<engine::Component> host, const DeploymentSettings& settings);

  void Backup(const std::string& backupDataId, std::function<void(const GeneralResponse&)> onSuccess,
              Failed onFailed = {});
  void Restore(const std::string& backupDataId, Failed onSuccess, Failed onFailed = {});

  // What a backup's readable 2xx answer does: with "success" true, the keys `body` sent are deleted in one
  // commit and then `onSuccess` runs; otherwise `onFailed`, and nothing is deleted.
  static void TakeBackupAnswer(const GeneralResponse& response, const BackupDataCollection& body,
                               const std::function<void(const GeneralResponse&)>& onSuccess,
                               const Failed& onFailed);
  // What a readable restore answer does: its entries are written all or nothing (RestoreBackupEntries),
  // then `onSuccess`; on any failure `onFailed`, with nothing changed.
  static void TakeRestoreAnswer(const RestoreDataResponse& response, const Failed& onSuccess,
                                const Failed& onFailed);
};

}  // namespace tapline
