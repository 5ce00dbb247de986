#include "server/request_parsing.h"
#include "server/routes.h"
#include "server/setting_names.h"

namespace tapline::server {
namespace {

void Backup(Store& store, const httplib::Request& request, httplib::Response& response) {
  const Parsed<BackupUpload> upload = ParseBackupUpload(request.body);
  if (!upload) return ReplyJson(response, upload.status, {{"success", false}, {"message", upload.error}});
  store.SaveBackup(upload.value->backupId, upload.value->deviceId, upload.value->entries);
  ReplyJson(response, 200, {{"success", true}});
}

// An unknown id answers an empty list, which the client reads as "nothing to restore".
void Restore(Store& store, const httplib::Request& request, httplib::Response& response) {
  const std::string backupId = request.get_param_value("backupDataId");
  const std::optional<std::string> entries = backupId.empty() ? std::nullopt : store.BackupEntries(backupId);
  nlohmann::json list = entries ? nlohmann::json::parse(*entries, nullptr, false) : nlohmann::json::array();
  if (!list.is_array()) list = nlohmann::json::array();
  ReplyJson(response, 200, {{"backupDatas", list}});
}

}  // namespace

void AddClientDataRoutes(RouteTable& routes) {
  Store& store = routes.Data();
  routes.Post("/clientData/backup", "/clientData/backup", RequireToken(store, setting::kClientToken, Backup));
  routes.Get("/clientData/restore", "/clientData/restore",
             RequireToken(store, setting::kClientToken, Restore));
}

}  // namespace tapline::server
