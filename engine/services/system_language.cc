/*
 * Converts locale names to language values and back through one table. LanguageFromEnvironment
 * picks a variable and passes it to LanguageFromLocale, which splits the name and leaves Chinese
 * to a helper of its own. LanguageTag reads the same table in the other direction.
 */
#include "engine/services/system_language.h"

#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/strings.h"
#include "engine/text/text_case.h"

namespace engine {
namespace {

// Primary codes must be lower case, since the lookup compares them with a lowered string. The two
// rows with a script serve only LanguageTag: "zh" is handled before the table is searched.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 29> kTags{{
    {"ar", SystemLanguage::Arabic},
    {"zh", SystemLanguage::Chinese},
    {"zh-Hans", SystemLanguage::ChineseSimplified},
    {"zh-Hant", SystemLanguage::ChineseTraditional},
    {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},
    {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},
    {"id", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},
    {"nb", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},
    {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
}};

// Scripts get a full pass before regions, so a script wins wherever it stands: "zh-CN-Hant" is
// traditional, though "CN" comes first. Index 0 is skipped because it holds "zh" itself.
SystemLanguage Chinese(const std::vector<std::string>& parts) {
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string part = TextCase::ToLowerAscii(parts[i]);
    if (part == "hans") return SystemLanguage::ChineseSimplified;
    if (part == "hant") return SystemLanguage::ChineseTraditional;
  }
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string part = TextCase::ToLowerAscii(parts[i]);
    if (part == "cn" || part == "sg") return SystemLanguage::ChineseSimplified;
    if (part == "tw" || part == "hk" || part == "mo") return SystemLanguage::ChineseTraditional;
  }
  return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
  // "ll_CC.codeset@modifier": the codeset and modifier say nothing of the language.
  locale = locale.substr(0, locale.find_first_of(".@"));
  // "pt_BR.UTF-8" has been cut to "pt_BR", becomes "pt-BR" and splits into "pt" and "BR". Outside
  // Chinese only the first part counts, so this is Portuguese.
  const std::string tag = Strings::Replace(locale, "_", "-");
  const std::vector<std::string> parts = Strings::Split(tag, "-", SplitOptions::kRemoveEmpty);
  // Empty text or bare separators leave no parts, and parts[0] below needs one.
  if (parts.empty()) return SystemLanguage::Unknown;
  const std::string language = TextCase::ToLowerAscii(parts[0]);
  if (language == "zh") return Chinese(parts);
  // Norwegian Bokmål is "nb" today and "no" on older systems.
  if (language == "no") return SystemLanguage::Norwegian;
  for (const auto& [code, value] : kTags) {
    if (code == language) return value;
  }
  return SystemLanguage::Unknown;
}

SystemLanguage LanguageFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset. The first non-empty one decides even if its language is
    // unknown: LC_ALL "C" with LANG "de_DE" gives Unknown.
    if (value && *value) return LanguageFromLocale(value);
  }
  return SystemLanguage::Unknown;
}

std::string_view LanguageTag(SystemLanguage language) {
  // Norwegian comes back as "nb", even when it was read from "no". The returned view points at a
  // string literal, so it stays valid.
  for (const auto& [code, value] : kTags) {
    if (value == language) return code;
  }
  return "";
}

}  // namespace engine
