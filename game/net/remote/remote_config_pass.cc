/*
 * Copies remote values onto the GameConfig fields, one key table row at a time. Each row's step
 * selects a plain typed field, the coin boost list, or a latency looked up by device model. Input
 * that cannot be used leaves its field at the present value, so one bad row does not stop the
 * rest. The fields are shared static state, so when two rows write the same one, the later row
 * wins.
 */
#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/overloaded.h"
#include "engine/data/json_value.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "engine/services/device.h"
#include "engine/services/services.h"
#include "engine/text/number_parse.h"
#include "engine/text/strings.h"
#include "game/core/game_config.h"
#include "game/net/remote/coin_boost_list.h"
#include "game/net/remote/remote_config.h"
#include "game/net/remote/remote_key_table.h"

namespace tapline {
namespace {

// Default audio latencies by device model, shipped with the build.
constexpr std::string_view kBuiltInLatencyPath = "audio_latency_data";

// The type of the target pointer selects the reader, and a row without a target does nothing. The
// field's present value is passed as the default: a field at 3 stays 3 when the key yields no text
// and becomes 5 when it yields "5". A second pass thus starts from what the first one left.
void ApplyField(const RemoteKeyRow& row) {
  std::visit(engine::Overloaded{
                 [](std::monostate) {},
                 [&](int* field) { *field = RemoteConfig::GetRemoteInt(row.key, *field); },
                 [&](float* field) { *field = RemoteConfig::GetRemoteFloat(row.key, *field); },
                 [&](std::string* field) { *field = RemoteConfig::GetRemoteString(row.key, *field); },
                 [&](engine::Color* field) { *field = RemoteConfig::GetRemoteColor(row.key, *field); },
             },
             row.target);
}

// Replaces the list only when every piece reads as a multiplier of 1 or more in the device's culture.
void ApplyCoinBoostList(const std::string& key) {
  const std::string text = RemoteConfig::GetRemoteString(key, "");
  // No text means nothing was configured, so the list is kept without a warning.
  if (text.empty()) return;
  engine::Result<std::vector<float>> rates = ParseCoinBoostList(text);
  if (!rates) {
    engine::Log::Warning("Remote value of " + key + " " + rates.ErrorMessage() +
                         "; the list stays as it was");
    return;
  }
  GameConfig::LIST_COIN_BOOST_RATE_BY_ADS = std::move(rates).Value();
}

// The member of `table` named exactly the device model, in milliseconds; a whole number when `whole`.
// A member that is no number (or text of one) in the float range leaves the latency as it was.
std::optional<float> ModelLatency(const nlohmann::json& table, std::string_view source, bool whole) {
  // Neither a table of another shape nor a model it does not list is reported; only a listed model
  // with an unusable value is logged.
  if (!table.is_object()) return std::nullopt;
  const std::string model = engine::Services::Device().DeviceModel();
  const auto member = table.find(model);
  if (member == table.end()) return std::nullopt;
  std::optional<double> ms;
  if (member->is_number()) ms = member->get<double>();
  // Text is read in the invariant culture, so "12.5" means the same on every device. A member that
  // is neither number nor text leaves `ms` empty and ends in the warning below.
  if (member->is_string())
    ms = engine::NumberParse::TryParseDouble(member->get<std::string>(), engine::CultureInfo::Invariant());
  // Truncation goes toward zero: 180.7 becomes 180 and -3.9 becomes -3.
  if (ms && whole) ms = std::trunc(*ms);
  // The range is tested while the value is still a double, because converting one beyond the float
  // range, such as 1e300, is undefined.
  if (!ms || !std::isfinite(*ms) || std::abs(*ms) > FLT_MAX) {
    engine::Log::Warning(std::string(source) + ": the latency of " + engine::Strings::QuoteForMessage(model) +
                         " is no number; it stays as it was");
    return std::nullopt;
  }
  return static_cast<float>(*ms);
}

std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view source) {
  engine::Result<nlohmann::json> parsed = engine::ParseJson(text);
  if (parsed && parsed->is_object()) return std::move(parsed).Value();
  // Valid JSON of another kind, such as an array, also ends here; it has no parse error to append.
  engine::Log::Error(std::string(source) + " is no JSON object; latencies stay as they were" +
                     (parsed ? std::string() : ": " + parsed.ErrorMessage()));
  return std::nullopt;
}

// The asset holds up to two tables, "device" and "bluetooth", each mapping models to milliseconds.
// They are handled independently, so a missing or unusable one does not hold back the other.
// Without the asset both latencies stay as they are.
void ApplyBuiltInLatency() {
  const engine::Ref<engine::TextAsset> asset =
      engine::Resources::Load<engine::TextAsset>(kBuiltInLatencyPath);
  if (!asset) return;
  const std::optional<nlohmann::json> table = ParseObject(asset->Text(), kBuiltInLatencyPath);
  if (!table) return;
  for (const auto& [member, field] : {std::pair{"device", &GameConfig::DEFAULT_LATENCY_TIME},
                                      std::pair{"bluetooth", &GameConfig::DEFAULT_LATENCY_BLUETOOTH_TIME}}) {
    const auto entries = table->find(member);
    if (entries == table->end()) continue;
    if (const std::optional<float> ms = ModelLatency(*entries, kBuiltInLatencyPath, true)) *field = *ms;
  }
}

// Only a text that starts with the brace is a table.
void ApplyRemoteLatency(const std::string& key, float& field) {
  const std::string text = RemoteConfig::GetRemoteString(key, "");
  // Empty text and text with a blank before the brace are skipped silently; only what passes this
  // test can be logged as bad JSON.
  if (!text.starts_with('{')) return;
  const std::optional<nlohmann::json> table = ParseObject(text, key);
  if (!table) return;
  // The remote table maps models directly, without the "device" and "bluetooth" level, and keeps
  // fractions: 180.7 stays 180.7, where the built-in table would give 180.
  if (const std::optional<float> ms = ModelLatency(*table, key, false)) field = *ms;
}

}  // namespace

// Runs once at start and again when the service is ready, so each step must bear being repeated.
// The built-in latencies are applied anew in each pass, and a remote latency overrides them only
// if its row comes later in the table.
void RemoteConfig::LoadNewConfig() {
  for (const RemoteKeyRow& row : RemoteKeyTable()) {
    switch (row.step) {
      case RemoteStep::Field:
        ApplyField(row);
        break;
      case RemoteStep::CoinBoostList:
        ApplyCoinBoostList(row.key);
        break;
      case RemoteStep::BuiltInLatency:
        ApplyBuiltInLatency();
        break;
      case RemoteStep::DeviceLatency:
        ApplyRemoteLatency(row.key, GameConfig::DEFAULT_LATENCY_TIME);
        break;
      case RemoteStep::BluetoothLatency:
        ApplyRemoteLatency(row.key, GameConfig::DEFAULT_LATENCY_BLUETOOTH_TIME);
        break;
    }
  }
}

}  // namespace tapline
