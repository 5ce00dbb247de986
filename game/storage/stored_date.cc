#include "game/storage/stored_date.h"

namespace tapline {

std::string StoredDate::ToText(engine::DateTime date) {
  return date.Format(engine::DateTime::kGameTimePattern).Value();
}

engine::DateTime StoredDate::Parse(std::string_view text) {
  if (text.empty()) return engine::DateTime();
  return engine::DateTime::ParseExact(text, engine::DateTime::kGameTimePattern).ValueOr(engine::DateTime());
}

}  // namespace tapline
