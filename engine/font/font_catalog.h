#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One face of an installed font file.
struct FontFile {
  std::string path;
  int index = 0;  // the face inside a collection (.ttc)
  std::string family;

  bool operator==(const FontFile&) const = default;
  // "path", or "path#index" for a face after the first of a collection.
  std::string Label() const;
};

// A face to open for a style, and what SDL_ttf has to synthesise because the family has no such face.
struct FontVariant {
  FontFile file;
  bool synthBold = false;
  bool synthItalic = false;
};

// What fontconfig knows about the installed fonts. Results are found once per process: the installed
// fonts do not change while the game runs. Starting fontconfig reads its whole configuration and font
// caches (some 3 ms), so the faces the system's packages install at fixed places are known without it.
class FontCatalog {
 public:
  // The Latin face where the system installs it at its usual place (the face fontconfig chooses there for
  // sans-serif text), found without fontconfig; empty where it is not installed.
  static const std::vector<FontFile>& KnownFaces();
  // A style of a known face's family (or the regular face itself), found without fontconfig; nothing when
  // fontconfig has to be asked.
  static std::optional<FontVariant> KnownVariant(const FontFile& regular, bool bold, bool italic);
  // Faces that together cover Latin, Vietnamese, Cyrillic, Japanese, Korean and Chinese, in fallback
  // order: the known faces, then the system's preferred sans-serif face of each language they lack. A script
  // no installed font covers is logged once and left out, so its text shows as missing-glyph boxes.
  static const std::vector<FontFile>& BuiltInChain();
  // The chain for text in `language` (a BCP-47 tag): the built-in chain's scripts, except that the face
  // the system prefers for the language's own CJK script is looked for before the other CJK scripts, so
  // ideographs shared between them take that script's forms. Other languages get BuiltInChain.
  static const std::vector<FontFile>& ChainFor(std::string_view language);
  // fontconfig's language for the CJK script a BCP-47 tag is written in: "ja", "ko", "zh-cn" (zh, zh-CN,
  // zh-Hans…), "zh-tw" (zh-TW, zh-Hant…) or "zh-hk" (zh-HK, zh-MO); empty for every other tag.
  static std::string_view CjkScriptOf(std::string_view language);
  // An installed family by name (ignoring case); nothing when fontconfig would only substitute another.
  static std::optional<FontFile> FindFamily(std::string_view family);
  // The face of `regular`'s family in this weight and slant, or `regular` with the missing parts
  // synthesised.
  static FontVariant FindVariant(const FontFile& regular, bool bold, bool italic);
};

}  // namespace engine
