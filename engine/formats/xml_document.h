#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace engine {

// Caps for outside XML (sprite-sheet atlases, descriptions from bundles).
struct XmlLimits {
  size_t maxBytes = 8 * 1024 * 1024;
  int maxDepth = 128;
};

// An element of an XmlDocument. A light view: valid while its document lives. A null element (a
// missing child) answers every question with empties and defaults.
class XmlElement {
 public:
  XmlElement() = default;

  explicit operator bool() const { return node_ != nullptr; }
  std::string_view Name() const;
  // The element's text content (of its first text or CDATA child), "" when there is none.
  std::string_view Text() const;

  bool HasAttribute(std::string_view name) const;
  // Attribute values; a missing attribute, or a number that does not parse (invariant form, blanks
  // around allowed), reads as the fallback.
  std::string_view Attribute(std::string_view name, std::string_view fallback = {}) const;
  int AttributeInt(std::string_view name, int fallback = 0) const;
  float AttributeFloat(std::string_view name, float fallback = 0) const;
  // "true"/"false" in any letter case, or "1"/"0"; anything else is the fallback.
  bool AttributeBool(std::string_view name, bool fallback = false) const;

  // The first child element with this name (any name when empty), or a null element.
  XmlElement Child(std::string_view name = {}) const;
  // Child elements with this name (all when empty), in document order.
  std::vector<XmlElement> Children(std::string_view name = {}) const;
  // Elements below this one at any depth with this name (all when empty), in document order.
  std::vector<XmlElement> Descendants(std::string_view name = {}) const;

 private:
  friend class XmlDocument;
  explicit XmlElement(pugi::xml_node_struct* node) : node_(node) {}
  pugi::xml_node_struct* node_ = nullptr;
};

// A parsed XML document (pugixml). DOCTYPE declarations are skipped unread: no DTD is applied and no
// entity is defined by one, so "&name;" of a declared entity stays as written; only the five predefined
// entities and character references are expanded. Nothing outside the text is ever loaded.
class XmlDocument {
 public:
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;
  ~XmlDocument();

  static Result<XmlDocument> Parse(std::string_view text, const XmlLimits& limits = {});
  static Result<XmlDocument> Parse(std::span<const uint8_t> bytes, const XmlLimits& limits = {});

  // The document element.
  XmlElement Root() const;
  // Elements of the whole document at any depth with this name (all when empty), in document order.
  std::vector<XmlElement> Descendants(std::string_view name = {}) const;

 private:
  XmlDocument();
  std::unique_ptr<pugi::xml_document> document_;
};

}  // namespace engine
