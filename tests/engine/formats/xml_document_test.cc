/*
 * Parses XML held in strings or raw bytes and checks what XmlDocument and XmlElement report. One
 * sample atlas serves both the search tests and the attribute tests; the others use small
 * documents for entities, UTF-16 input and errors. Searches return elements in document order, and
 * a failed lookup gives an empty element that can still be queried.
 */
#include "engine/formats/xml_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The declaration follows the opening parenthesis directly, because XML allows nothing before it.
// The SubTextures sit at three depths, and several attributes are deliberately odd: blanks, a
// fraction, a word and a number past int.
constexpr const char* kAtlas = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- exported by a sheet packer -->
<TextureAtlas imagePath="notes.png">
  <SubTexture name="arrow0001" x="12" y="0.0" width=" 7 " height="12.9" rotated="TRUE"/>
  <Group name="holds">
    <SubTexture name="hold0001" x="-3" y="nope" width="8" height="8"/>
    <Group><SubTexture name="tail0001" frameX="-2.5"/></Group>
  </Group>
  <SubTexture name="arrow0002" x="2147483648"/>
  <Note>in &lt;text&gt; &#x41;</Note>
</TextureAtlas>)";

// An element without a name shows up as "?", so a wrong match appears in the compared list.
std::vector<std::string> Names(const std::vector<XmlElement>& elements) {
  std::vector<std::string> names;
  for (const XmlElement& e : elements) names.emplace_back(e.Attribute("name", "?"));
  return names;
}

TEST(XmlDocumentTest, FindsElementsAtAnyDepthInDocumentOrder) {
  auto parsed = XmlDocument::Parse(kAtlas);
  ASSERT_TRUE(parsed.Ok()) << parsed.ErrorMessage();
  const XmlDocument& document = parsed.Value();
  const XmlElement root = document.Root();
  EXPECT_EQ(root.Name(), "TextureAtlas");
  EXPECT_EQ(root.Attribute("imagePath"), "notes.png");

  const std::vector<std::string> all = {"arrow0001", "hold0001", "tail0001", "arrow0002"};
  EXPECT_EQ(Names(document.Descendants("SubTexture")), all);
  EXPECT_EQ(Names(root.Descendants("SubTexture")), all);
  // Children stops at the first level, so the two elements inside the groups are left out.
  EXPECT_EQ(Names(root.Children("SubTexture")), (std::vector<std::string>{"arrow0001", "arrow0002"}));
  EXPECT_EQ(Names(root.Child("Group").Descendants("SubTexture")),
            (std::vector<std::string>{"hold0001", "tail0001"}));
  // Four SubTextures, two Groups and one Note; the root itself is not counted.
  EXPECT_EQ(root.Descendants().size(), 7u);
  EXPECT_EQ(root.Child("Note").Text(), "in <text> A");
}

TEST(XmlDocumentTest, AttributesReadWithFallbacks) {
  auto document = XmlDocument::Parse(kAtlas);
  ASSERT_TRUE(document.Ok());
  const auto sub = document->Descendants("SubTexture");
  // Guards the indexing below, where 0 to 3 are arrow0001, hold0001, tail0001 and arrow0002.
  ASSERT_EQ(sub.size(), 4u);
  EXPECT_EQ(sub[0].AttributeInt("x"), 12);
  // The fallback of 5 differs from the stored zero, so the result must come from the attribute.
  EXPECT_EQ(sub[0].AttributeInt("y", 5), 0);     // "0.0": integral in float form
  EXPECT_EQ(sub[0].AttributeInt("width"), 7);    // blanks around
  EXPECT_EQ(sub[0].AttributeInt("height"), 12);  // a fraction is truncated
  EXPECT_FLOAT_EQ(sub[0].AttributeFloat("height"), 12.9f);
  EXPECT_TRUE(sub[0].AttributeBool("rotated"));
  EXPECT_EQ(sub[1].AttributeInt("x"), -3);
  EXPECT_EQ(sub[1].AttributeInt("y", 9), 9);       // not a number
  EXPECT_EQ(sub[1].AttributeInt("frameX", 4), 4);  // missing
  EXPECT_FALSE(sub[1].AttributeBool("rotated", false));
  EXPECT_FLOAT_EQ(sub[2].AttributeFloat("frameX"), -2.5f);
  // 2147483648 is one more than the largest int; the read gives the fallback and does not clamp.
  EXPECT_EQ(sub[3].AttributeInt("x", -1), -1);  // past int
  EXPECT_EQ(sub[3].Attribute("missing", "dflt"), "dflt");
  EXPECT_FALSE(sub[3].HasAttribute("y"));

  // An absent child converts to false, and reads on it return empty values or the fallback, so
  // lookups can be chained without a check at each step.
  const XmlElement none = document->Root().Child("Absent");
  EXPECT_FALSE(none);
  EXPECT_EQ(none.Name(), "");
  EXPECT_EQ(none.AttributeInt("x", 3), 3);
  EXPECT_TRUE(none.Descendants().empty());
  EXPECT_FALSE(none.Child());
}

TEST(XmlDocumentTest, DoctypeEntitiesAreNeverExpanded) {
  // The DOCTYPE is accepted, but references to its entities stay in the text and the attribute as
  // written; the predefined &amp; is still decoded.
  const char* text = R"(<?xml version="1.0"?>
<!DOCTYPE r [
  <!ENTITY file SYSTEM "file:///etc/passwd">
  <!ENTITY lol "lol">
  <!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
]>
<r a="&lol2;">&file;&lol2;&amp;</r>)";
  auto document = XmlDocument::Parse(text);
  ASSERT_TRUE(document.Ok()) << document.ErrorMessage();
  EXPECT_EQ(document->Root().Name(), "r");
  EXPECT_EQ(document->Root().Text(), "&file;&lol2;&");
  EXPECT_EQ(document->Root().Attribute("a"), "&lol2;");
}

TEST(XmlDocumentTest, ReadsUtf16BytesByTheirMark) {
  const std::u16string text = u"\uFEFF<a n=\"\u00E9\"/>";
  std::vector<uint8_t> bytes;
  // Writes the low byte first, so the mark U+FEFF becomes FF FE, which announces little-endian
  // UTF-16. The é is stored as E9 00 and must come back as UTF-8, C3 A9.
  for (char16_t unit : text) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  auto document = XmlDocument::Parse(bytes);
  ASSERT_TRUE(document.Ok()) << document.ErrorMessage();
  EXPECT_EQ(document->Root().Attribute("n"), "\xC3\xA9");
}

TEST(XmlDocumentTest, MalformedOversizedAndDeepDocumentsAreErrors) {
  // Besides broken tags and an unquoted attribute value, the list holds inputs with no root
  // element, which are errors too.
  const char* malformed[] = {"", "   ", "<a><b></a>", "<a x=1/>", "<a>", "just text", "<!-- only -->"};
  for (const char* text : malformed) {
    auto document = XmlDocument::Parse(text);
    ASSERT_FALSE(document.Ok()) << text;
    EXPECT_EQ(document.ErrorMessage().rfind("XML: ", 0), 0u) << document.ErrorMessage();
  }

  const XmlLimits limits{.maxBytes = 4096, .maxDepth = 10};
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<e>";
    for (int i = 0; i < depth; ++i) text += "</e>";
    return text;
  };
  // The outermost element counts as level 1, so ten nested elements are allowed and eleven are
  // not.
  EXPECT_TRUE(XmlDocument::Parse(nested(10), limits).Ok());
  auto deep = XmlDocument::Parse(nested(11), limits);
  ASSERT_FALSE(deep.Ok());
  EXPECT_NE(deep.ErrorMessage().find("deeper than 10"), std::string::npos);
  EXPECT_FALSE(XmlDocument::Parse(nested(200000)).Ok());  // no recursion to overflow

  // 5000 characters plus 7 of tags make 5007 bytes, over the cap of 4096 that the message must
  // name.
  auto large = XmlDocument::Parse("<a>" + std::string(5000, 'x') + "</a>", limits);
  ASSERT_FALSE(large.Ok());
  EXPECT_NE(large.ErrorMessage().find("4096"), std::string::npos);
}

}  // namespace
}  // namespace engine
