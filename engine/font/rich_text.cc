/*
 * Turns markup into styled runs and cuts it short for a typing reveal. Both paths first split the
 * text into tokens, then pair opening with closing tags, and only then walk the tokens while
 * keeping a stack of the tags in force. Pairing must come before the walk, because a tag left
 * unpaired is treated there as ordinary text. Escaping writes the sequence the tokenizer reads
 * back as a plain '<', so escaped text passes through the same path unchanged.
 */
#include "engine/font/rich_text.h"

#include <algorithm>
#include <charconv>

#include "engine/render/color32.h"
#include "engine/render/html_color.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// '<' then U+200B ZERO WIDTH SPACE: how escaped text writes a '<' that opens no tag.
constexpr std::string_view kEscapedOpen = "<\xE2\x80\x8B";
// No tag is longer; a '<' with no '>' this close is text.
constexpr size_t kMaxTagBytes = 64;

enum class TagKind { Bold, Italic, Color, Size };

struct Token {
  enum class Type { Text, Open, Close } type = Type::Text;
  TagKind kind = TagKind::Bold;
  // Kept for tags too, so one that finds no partner can still be shown exactly as typed.
  std::string text;  // the literal text, or the tag as written
  std::optional<Color> color;
  int size = 0;
  // Set by MatchTags on both halves of a pair; a tag where it stays false is handled as text.
  bool matched = false;
};

struct NamedColor {
  std::string_view name;
  Color32 value;
};
constexpr NamedColor kNamedColors[] = {
    {"aqua", {0, 255, 255, 255}},    {"black", {0, 0, 0, 255}},           {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},   {"cyan", {0, 255, 255, 255}},        {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}}, {"green", {0, 128, 0, 255}},         {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}}, {"maroon", {128, 0, 0, 255}},        {"navy", {0, 0, 128, 255}},
    {"olive", {128, 128, 0, 255}},   {"orange", {255, 165, 0, 255}},      {"purple", {128, 0, 128, 255}},
    {"red", {255, 0, 0, 255}},       {"silver", {192, 192, 192, 255}},    {"teal", {0, 128, 128, 255}},
    {"white", {255, 255, 255, 255}}, {"yellow", {255, 255, 0, 255}},
};

// Names match exactly and in lower case, so "B" or "b " is no tag and its markup stays visible.
std::optional<TagKind> KindOf(std::string_view name) {
  if (name == "b") return TagKind::Bold;
  if (name == "i") return TagKind::Italic;
  if (name == "color") return TagKind::Color;
  if (name == "size") return TagKind::Size;
  return std::nullopt;
}

std::string_view NameOf(TagKind kind) {
  switch (kind) {
    case TagKind::Bold:
      return "b";
    case TagKind::Italic:
      return "i";
    case TagKind::Color:
      return "color";
    case TagKind::Size:
      return "size";
  }
  return "b";
}

// Strips one pair of quotes, which must be the same character at both ends. The length check keeps
// a lone quote from counting as both ends and the subtraction from wrapping.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// Names are compared exactly as the table spells them: "red" is found, "Red" is not and makes the
// whole tag plain text.
std::optional<Color> ColorValue(std::string_view value) {
  if (value.starts_with('#')) return ParseHtmlColor(value);
  for (const NamedColor& named : kNamedColors)
    if (named.name == value) return ToColor(named.value);
  return std::nullopt;
}

std::optional<int> SizeValue(std::string_view value) {
  int size = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  // The number must fill the whole value: "12px" stops early and an overflowing number sets the
  // error. The empty check stands before value[0], which would otherwise read past the view.
  if (error != std::errc() || end != value.data() + value.size() || value.empty() || value[0] == '-')
    return std::nullopt;
  if (size < 1 || size > kMaxRichTextSize) return std::nullopt;
  return size;
}

// The tag of `body` (what stands between '<' and '>'), or nothing when it is no tag we know.
std::optional<Token> ParseTag(std::string_view body) {
  Token token;
  if (body.starts_with('/')) {
    auto kind = KindOf(body.substr(1));
    if (!kind) return std::nullopt;
    token.type = Token::Type::Close;
    token.kind = *kind;
    return token;
  }
  const size_t equals = body.find('=');
  auto kind = KindOf(body.substr(0, equals));
  if (!kind) return std::nullopt;
  token.type = Token::Type::Open;
  token.kind = *kind;
  const bool takesValue = *kind == TagKind::Color || *kind == TagKind::Size;
  // A value must be present exactly when the kind needs one: "<b=1>" and "<color>" both fail here.
  if (takesValue != (equals != std::string_view::npos)) return std::nullopt;
  if (!takesValue) return token;
  const std::string_view value = Unquote(body.substr(equals + 1));
  if (*kind == TagKind::Color) {
    token.color = ColorValue(value);
    if (!token.color) return std::nullopt;
  } else {
    auto size = SizeValue(value);
    if (!size) return std::nullopt;
    token.size = *size;
  }
  return token;
}

std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  // Appends to a preceding text token, so neighbouring pieces of text form one token. A piece may
  // be empty, as between two adjacent tags.
  auto literal = [&](std::string_view piece) {
    if (tokens.empty() || tokens.back().type != Token::Type::Text) tokens.emplace_back();
    tokens.back().text += piece;
  };
  for (size_t pos = 0; pos < text.size();) {
    const size_t open = text.find('<', pos);
    if (open == std::string_view::npos) {
      literal(text.substr(pos));
      break;
    }
    literal(text.substr(pos, open - pos));
    if (text.substr(open).starts_with(kEscapedOpen)) {
      literal("<");
      pos = open + kEscapedOpen.size();
      continue;
    }
    // Stopping at another '<' lets a later tag still be found: in "a<b<i>" the first '<' becomes
    // text and "<i>" is read as a tag.
    const size_t close = text.find_first_of("<>", open + 1);
    std::optional<Token> tag;
    if (close != std::string_view::npos && text[close] == '>' && close - open <= kMaxTagBytes)
      tag = ParseTag(text.substr(open + 1, close - open - 1));
    if (!tag) {
      literal("<");
      pos = open + 1;
      continue;
    }
    tag->text = std::string(text.substr(open, close - open + 1));
    tokens.push_back(std::move(*tag));
    pos = close + 1;
  }
  return tokens;
}

// A closing tag closes the innermost open tag when it is of its kind; any other pairing stays text.
void MatchTags(std::vector<Token>& tokens) {
  // Indices of opening tags not yet closed, innermost last. In "<b><i>x</b></i>" the "</b>" meets
  // "i" on top and stays text, "</i>" then pairs, and "<b>" is left unmatched. Matched pairs
  // therefore always nest, which lets later code close a tag with a plain pop.
  std::vector<size_t> open;
  for (size_t i = 0; i < tokens.size(); ++i) {
    Token& token = tokens[i];
    if (token.type == Token::Type::Open) {
      open.push_back(i);
    } else if (token.type == Token::Type::Close && !open.empty() && tokens[open.back()].kind == token.kind) {
      tokens[open.back()].matched = token.matched = true;
      open.pop_back();
    }
  }
}

}  // namespace

Result<std::vector<TextRun>> ParseRichText(std::string_view utf8) {
  if (utf8.size() > kMaxRichTextBytes)
    return Error{"rich text of " + std::to_string(utf8.size()) + " bytes is over the limit of " +
                 std::to_string(kMaxRichTextBytes)};
  std::vector<Token> tokens = Tokenize(utf8);
  MatchTags(tokens);

  std::vector<TextRun> runs;
  // Points into `tokens`, which must not change from here on. Outermost comes first, so an inner
  // colour or size overwrites an outer one, while bold and italic add up.
  std::vector<const Token*> active;
  auto emit = [&](const std::string& text) {
    if (text.empty()) return;
    TextRun run;
    for (const Token* tag : active) {
      switch (tag->kind) {
        case TagKind::Bold:
          run.bold = true;
          break;
        case TagKind::Italic:
          run.italic = true;
          break;
        case TagKind::Color:
          run.color = tag->color;
          break;
        case TagKind::Size:
          run.size = tag->size;
          break;
      }
    }
    // Merging also covers tags that changed nothing: "a<b></b>c" gives the single run "ac".
    if (!runs.empty()) {
      TextRun& last = runs.back();
      if (last.color == run.color && last.bold == run.bold && last.italic == run.italic &&
          last.size == run.size) {
        last.text += text;
        return;
      }
    }
    run.text = text;
    runs.push_back(std::move(run));
  };
  for (const Token& token : tokens) {
    if (token.type == Token::Type::Text || !token.matched) {
      emit(token.text);
    } else if (token.type == Token::Type::Open) {
      active.push_back(&token);
    } else {
      active.pop_back();
    }
  }
  return runs;
}

std::string EscapeRichText(std::string_view plain) {
  std::string out;
  out.reserve(plain.size());
  // Going byte by byte is enough, since no byte of a multi-byte UTF-8 character equals '<'.
  for (char c : plain) {
    if (c == '<') {
      out += kEscapedOpen;
    } else {
      out += c;
    }
  }
  return out;
}

int VisibleCharacterCount(std::string_view utf8) {
  return static_cast<int>(Utf8::Length(utf8));
}

std::string RichTextPrefix(std::string_view utf8, int count) {
  // Longer input is cut here, not refused as in ParseRichText. Tags are paired over the whole kept
  // text, not just the revealed part, so an opening tag counts as one before its closing tag is
  // reached.
  std::vector<Token> tokens = Tokenize(utf8.substr(0, std::min(utf8.size(), kMaxRichTextBytes)));
  MatchTags(tokens);
  std::string out;
  std::vector<TagKind> open;
  int left = count;
  for (const Token& token : tokens) {
    if (left <= 0) break;
    if (token.type == Token::Type::Text || !token.matched) {
      std::string piece;
      for (size_t pos = 0; pos < token.text.size() && left > 0; --left) {
        const size_t length = Utf8::Decode(token.text, pos).length;
        piece.append(token.text, pos, length);
        pos += length;
      }
      // Escaped again so that text resembling a tag, such as an unmatched "<b>", can't pair with
      // the closing tags added at the end.
      out += EscapeRichText(piece);
      continue;
    }
    const int length = static_cast<int>(Utf8::Length(token.text));
    // A tag that doesn't fit ends the reveal: "<b>Hi</b>" gives nothing at a count of 2, and at 4
    // the tag takes 3 and "H" the last one, giving "<b>H</b>".
    if (length > left) break;
    left -= length;
    out += token.text;
    if (token.type == Token::Type::Open)
      open.push_back(token.kind);
    else
      open.pop_back();
  }
  // Innermost first, because the parser lets a closing tag match only the innermost open one.
  // These added tags don't count towards `count`.
  for (auto kind = open.rbegin(); kind != open.rend(); ++kind) out += "</" + std::string(NameOf(*kind)) + ">";
  return out;
}

}  // namespace engine
