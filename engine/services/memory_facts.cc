/*
 * Turns the text of two Linux proc files into byte counts; it opens no file itself, so the caller
 * supplies the text and, for statm, the page size. Both parsers take their numbers through
 * TakeNumber, which shortens the view it is given, so calls in a row read successive fields. Text
 * that does not parse comes back as an Error.
 */
#include "engine/services/memory_facts.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

namespace engine {
namespace {

std::string_view SkipSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

// The leading decimal number of `text` (after blanks); advances past it.
std::optional<int64_t> TakeNumber(std::string_view& text) {
  // from_chars skips no blanks itself, so they must go first.
  text = SkipSpaces(text);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for int64_t also lands here, through `error`.
  if (error != std::errc() || value < 0) return std::nullopt;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return value;
}

}  // namespace

Result<MemoryFacts> ParseMemInfo(std::string_view text) {
  std::optional<int64_t> total, available, free, buffers, cached;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack its newline: npos + 1 would wrap to 0, remove nothing and loop
    // forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, colon);
    std::optional<int64_t>* slot = key == "MemTotal"       ? &total
                                   : key == "MemAvailable" ? &available
                                   : key == "MemFree"      ? &free
                                   : key == "Buffers"      ? &buffers
                                   : key == "Cached"       ? &cached
                                                           : nullptr;
    if (!slot) continue;
    std::string_view rest = line.substr(colon + 1);
    const std::optional<int64_t> kib = TakeNumber(rest);
    rest = SkipSpaces(rest);
    if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
    // Dividing the limit keeps the check itself from overflowing. "MemTotal: 16384 kB" passes and
    // becomes 16384 * 1024 = 16777216 bytes.
    if (!kib || (rest != "kB" && !rest.empty()) || *kib > std::numeric_limits<int64_t>::max() / 1024) {
      return Error{"meminfo: malformed " + std::string(key) + " line"};
    }
    *slot = *kib * 1024;
  }
  if (!total) return Error{"meminfo: no MemTotal line"};
  MemoryFacts facts;
  facts.totalBytes = *total;
  facts.availableBytes = available ? *available : free.value_or(0) + buffers.value_or(0) + cached.value_or(0);
  return facts;
}

Result<int64_t> ParseResidentBytes(std::string_view statm, int64_t pageSize) {
  const std::optional<int64_t> size = TakeNumber(statm);
  // The first number is read only to step past it: "2500 600" with 4096-byte pages gives 600 *
  // 4096 = 2457600.
  const std::optional<int64_t> resident = size ? TakeNumber(statm) : std::nullopt;
  if (!resident || pageSize <= 0 || *resident > std::numeric_limits<int64_t>::max() / pageSize) {
    return Error{"statm: malformed text"};
  }
  return *resident * pageSize;
}

}  // namespace engine
