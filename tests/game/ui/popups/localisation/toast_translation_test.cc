#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "engine/io/files.h"
#include "game/core/game_config.h"
#include "game/ui/popups/localisation/translation_table.h"
#include "tapline_test_paths.h"

namespace tapline {
namespace {

// The English texts the game's sources hand to a translated toast, written as one literal (a toast's text
// is looked up by its English wording, whatever id it is shown under).
std::set<std::string> ToastTexts() {
  static const std::regex call(
      R"re(TranslatedToast::Show(?:ById)?\(\s*(?:"[^"]*"\s*,\s*)?"((?:[^"\\]|\\.)*)"\s*\))re");
  std::set<std::string> texts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TAPLINE_SOURCE_DIR "/game")) {
    if (entry.path().extension() != ".cc") continue;
    const std::string source = engine::Files::ReadAllText(entry.path()).Value();
    for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator();
         ++it)
      texts.insert((*it)[1].str());
  }
  return texts;
}

// A toast whose English the shipped table lacks shows in English whatever the player's language.
TEST(ToastTranslationTest, EveryToastTheGameShowsReadsInEveryLanguage) {
  const auto table = TranslationTable::Read(
      engine::Files::ReadAllText(TAPLINE_SOURCE_DIR "/assets/localization/TextTranslator.json").Value());
  ASSERT_TRUE(table) << table.ErrorMessage();
  const std::set<std::string> texts = ToastTexts();
  ASSERT_TRUE(texts.count("Download failed")) << "the scan finds the game's toasts";
  for (const std::string& text : texts)
    for (const std::string& language : GameConfig::LANGUAGES_CODE)
      EXPECT_TRUE(table->HasText(text, language)) << "\"" << text << "\" in " << language;
}

}  // namespace
}  // namespace tapline
