/*
 * Checks the URL helpers with tables of inputs and expected outputs: escaping, parsing, adding a
 * query and shortening a URL for the log. Escaping and parsing are also run against each other, so
 * a value put into a query must come back unchanged. HostPolicy is tested here too, because its
 * decision depends on which part of a URL is taken as the host. No test here uses a World or a
 * server.
 */
#include "engine/net/url.h"

#include <gtest/gtest.h>

#include "engine/net/host_policy.h"

namespace engine {
namespace {

TEST(UrlTest, EscapeQueryValueKeepsOnlyUnreservedCharacters) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"a+b=c&d", "a%2Bb%3Dc%26d"},
      {"/?#[]@!$'()*,;:", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A"},
      {"100%", "100%25"},
      {"é", "%C3%A9"},
      {"日本", "%E6%97%A5%E6%9C%AC"},
      {std::string("a\0b", 3), "a%00b"},
      {"\x7f\xff", "%7F%FF"},
  };
  // Escaping works on bytes, not characters: "é" is two bytes in UTF-8 and gives two escapes, and
  // \xff is escaped although it is not valid UTF-8. The row with a zero byte passes its length,
  // since the literal would otherwise end after "a".
  for (const auto& c : cases) {
    EXPECT_EQ(Url::EscapeQueryValue(c.in), c.out) << c.in;
    EXPECT_EQ(Url::UnescapeQueryValue(c.out), c.in) << "round trip of " << c.out;
  }
}

TEST(UrlTest, UnescapeQueryValueReadsFormEncodingAndKeepsBrokenEscapes) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"a+b", "a b"}, {"%41%62", "Ab"}, {"%e6%97%a5", "日"}, {"%", "%"},     {"%4", "%4"},
      {"%zz", "%zz"}, {"50%25", "50%"}, {"%%41", "%A"},      {"x%2", "x%2"}, {"%2B", "+"},
  };
  // Text is decoded once, from left to right. In "%%41" the first percent sign is not followed by
  // two hex digits and stays, then "%41" becomes "A". "50%25" gives "50%" and is not decoded
  // again.
  for (const auto& c : cases) EXPECT_EQ(Url::UnescapeQueryValue(c.in), c.out) << c.in;
}

TEST(UrlTest, ParseTakesTheUrlApart) {
  const struct {
    std::string url;
    std::string scheme;
    std::string host;
    int port;
    std::string path;
    QueryPairs query;
  } cases[] = {
      {"https://api.example.com/v1/songs", "https", "api.example.com", 443, "/v1/songs", {}},
      {"HTTP://Example.COM", "http", "example.com", 80, "/", {}},
      {"http://127.0.0.1:8080/a/./b/../c", "http", "127.0.0.1", 8080, "/a/c", {}},
      {"https://h/a/b/../../../x", "https", "h", 443, "/x", {}},
      {"https://h/a/..", "https", "h", 443, "/", {}},
      {"http://[::1]:9000/p", "http", "::1", 9000, "/p", {}},
      {"https://h/p?name=Ann+Lee&city=%E6%9D%B1%E4%BA%AC&flag&=v&&x=1=2",
       "https",
       "h",
       443,
       "/p",
       {{"name", "Ann Lee"}, {"city", "東京"}, {"flag", ""}, {"", "v"}, {"x", "1=2"}}},
      {"https://user:pw@h/p#frag", "https", "h", 443, "/p", {}},
      {"custom://h/p?q=1", "custom", "h", -1, "/p", {{"q", "1"}}},
  };
  // Dot segments cannot climb above the root, so "/a/b/../../../x" ends as "/x". In the long query
  // "&&" adds no pair, "=v" gives a pair with an empty name, and "x=1=2" splits at its first
  // equals sign. A scheme without a known default port gives -1.
  for (const auto& c : cases) {
    const Result<Uri> uri = Url::Parse(c.url);
    ASSERT_TRUE(uri) << c.url << ": " << uri.ErrorMessage();
    EXPECT_EQ(uri->scheme, c.scheme) << c.url;
    EXPECT_EQ(uri->host, c.host) << c.url;
    EXPECT_EQ(uri->port, c.port) << c.url;
    EXPECT_EQ(uri->path, c.path) << c.url;
    EXPECT_EQ(uri->query, c.query) << c.url;
  }
  const Result<Uri> withFragment = Url::Parse("https://h/p?a=1#part");
  ASSERT_TRUE(withFragment);
  EXPECT_EQ(withFragment->fragment, "part");
  EXPECT_EQ(withFragment->QueryValue("a"), "1");
  // An absent name gives nullopt, which keeps it apart from a name present with an empty value,
  // such as "flag" above.
  EXPECT_EQ(withFragment->QueryValue("b"), std::nullopt);
}

TEST(UrlTest, ParseRejectsMalformedUrls) {
  for (const std::string& url : std::vector<std::string>{
           "", "example.com/path", "no scheme", "https://h:99999/", "https://h:port/", "https://h/a b",
           "https://h/\x01", "https://", std::string("https://h\0.evil/", 17)}) {
    EXPECT_FALSE(Url::Parse(url)) << url;
  }
}

TEST(UrlTest, WithQueryEscapesPairsAndJoinsThemOntoTheBase) {
  const struct {
    std::string base;
    QueryPairs pairs;
    std::string out;
  } cases[] = {
      {"https://h/p", {}, "https://h/p"},
      {"https://h/p", {{"a", "1"}, {"b", "x y"}}, "https://h/p?a=1&b=x%20y"},
      {"https://h/p?k=v", {{"a&b", "c=d"}}, "https://h/p?k=v&a%26b=c%3Dd"},
      {"https://h/p?", {{"a", ""}}, "https://h/p?a="},
      {"https://h/p#top", {{"a", "1"}}, "https://h/p?a=1#top"},
  };
  // Pairs go in before the fragment, since text after '#' is not part of the query. A base that
  // already has a query gets '&', while one ending in a bare '?' gets no further separator.
  for (const auto& c : cases) EXPECT_EQ(Url::WithQuery(c.base, c.pairs), c.out) << c.base;

  const Result<Uri> back = Url::Parse(Url::WithQuery("https://h/p", {{"name", "Zoë & co"}, {"n", "1+1"}}));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->query, (QueryPairs{{"name", "Zoë & co"}, {"n", "1+1"}}));
}

TEST(UrlTest, ForLogDropsEverythingThatCanCarryASecret) {
  const struct {
    std::string url;
    std::string out;
  } cases[] = {
      {"https://h/p?token=abc#frag", "https://h/p"},
      {"https://user:secret@h:8443/a/b?id=7", "https://h:8443/a/b"},
      {"http://127.0.0.1:5000/x", "http://127.0.0.1:5000/x"},
      {"not a url?token=abc", "<invalid URL>"},
  };
  // A URL that cannot be parsed is replaced by fixed text, because echoing it would put its token
  // in the log.
  for (const auto& c : cases) EXPECT_EQ(Url::ForLog(c.url), c.out) << c.url;
}

TEST(HostPolicyTest, AllowsOnlyListedHostsOverHttps) {
  const HostPolicy policy{"api.tapline.example", "CDN.Tapline.Example"};
  const struct {
    std::string url;
    bool allowed;
  } cases[] = {
      {"https://api.tapline.example/v1", true},
      {"https://API.TAPLINE.EXAMPLE:8443/v1", true},
      {"https://cdn.tapline.example/a.png", true},
      {"http://api.tapline.example/v1", false},
      {"https://evil.example/?h=api.tapline.example", false},
      {"https://api.tapline.example.evil.example/", false},
      {"https://sub.api.tapline.example/", false},
      {"https://api.tapline.example@evil.example/", false},
      {"https://evil.example\\@api.tapline.example/", true},  // libcurl connects to the host after '@'
      {"not a url", false},
  };
  // The whole host must match, ignoring case on both sides, so neither a subdomain nor a longer
  // name that starts with a listed host passes. The port plays no part, as the row with 8443
  // shows. Text before '@' is user information, not the host.
  for (const auto& c : cases) EXPECT_EQ(policy.Allows(c.url), c.allowed) << c.url;
  // An empty policy lists no host and so allows none.
  EXPECT_FALSE(HostPolicy().Allows("https://api.tapline.example/"));
}

}  // namespace
}  // namespace engine
