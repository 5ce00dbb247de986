/*
 * Loads XML text into a pugixml tree and answers lookups on it through small views that hold one
 * bare node pointer. Parse checks the byte count before pugixml runs and the nesting depth
 * afterwards, so a document it returns is within both limits. Child, Children and Descendants
 * share one name test, which passes over text and comment nodes. Number attributes go through one
 * strict reader, and text it refuses becomes the caller's fallback.
 */
#include "engine/formats/xml_document.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <pugixml.hpp>

#include "engine/text/text_case.h"

namespace engine {

namespace {

// No parse_doctype: the DOCTYPE is skipped, so its entity declarations never take effect.
constexpr unsigned kParseOptions =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol;

// Wraps the stored pointer in a pugixml handle again. The handle owns nothing, so making one per
// call frees or copies no node.
pugi::xml_node Node(pugi::xml_node_struct* node) {
  return pugi::xml_node(node);
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  // " 12 " gives first 1 and last 2, so two characters are kept. Text of blanks alone must return
  // early, because substr with npos as its start would throw.
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The whole trimmed text has to be one finite number: " +1.5 " reads as 1.5, while "12px" is
// refused because reading stops at the "p".
std::optional<double> ReadNumber(std::string_view text) {
  text = Trim(text);
  // from_chars does not accept a leading plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-' ||
                        text.front() == '.')) {
    return std::nullopt;  // from_chars would also take "inf" and "nan"
  }
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "-inf" gets past the first-character test above and is turned away by isfinite; "1e999"
  // already fails with a range error.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool NameMatches(pugi::xml_node node, std::string_view name) {
  return node.type() == pugi::node_element && (name.empty() || name == node.name());
}

// Pre-order walk below `root` without recursion, so deep documents cannot exhaust the stack.
template <class Visit>
void WalkBelow(pugi::xml_node root, Visit&& visit) {
  pugi::xml_node node = root.first_child();
  // Depth counts from 1 for a direct child of `root`. Below a in <a><b><c/></b><d/></a> the visits
  // are b at 1, c at 2, d at 1.
  int depth = 1;
  while (node && node != root) {
    visit(node, depth);
    if (node.first_child()) {
      node = node.first_child();
      ++depth;
      continue;
    }
    // Climbs until a node has an unvisited sibling. Stopping at `root` matters, since its own
    // siblings lie outside the walk.
    while (node != root && !node.next_sibling()) {
      node = node.parent();
      --depth;
    }
    if (node != root) node = node.next_sibling();
  }
}

}  // namespace

std::string_view XmlElement::Name() const {
  return node_ ? Node(node_).name() : "";
}

std::string_view XmlElement::Text() const {
  return node_ ? Node(node_).text().get() : "";
}

bool XmlElement::HasAttribute(std::string_view name) const {
  if (!node_) return false;
  // `name` is a view with no promised terminator, so it is compared with each attribute and not
  // passed on as a C string.
  for (pugi::xml_attribute attribute : Node(node_).attributes())
    if (name == attribute.name()) return true;
  return false;
}

std::string_view XmlElement::Attribute(std::string_view name, std::string_view fallback) const {
  if (!node_) return fallback;
  for (pugi::xml_attribute attribute : Node(node_).attributes())
    if (name == attribute.name()) return attribute.value();
  return fallback;
}

int XmlElement::AttributeInt(std::string_view name, int fallback) const {
  if (!HasAttribute(name)) return fallback;
  // Tools write integral attributes as "12" or "12.0"; a fraction is truncated toward zero.
  const auto value = ReadNumber(Attribute(name));
  // The bounds lie just outside the int range because truncation comes after: 2147483647.9 still
  // gives 2147483647. Converting a double beyond them to int would be undefined.
  if (!value || *value >= 2147483648.0 || *value <= -2147483649.0) return fallback;
  return static_cast<int>(std::trunc(*value));
}

float XmlElement::AttributeFloat(std::string_view name, float fallback) const {
  if (!HasAttribute(name)) return fallback;
  const auto value = ReadNumber(Attribute(name));
  // A finite double can still be too large for a float, as "1e39" is, and then reads as the
  // fallback.
  if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return fallback;
  return static_cast<float>(*value);
}

bool XmlElement::AttributeBool(std::string_view name, bool fallback) const {
  // A missing attribute yields empty text here, which matches neither pair below and so ends at
  // the fallback.
  const std::string value = TextCase::ToLowerAscii(Trim(Attribute(name)));
  if (value == "true" || value == "1") return true;
  if (value == "false" || value == "0") return false;
  return fallback;
}

XmlElement XmlElement::Child(std::string_view name) const {
  if (!node_) return {};
  for (pugi::xml_node child : Node(node_).children())
    if (NameMatches(child, name)) return XmlElement(child.internal_object());
  return {};
}

std::vector<XmlElement> XmlElement::Children(std::string_view name) const {
  std::vector<XmlElement> out;
  if (!node_) return out;
  for (pugi::xml_node child : Node(node_).children())
    if (NameMatches(child, name)) out.push_back(XmlElement(child.internal_object()));
  return out;
}

std::vector<XmlElement> XmlElement::Descendants(std::string_view name) const {
  std::vector<XmlElement> out;
  if (!node_) return out;
  WalkBelow(Node(node_), [&](pugi::xml_node node, int) {
    if (NameMatches(node, name)) out.push_back(XmlElement(node.internal_object()));
  });
  return out;
}

// The tree sits behind a pointer, so moving an XmlDocument leaves the nodes where they are and
// existing XmlElement views stay valid. Assigning over a document destroys its former tree and the
// views into it.
XmlDocument::XmlDocument() : document_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;
XmlDocument::~XmlDocument() = default;

Result<XmlDocument> XmlDocument::Parse(std::string_view text, const XmlLimits& limits) {
  return Parse(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), limits);
}

Result<XmlDocument> XmlDocument::Parse(std::span<const uint8_t> bytes, const XmlLimits& limits) {
  if (bytes.size() > limits.maxBytes)
    return Error{"XML: the text has " + std::to_string(bytes.size()) + " bytes, more than the " +
                 std::to_string(limits.maxBytes) + " allowed"};
  // load_buffer works on its own copy of the input, so the caller may release `bytes` once Parse
  // returns.
  XmlDocument document;
  // Encoding by byte-order mark or declaration, UTF-8 otherwise.
  const pugi::xml_parse_result parsed =
      document.document_->load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_auto);
  if (!parsed)
    return Error{std::string("XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset)};
  if (!document.document_->document_element()) return Error{"XML: the document has no element"};
  bool tooDeep = false;
  // The walk starts at the document node, which puts the root element at depth 1: a maxDepth of
  // 128 accepts 128 nested elements and refuses the 129th. Text inside the deepest allowed element
  // is one level further down, hence the test for elements.
  WalkBelow(*document.document_, [&](pugi::xml_node node, int depth) {
    tooDeep = tooDeep || (depth > limits.maxDepth && node.type() == pugi::node_element);
  });
  if (tooDeep)
    return Error{"XML: elements nested deeper than " + std::to_string(limits.maxDepth) + " levels"};
  return document;
}

// Parse refuses input without an element, so a parsed document has a root here. A moved-from
// document holds no tree and must not be asked.
XmlElement XmlDocument::Root() const {
  return XmlElement(document_->document_element().internal_object());
}

// Unlike Root().Descendants(name), this can return the root element itself.
std::vector<XmlElement> XmlDocument::Descendants(std::string_view name) const {
  // The document node is the parent of the root element and of the prolog's nodes.
  return XmlElement(document_->internal_object()).Descendants(name);
}

}  // namespace engine
