#include "server/digest.h"
#include "server/request_parsing.h"
#include "server/routes.h"

namespace tapline::server {
namespace {

std::string ContentType(std::string_view name) {
  const size_t dot = name.find_last_of('.');
  const std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  if (extension == "json") return "application/json";
  if (extension == "txt") return "text/plain; charset=utf-8";
  if (extension == "png") return "image/png";
  if (extension == "ogg") return "audio/ogg";
  return "application/octet-stream";
}

void Serve(Store& store, const httplib::Request& request, httplib::Response& response) {
  const std::string name = request.matches[1];
  const std::optional<StoredFile> file = IsPlainFileName(name) ? store.File(name) : std::nullopt;
  if (!file) {
    ReplyJson(response, 404, {{"error", "no such file"}});
    return;
  }
  const std::string etag = "\"" + file->sha256 + "\"";
  response.set_header("ETag", etag);
  response.set_header("Repr-Digest", "sha-256=:" + HexToBase64(file->sha256) + ":");
  response.set_header("Last-Modified", HttpDate(file->updatedAt));
  response.set_header("X-File-Version", std::to_string(file->version));
  response.set_header("Accept-Ranges", "bytes");
  const uint64_t size = file->content.size();
  // A resume whose If-Range names another version gets the whole new file, never a piece of it.
  const bool sameVersion = !request.has_header("If-Range") || request.get_header_value("If-Range") == etag;
  const RangeAsk ask =
      sameVersion ? ParseRange(request.get_header_value("Range"), size) : RangeAsk(WholeBody{});
  // The route answers ranges itself; left in place, cpp-httplib would cut the answer a second time. The
  // request object is the server's own, not const, so clearing it is sound.
  const_cast<httplib::Request&>(request).ranges.clear();
  if (std::holds_alternative<Unsatisfiable>(ask)) {
    response.status = 416;
    response.set_header("Content-Range", "bytes */" + std::to_string(size));
    return;
  }
  if (const ByteSpan* span = std::get_if<ByteSpan>(&ask)) {
    response.status = 206;
    response.set_header("Content-Range", "bytes " + std::to_string(span->first) + "-" +
                                             std::to_string(span->last) + "/" + std::to_string(size));
    response.set_content(file->content.substr(span->first, span->last - span->first + 1), ContentType(name));
    return;
  }
  response.status = 200;
  response.set_content(file->content, ContentType(name));
}

}  // namespace

void AddFileRoutes(RouteTable& routes) {
  routes.Get("/files/(.*)", "/files",
             [&store = routes.Data()](const httplib::Request& request, httplib::Response& response) {
               Serve(store, request, response);
             });
}

}  // namespace tapline::server
