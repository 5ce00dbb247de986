/*
 * Sends the player's saved entries to the backup service and writes them back on restore. Both
 * requests pass a readable answer to a static Take function, which makes the local change and
 * picks the callback, so that step can run without a request. Failures before, during and after
 * the request all end in the caller's onFailed, if one was given.
 */
#include "game/backup/backup_client.h"

#include <memory>
#include <utility>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/backup/backup_data_collection.h"
#include "game/backup/backup_restore.h"
#include "game/core/game_config.h"

namespace tapline {

void RestoreDataResponse::Describe(engine::RecordBuilder<RestoreDataResponse>& r) {
  r.Field("backupDatas", &RestoreDataResponse::backupDatas);
}

BackupClient::BackupClient(engine::Ref<engine::Component> host, const DeploymentSettings& settings)
    : RestServiceBase(host, "BackupClient", settings, "clientData", "Backup service") {}

void BackupClient::Backup(const std::string& backupDataId,
                          std::function<void(const GeneralResponse&)> onSuccess, Failed onFailed) {
  // Silent while server calls are off, as every call of the base is.
  if (GameConfig::IS_CALL_API_REQUEST < 1) return;
  // Shared, because the answer callback needs the same entries after this function has returned:
  // they decide which keys are deleted.
  auto body = std::make_shared<BackupDataCollection>(backupDataId);
  // A failed collection ends the call before anything is posted, so no answer can lead to a
  // deletion.
  if (const engine::Status collected = body->CollectBackupDatas(); !collected) {
    engine::Log::Error("BackupClient: " + collected.ErrorMessage());
    if (onFailed) engine::Guarded("BackupClient", onFailed);
    return;
  }
  // `onFailed` is copied here and moved only in the post below, so both a refused backup and a
  // failed request can report through it.
  auto answered = [body, onSuccess = std::move(onSuccess), onFailed](const GeneralResponse& response) {
    TakeBackupAnswer(response, *body, onSuccess, onFailed);
  };
  PostToService<GeneralResponse>("/backup", *body, std::move(answered), std::move(onFailed));
}

void BackupClient::Restore(const std::string& backupDataId, Failed onSuccess, Failed onFailed) {
  // A request that failed (status, transport, a cut or unreadable answer) restored nothing; said so
  // whatever the debug flag, since the player is told the restore failed.
  Failed requestFailed = [onFailed] {
    engine::Log::Warning("BackupClient: the restore answer was not usable; nothing was restored");
    if (onFailed) onFailed();
  };
  auto answered = [onSuccess = std::move(onSuccess), onFailed](const RestoreDataResponse& response) {
    TakeRestoreAnswer(response, onSuccess, onFailed);
  };
  // Built only for its deviceId and os, which go into the query.
  const ExtendedRequest device;
  GetFromService<RestoreDataResponse>(
      "/restore", HttpPairs{{"backupDataId", backupDataId}, {"deviceId", device.deviceId}, {"os", device.os}},
      std::move(answered), std::move(requestFailed));
}

void BackupClient::TakeBackupAnswer(const GeneralResponse& response, const BackupDataCollection& body,
                                    const std::function<void(const GeneralResponse&)>& onSuccess,
                                    const Failed& onFailed) {
  if (!response.success) {
    engine::Log::Warning("BackupClient: the service refused the backup; nothing was deleted");
    if (onFailed) engine::Guarded("BackupClient", onFailed);
    return;
  }
  // The order matters: the keys are deleted, the deletion is saved, and only then does `onSuccess`
  // run, so the callback already sees the preferences without them.
  body.DeleteAllKeys();
  engine::PlayerPrefs::Save();
  if (onSuccess) engine::Guarded("BackupClient", [&] { onSuccess(response); });
}

void BackupClient::TakeRestoreAnswer(const RestoreDataResponse& response, const Failed& onSuccess,
                                     const Failed& onFailed) {
  // Entries that cannot be written take the failure path even though the request itself succeeded.
  if (const engine::Status restored = RestoreBackupEntries(response.BackupDatas()); !restored) {
    engine::Log::Warning("BackupClient: nothing was restored: " + restored.ErrorMessage());
    if (onFailed) engine::Guarded("BackupClient", onFailed);
    return;
  }
  if (onSuccess) engine::Guarded("BackupClient", onSuccess);
}

}  // namespace tapline
