/*
 * Checks which names may become part of a path, how a relative path is joined to a root folder,
 * and how a URL becomes a cache file name. The checks are pure string work on tables of inputs, so
 * no folder or network is needed. A refused path comes back as a failed result, not as an
 * exception.
 */
#include "engine/io/safe_names.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/files.h"

namespace engine {
namespace {

using namespace std::string_literals;

TEST(SafeNamesTest, OnlyLettersDigitsUnderscoreAndDash) {
  EXPECT_TRUE(SafeNames::IsSafeName("Week_1-hard"));
  EXPECT_TRUE(SafeNames::IsSafeName("0"));
  // The s suffix keeps the full length of "a\0b"; as a plain C string it would end at the NUL and
  // pass as "a".
  for (const std::string& bad : {""s, "a b"s, "a.b"s, "a/b"s, "a\\b"s, ".."s, "caf\xC3\xA9"s, "a\0b"s}) {
    EXPECT_FALSE(SafeNames::IsSafeName(bad)) << ::testing::PrintToString(bad);
  }
}

TEST(FilesResolveUnderTest, JoinsSafeRelativePaths) {
  auto resolved = Files::ResolveUnder("/data", "songs/demo/chart.json");
  ASSERT_TRUE(resolved.Ok());
  EXPECT_EQ(resolved.Value(), std::filesystem::path("/data/songs/demo/chart.json"));
  // Dots are refused only as a whole ".." component, not inside a longer name.
  EXPECT_EQ(Files::ResolveUnder("/data", "..hidden..").Value(), std::filesystem::path("/data/..hidden.."));
  EXPECT_TRUE(Files::ResolveUnder("/data", "a/C:b").Ok());
}

TEST(FilesResolveUnderTest, RejectsEveryWayOut) {
  // "a/.." stays inside the root but is refused too, since any ".." component is.
  for (const std::string& bad : {""s, ".."s, "../x"s, "a/../../x"s, "a/.."s, "/etc/passwd"s, "a\\..\\b"s,
                                 "a//b"s, "a/"s, "./a"s, "a/./b"s, "a\0/../b"s, "C:x"s, "c:/x"s, "Z:"s}) {
    auto resolved = Files::ResolveUnder("/data", bad);
    EXPECT_FALSE(resolved.Ok()) << ::testing::PrintToString(bad) << " resolved to " << resolved->string();
  }
}

TEST(FilesCacheFileNameTest, IsTheFnv1aHashOfTheUrl) {
  // Published FNV-1a 64 test vectors: the names must not change between versions of the game.
  EXPECT_EQ(Files::CacheFileName(""), "cbf29ce484222325");
  // One round: the 64-bit basis is XORed with 0x61, then multiplied by the FNV prime.
  EXPECT_EQ(Files::CacheFileName("a"), "af63dc4c8601ec8c");
  EXPECT_NE(Files::CacheFileName("https://h/song.mp3?v=1"), Files::CacheFileName("https://h/song.mp3?v=2"));
}

TEST(FilesCacheFileNameTest, KeepsOnlyShortSafeExtensions) {
  struct Case {
    const char* url;
    const char* extension;
  };
  const Case cases[] = {
      {"https://cdn.example.com/a/Song.MP3?token=abc#t", ".mp3"},
      {"https://cdn.example.com/pack.tar.gz", ".gz"},
      {"https://cdn.example.com/cover.png/", ""},
      {"https://cdn.example.com", ""},
      {"https://cdn.example.com?file=x.mp3", ""},
      {"https://cdn.example.com/a.b/readme", ""},
      {"https://cdn.example.com/file.toolong", ""},
      {"https://cdn.example.com/file.m$3", ""},
      {"https://cdn.example.com/file.", ""},
      {"local/relative.ogg", ".ogg"},
  };
  for (const Case& c : cases) {
    // The hash fills the first 16 characters, so the rest is the extension, lower-cased as in
    // ".MP3" to ".mp3".
    EXPECT_EQ(Files::CacheFileName(c.url).substr(16), c.extension) << c.url;
  }
}

}  // namespace
}  // namespace engine
