#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/events/script/lua_event_script_converter.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

// One call line of a stage script: any line gives a record per step and per beat, none, or an error value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<int> steps{96};
  static const std::vector<int> beats{4};
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const auto records = tapline::LuaEventScriptConverter::ParseCallLine(nullptr, line, &steps, &beats);
  if (!records) return 0;
  Check(records->empty() || records->size() == 2);
  for (const tapline::NoteEventData& record : *records) {
    Check(record.id == -1 && record.mustHitSection && record.startTime == -1);
    Check(record.eventName == (*records)[0].eventName && record.tag == (*records)[0].tag);
  }
  (void)tapline::LuaEventScriptConverter::SplitCallArguments(line);
  return 0;
}
