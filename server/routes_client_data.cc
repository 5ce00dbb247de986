/*
 * Saves a client's backup and gives it back by id, both behind the client token. A request that
 * passes the token check goes through an adapter that hands the shared backup store to Backup or
 * Restore.
 */
#include "server/backup_store.h"
#include "server/request_parsing.h"
#include "server/routes.h"
#include "server/setting_names.h"

namespace tapline::server {
namespace {

// Answered only once the save has committed; a failed one throws and answers 500.
void Backup(BackupStore& backups, const httplib::Request& request, httplib::Response& response) {
  const Parsed<BackupUpload> upload = ParseBackupUpload(request.body);
  // The parser picks the status along with the message, so a refusal here need not be the usual
  // 400.
  if (!upload) return Refuse(response, upload.error, upload.status);
  backups.Save(upload.value->backupId, upload.value->deviceId, upload.value->entries);
  ReplyJson(response, 200, {{"success", true}});
}

// An unknown id answers an empty list, which the client reads as "nothing to restore".
void Restore(BackupStore& backups, const httplib::Request& request, httplib::Response& response) {
  // A missing parameter reads as an empty string and is looked up like any other id.
  const std::string backupId = request.get_param_value("backupDataId");
  const std::optional<std::vector<BackupRow>> rows = backups.Load(backupId);
  nlohmann::ordered_json body;
  body["backupDatas"] = BackupRowsJson(rows.value_or(std::vector<BackupRow>{}));
  ReplyOrderedJson(response, 200, body);
}

}  // namespace

void AddClientDataRoutes(RouteTable& routes) {
  Store& store = routes.Data();
  const std::shared_ptr<BackupStore> backups = routes.Backups();
  // Turns a function that takes the backup store into a plain route handler. The copied shared
  // pointer keeps that store alive for as long as the handler exists.
  const auto on = [backups](auto handler) -> RouteTable::Handler {
    return [backups, handler](const httplib::Request& request, httplib::Response& response) {
      handler(*backups, request, response);
    };
  };
  routes.Post("/clientData/backup", "/clientData/backup",
              RequireToken(store, setting::kClientToken, on(Backup)));
  routes.Get("/clientData/restore", "/clientData/restore",
             RequireToken(store, setting::kClientToken, on(Restore)));
}

}  // namespace tapline::server
