#pragma once

#include <span>
#include <string>
#include <variant>

#include "engine/math/color.h"

namespace tapline {

// What a row of the load pass does: an ordinary row reads its key with the accessor of its field's type,
// the field's present value as the default; the other kinds are the pass's own steps.
enum class RemoteStep { Field, CoinBoostList, BuiltInLatency, DeviceLatency, BluetoothLatency };

struct RemoteKeyRow {
  using Target = std::variant<std::monostate, int*, float*, std::string*, engine::Color*>;

  std::string key;  // empty for the built-in latency table, which is no remote key
  Target target;
  RemoteStep step = RemoteStep::Field;
};

// Every remote key the load pass reads, in the order it reads them.
std::span<const RemoteKeyRow> RemoteKeyTable();

}  // namespace tapline
