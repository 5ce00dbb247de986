#include "game/ui/popups/localisation/translation_table.h"

#include <algorithm>

#include "engine/text/utf8.h"

namespace tapline {
namespace {

// Text the tree would keep as it stands: no escape to read and no malformed UTF-8 to replace.
bool Plain(std::string_view text) {
  if (text.find('\\') != std::string_view::npos) return false;
  for (size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    const engine::Utf8Char decoded = engine::Utf8::Decode(text, at);
    if (!decoded.valid || decoded.length == 0) return false;
    at += decoded.length;
  }
  return true;
}

// Strict JSON of one shape: an object of objects whose values are all strings. Anything else (another
// kind of value, a trailing comma, an unquoted token) stops it, and the lenient tree reads the document.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool Eat(char c) {
    Blank();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  // A string's body, its escapes left as they stand.
  bool String(size_t& begin, size_t& end) {
    if (!Eat('"')) return false;
    begin = at_;
    for (;;) {
      const size_t quote = text_.find('"', at_);
      if (quote == std::string_view::npos) return false;
      // The quote ends the string unless an odd run of backslashes stands before it.
      size_t slashes = 0;
      while (quote - slashes > begin && text_[quote - slashes - 1] == '\\') ++slashes;
      at_ = quote + 1;
      if (slashes % 2 == 0) break;
    }
    end = at_ - 1;
    return true;
  }
  bool AtEnd() {
    Blank();
    return at_ == text_.size();
  }

 private:
  void Blank() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }

  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

bool TranslationTable::Index(std::string_view text,
                             std::unordered_map<std::string, std::vector<Member>>& entries) {
  Scanner scan(text);
  if (!scan.Eat('{')) return false;
  if (scan.Eat('}')) return scan.AtEnd();
  do {
    size_t key = 0, keyEnd = 0;
    if (!scan.String(key, keyEnd) || !scan.Eat(':') || !scan.Eat('{')) return false;
    std::vector<Member>& members = entries[Unescaped(text, key, keyEnd)];
    members.clear();  // of duplicate entries the last wins
    if (!scan.Eat('}')) {
      do {
        Member member{};
        if (!scan.String(member.language, member.languageEnd) || !scan.Eat(':') ||
            !scan.String(member.text, member.textEnd))
          return false;
        if (!Plain(text.substr(member.language, member.languageEnd - member.language))) return false;
        members.push_back(member);
      } while (scan.Eat(','));
      if (!scan.Eat('}')) return false;
    }
  } while (scan.Eat(','));
  return scan.Eat('}') && scan.AtEnd();
}

engine::Result<TranslationTable> TranslationTable::Read(std::string text) {
  TranslationTable table;
  table.document_ = std::move(text);
  if (Index(table.document_, table.entries_)) return table;
  table.entries_.clear();
  auto parsed = engine::JsonNode::Parse(table.document_);
  if (!parsed) return engine::Error{parsed.ErrorMessage()};
  table.tree_ = std::move(parsed).Value();
  table.document_.clear();
  return table;
}

const TranslationTable::Member* TranslationTable::Find(std::string_view key,
                                                       std::string_view language) const {
  const auto entry = entries_.find(std::string(key));
  if (entry == entries_.end()) return nullptr;
  const std::vector<Member>& members = entry->second;
  const auto found = std::find_if(members.rbegin(), members.rend(), [&](const Member& m) {
    return std::string_view(document_).substr(m.language, m.languageEnd - m.language) == language;
  });
  return found == members.rend() ? nullptr : &*found;
}

std::string TranslationTable::Unescaped(std::string_view document, size_t begin, size_t end) {
  const std::string_view body = document.substr(begin, end - begin);
  if (Plain(body)) return std::string(body);
  // The tree's own reading of the string, so escapes and lone surrogates read the same.
  auto parsed = engine::JsonNode::Parse("\"" + std::string(body) + "\"");
  return parsed ? parsed->AsText() : std::string();
}

bool TranslationTable::Has(std::string_view key) const {
  if (tree_) return (*tree_)[key].Exists();
  return entries_.contains(std::string(key));
}

std::string TranslationTable::Text(std::string_view key, std::string_view language) const {
  if (tree_) return (*tree_)[key][language].AsText();
  const Member* member = Find(key, language);
  return member ? Unescaped(document_, member->text, member->textEnd) : std::string();
}

bool TranslationTable::HasText(std::string_view key, std::string_view language) const {
  if (tree_) return (*tree_)[key][language].IsText();
  return Find(key, language) != nullptr;
}

}  // namespace tapline
