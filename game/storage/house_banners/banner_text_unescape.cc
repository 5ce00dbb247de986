#include "game/storage/house_banners/banner_text_unescape.h"

#include <array>
#include <cctype>
#include <regex>

#include "engine/text/utf8.h"

namespace tapline {
namespace {

// One escape form: what follows the backslash, and the text it stands for.
struct EscapeForm {
  std::regex pattern;
  std::string (*text)(const std::string& match);
};

std::string Utf8Of(char32_t code) {
  std::string out;
  engine::Utf8::Append(out, code);
  return out;
}

std::string Named(const std::string& match) {
  static constexpr std::string_view kLetters = "nrtfvabe";
  static constexpr std::string_view kCodes = "\n\r\t\f\v\a\b\x1b";
  return std::string(1, kCodes[kLetters.find(match[0])]);
}
std::string Octal(const std::string& match) {
  return Utf8Of(static_cast<char32_t>(std::stoul(match, nullptr, 8)));
}
std::string Hex(const std::string& match) {
  return Utf8Of(static_cast<char32_t>(std::stoul(match.substr(1), nullptr, 16)));
}
std::string Control(const std::string& match) {
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(match[1])) & 0x1F));
}
// The byte itself: a UTF-8 character after the backslash keeps its continuation bytes, copied next.
std::string Literal(const std::string& match) {
  return match;
}

// Tried in order at the character after a backslash; the first that matches there wins.
const std::array<EscapeForm, 6>& EscapeForms() {
  static const std::array<EscapeForm, 6> forms = {{
      {std::regex("^[nrtfvabe]"), Named},
      {std::regex("^[0-7]{1,3}"), Octal},
      {std::regex("^x[0-9A-Fa-f]{2}"), Hex},
      {std::regex("^u[0-9A-Fa-f]{4}"), Hex},
      {std::regex("^c[A-Za-z]"), Control},
      {std::regex("^[^A-Za-z0-9_]"), Literal},
  }};
  return forms;
}

}  // namespace

engine::Result<std::string> UnescapeBannerText(std::string_view text) {
  if (text.find('\\') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t slash = text.find('\\', pos);
    out.append(text.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos));
    if (slash == std::string_view::npos) break;
    const std::string rest(text.substr(slash + 1, 5));  // the longest form is "uHHHH"
    bool resolved = false;
    for (const EscapeForm& form : EscapeForms()) {
      std::smatch match;
      if (!std::regex_search(rest, match, form.pattern)) continue;
      out += form.text(match.str());
      pos = slash + 1 + match.length();
      resolved = true;
      break;
    }
    if (!resolved) {
      return engine::Error{"unrecognised escape at offset " + std::to_string(slash) + " of the banner text"};
    }
  }
  return out;
}

}  // namespace tapline
