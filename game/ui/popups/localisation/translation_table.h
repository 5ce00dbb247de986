#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/result.h"
#include "engine/formats/json_tree.h"

namespace tapline {

// The translation table's document: lookup key → language code → text, read as the lenient JSON tree
// reads it. A table of texts only (the shipped one) is indexed in one pass that copies no text: a text is
// unescaped when it is looked up, and the languages not in use cost nothing (the whole tree of eleven
// languages was most of its read, on Home's first frame). Any other table is read as a whole tree.
class TranslationTable {
 public:
  TranslationTable() = default;
  // An error when the text is not readable as JSON; a root that is no object holds no entries.
  static engine::Result<TranslationTable> Read(std::string text);

  bool Has(std::string_view key) const;
  // The entry's value in `language` as text (JsonNode::AsText); empty when there is none.
  std::string Text(std::string_view key, std::string_view language) const;
  // The entry has a text (not another kind of value) in `language`.
  bool HasText(std::string_view key, std::string_view language) const;
  // Whether the document was indexed rather than read as a whole tree.
  bool Indexed() const { return !tree_; }

 private:
  // A member's language and its text, as byte ranges of the document (the text without its quotes).
  struct Member {
    size_t language, languageEnd, text, textEnd;
  };
  static bool Index(std::string_view text, std::unordered_map<std::string, std::vector<Member>>& entries);
  // The member of `language` in the entry (the last of duplicates), or null.
  const Member* Find(std::string_view key, std::string_view language) const;
  // A string of the document as the tree reads it (escapes, malformed UTF-8).
  static std::string Unescaped(std::string_view document, size_t begin, size_t end);

  std::string document_;
  std::unordered_map<std::string, std::vector<Member>> entries_;
  std::optional<engine::JsonNode> tree_;  // set when the document is not a table of texts only
};

}  // namespace tapline
