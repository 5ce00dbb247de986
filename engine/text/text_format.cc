/*
 * Expands composite format strings in a single left-to-right pass. Literal text is copied in
 * stretches, and each item is parsed for index, alignment and format before its argument is turned
 * into text and padded. The first error abandons the output built so far and reports the offset
 * where it arose. The fallback entry point turns such an error into a logged warning and returns
 * the raw format string.
 */
#include "engine/text/text_format.h"

#include "engine/core/log.h"
#include "engine/text/ascii.h"
#include "engine/text/decimal.h"
#include "engine/text/number_format.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

// Both limits are tested after each digit, so the accumulators cannot overflow: an index stays
// below 1,000,000 before the next multiplication by ten.
constexpr int kMaxIndex = 1'000'000;
constexpr int kMaxAlignment = 100'000;

}  // namespace

Result<std::string> FormatArg::ToText(std::string_view format, const CultureInfo& culture) const {
  // std::visit needs a call operator for every alternative of value_, so a new argument kind needs
  // one here as well.
  struct Visitor {
    std::string_view format;
    const CultureInfo& culture;
    Result<std::string> operator()(const Integer& v) const {
      return NumberFormat::FormatInteger(v.negative, v.magnitude, format, culture);
    }
    Result<std::string> operator()(bool v) const { return std::string(v ? "True" : "False"); }
    Result<std::string> operator()(const Character& v) const { return std::string(1, v.value); }
    Result<std::string> operator()(float v) const { return NumberFormat::Format(v, format, culture); }
    Result<std::string> operator()(double v) const { return NumberFormat::Format(v, format, culture); }
    Result<std::string> operator()(std::string_view v) const { return std::string(v); }
    // Reads the caller's Decimal through the stored pointer, so that object must still be alive.
    Result<std::string> operator()(const Decimal* v) const {
      return NumberFormat::Format(*v, format, culture);
    }
  };
  return std::visit(Visitor{format, culture}, value_);
}

Result<std::string> TextFormat::FormatList(const CultureInfo& culture, std::string_view format,
                                           std::span<const FormatArg> args) {
  const auto fail = [&](size_t offset, std::string_view why) {
    return Result<std::string>(Error{"format " + Strings::QuoteForMessage(format) + " at offset " +
                                     std::to_string(offset) + ": " + std::string(why)});
  };
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  const size_t n = format.size();
  size_t i = 0;
  while (i < n) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < n && format[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      return fail(i, "'}' without a matching '{'");
    }
    if (c != '{') {
      // The current character is not a brace, so the stretch has at least one character and the
      // loop always advances.
      const size_t next = format.find_first_of("{}", i);
      const size_t end = next == std::string_view::npos ? n : next;
      out.append(format.substr(i, end - i));
      i = end;
      continue;
    }
    if (i + 1 < n && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // Keeps the position of the '{' for error messages while i moves on through the item.
    const size_t itemStart = i++;
    const auto skipBlanks = [&] {
      while (i < n && format[i] == ' ') ++i;
    };
    if (i >= n || !IsAsciiDigit(format[i])) return fail(itemStart, "format item without an argument index");
    int index = 0;
    for (; i < n && IsAsciiDigit(format[i]); ++i) {
      index = index * 10 + (format[i] - '0');
      if (index >= kMaxIndex) return fail(itemStart, "argument index too large");
    }
    skipBlanks();
    int alignment = 0;
    if (i < n && format[i] == ',') {
      ++i;
      skipBlanks();
      // The digits must follow the minus directly; blanks are skipped before the sign but not
      // after it.
      const bool left = i < n && format[i] == '-';
      if (left) ++i;
      if (i >= n || !IsAsciiDigit(format[i])) return fail(itemStart, "alignment is not a number");
      for (; i < n && IsAsciiDigit(format[i]); ++i) {
        alignment = alignment * 10 + (format[i] - '0');
        if (alignment > kMaxAlignment) return fail(itemStart, "alignment too large");
      }
      if (left) alignment = -alignment;
      skipBlanks();
    }
    std::string_view itemFormat;
    if (i < n && format[i] == ':') {
      // The item format runs to the next brace and cannot contain one. Blanks inside it are kept:
      // in "{0,-8:F2}" it is exactly "F2".
      const size_t close = format.find_first_of("{}", i + 1);
      if (close == std::string_view::npos || format[close] == '{') {
        return fail(itemStart, "format item is not closed");
      }
      itemFormat = format.substr(i + 1, close - i - 1);
      // Leaves i on the '}' so that items with and without a format share the closing check below.
      i = close;
    }
    if (i >= n || format[i] != '}') return fail(itemStart, "format item is not closed");
    ++i;
    // Checked once the item has parsed, so a syntax error in it is reported ahead of a missing
    // argument.
    if (static_cast<size_t>(index) >= args.size()) {
      return fail(itemStart, "argument " + std::to_string(index) + " requested but " +
                                 std::to_string(args.size()) + " given");
    }
    Result<std::string> text = args[index].ToText(itemFormat, culture);
    // Wraps the argument's own error so that the message also names the format and the item's
    // offset.
    if (!text) return fail(itemStart, text.ErrorMessage());
    const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
    // Counts code points, not bytes: "Việt" has 6 bytes but 4 code points, so a width of 6 adds
    // two blanks. Without an alignment the count is skipped.
    const size_t length = width == 0 ? 0 : Utf8::Length(*text);
    if (alignment > 0 && length < width) out.append(width - length, ' ');
    out += *text;
    if (alignment < 0 && length < width) out.append(width - length, ' ');
  }
  return out;
}

std::string TextFormat::FormatOrFallback(const CultureInfo& culture, std::string_view format,
                                         std::span<const FormatArg> args) {
  Result<std::string> text = FormatList(culture, format, args);
  if (text) return std::move(text).Value();
  Log::Warning(text.ErrorMessage());
  return std::string(format);
}

}  // namespace engine
