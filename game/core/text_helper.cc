/*
 * Formats numbers, checks e-mail addresses and folds Vietnamese letters for search. The e-mail
 * check cuts the text at its first "@" and gives each side to its own helper, while the folding
 * looks up one decoded character at a time in a table built once from kVietnameseLetters. No call
 * changes anything that a later call reads, beyond building that table.
 */
#include "game/core/text_helper.h"

#include <unordered_map>
#include <vector>

#include "engine/text/number_format.h"
#include "engine/text/strings.h"
#include "engine/text/text_case.h"
#include "engine/text/utf8.h"

namespace tapline {
namespace {

bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsLocalPartChar(char c) {
  return IsAsciiLetterOrDigit(c) || std::string_view("!#$%&'*+/=?^_`{|}~-").find(c) != std::string_view::npos;
}

// An empty run fails the whole part, so a local part cannot be empty or begin with a dot.
bool IsLocalPart(std::string_view local) {
  for (const auto& run : engine::Strings::Split(local, ".")) {
    if (run.empty()) return false;
    for (char c : run)
      if (!IsLocalPartChar(c)) return false;
  }
  return true;
}

bool IsDomainLabel(std::string_view label) {
  if (label.empty() || label.front() == '-' || label.back() == '-') return false;
  for (char c : label)
    if (!IsAsciiLetterOrDigit(c) && c != '-') return false;
  return true;
}

// Lower-case letters with the plain letter each folds to; their capitals fold to the capital.
constexpr std::pair<char, std::string_view> kVietnameseLetters[] = {
    {'a', "áàảãạâấầẩẫậăắằẳẵặ"}, {'d', "đ"},           {'e', "éèẻẽẹêếềểễệ"}, {'i', "íìỉĩị"},
    {'o', "óòỏõọôốồổỗộơớờởỡợ"}, {'u', "úùủũụưứừửữự"}, {'y', "ýỳỷỹỵ"},
};

// The table is built on the first call and shared from then on. It is keyed by code point, with
// both cases entered, so a lookup needs no case conversion: "ấ" gives 'a' and "Ấ" gives 'A'.
const std::unordered_map<char32_t, char>& VietnameseFolding() {
  static const std::unordered_map<char32_t, char> folding = [] {
    std::unordered_map<char32_t, char> map;
    for (const auto& [plain, letters] : kVietnameseLetters) {
      for (size_t pos = 0; pos < letters.size();) {
        const engine::Utf8Char letter = engine::Utf8::Decode(letters, pos);
        map.emplace(letter.codePoint, plain);
        map.emplace(engine::TextCase::ToUpper(letter.codePoint), engine::TextCase::ToUpperAscii(plain));
        // The letters take two or three bytes each in UTF-8, so the step is the decoded length,
        // not one.
        pos += letter.length;
      }
    }
    return map;
  }();
  return folding;
}

}  // namespace

std::string TextHelper::FormatThousands(double value) {
  return engine::NumberFormat::Format(value, "#,###0").Value();
}

bool TextHelper::IsValidEmail(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  const size_t at = text.find('@');
  // Only the first "@" splits the text; a second one lands in the domain, where IsDomainLabel
  // refuses it.
  if (at == std::string_view::npos) return false;
  const std::string_view domain = text.substr(at + 1);
  if (!IsLocalPart(text.substr(0, at))) return false;
  const std::vector<std::string> labels = engine::Strings::Split(domain, ".");
  if (labels.size() < 2) return false;
  for (const auto& label : labels)
    if (!IsDomainLabel(label)) return false;
  return true;
}

std::string TextHelper::RemoveVietnameseDiacritics(std::string_view text) {
  const auto& folding = VietnameseFolding();
  std::string out;
  // A folded letter shrinks to one byte and everything else is copied as it is, so the result
  // never outgrows this reserve.
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const engine::Utf8Char c = engine::Utf8::Decode(text, pos);
    // Bytes that are not valid UTF-8 skip the lookup and are copied through unchanged.
    auto it = c.valid ? folding.find(c.codePoint) : folding.end();
    if (it != folding.end()) {
      out += it->second;
    } else {
      out.append(text.substr(pos, c.length));
    }
    pos += c.length;
  }
  return out;
}

}  // namespace tapline
