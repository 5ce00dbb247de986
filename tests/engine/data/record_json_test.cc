/*
 * Checks how records turn into JSON and back through the field lists that small test structs
 * register in their Describe functions. Most tests feed JSON text or a json value to FromJson,
 * look at the Result, and write the value back with ToJson or ToJsonText to compare. Two case
 * tables carry the bulk: one of accepted input with its written form, one of refused input with
 * its error message. The remaining tests cover inheritance, nesting limits, shared pointers,
 * optionals and broken text.
 */
#include "engine/data/record_json.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {
// The order matters: Story has the value 0, and the case that reads mode from the number 0 expects
// "Story" back.
enum class RecordMode { Story, FreePlay, Versus };
}  // namespace
}  // namespace engine

// Written at global scope because a specialization can't be declared inside the unnamed namespace
// that holds RecordMode. It has to come before the first use that would instantiate EnumNames for
// this enum.
template <>
struct engine::EnumNames<engine::RecordMode> {
  // These spellings are the ones written out. Reading is looser about case: "versus" is accepted
  // and comes back as "Versus".
  static constexpr engine::EnumName<engine::RecordMode> kNames[] = {
      {engine::RecordMode::Story, "Story"},
      {engine::RecordMode::FreePlay, "FreePlay"},
      {engine::RecordMode::Versus, "Versus"}};
};

namespace engine {
namespace {

using nlohmann::json;

// The defaults 0 and "" show up in expected output wherever an input leaves out one of the two
// keys.
struct Entry {
  int count = 0;
  std::string label;
  bool operator==(const Entry&) const = default;
  static void Describe(RecordBuilder<Entry>& r) {
    r.Field("count", &Entry::count).Field("label", &Entry::label);
  }
};

// The defaults are mostly nonzero so that a kept default can be told from a zeroed one. Reading
// {"x": 4, "z": 6} into v3 gives [4, 1, 6], and the 1 can only come from here. Changing a default
// changes expected values in the tables below.
struct AllKinds {
  int i = 1;
  int64_t big = 2;
  float f = 0.5f;
  double d = 0.25;
  bool flag = false;
  std::string text = "default";
  RecordMode mode = RecordMode::FreePlay;
  Vector2 v2{1, 1};
  Vector3 v3{1, 1, 1};
  Color color;
  std::vector<int> ints = {7};
  std::vector<std::string> names;
  std::vector<Vector3> points;
  Entry entry{3, "three"};
  std::vector<Entry> entries;
  // Compares the members themselves, not the registered fields, so a member given a new value in
  // the round trip test but missing from Describe makes that test fail.
  bool operator==(const AllKinds&) const = default;

  // The keys are the ones the case tables use, and they appear in error messages as well.
  static void Describe(RecordBuilder<AllKinds>& r) {
    r.Field("i", &AllKinds::i)
        .Field("big", &AllKinds::big)
        .Field("f", &AllKinds::f)
        .Field("d", &AllKinds::d)
        .Field("flag", &AllKinds::flag)
        .Field("text", &AllKinds::text)
        .Field("mode", &AllKinds::mode)
        .Field("v2", &AllKinds::v2)
        .Field("v3", &AllKinds::v3)
        .Field("color", &AllKinds::color)
        .Field("ints", &AllKinds::ints)
        .Field("names", &AllKinds::names)
        .Field("points", &AllKinds::points)
        .Field("entry", &AllKinds::entry)
        .Field("entries", &AllKinds::entries);
  }
};

// A record whose base is described separately; the derived one adds a field.
struct BaseRequest {
  std::string user;
  static void Describe(RecordBuilder<BaseRequest>& r) { r.Field("user", &BaseRequest::user); }
};
struct ScoreRequest : BaseRequest {
  int score = 0;
  static void Describe(RecordBuilder<ScoreRequest>& r) {
    // Inherit brings in the base's "user" field, so a ScoreRequest reads and writes both keys in
    // one flat object.
    r.Inherit<BaseRequest>().Field("score", &ScoreRequest::score);
  }
};
struct PlainScoreRequest : ScoreRequest {};  // no Describe of its own
struct RenamedRequest : BaseRequest {
  // The type of &RenamedRequest::user is a pointer to a member of BaseRequest, so Field has to
  // accept members of a base class too. Without Inherit, "player" is the only key registered.
  static void Describe(RecordBuilder<RenamedRequest>& r) { r.Field("player", &RenamedRequest::user); }
};

// Shares its entry with its copies, as song records share their address collection.
struct SharedHolder {
  // Starts out non-null, and copying a holder copies only the pointer, so both holders then refer
  // to one Entry.
  std::shared_ptr<Entry> entry = std::make_shared<Entry>();
  std::vector<std::shared_ptr<Entry>> entries;
  static void Describe(RecordBuilder<SharedHolder>& r) {
    r.Field("entry", &SharedHolder::entry).Field("entries", &SharedHolder::entries);
  }
};

// Contains itself through the vector, so the depth of a tree is set by the input alone and a limit
// has to stop the reader.
struct TreeNode {
  int value = 0;
  std::vector<TreeNode> children;
  static void Describe(RecordBuilder<TreeNode>& r) {
    r.Field("value", &TreeNode::value).Field("children", &TreeNode::children);
  }
};

TEST(RecordJsonTest, ReadsEveryKindAndWritesItsCanonicalForm) {
  struct Case {
    const char* key;
    json input;
    json written;
  };
  // Numbers in json compare by value, so a written 3.0 equals an expected 3. The f case with 0.1
  // is stricter than it looks: 0.1f widened to double is about 0.100000001, which differs from
  // 0.1, so the float must be written in its short form. 9007199254740993 is 2^53 + 1 and would
  // lose its last digit on a trip through double.
  const Case cases[] = {
      {"i", 42, 42},
      {"i", -7, -7},
      {"big", 9007199254740993LL, 9007199254740993LL},  // past double precision
      {"f", 0.1, 0.1},                                  // shortest form of 0.1f
      {"d", 0.1, 0.1},
      {"flag", true, true},
      {"text", "h\xc3\xa9llo", "h\xc3\xa9llo"},
      {"mode", "Versus", "Versus"},
      {"mode", 0, "Story"},
      {"v2", json::array({1.5, -2}), json::array({1.5, -2})},
      {"v3", json::array({1, 2, 3}), json::array({1, 2, 3})},
      {"v3", json::array({1, 2}), json::array({1, 2, 0})},
      {"v3", {{"x", 4}, {"z", 6}}, json::array({4, 1, 6})},  // missing members keep the default
      {"color", json::array({1, 0, 0.5}), json::array({1, 0, 0.5, 1})},
      {"color", "#FF0000", json::array({1, 0, 0, 1})},
      {"color", {{"a", 0.5}}, json::array({1, 1, 1, 0.5})},
      {"ints", json::array({1, 2, 3}), json::array({1, 2, 3})},
      {"ints", json::array(), json::array()},
      {"names", json::array({"a", "b"}), json::array({"a", "b"})},
      {"points", json::array({json::array({1, 2, 3})}), json::array({json::array({1, 2, 3})})},
      {"entry", {{"label", "x"}}, {{"count", 3}, {"label", "x"}}},
      {"entries", json::array({{{"count", 2}}}), json::array({{{"count", 2}, {"label", ""}}})},
      // Documented leniencies.
      {"f", "1.5", 1.5},
      {"d", " 2.5 ", 2.5},
      {"i", "12", 12},
      {"i", 3.0, 3},
      {"big", "-9000000000", -9000000000LL},
      {"flag", "TRUE", true},
      {"text", 12, "12"},
      {"text", 1.5, "1.5"},
      {"text", false, "false"},
      {"mode", "versus", "Versus"},
      {"f", nullptr, 0.5},  // null keeps the default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.input.dump());
    // The inner braces form a key and value pair, so this builds an object with a single key and
    // the other fields keep their defaults.
    Result<AllKinds> read = FromJson<AllKinds>(json{{c.key, c.input}});
    ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
    // Compares this one key only; the defaults written for the other fields play no part.
    EXPECT_EQ(ToJson(read.Value())[c.key], c.written);
  }
}

TEST(RecordJsonTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  LogCapture log;
  Result<AllKinds> read = FromJson<AllKinds>(R"({"added_by_a_newer_server": 1})");
  ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
  EXPECT_EQ(read.Value(), AllKinds{});
  // Unknown keys are skipped silently, without even a warning in the log.
  EXPECT_TRUE(log.Lines().empty());
}

TEST(RecordJsonTest, TextRoundTripKeepsEveryValue) {
  AllKinds value;
  value.i = -3;
  // The cast comes before the shift because 1 << 40 would overflow a 32-bit int.
  value.big = int64_t{1} << 40;
  // One third has no finite decimal form, so the text needs enough digits to read back as the very
  // same float.
  value.f = 1.0f / 3.0f;
  value.text = "line\nbreak \"quoted\"";
  value.mode = RecordMode::Story;
  value.color = Color(0.1f, 0.2f, 0.3f, 0.4f);
  value.names = {"x", ""};
  value.entries = {{1, "one"}, {2, "two"}};
  const std::string text = ToJsonText(value);
  EXPECT_NE(text.find("\n  \"big\""), std::string::npos) << "indented";
  Result<AllKinds> back = FromJson<AllKinds>(text);
  ASSERT_TRUE(back.Ok()) << back.ErrorMessage();
  EXPECT_EQ(back.Value(), value);
}

TEST(RecordJsonTest, WrongKindsNameTheFieldAndTheType) {
  struct Case {
    const char* key;
    json input;
    // Matched as a part of the whole message, so an entry may hold just the fragment that matters.
    const char* message;
  };
  // Paths lead to the innermost bad value: 'ints[1]' for the second element, 'entries[0].count'
  // for a member of a list's record. The range cases lie just outside their types: 3e10 is above
  // 2147483647 and 1e39 above the float maximum of about 3.4e38. The text "3.0" is refused for an
  // int although the number 3.0 is accepted.
  const Case cases[] = {
      {"i", "many", "field 'i' of AllKinds: expected int, got a string that is not an integer"},
      {"i", 2.5, "field 'i' of AllKinds: expected int, got a number with a fraction"},
      {"i", 3e10, "field 'i' of AllKinds: out of range for int"},
      {"i", "3.0", "not an integer"},
      {"f", 1e39, "field 'f' of AllKinds: out of range for float"},
      {"f", json::array(), "field 'f' of AllKinds: expected float, got an array"},
      {"flag", 1, "field 'flag' of AllKinds: expected bool, got a number"},
      {"text", json::object(), "field 'text' of AllKinds: expected string, got an object"},
      {"mode", "Marathon", "field 'mode' of AllKinds: unknown name 'Marathon' for RecordMode"},
      {"v3", json::array({1}), "field 'v3' of AllKinds: expected Vector3 as 2 to 3 numbers, got 1"},
      {"v2", {{"x", "left"}}, "field 'v2.x' of AllKinds"},
      {"color", "#GG0000", "field 'color' of AllKinds: expected a colour"},
      {"ints", json::array({1, "x"}), "field 'ints[1]' of AllKinds: expected int"},
      {"ints", 5, "field 'ints' of AllKinds: expected an array for list of int, got a number"},
      {"entries", json::array({{{"count", "lots"}}}), "field 'entries[0].count' of AllKinds"},
      {"entry", "x", "field 'entry' of AllKinds: expected an object for Entry, got a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.input.dump());
    Result<AllKinds> read = FromJson<AllKinds>(json{{c.key, c.input}});
    ASSERT_FALSE(read.Ok());
    EXPECT_NE(read.ErrorMessage().find(c.message), std::string::npos) << read.ErrorMessage();
  }
}

TEST(RecordJsonTest, ErrorsDoNotQuoteValues) {
  // Records carry server answers; a token in the wrong place must not reach the log.
  Result<AllKinds> read = FromJson<AllKinds>(R"({"i": "secret-token-123"})");
  ASSERT_FALSE(read.Ok());
  EXPECT_EQ(read.ErrorMessage().find("secret"), std::string::npos) << read.ErrorMessage();
  // The missing comma makes this a syntax error. The JSON library's own parse errors quote the
  // last token read, so passing them on unchanged would expose the value.
  Result<AllKinds> malformed = FromJson<AllKinds>(R"({"text": "secret-token-123" "i": 1})");
  ASSERT_FALSE(malformed.Ok());
  EXPECT_EQ(malformed.ErrorMessage().find("secret"), std::string::npos) << malformed.ErrorMessage();
}

TEST(RecordJsonTest, MalformedTextIsAnError) {
  // The brackets balance, so only the depth and the array at the root stand against this text.
  // Likewise "[1, 2]" and "\"text\"" are valid JSON but not objects, and a record needs an object.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  for (const std::string& text :
       {std::string(), std::string("{"), std::string("[1, 2"), std::string("nul"), std::string("{\"i\": }"),
        std::string("\xff\xfe"), std::string("[1, 2]"), std::string("\"text\""), deep}) {
    Result<AllKinds> read = FromJson<AllKinds>(text);
    EXPECT_FALSE(read.Ok()) << text.substr(0, 20);
  }
}

TEST(RecordJsonTest, ParsingRefusesTreesNestedBeyondTheCap) {
  const auto nested = [](int levels, std::string_view inner = "") {
    return std::string(levels, '[') + std::string(inner) + std::string(levels, ']');
  };
  EXPECT_TRUE(ParseJson(nested(128)).Ok()) << "the chart reader's cap";
  // The text holds an escaped quote, then brackets, then an escaped backslash right before the
  // closing quote. A depth count that misreads either escape would lose track of where the text
  // ends.
  EXPECT_TRUE(ParseJson(nested(128, R"("\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\\")")).Ok())
      << "brackets in a text, even after escaped quotes, do not nest";
  for (int levels : {129, 60'000}) {
    // The surrounding object is a level too, so these texts nest 130 and 60001 deep.
    Result<json> deep = ParseJson("{\"a\": " + nested(levels) + "}");
    ASSERT_FALSE(deep.Ok()) << levels;
    EXPECT_NE(deep.ErrorMessage().find("nested deeper than 128 levels"), std::string::npos)
        << deep.ErrorMessage();
  }
}

TEST(RecordJsonTest, BasesAreDescribedOnceAndInherited) {
  Result<ScoreRequest> read = FromJson<ScoreRequest>(R"({"user": "ann", "score": 900})");
  ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
  EXPECT_EQ(read->user, "ann");
  EXPECT_EQ(read->score, 900);
  // A class without its own Describe takes its base's fields rather than none.
  Result<PlainScoreRequest> plain = FromJson<PlainScoreRequest>(R"({"user": "bo", "score": 5})");
  ASSERT_TRUE(plain.Ok()) << plain.ErrorMessage();
  EXPECT_EQ(plain->user, "bo");
  EXPECT_EQ(plain->score, 5);
  EXPECT_EQ(ToJson(plain.Value()), (json{{"user", "bo"}, {"score", 5}}));
  Result<RenamedRequest> renamed = FromJson<RenamedRequest>(R"({"player": "cy"})");
  ASSERT_TRUE(renamed.Ok()) << renamed.ErrorMessage();
  EXPECT_EQ(renamed->user, "cy") << "a base's member registered directly";
}

TEST(RecordJsonTest, RecursiveRecordsReadUntilTheNestingLimit) {
  Result<TreeNode> shallow =
      FromJson<TreeNode>(R"({"value": 1, "children": [{"value": 2, "children": [{"value": 3}]}]})");
  ASSERT_TRUE(shallow.Ok()) << shallow.ErrorMessage();
  EXPECT_EQ(shallow->children.at(0).children.at(0).value, 3);

  std::string deep;
  // Each round opens an object and an array, so the text nests 10000 levels, far past the parser's
  // cap of 128.
  for (int i = 0; i < 5000; ++i) deep += R"({"children": [)";
  deep += "{}";
  for (int i = 0; i < 5000; ++i) deep += "]}";
  Result<TreeNode> tooDeepText = FromJson<TreeNode>(deep);
  ASSERT_FALSE(tooDeepText.Ok());
  EXPECT_NE(tooDeepText.ErrorMessage().find("nested deeper than"), std::string::npos)
      << "refused by the parser";

  // A tree built in code meets the reader's own limit.
  json tree = json::object();
  // Wraps the tree 100 times, giving 101 nested TreeNodes. Passing a json value instead of text
  // skips ParseJson, so its cap can't be what refuses this.
  for (int i = 0; i < 100; ++i) tree = json{{"children", json::array({std::move(tree)})}};
  Result<TreeNode> tooDeep = FromJson<TreeNode>(tree);
  ASSERT_FALSE(tooDeep.Ok());
  EXPECT_NE(tooDeep.ErrorMessage().find("nested too deeply"), std::string::npos);
}

TEST(RecordJsonTest, SharedValuesReadAsTheirOwnAndWriteInline) {
  Result<SharedHolder> read =
      FromJson<SharedHolder>(R"({"entry": {"count": 3}, "entries": [{"label": "a"}, null]})");
  ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
  EXPECT_EQ(*read->entry, (Entry{3, ""}));
  ASSERT_EQ(read->entries.size(), 2u);
  EXPECT_EQ(*read->entries[0], (Entry{0, "a"}));
  ASSERT_NE(read->entries[1], nullptr) << "null reads as a default value, never an empty handle";
  EXPECT_EQ(*read->entries[1], Entry{});
  EXPECT_EQ(ToJson(read.Value()),
            (json{{"entry", {{"count", 3}, {"label", ""}}},
                  {"entries", {{{"count", 0}, {"label", "a"}}, {{"count", 0}, {"label", ""}}}}}));

  // Reading into a copy gives it values of its own; the original's shared value is not written through.
  SharedHolder original;
  SharedHolder copy = original;
  // Makes sure the two really share one Entry before the read; otherwise the check on the original
  // below would prove nothing.
  ASSERT_EQ(copy.entry, original.entry);
  // Reads into an existing record, unlike FromJson, which returns a new one.
  ASSERT_TRUE(ReadJsonRecord(json{{"entry", {{"count", 9}}}}, RecordFields<SharedHolder>::Get(), &copy));
  EXPECT_EQ(copy.entry->count, 9);
  EXPECT_EQ(original.entry->count, 0);

  // A null pointer is written as null, though null reads back as a default Entry, so this state
  // doesn't survive a round trip.
  original.entry = nullptr;
  EXPECT_EQ(ToJson(original)["entry"], nullptr);
}

struct OptionalHolder {
  std::optional<std::string> name;
  std::optional<int> count;
  std::optional<Entry> entry;
  std::vector<std::optional<std::string>> labels;
  static void Describe(RecordBuilder<OptionalHolder>& r) {
    r.Field("name", &OptionalHolder::name)
        .Field("count", &OptionalHolder::count)
        .Field("entry", &OptionalHolder::entry)
        .Field("labels", &OptionalHolder::labels);
  }
};

TEST(RecordJsonTest, OptionalFieldsTellAbsentFromPresentAndEmpty) {
  Result<OptionalHolder> read =
      FromJson<OptionalHolder>(R"({"name": "", "entry": {}, "labels": ["a", null, ""]})");
  ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
  ASSERT_TRUE(read->name.has_value()) << "an empty text is present";
  EXPECT_EQ(*read->name, "");
  EXPECT_FALSE(read->count.has_value());
  ASSERT_TRUE(read->entry.has_value());
  // An empty object counts as present: the optional is filled with an Entry holding its defaults.
  EXPECT_EQ(*read->entry, Entry{});
  ASSERT_EQ(read->labels.size(), 3u);
  EXPECT_EQ(read->labels[0], std::optional<std::string>("a"));
  EXPECT_FALSE(read->labels[1].has_value()) << "null reads as absent";
  EXPECT_EQ(read->labels[2], std::optional<std::string>(""));

  EXPECT_FALSE(FromJson<OptionalHolder>("{}")->name.has_value());
  // The absent count is still written, as null. Reading that null gives absent again, which is why
  // the second read below matches the first.
  EXPECT_EQ(ToJson(read.Value()), (json{{"name", ""},
                                        {"count", nullptr},
                                        {"entry", {{"count", 0}, {"label", ""}}},
                                        {"labels", {"a", nullptr, ""}}}));
  Result<OptionalHolder> again = FromJson<OptionalHolder>(ToJson(read.Value()));
  ASSERT_TRUE(again.Ok());
  EXPECT_EQ(again->name, read->name);
  EXPECT_EQ(again->count, read->count);
  EXPECT_EQ(again->labels, read->labels);
}

TEST(RecordJsonTest, AnOptionalOfTheWrongKindIsStillAnError) {
  // One wrong kind for each sort of optional: an object for a text, a word for an integer, an
  // array for a record. None may be passed off as absent.
  for (const char* text : {R"({"name": {"a": 1}})", R"({"count": "many"})", R"({"entry": [1]})"}) {
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_FALSE(FromJson<OptionalHolder>(text).Ok());
  }
}

TEST(RecordJsonTest, InvalidUtf8IsWrittenWithoutThrowing) {
  AllKinds value;
  // The space after \xff is needed: a hex escape swallows all hex digits that follow, and the b of
  // "byte" is one. The byte 0xFF never occurs in valid UTF-8, and the JSON library's default dump
  // throws on it.
  value.text = "bad \xff byte";
  std::string text;
  EXPECT_NO_THROW(text = ToJsonText(value));
  // Checks only the part before the bad byte, leaving open what is written in its place.
  EXPECT_NE(text.find("bad "), std::string::npos);
}

}  // namespace
}  // namespace engine
