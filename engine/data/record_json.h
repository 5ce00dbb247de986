#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "engine/core/value_type.h"
#include "engine/data/json_value.h"

namespace engine {

// Plain records (requests, responses, catalogue entries) to and from JSON. T is a DescribedRecord:
//
//   struct ScoreRequest {
//     std::string songName;
//     int score = 0;
//     static void Describe(RecordBuilder<ScoreRequest>& r) { r.Field("songName", &ScoreRequest::songName)
//                                                             .Field("score", &ScoreRequest::score); }
//   };
//
// Missing keys keep the defaults, unknown keys are ignored (servers add fields), and the leniencies of
// json_value.h apply. On error nothing is returned but the message.
template <DescribedRecord T>
Result<T> FromJson(const nlohmann::json& json) {
  T value{};
  if (Status read = ReadJsonRecord(json, RecordFields<T>::Get(), &value); !read)
    return Error{read.ErrorMessage()};
  return value;
}

template <DescribedRecord T>
Result<T> FromJson(std::string_view text) {
  Result<nlohmann::json> json = ParseJson(text);
  if (!json) return Error{json.ErrorMessage()};
  return FromJson<T>(json.Value());
}
// Text overloads: a const char* or std::string would otherwise convert to nlohmann::json too.
template <DescribedRecord T>
Result<T> FromJson(const char* text) {
  return FromJson<T>(std::string_view(text));
}
template <DescribedRecord T>
Result<T> FromJson(const std::string& text) {
  return FromJson<T>(std::string_view(text));
}

// Every field, defaults included.
template <DescribedRecord T>
nlohmann::json ToJson(const T& value) {
  return WriteJsonRecord(&value, RecordFields<T>::Get());
}

template <DescribedRecord T>
std::string ToJsonText(const T& value, int indent = 2) {
  return JsonText(ToJson(value), indent);
}

}  // namespace engine
