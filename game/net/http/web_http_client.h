#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "engine/data/record_json.h"
#include "engine/net/host_policy.h"
#include "engine/net/http_types.h"
#include "engine/net/multipart_form.h"
#include "engine/net/url.h"
#include "game/core/common_util.h"
#include "game/net/http_response.h"

namespace tapline {

// Ordered name/value pairs: request headers, or query parameters.
using HttpPairs = engine::QueryPairs;

// The HTTP layer under the server clients. Each call returns a routine that sends nothing until it is
// stepped; stepped, it yields DownloadProgress while the transfer runs and then exactly one HttpResponse
// (a 2xx answer) or RequestError (no answer, or an error status, whose status and body it keeps), and ends.
// Its web request goes with it, so dropping the routine aborts the transfer.
//
// The header "cloudToken" is a secret: it goes only over https to the hosts of `tokenHosts`, and no log
// line carries it or a query value.
class WebHttpClient {
 public:
  static constexpr const char* kTokenHeader = "cloudToken";
  static constexpr const char* kConnectionError = "Connection error!!!";
  static constexpr const char* kProtocolError = "Protocol error, checking url again!!!";

  WebHttpClient(std::string label, engine::HostPolicy tokenHosts);

  engine::Routine Get(std::string url, std::optional<HttpPairs> headers,
                      std::optional<HttpPairs> queries) const;

  // The record as indented UTF-8 JSON, sent as "application/json" whatever content type `headers` names.
  template <engine::DescribedRecord T>
  engine::Routine Post(std::string url, const T& data, HttpPairs headers = {}) const {
    return Send(engine::HttpMethod::Post, std::move(url), CommonUtil::ToPrettyJson(data), std::move(headers));
  }
  template <engine::DescribedRecord T>
  engine::Routine Put(std::string url, const T& data, HttpPairs headers = {}) const {
    return Send(engine::HttpMethod::Put, std::move(url), CommonUtil::ToPrettyJson(data), std::move(headers));
  }

  // The form as multipart/form-data, its content type with the boundary set by the request.
  engine::Routine PostForm(std::string url, engine::MultipartForm form, HttpPairs headers = {}) const;

  // Steps a routine of this client, passing its waits on, and hands its last item to one of the two.
  static engine::Routine Finish(engine::Routine request, std::function<void(const HttpResponse&)> onResponse,
                                std::function<void(const RequestError&)> onError);

  // `base` with "?" and the pairs appended, keys as they are, values RFC 3986-encoded byte by byte; an
  // empty list leaves the "?", none leaves `base` unchanged.
  static std::string WithQuery(std::string_view base, const std::optional<HttpPairs>& queries);
  // The same address fit for a log: user info and the base's own query dropped, query values masked.
  static std::string ForLog(std::string_view base, const std::optional<HttpPairs>& queries);

 private:
  engine::Routine Send(engine::HttpMethod method, std::string url, std::string json, HttpPairs headers) const;

  std::string label_;
  engine::HostPolicy tokenHosts_;
};

}  // namespace tapline
