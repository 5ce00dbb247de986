/*
 * Asks the backend for the house banners and turns its reply into a list or none. RQGetAdsData
 * builds the body with AdsRequestBody, sends it through the GSRestAPI client and passes the reply
 * text to ReadBannerReply. Success, failure and a missing client all end in the same answer
 * wrapper, so the caller has one callback to handle.
 */
#include "game/ads/gs_helper.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/record_json.h"
#include "game/core/game_config.h"
#include "game/net/gs_rest_api.h"

namespace tapline {

void BannerDataList::Describe(engine::RecordBuilder<BannerDataList>& r) {
  r.Field("list", &BannerDataList::list);
}

std::optional<BannerDataList> GSHelper::ReadBannerReply(std::string_view text) {
  // "{}" must be the whole reply, while the "No have function" text counts wherever it stands. A
  // reply such as {"list":[]} passes this test and goes on to the parser.
  if (text.empty() || text == "{}" || text.find("No have function") != std::string_view::npos)
    return std::nullopt;
  engine::Result<BannerDataList> list = engine::FromJson<BannerDataList>(text);
  if (!list) {
    engine::Log::Warning("House banners: unreadable reply: " + list.ErrorMessage());
    return std::nullopt;
  }
  return std::move(list).Value();
}

std::string GSHelper::AdsRequestBody(const std::optional<std::string>& gameId,
                                     const std::optional<std::string>& adsId) {
  // An unset id becomes null, but an id set to the empty string stays "", so the two remain
  // distinct in the request.
  const auto text = [](const std::optional<std::string>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
  };
  // ordered_json keeps members in the order they are added, where the plain json type would sort
  // them by name. With gameId "a" and no adsId the body is
  // {"get_banner_ads":true,"gameId":"a","adsId":null}.
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
  body["get_banner_ads"] = true;
  body["gameId"] = text(gameId);
  body["adsId"] = text(adsId);
  // The replace handler swaps invalid UTF-8 in an id for the replacement character; the default
  // handler would throw here.
  return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void GSHelper::RQGetAdsData(const std::optional<std::string>& gameId, const std::optional<std::string>& adsId,
                            std::function<void(const std::optional<BannerDataList>&)> callback) {
  // This path returns without calling back, so a caller must not wait for an answer while server
  // calls are off.
  if (GameConfig::IS_CALL_API_REQUEST < 1) return;
  // The wrapper owns a copy of the callback and is itself copied into both reply handlers, so it
  // lives as long as the request does.
  auto answer = [callback](const std::optional<BannerDataList>& list) {
    if (callback) engine::Guarded("GSHelper.RQGetAdsData", [&] { callback(list); });
  };
  // A missing client is made and asked at once, rather than answering none to this first request.
  if (!GSRestAPI::Instance) engine::GameObject::Create("GSRestAPI")->AddComponent<GSRestAPI>();
  GSRestAPI* api = GSRestAPI::Instance.Get();
  if (!api) {
    answer(std::nullopt);
    return;
  }
  api->isUseBackupServer = GameConfig::IS_USE_BACKUP_SERVER > 0;
  // The label is built now and stored in the handler, because gameId and adsId are references that
  // may be gone when the reply arrives.
  api->GetRequest(
      AdsRequestBody(gameId, adsId),
      [answer, label = gameId.value_or("") + " - " + adsId.value_or("")](const std::string& reply) {
        engine::Log::Info("Banner + " + label + " : " + reply);
        answer(ReadBannerReply(reply));
      },
      [answer] { answer(std::nullopt); }, kAdsBackupObject);
}

}  // namespace tapline
