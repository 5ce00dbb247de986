/*
 * Checks the translation table against the engine's lenient JSON tree, which serves as the
 * reference for what is right. Each document is read by both parsers, and then presence, text and
 * text type are compared for the same key and language. Hand-written documents cover escapes,
 * repeated keys, invalid UTF-8 and loose syntax, broken ones must fail with the same message, and
 * the shipped table is walked entry by entry.
 */
#include "game/ui/popups/localisation/translation_table.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/formats/json_tree.h"
#include "engine/resources/resources.h"
#include "engine/resources/text_asset.h"
#include "game/ui/popups/localisation/text_translator.h"

namespace tapline {
namespace {

// Every lookup reads what the lenient tree of the same document reads, whether the table is indexed (texts
// only) or read as a tree (any other value, a trailing comma, an unquoted token).
TEST(TranslationTableTest, LooksUpWhatTheTreeOfTheSameDocumentReads) {
  const struct {
    const char* document;
    // Needs its own check because lookups agree on both paths: a texts-only document that fell
    // back to the tree would still pass every comparison below.
    bool indexed;
  } cases[] = {
      {R"({"Play": {"en": "Play!", "fr": "Jouer", "ja": ""}})", true},
      {R"( { "Retry" : {"fr":"Réessayer"} , "Retry": {"fr": "Encore", "fr": "Encore!"} } )", true},
      {R"({"Two\nlines": {"fr": "Deux\nlignes \u00e9"}, "Quote": {"fr": "a \"b\" \\ c \ud83c\udfb5 \ud800"}})",
       true},
      {R"({"Play": {"f\u0072": "Jouer"}})", false},
      {"{\"Play\": {\"fr\": \"Jo\tuer\\\\\", \"en\": \"\\\\\\\"Play\"}}", true},
      {R"({"Quote": {"fr": "a \"b\" \\ c \ud83c\udfb5 \ud800 \/ \t"}, "Empty": {}})", true},
      {"{\"Bad\": {\"fr\": \"\xC3\x28 \xE2\x82\"}, \"\xFF\": {\"fr\": \"x\"}}", true},
      {"{\"Bad\": {\"fr\": \"\xC3\x28 \xE2\x82\"}}", true},
      {R"({"Nothing": {"fr": null}, "Flat": "not an object", "Number": {"fr": 12.50}})", false},
      {R"({"Play": {"fr": "Jouer",},})", false},
      {R"({Play: {fr: Jouer}})", false},
      {R"(["Play"])", false},
      {"{}", true},
  };
  // One key set serves all documents, so most lookups also test absence. "play" checks that case
  // matters, and the bytes EF BF BD are the replacement character, under which the document with
  // the invalid key byte FF can be looked up.
  const char* keys[] = {"Play",         "Retry",   "Two\nlines", "Quote",  "Empty", "Bad",
                        "\xEF\xBF\xBD", "Nothing", "Flat",       "Number", "Gone",  "play"};
  const char* languages[] = {"en", "fr", "ja", "de"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    auto table = TranslationTable::Read(c.document);
    auto tree = engine::JsonNode::Parse(c.document);
    ASSERT_TRUE(table) << table.ErrorMessage();
    ASSERT_TRUE(tree);
    EXPECT_EQ(table->Indexed(), c.indexed);
    for (const char* key : keys) {
      EXPECT_EQ(table->Has(key), (*tree)[key].Exists()) << key;
      for (const char* language : languages) {
        EXPECT_EQ(table->Text(key, language), (*tree)[key][language].AsText()) << key << " " << language;
        // Compared apart from the text because a value such as the number 12.50 can be read as
        // text without being one.
        EXPECT_EQ(table->HasText(key, language), (*tree)[key][language].IsText()) << key << " " << language;
      }
    }
  }
}

TEST(TranslationTableTest, ABrokenDocumentIsTheTreesError) {
  for (const char* broken : {R"({"Play": {"fr": "Jouer")", R"({"Play": {"fr": "Jouer"}} trailing)", ""}) {
    SCOPED_TRACE(broken);
    const auto table = TranslationTable::Read(broken);
    const auto tree = engine::JsonNode::Parse(broken);
    // The tree must fail first, or there would be no reference message to compare with.
    ASSERT_FALSE(tree);
    ASSERT_FALSE(table);
    EXPECT_EQ(table.ErrorMessage(), tree.ErrorMessage());
  }
}

// The shipped table is indexed, and reads as its tree does in every language.
TEST(TranslationTableTest, TheShippedTableIsIndexedAndReadsAsItsTree) {
  auto file = engine::Resources::Find(TextTranslator::kTablePath, engine::TextAsset::kMaxBytes);
  ASSERT_TRUE(file) << file.ErrorMessage();
  // Built from the byte range, so the length comes from the file and not from a terminating zero.
  const std::string text(file->bytes.begin(), file->bytes.end());
  auto table = TranslationTable::Read(text);
  auto tree = engine::JsonNode::Parse(text);
  ASSERT_TRUE(table && tree);
  EXPECT_TRUE(table->Indexed());
  size_t texts = 0;
  for (size_t i = 0; i < tree->Count(); ++i) {
    const std::string& key = tree->Keys()[i];
    const engine::JsonNode& entry = tree->Items()[i];
    ASSERT_TRUE(table->Has(key)) << key;
    // Counts one per key and language pair, so a key with three languages adds three.
    for (size_t j = 0; j < entry.Count(); ++j, ++texts)
      EXPECT_EQ(table->Text(key, entry.Keys()[j]), entry.Items()[j].AsText())
          << key << " " << entry.Keys()[j];
  }
  // Guards against a pass in which the loops compared little or nothing, as with an empty or
  // cut-down table.
  EXPECT_GT(texts, 2000u);
}

}  // namespace
}  // namespace tapline
