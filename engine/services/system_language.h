#pragma once

#include <string_view>

namespace engine {

// The user's language as the OS reports it. Chinese comes in three values: the language alone, and its
// simplified and traditional scripts.
enum class SystemLanguage {
  Unknown,
  Arabic,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Czech,
  Danish,
  Dutch,
  English,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
};

// A POSIX locale name ("zh_TW.UTF-8", "de_DE@euro") or a language tag ("zh-Hans-CN") as a language. For
// Chinese, a script (Hans, Hant) decides, else the region: CN and SG simplified, TW, HK and MO traditional,
// none the language alone. "C", "POSIX", empty and unlisted languages are Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

// The language of the first set variable of LC_ALL, LC_MESSAGES and LANG, the order POSIX gives them.
SystemLanguage LanguageFromEnvironment();

// The tag of a language: "en", "zh", "zh-Hans", "zh-Hant"…; "" for Unknown.
std::string_view LanguageTag(SystemLanguage language);

}  // namespace engine
