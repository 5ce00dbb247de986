/*
 * Pins how a text is found for a language and what comes back when it is not. A test typically
 * registers a small JSON table, chooses a language and then asks the service, which is created at
 * the first use of Translator() and reads the table then. The lookups differ in their miss: by
 * content they return the asked text itself, the plain one returns nothing, and the guarded one
 * also weighs the caller's English against the table's. The last two tests read the table the game
 * ships.
 */
#include "game/ui/popups/localisation/text_translator.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/font/font_system.h"
#include "engine/formats/json_tree.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "game/storage/player_data_store.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/ui/popups/popup_fixture.h"

namespace tapline {
namespace {

class TextTranslatorTest : public testing::PopupTest {
 protected:
  // Asks for the instance at each use instead of keeping it, so the service is not created before
  // the test body has set up the table.
  TextTranslator& Translator() { return *TextTranslator::Instance(); }
};

// "Play" has an English wording of its own, a French text and an empty Japanese one; "Gone" is no entry.
constexpr const char* kTable = R"({
  "Play": {"en": "Play!", "fr": "Jouer", "ja": ""}
})";

struct LookupCase {
  int languageSwitch;
  const char* language;
  const char* key;
  const char* guardDefault;  // the English text a guarded caller passes
  const char* byContent;     // GetCurrentLanguageTextByContentDefault and GetCurrentLanguageText
  const char* plain;         // GetText(key, language)
  const char* guarded;       // GetText(key, default, language)
  const char* font;          // GetFontByCurrentLanguage("Origin.ttf")
};

TEST_F(TextTranslatorTest, EveryLookupFormFollowsTheSwitchTheLanguageAndTheEntry) {
  UseTable(kTable);
  // In the first ja row the entry exists but its Japanese is empty: by content the key Play comes
  // back, not the English Play!, and the guarded form returns the default. An unknown key with the
  // switch on gives the guarded caller nothing rather than its default. In the last row of the
  // first group the default Play no longer equals the table's English Play!, so the default wins
  // over the French.
  const LookupCase cases[] = {
      // switch on
      {1, "fr", "Play", "Play!", "Jouer", "Jouer", "Jouer", "Arial.ttf"},
      {1, "ja", "Play", "Play!", "Play", "", "Play!", "Arial.ttf"},
      {1, "en", "Play", "Play!", "Play!", "Play!", "Play!", "Origin.ttf"},
      {1, "de", "Play", "Play!", "Play", "", "Play!", "Arial.ttf"},
      {1, "fr", "Gone", "Gone", "Gone", "", "", "Arial.ttf"},
      {1, "fr", "Play", "Play", "Jouer", "Jouer", "Play", "Arial.ttf"},  // English wording changed since
      // below 0: only the guarded lookup is off
      {-1, "fr", "Play", "Play!", "Jouer", "Jouer", "Play!", "Arial.ttf"},
      {-1, "fr", "Gone", "Gone", "Gone", "", "Gone", "Arial.ttf"},
      {-1, "en", "Play", "Play!", "Play!", "Play!", "Play!", "Origin.ttf"},
      // off: the plain lookup by id still reads the table
      {0, "fr", "Play", "Play!", "Play", "Jouer", "Play!", "Origin.ttf"},
      {0, "ja", "Play", "Play!", "Play", "", "Play!", "Origin.ttf"},
      {0, "fr", "Gone", "Gone", "Gone", "", "Gone", "Origin.ttf"},
  };
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "switch " << c.languageSwitch << ", " << c.language << ", " << c.key);
    // One translator serves all the rows, so switch and language have to be read at lookup time,
    // not when the service is created. The fixture restores the switch.
    GameConfig::SETTING_LANGUAGE_ENABLE = c.languageSwitch;
    Choose(c.language);
    EXPECT_EQ(Translator().GetCurrentLanguageTextByContentDefault(c.key), c.byContent);
    // text_3001 is no key of this table, yet the result equals the lookup by content: the second
    // argument is the one that is found.
    EXPECT_EQ(Translator().GetCurrentLanguageText("text_3001", c.key), c.byContent);
    EXPECT_EQ(Translator().GetText(c.key, c.language), c.plain);
    EXPECT_EQ(Translator().GetText(c.key, c.guardDefault, c.language), c.guarded);
    EXPECT_EQ(Translator().GetFontByCurrentLanguage("Origin.ttf"), c.font);
  }
}

TEST_F(TextTranslatorTest, KeysCompareExactlyAndTheTableReadsAsJsonDoes) {
  UseTable(R"({
    "Retry": {"fr": "Réessayer"},
    "Retry": {"fr": "Encore"},
    "Two\nlines": {"fr": "Deux\nlignes \u00e9"},
    "Nothing": {"fr": null},
    "Flat": "not an object"
  })");
  Choose("fr");
  EXPECT_EQ(Translator().GetCurrentLanguageTextByContentDefault("Retry"), "Encore") << "the later entry wins";
  EXPECT_EQ(Translator().GetCurrentLanguageTextByContentDefault("retry"), "retry") << "letter case counts";
  EXPECT_EQ(Translator().GetCurrentLanguageTextByContentDefault("Retry "), "Retry ");
  EXPECT_EQ(Translator().GetCurrentLanguageTextByContentDefault("Two\nlines"), "Deux\nlignes \u00e9");
  EXPECT_EQ(Translator().GetCurrentLanguageTextByContentDefault("Nothing"), "Nothing") << "null is missing";
  EXPECT_EQ(Translator().GetText("Nothing", "fr"), "");
  // An entry that is no object counts as a miss for that key alone; the others in the table still
  // read.
  EXPECT_EQ(Translator().GetCurrentLanguageTextByContentDefault("Flat"), "Flat");
}

TEST_F(TextTranslatorTest, MissesAreDeveloperLinesWrittenOnlyInDebugMode) {
  UseTable(kTable);
  Choose("ja");
  engine::LogCapture log;
  Translator().GetCurrentLanguageTextByContentDefault("Gone");
  Translator().GetText("Play", "Play", "ja");
  EXPECT_FALSE(log.Contains("[DEBUG]"));

  PlayerDataStore::IsDebugMode = true;
  Translator().GetCurrentLanguageTextByContentDefault("Play");
  EXPECT_TRUE(log.Contains("[DEBUG] No data for language ja of content = Play", engine::LogLevel::kError));
  // Gone was already missed above with debug mode off. The line still has to come, so a silent
  // miss must not be remembered as told.
  Translator().GetCurrentLanguageTextByContentDefault("Gone");
  EXPECT_TRUE(log.Contains("[DEBUG] No language data for content = Gone", engine::LogLevel::kError));
  Translator().GetText("Play", "Play", "fr");
  EXPECT_TRUE(log.Contains("text_id = Play text_default = Play -- text in the data = Play!"));
  log.Clear();
  GameConfig::SETTING_LANGUAGE_ENABLE = 0;
  Translator().GetCurrentLanguageTextByContentDefault("Gone");
  EXPECT_TRUE(log.Lines().empty()) << "nothing is looked up while localisation is off";
}

// Labels ask again every time they are drawn anew: each missing text is told once, however often asked.
TEST_F(TextTranslatorTest, EachMissIsToldOnceHoweverOftenItIsAskedFor) {
  UseTable(kTable);
  Choose("ja");
  PlayerDataStore::IsDebugMode = true;
  engine::LogCapture log;
  // Five rounds of three contents make 15 lookups but 3 lines. Play is told for its missing
  // Japanese, the other two for having no entry.
  for (int frame = 0; frame < 5; ++frame)
    for (const char* content : {"Gone", "Lost", "Play"})
      Translator().GetCurrentLanguageTextByContentDefault(content);
  int told = 0;
  for (const engine::LogCapture::Line& line : log.Lines())
    told += line.message.find("[DEBUG]") != std::string::npos;
  EXPECT_EQ(told, 3) << "Gone, Lost and the Japanese of Play";
  EXPECT_TRUE(log.Contains("[DEBUG] No language data for content = Lost"));
}

TEST_F(TextTranslatorTest, AnUnreadableTableIsReportedAndEveryLookupMisses) {
  // Both closing braces are absent, so parsing fails as a whole and the French text before the
  // break is not used.
  UseTable(R"({"Play": {"fr": "Jouer")");
  Choose("fr");
  engine::LogCapture log;
  EXPECT_EQ(Translator().GetCurrentLanguageTextByContentDefault("Play"), "Play");
  EXPECT_TRUE(log.Contains("Localisation table is not readable", engine::LogLevel::kError));
  EXPECT_EQ(Translator().GetText("Play", "fr"), "");
  EXPECT_EQ(Translator().DefaultFont(), "Arial.ttf") << "the fallback font is taken all the same";
}

TEST_F(TextTranslatorTest, AMissingTableIsReportedAndTextsShowAsWritten) {
  engine::testing::TempFolder noAssets;
  // An empty folder as the root leaves no table to load. The root is put back right after the
  // lookup, before the checks, so later tests find the assets.
  engine::Resources::SetRoot(noAssets.Path());
  Choose("fr");
  engine::LogCapture log;
  EXPECT_EQ(Translator().GetCurrentLanguageTextByContentDefault("Play"), "Play");
  engine::Resources::SetRoot({});
  EXPECT_TRUE(
      log.Contains("Localisation table \"localization/TextTranslator\" is missing or unreadable (no resource "
                   "'localization/TextTranslator')",
                   engine::LogLevel::kError));
}

TEST_F(TextTranslatorTest, AServicePlacedByHandKeepsTheEmptyTable) {
  UseTable(kTable);
  Choose("fr");
  // Instance() then hands out this component rather than making one. Table and fallback font come
  // with that making, not with the component waking, so neither is there although kTable is
  // registered.
  engine::GameObject::Create("placed")->AddComponent<TextTranslator>();
  EXPECT_EQ(Translator().GetCurrentLanguageTextByContentDefault("Play"), "Play");
  EXPECT_EQ(Translator().DefaultFont(), "");
}

// The table the game ships: every entry in all 11 languages, keyed by its English text, and drawable by
// the built-in font chain.
TEST_F(TextTranslatorTest, TheShippedTableCoversEveryLanguageWithDrawableTexts) {
  auto file = engine::Resources::Find(TextTranslator::kTablePath, engine::TextAsset::kMaxBytes);
  ASSERT_TRUE(file) << file.ErrorMessage();
  auto table = engine::JsonNode::Parse(std::string(file->bytes.begin(), file->bytes.end()));
  ASSERT_TRUE(table) << table.ErrorMessage();
  ASSERT_TRUE(table->IsObject());
  ASSERT_GT(table->Count(), 30u);
  auto& fonts = world_->Service<engine::FontSystem>();
  std::set<char32_t> undrawable;
  for (size_t i = 0; i < table->Count(); ++i) {
    const std::string& key = table->Keys()[i];
    const engine::JsonNode& entry = table->Items()[i];
    // rfind with position 0 tests for a prefix. Keys such as text_3001 are ids and may differ from
    // their English text; the others must equal it.
    const bool byId = key.rfind("text_", 0) == 0;
    EXPECT_TRUE(byId || entry["en"].AsText() == key) << key;
    for (const std::string& code : GameConfig::LANGUAGES_CODE) {
      const engine::JsonNode& text = entry[code];
      // Stops at the first gap, because the loop below needs a text to walk through; missing
      // glyphs are gathered and reported together at the end.
      ASSERT_TRUE(text.IsText() && !text.AsText().empty()) << key << " lacks " << code;
      for (char32_t c : testing::CodePoints(text.AsText())) {
        if (c != U'\n' && !fonts.CanRender(c)) undrawable.insert(c);  // a line break is layout
      }
    }
  }
  EXPECT_TRUE(undrawable.empty()) << undrawable.size() << " code points have no glyph";
}

TEST_F(TextTranslatorTest, TheShippedTableIsWhatTheServiceReads) {
  Choose("ja");
  EXPECT_EQ(Translator().GetCurrentLanguageTextByContentDefault("Not enough coin!"), "コインが足りません！");
  // The language passed in counts here, not the chosen Japanese.
  EXPECT_EQ(Translator().GetText("CANCEL", "en"), "CANCEL");
}

}  // namespace
}  // namespace tapline
