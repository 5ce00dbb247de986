#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/date_time.h"
#include "engine/text/number_parse.h"
#include "engine/text/text_format.h"

// Numbers, dates and format strings (translations among them) arrive from servers, preferences and
// content: any text must parse or fail cleanly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)engine::NumberParse::ParseFloat(text);
  (void)engine::NumberParse::ParseDouble(text);
  (void)engine::NumberParse::ParseInt32(text);
  (void)engine::NumberParse::ParseInt64(text);
  (void)engine::DateTime::Parse(text);
  (void)engine::DateTime::ParseExact(text, engine::DateTime::kGameTimePattern);
  (void)engine::TextFormat::FormatChecked(text, 12345, 1.5f, std::string("x"));
  // A translation of the result screens' judgement table: counts, accuracy, combo text and total.
  (void)engine::TextFormat::FormatChecked(text, 412, 31, 6, 2, 0, 97.5f, std::string("FC"), 451);
  return 0;
}
