/*
 * Finds the font files text is drawn with: ordered fallback chains that cover a set of scripts,
 * single families by name, and bold or italic variants of a face. A small table of fixed paths is
 * tried first where it applies, and fontconfig answers the rest. Fontconfig returns its closest
 * font even when nothing really fits, so its answers are checked for language, sample letter,
 * family or style before use. Results, misses included, are kept in function-local statics, so
 * fonts installed while the program runs are not noticed for requests already answered.
 */
#include "engine/font/font_catalog.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/log.h"
#include "engine/text/strings.h"

namespace engine {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
// Destroying a set also destroys the patterns in it, so a pattern needed for longer must be
// duplicated first.
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

const FcChar8* Chars(const char* text) {
  return reinterpret_cast<const FcChar8*>(text);
}

// Loads fontconfig once, on first need. A failure is remembered and logged a single time; callers
// then do without fontconfig.
bool Initialised() {
  static const bool ok = [] {
    const bool loaded = FcInit() == FcTrue;
    if (!loaded) Log::Error("font: fontconfig could not load its configuration; no fonts are available");
    return loaded;
  }();
  return ok;
}

// A pattern for a font request, with the configuration's substitutions and defaults applied.
PatternPtr Request(const char* family, const char* lang, int weight, int slant) {
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, Chars(family));
  if (lang) {
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, Chars(lang));
    // The pattern stores its own copy of the set, so the local one is destroyed here.
    FcPatternAddLangSet(pattern.get(), FC_LANG, langs);
    FcLangSetDestroy(langs);
  }
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
  FcPatternAddInteger(pattern.get(), FC_SLANT, slant);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // The order matters: the configuration's rules go first, then the defaults fill in what is still
  // unset.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  return pattern;
}

// Gives nothing for a font without a file or one marked as not scalable, since a request's
// scalable flag is only a preference. A font that does not state the property is accepted. The
// strings belong to the pattern and are copied out.
std::optional<FontFile> FileOf(const FcPattern* font) {
  FcChar8* path = nullptr;
  FcBool scalable = FcFalse;
  if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) return std::nullopt;
  if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) return std::nullopt;
  FontFile file;
  file.path = reinterpret_cast<const char*>(path);
  FcPatternGetInteger(font, FC_INDEX, 0, &file.index);
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
    file.family = reinterpret_cast<const char*>(family);
  return file;
}

// A font can list several family names, such as localised ones, so each is compared until the
// index runs out.
bool HasFamily(const FcPattern* font, std::string_view family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (Strings::EqualsIgnoreCase(reinterpret_cast<const char*>(name), family)) return true;
  return false;
}

// Requires an exact match: a font for the same language in another territory gives
// FcLangDifferentTerritory, so a zh-cn face does not count for zh-tw.
bool SupportsLang(const FcPattern* font, const char* lang) {
  FcLangSet* langs = nullptr;
  return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
         FcLangSetHasLang(langs, Chars(lang)) == FcLangEqual;
}

bool HasChar(const FcPattern* font, char32_t c) {
  FcCharSet* chars = nullptr;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, c);
}

// A font counts for a script only if it both claims lang and contains sample; name is used just
// for the log.
struct Script {
  const char* name;
  const char* lang;  // fontconfig's language tag
  char32_t sample;   // a letter every font of the script has
  bool cjk;
};

// The scripts of the game's languages, in fallback order: the Latin face comes first so Latin text never
// takes the Latin letters of a CJK face.
constexpr Script kScripts[] = {
    {"Latin", "en", U'A', false},
    {"Vietnamese", "vi", U'\u1EC7', false},
    {"Cyrillic", "ru", U'\u0416', false},
    {"Japanese", "ja", U'\u3042', true},
    {"Korean", "ko", U'\uD55C', true},
    {"Simplified Chinese", "zh-cn", U'\u7B80', true},
    {"Traditional Chinese", "zh-tw", U'\u9AD4', true},
    {"Hong Kong Chinese", "zh-hk", U'\u9AD4', true},
};

// The scripts in fallback order, with `firstCjk`'s script (a kScripts lang) ahead of the other CJK ones.
std::vector<Script> ScriptOrder(std::string_view firstCjk) {
  std::vector<Script> order(std::begin(kScripts), std::end(kScripts));
  // The partition is stable, so both groups keep table order. With "ko" the result is en, vi, ru,
  // ko, ja, zh-cn, zh-tw, zh-hk; with an empty firstCjk the CJK scripts stay as listed.
  std::stable_partition(order.begin(), order.end(),
                        [&](const Script& script) { return !script.cjk || script.lang == firstCjk; });
  return order;
}

// A family the system's font package installs at a fixed place, with the files of its styles.
struct KnownFamily {
  const char* family;
  const char* files[4];  // by style bits: 1 bold, 2 italic
};

// Debian's default sans-serif face, which its fontconfig chooses for Latin, Vietnamese and Cyrillic text:
// the regular and bold files from fonts-dejavu-core, the oblique ones from fonts-dejavu-extra.
constexpr KnownFamily kKnownFamilies[] = {
    {"DejaVu Sans",
     {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"}},
};

bool IsFile(const char* path) {
  struct stat info {};
  return ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

// Recognises only the regular file of a family, at face index 0. The result points into the
// constant table, so it stays valid.
const KnownFamily* KnownFamilyOf(const FontFile& regular) {
  for (const KnownFamily& known : kKnownFamilies)
    if (regular.index == 0 && regular.path == known.files[0]) return &known;
  return nullptr;
}

std::vector<FontFile> DiscoverChain(std::string_view firstCjk) {
  // The known face leads the chain, and is all of it when fontconfig is unavailable. It has no
  // pattern in chosen, so it never marks a script as covered.
  std::vector<FontFile> chain = FontCatalog::KnownFaces();
  if (!Initialised()) return chain;
  std::vector<PatternPtr> chosen;  // the fontconfig patterns of the faces found, for coverage checks
  for (const Script& script : ScriptOrder(firstCjk)) {
    bool covered = false;
    // One face must have both the language and the sample; two faces with one each do not cover
    // the script.
    for (const PatternPtr& font : chosen)
      covered = covered || (SupportsLang(font.get(), script.lang) && HasChar(font.get(), script.sample));
    if (covered) continue;
    PatternPtr request = Request("sans-serif", script.lang, FC_WEIGHT_REGULAR, FC_SLANT_ROMAN);
    FcResult result = FcResultNoMatch;
    // Candidates come best first. Trimming is off (FcFalse), so fonts that add no new characters
    // over earlier ones stay in the list and can still be tested for the language.
    FontSetPtr sorted(FcFontSort(nullptr, request.get(), FcFalse, nullptr, &result));
    std::optional<FontFile> found;
    for (int i = 0; sorted && i < sorted->nfont && !found; ++i) {
      const FcPattern* font = sorted->fonts[i];
      if (!SupportsLang(font, script.lang) || !HasChar(font, script.sample)) continue;
      found = FileOf(font);
      // The sorted set frees its patterns at the end of this iteration, while later scripts still
      // check this one.
      if (found) chosen.emplace_back(FcPatternDuplicate(font));
    }
    if (found) {
      // Fontconfig may pick the known face again, or one file for two scripts; the chain lists it
      // once.
      if (std::find(chain.begin(), chain.end(), *found) == chain.end()) chain.push_back(*found);
    } else if (firstCjk.empty()) {  // the other orders miss the same scripts
      Log::Warning(std::string("font: no installed font covers ") + script.name + " (" + script.lang +
                   "); its text shows as missing-glyph boxes");
    }
  }
  std::string names;
  for (const FontFile& file : chain) names += (names.empty() ? "" : ", ") + file.family;
  Log::Info(
      "font: " + (firstCjk.empty() ? std::string("built-in chain") : "chain for " + std::string(firstCjk)) +
      ": " + (names.empty() ? std::string("(none)") : names));
  return chain;
}

}  // namespace

// Tells faces in one collection file apart: index 2 of "a.ttc" gives "a.ttc#2". FindVariant uses
// it as part of its cache key.
std::string FontFile::Label() const {
  return index == 0 ? path : path + "#" + std::to_string(index);
}

// Checks the disk once and needs no fontconfig. Holds at most one face, and is empty when no
// regular file of the table is present.
const std::vector<FontFile>& FontCatalog::KnownFaces() {
  static const std::vector<FontFile> faces = [] {
    std::vector<FontFile> found;
    for (const KnownFamily& known : kKnownFamilies) {
      if (!IsFile(known.files[0])) continue;
      found.push_back({known.files[0], 0, known.family});
      break;  // one Latin face: the rest of the chain comes from fontconfig
    }
    return found;
  }();
  return faces;
}

// Upright regular returns any face unchanged. No value means the face is not in the table or the
// styled file is absent, and FindVariant then asks fontconfig.
std::optional<FontVariant> FontCatalog::KnownVariant(const FontFile& regular, bool bold, bool italic) {
  if (!bold && !italic) return FontVariant{regular};
  const KnownFamily* known = KnownFamilyOf(regular);
  if (!known) return std::nullopt;
  // Bold and italic together give 1 | 2 = 3, the BoldOblique entry.
  const char* file = known->files[(bold ? 1 : 0) | (italic ? 2 : 0)];
  if (!IsFile(file)) return std::nullopt;
  return FontVariant{FontFile{file, 0, known->family}};
}

const std::vector<FontFile>& FontCatalog::BuiltInChain() {
  static const std::vector<FontFile> chain = DiscoverChain({});
  return chain;
}

// Chains are cached by script, so "ja" and "ja-JP" share one. Map entries do not move when others
// are added, so references returned earlier stay valid.
const std::vector<FontFile>& FontCatalog::ChainFor(std::string_view language) {
  const std::string_view script = CjkScriptOf(language);
  if (script.empty()) return BuiltInChain();
  static std::map<std::string_view, std::vector<FontFile>> chains;  // keys are CjkScriptOf's literals
  if (auto it = chains.find(script); it != chains.end()) return it->second;
  return chains.emplace(script, DiscoverChain(script)).first->second;
}

// Takes tags with either separator: "zh_TW" gives "zh-tw", plain "zh" gives "zh-cn", and a
// language that is not CJK gives an empty view. The results are literals, so they outlive the
// argument.
std::string_view FontCatalog::CjkScriptOf(std::string_view language) {
  const std::vector<std::string> subtags = Strings::Split(Strings::Replace(language, "_", "-"), "-");
  if (subtags.empty()) return {};
  const auto is = [](std::string_view subtag, std::string_view name) {
    return Strings::EqualsIgnoreCase(subtag, name);
  };
  if (is(subtags[0], "ja")) return "ja";
  if (is(subtags[0], "ko")) return "ko";
  if (!is(subtags[0], "zh")) return {};
  bool simplified = false, traditional = false, hongKong = false;
  for (size_t i = 1; i < subtags.size(); ++i) {
    simplified = simplified || is(subtags[i], "Hans");
    traditional = traditional || is(subtags[i], "Hant") || is(subtags[i], "TW");
    hongKong = hongKong || is(subtags[i], "HK") || is(subtags[i], "MO");
  }
  // A written script beats the region, so "zh-Hans-HK" is "zh-cn"; Hong Kong comes before plain
  // traditional, so "zh-Hant-HK" is "zh-hk".
  if (simplified) return "zh-cn";
  if (hongKong) return "zh-hk";
  return traditional ? "zh-tw" : "zh-cn";
}

std::optional<FontFile> FontCatalog::FindFamily(std::string_view family) {
  static std::map<std::string, std::optional<FontFile>, std::less<>> found;
  if (auto it = found.find(family); it != found.end()) return it->second;
  std::optional<FontFile> file;
  if (Initialised()) {
    PatternPtr request = Request(std::string(family).c_str(), nullptr, FC_WEIGHT_REGULAR, FC_SLANT_ROMAN);
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, request.get(), &result));
    // An unknown family still matches some substitute font; the name check turns that into no
    // result.
    if (match && HasFamily(match.get(), family)) file = FileOf(match.get());
  }
  return found.emplace(std::string(family), file).first->second;
}

FontVariant FontCatalog::FindVariant(const FontFile& regular, bool bold, bool italic) {
  // Upright regular always ends here, so the code below runs only for bold, italic or both.
  if (std::optional<FontVariant> known = KnownVariant(regular, bold, italic)) return *known;
  static std::map<std::tuple<std::string, bool, bool>, FontVariant> found;
  const auto key = std::make_tuple(regular.Label(), bold, italic);
  if (auto it = found.find(key); it != found.end()) return it->second;
  // The fallback is the regular face with the wanted styles flagged. It stands when fontconfig is
  // unavailable, the family is empty or no real styled file turns up.
  FontVariant variant{regular, bold, italic};
  if (Initialised() && !regular.family.empty()) {
    PatternPtr request = Request(regular.family.c_str(), nullptr, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR,
                                 italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, request.get(), &result));
    // These values stand in for properties the match does not state.
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    if (match) {
      FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
      FcPatternGetInteger(match.get(), FC_SLANT, 0, &slant);
    }
    // Demibold and heavier count as bold, so a medium face is refused for a bold request. Oblique
    // counts as italic.
    const bool weightOk = (weight >= FC_WEIGHT_DEMIBOLD) == bold;
    const bool slantOk = (slant != FC_SLANT_ROMAN) == italic;
    std::optional<FontFile> file =
        match && HasFamily(match.get(), regular.family) ? FileOf(match.get()) : std::nullopt;
    if (file && weightOk && slantOk) {
      variant = {*file};
    } else if (bold && italic) {
      // Prefers the bold face with a synthetic slant over synthesising both styles. The inner call
      // asks for no italic, so the recursion goes one level deep.
      variant = FindVariant(regular, true, false);
      variant.synthItalic = true;
    }
  }
  return found.emplace(key, variant).first->second;
}

}  // namespace engine
