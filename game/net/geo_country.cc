/*
 * Asks the deployment's country service for the device's country and reports it through a
 * callback. GetCurrentGeoCountry first rules out the cases where no request can be made, then
 * hands the body to ReadReply; each outcome reaches the caller through Answer.
 */
#include "game/net/geo_country.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.h"
#include "engine/data/json_value.h"
#include "game/core/deployment_settings.h"
#include "game/core/game_config.h"
#include "game/net/http/web_http_client.h"

namespace tapline {
namespace {

// An empty callback is allowed and simply gets no answer.
void Answer(const GeoCountry::Callback& cb, bool ok, const std::string& code) {
  if (cb) engine::Guarded("GeoCountry", [&] { cb(ok, code); });
}

}  // namespace

CountryReply GeoCountry::ReadReply(std::string_view body) {
  engine::Result<nlohmann::json> json = engine::ParseJson(body);
  if (!json || !json->is_object()) {
    engine::Log::Warning("Country lookup: the answer is not a JSON object");
    return {};
  }
  CountryReply reply;
  // The type is tested first because get_ref throws on a value that is not a string. The two
  // fields are read independently, so {"status":"success"} alone gives ok with an empty code.
  if (auto status = json->find("status"); status != json->end() && status->is_string())
    reply.ok = status->get_ref<const std::string&>() == "success";
  if (auto code = json->find("countryCode"); code != json->end() && code->is_string())
    reply.countryCode = code->get<std::string>();
  return reply;
}

engine::Routine GeoCountry::GetCurrentGeoCountry(Callback cb) {
  if (GameConfig::IS_CALL_API_REQUEST < 1) {
    Answer(cb, false, "");
    co_return;
  }
  const std::string& url = DeploymentSettings::Current().countryUrl;
  if (url.empty()) {
    static bool reported = false;
    if (!reported) engine::Log::Warning("Country service unreachable: the deployment names no server for it");
    reported = true;
    Answer(cb, false, "");
    co_return;
  }
  const WebHttpClient client("GeoCountry", engine::HostPolicy{});
  // The handlers may hold `cb` by reference because it is a parameter kept in this routine's
  // frame, as is `client`, while the routine is suspended here.
  co_yield WebHttpClient::Finish(
      client.Get(url, std::nullopt, std::nullopt),
      [&cb](const HttpResponse& response) {
        const CountryReply reply = ReadReply(response.text);
        Answer(cb, reply.ok, reply.countryCode);
      },
      [&cb](const RequestError& error) {
        engine::Log::Warning("Country lookup failed: " + error.message);
        Answer(cb, false, "");
      });
}

}  // namespace tapline
