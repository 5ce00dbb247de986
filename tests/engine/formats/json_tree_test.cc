/*
 * Feeds text to JsonNode::Parse and checks the resulting tree through its readers, its key
 * operations and the text it writes back. Valid input mostly goes through ParseOk, while tests of
 * broken or oversized input call Parse directly and look at the error message. Together the cases
 * pin down a lenient reader with one canonical output, lookups that yield an empty node when
 * nothing is there, and objects that keep the order of their members.
 */
#include "engine/formats/json_tree.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace engine {
namespace {

// A failed parse is recorded without ending the test, and a default node is returned so that the
// caller's remaining checks can still run.
JsonNode ParseOk(std::string_view text, const JsonTreeLimits& limits = {}) {
  auto parsed = JsonNode::Parse(text, limits);
  EXPECT_TRUE(parsed.Ok()) << text << ": " << parsed.ErrorMessage();
  return parsed.Ok() ? parsed.Value() : JsonNode();
}

TEST(JsonTreeTest, LenientInputWritesBackInCanonicalFormThatIsStable) {
  struct Case {
    const char* text;
    const char* written;
  };
  // Leniency covers bare words, unquoted keys, trailing commas, literals in other letter cases and
  // unknown escapes. A repeated key keeps its first place and takes the last value.
  // 12345678901234567890 exceeds the int64 maximum, and doubles of that size are 2048 apart, so it
  // lands on 12345678901234567168.
  const Case cases[] = {
      {R"({"a": abc})", R"({"a":"abc"})"},
      {R"({"a":1,"b":3,"a":2})", R"({"a":2,"b":3})"},
      {R"({key: 1, "x": [1, 2, ], })", R"({"key":1,"x":[1,2]})"},
      {R"({"t": TRUE, "f": False, "n": NULL})", R"({"t":true,"f":false,"n":null})"},
      {R"("\q\/\"")", R"("q/\"")"},
      {"1.0", "1"},
      {"2.50", "2.5"},
      {"1e2", "100"},
      {"+3", "3"},
      {".5", "0.5"},
      {"-0.0", "0"},
      {"0.1", "0.1"},
      {"1e300", "1e+300"},
      {"12345678901234567890", "12345678901234567168"},  // past int64: a double
      {"-9223372036854775808", "-9223372036854775808"},
      {"1e400", R"("1e400")"},  // past double: kept as text
      {"NaN", R"("NaN")"},
      {R"("\ud83c\udfb5 \u00e9")", "\"\xF0\x9F\x8E\xB5 \xC3\xA9\""},
      {R"("\ud83c")", "\"\xEF\xBF\xBD\""},  // a lone surrogate
      {"\"\xFF\"", "\"\xEF\xBF\xBD\""},     // malformed UTF-8
      {"\"a\tb\x01\"", R"("a\tb\u0001")"},
      {"\xEF\xBB\xBF [ ]", "[]"},  // byte-order mark
  };
  for (const Case& c : cases) {
    const JsonNode node = ParseOk(c.text);
    const std::string written = node.ToJsonText();
    EXPECT_EQ(written, c.written) << c.text;
    // Parsing the written text and writing it again must change nothing, which shows that the
    // output is a fixed point.
    EXPECT_EQ(ParseOk(written).ToJsonText(), written) << c.text;
  }
}

TEST(JsonTreeTest, CanonicalTextWritesBackByteForByte) {
  // These texts already have the output form: no blanks between tokens, exponents with a sign and
  // at least two digits, short escapes where JSON has them, and "/" and "é" left as they are. The
  // input therefore serves as the expected output.
  const char* texts[] = {
      R"({"tag":"note-hold","n":[1,-2,0.5,1e+21,3.14159,1.5e-07,-0.001],"o":{},"e":[]})",
      R"({"s":"a\"b\\c\n\r\t\b\f\u001f/é","z":null,"b":[true,false]})",
      R"([[0,1,120.5],[250,2,0],{"mustHitSection":true,"lengthInSteps":16}])",
      R"({"b":1,"a":2})",  // members keep their order
      R"("plain")",
  };
  for (const char* text : texts) EXPECT_EQ(ParseOk(text).ToJsonText(), text);
}

TEST(JsonTreeTest, ValuesReadAsOtherKinds) {
  struct Case {
    const char* text;
    double number;
    int integer;
    bool boolean;
    const char* asText;
  };
  // Numbers are read from text with surrounding blanks ignored, though AsText keeps them. Integers
  // truncate toward zero, -2.5 to -2, and clamp to the int range, 1e20 to INT_MAX. As a boolean
  // the text "0" is true while the number 0 is false, and a container is true when it has items,
  // whatever they are.
  const Case cases[] = {
      {R"("12.7")", 12.7, 12, true, "12.7"},
      {R"(" -2 ")", -2, -2, true, " -2 "},
      {R"("1e3")", 1000, 1000, true, "1e3"},
      {R"("abc")", 0, 0, true, "abc"},
      {R"("0")", 0, 0, true, "0"},  // a non-empty text other than "false"
      {R"("")", 0, 0, false, ""},
      {R"(" FALSE ")", 0, 0, false, " FALSE "},
      {R"("True")", 0, 0, true, "True"},
      {"abc", 0, 0, true, "abc"},
      {"true", 1, 1, true, "true"},
      {"false", 0, 0, false, "false"},
      {"0", 0, 0, false, "0"},
      {"2.5", 2.5, 2, true, "2.5"},
      {"-2.5", -2.5, -2, true, "-2.5"},
      {"1e20", 1e20, INT_MAX, true, "1e+20"},
      {"-1e20", -1e20, INT_MIN, true, "-1e+20"},
      {"null", 0, 0, false, ""},
      {"[]", 0, 0, false, ""},
      {"[0]", 0, 0, true, ""},
      {R"({"a":1})", 0, 0, true, ""},
  };
  for (const Case& c : cases) {
    const JsonNode node = ParseOk(c.text);
    EXPECT_DOUBLE_EQ(node.AsNumber(), c.number) << c.text;
    EXPECT_EQ(node.AsInt(), c.integer) << c.text;
    EXPECT_EQ(node.AsBool(), c.boolean) << c.text;
    EXPECT_EQ(node.AsText(), c.asText) << c.text;
  }
  // The value is 2^53 + 1, which no double can hold; a detour through double would give
  // 9007199254740992.
  EXPECT_EQ(ParseOk("9007199254740993").AsInt64(), 9007199254740993);  // integers stay exact
}

TEST(JsonTreeTest, MissingMembersReadAsEmptyAndWriteAsNull) {
  const JsonNode root = ParseOk(R"({"song":{"notes":[1,2]},"speed":"fast"})");
  // "song" exists but has no "bpm", so the lookup yields an empty node whose readers return zero,
  // empty or false.
  const JsonNode& missing = root["song"]["bpm"];
  EXPECT_FALSE(missing.Exists());
  // IsNull is true for an absent member, so Exists is the call that tells absence.
  EXPECT_TRUE(missing.IsNull());
  EXPECT_EQ(missing.AsInt(), 0);
  EXPECT_EQ(missing.AsText(), "");
  EXPECT_FALSE(missing.AsBool());
  EXPECT_EQ(missing.Count(), 0u);
  EXPECT_EQ(missing.ToJsonText(), "null");
  EXPECT_FALSE(root["song"]["notes"][2].Exists());
  // "speed" is a text, so the first lookup already misses, and each further step starts from a
  // missing node and misses again.
  EXPECT_FALSE(root["speed"]["deeper"][0]["x"].Exists());  // members of a text, items of a member
  EXPECT_FALSE(root["song"]["notes"]["x"].Exists());
  EXPECT_EQ(root[size_t{1}].AsText(), "fast");  // an object's members by position
  EXPECT_TRUE(root.HasMember("speed"));
  // Key lookup is case-sensitive.
  EXPECT_FALSE(root.HasMember("Speed"));

  JsonNode answer;
  // Setting a member to a missing node stores it as null and does not drop the key.
  answer.Set("bpm", missing);
  answer.Set("notes", root["song"]["notes"]);
  EXPECT_EQ(answer.ToJsonText(), R"({"bpm":null,"notes":[1,2]})");
}

TEST(JsonTreeTest, IteratesItemsAndKeysInOrder) {
  const JsonNode root = ParseOk(R"({"z":1,"a":[true,"x"],"m":null})");
  ASSERT_EQ(root.Count(), 3u);
  const std::vector<std::string> keys(root.Keys().begin(), root.Keys().end());
  // The keys come back in source order, not sorted.
  EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));
  std::string items;
  for (const JsonNode& item : root["a"].Items()) items += item.AsText() + ";";
  EXPECT_EQ(items, "true;x;");
  // An array has no keys, so the list is empty and asking for it is no error.
  EXPECT_TRUE(root["a"].Keys().empty());
}

TEST(JsonTreeTest, LargeObjectsKeepLastDuplicateInFirstPlace) {
  std::string text = "{";
  for (int i = 0; i < 100; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // Repeats k5 after 100 distinct keys, so 101 members are read and 100 remain. The new value must
  // appear at position 5, by key and by position alike.
  text += R"("k5":"last"})";
  const JsonNode root = ParseOk(text);
  const JsonNode copy = root;  // the key index travels with copies
  for (const JsonNode* node : {&root, &copy}) {
    EXPECT_EQ(node->Count(), 100u);
    EXPECT_EQ((*node)["k5"].AsText(), "last");
    EXPECT_EQ((*node)["k99"].AsInt(), 99);
    EXPECT_EQ(node->Keys()[5], "k5");
    EXPECT_EQ(node->At(5).AsText(), "last");
  }
}

TEST(JsonTreeTest, RenameKeysChangesKeysOnlyAtEveryDepth) {
  JsonNode root = ParseOk(R"({"a":{"a":1,"b":"a"},"list":[{"a":2,"c":"a:1"}],"b":0})");
  // Only keys change: the value "a" and the text "a:1" stay, while the objects inside "a" and
  // inside the list are renamed too.
  root.RenameKeys({{"a", "x"}});
  EXPECT_EQ(root.ToJsonText(), R"({"x":{"x":1,"b":"a"},"list":[{"x":2,"c":"a:1"}],"b":0})");

  JsonNode chain = ParseOk(R"({"a":1,"b":2})");
  // Both pairs apply to the original keys. Applied one after the other, a would become b, replace
  // the old b and then become c, leaving a single member.
  chain.RenameKeys({{"a", "b"}, {"b", "c"}});  // each key once
  EXPECT_EQ(chain.ToJsonText(), R"({"b":1,"c":2})");

  JsonNode clash = ParseOk(R"({"a":1,"b":2,"c":3})");
  clash.RenameKeys({{"c", "a"}});  // the later value wins in the earlier place
  EXPECT_EQ(clash.ToJsonText(), R"({"a":3,"b":2})");
  EXPECT_EQ(clash["a"].AsInt(), 3);
}

TEST(JsonTreeTest, LargeObjectsFindTheirMembersAfterRenamesAndCopies) {
  std::string text = "{";
  // Twenty numbered keys plus "old" make 21 members.
  for (int i = 0; i < 20; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += "\"old\":99}";
  JsonNode root = ParseOk(text);
  root.RenameKeys({{"old", "new"}});
  EXPECT_EQ(root["new"].AsInt(), 99);
  EXPECT_FALSE(root.HasMember("old"));
  // Renaming k3 to k1 merges two members, so the count falls from 21 to 20 and those after k3 move
  // down one place. The lookups of k2 and "new" below check that keys on both sides of the gap
  // still lead to their own values.
  root.RenameKeys({{"k3", "k1"}});  // the later value wins in the earlier place
  EXPECT_EQ(root.Count(), 20u);
  EXPECT_EQ(root["k1"].AsInt(), 3);
  EXPECT_EQ(root["k2"].AsInt(), 2);
  EXPECT_EQ(root["new"].AsInt(), 99);
  const JsonNode copy = root;
  EXPECT_EQ(copy["new"].AsInt(), 99);
  EXPECT_EQ(copy.ToJsonText(), root.ToJsonText());
}

TEST(JsonTreeTest, BrokenStructureIsAnErrorWithItsPlace) {
  // Marks the limits of the leniency: a bare word cannot contain a blank, a comma needs a value
  // before it, a key cannot be empty without quotes, and nothing may follow the first value.
  const char* texts[] = {"",          "   ",     R"({"a":1)", "[1,2",       R"({"a" 1})",
                         R"({"a":})", R"("abc)", "{} x",      "[1 2]",      R"({"a": some words})",
                         "[,]",       R"({:1})", "]",         R"({"a":1]})"};
  for (const char* text : texts) {
    auto parsed = JsonNode::Parse(text);
    ASSERT_FALSE(parsed.Ok()) << text;
    EXPECT_NE(parsed.ErrorMessage().find("JSON: "), std::string::npos) << text;
  }
  auto placed = JsonNode::Parse("{\n  \"a\": 1,\n  \"b\" 2\n}");
  ASSERT_FALSE(placed.Ok());
  // The third line is two blanks, "b" in columns 3 to 5, a blank, and then the 2 in column 7,
  // where a colon was expected.
  EXPECT_NE(placed.ErrorMessage().find("line 3, column 7"), std::string::npos) << placed.ErrorMessage();
}

TEST(JsonTreeTest, CapsDepthSizeAndValueCount) {
  const JsonTreeLimits limits{.maxBytes = 1000, .maxDepth = 8, .maxNodes = 20};
  // Exactly eight levels pass, so the depth cap is inclusive; nine fail.
  EXPECT_TRUE(JsonNode::Parse(std::string(8, '[') + std::string(8, ']'), limits).Ok());
  auto deep = JsonNode::Parse(std::string(9, '[') + std::string(9, ']'), limits);
  ASSERT_FALSE(deep.Ok());
  EXPECT_NE(deep.ErrorMessage().find("deeper than 8"), std::string::npos);
  // Far deeper than the stack would allow, were it not for the cap.
  EXPECT_FALSE(JsonNode::Parse(std::string(500000, '[')).Ok());

  // 1001 blanks and a digit make 1002 bytes, so the blanks count towards the cap of 1000.
  EXPECT_FALSE(JsonNode::Parse(std::string(1001, ' ') + "1", limits).Ok());
  // Gives 21 numbers in one array, past the cap of 20 values, while its 43 bytes and single level
  // stay under the other two caps.
  std::string many = "[";
  for (int i = 0; i < 20; ++i) many += "1,";
  many += "1]";
  auto counted = JsonNode::Parse(many, limits);
  ASSERT_FALSE(counted.Ok());
  EXPECT_NE(counted.ErrorMessage().find("values"), std::string::npos);
}

TEST(JsonTreeTest, ConvertsToStrictJsonForRecordReaders) {
  const JsonNode root = ParseOk(R"({"b":abc,"a":[1,2.5,null,true]})");
  // The bare word comes out as a quoted string, and b stays ahead of a, so the conversion keeps
  // the member order as well.
  EXPECT_EQ(root.ToJson().dump(), R"({"b":"abc","a":[1,2.5,null,true]})");
}

}  // namespace
}  // namespace engine
