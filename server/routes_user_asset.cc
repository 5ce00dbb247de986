/*
 * Takes avatar uploads and serves them back as JPEG pictures. An upload goes through the token
 * check, then the field, size and content checks, and is stored under a fresh random id that the
 * reply hands back. That id is what the serving route later looks the picture up by.
 */
#include <string>

#include "server/jpeg_check.h"
#include "server/request_parsing.h"
#include "server/routes.h"
#include "server/secrets.h"
#include "server/setting_names.h"

namespace tapline::server {
namespace {

// Avatars are small icons; the cap sits below the server's body limit so the refusal is this route's own.
constexpr size_t kAvatarByteCap = 192 * 1024;

void Upload(Store& store, const httplib::Request& request, httplib::Response& response) {
  if (!request.is_multipart_form_data() || !request.has_file("deviceId") || !request.has_file("avatar"))
    return Refuse(response, "The upload needs the fields deviceId and avatar.");
  const std::string deviceId = request.get_file_value("deviceId").content;
  const httplib::MultipartFormData avatar = request.get_file_value("avatar");
  if (deviceId.empty()) return Refuse(response, "The upload names no device.");
  // Tested before the decode, so an oversized image costs none. Exactly 196608 bytes still pass;
  // one more gives a 413.
  if (avatar.content.size() > kAvatarByteCap) return Refuse(response, "The image is over 192 KiB.", 413);
  // Decoded before it is kept: what is served as a picture is one.
  if (avatar.content_type != "image/jpeg" || !IsWholeJpeg(avatar.content))
    return Refuse(response, "The image is no whole JPEG.", 422);
  // The id stays within the letters and digits that the serving route's pattern accepts. A "-" or
  // "_" in it would make the stored avatar unreachable.
  const std::string avatarId = "custom" + RandomAlphanumeric(16);
  store.SaveAvatar(avatarId, deviceId, avatar.content);
  ReplyJson(response, 200, {{"success", true}, {"avatarId", avatarId}});
}

void Serve(Store& store, const httplib::Request& request, httplib::Response& response) {
  // The first capture is the id alone, without the ".jpeg" ending.
  const std::optional<std::string> jpeg = store.Avatar(request.matches[1].str());
  if (!jpeg) return ReplyJson(response, 404, {{"error", "no such avatar"}});
  response.status = 200;
  response.set_content(*jpeg, "image/jpeg");
}

}  // namespace

void AddUserAssetRoutes(RouteTable& routes) {
  Store& store = routes.Data();
  routes.Post("/userAsset/avatar/file", "/userAsset/avatar/file",
              RequireToken(store, setting::kUserAssetToken, Upload));
  routes.Get("/avatars/([A-Za-z0-9]+)\\.jpeg", "/avatars",
             [&store](const auto& request, auto& response) { Serve(store, request, response); });
}

}  // namespace tapline::server
