/*
 * Parses, builds and trims URLs. Parse and ForLog both go through ParseHandle, which gives the
 * text to libcurl's URL API and returns an owning handle, and they read parts back as copies with
 * Part. Queries are split and decoded here rather than by libcurl, while WithQuery works on the
 * string alone, without parsing it.
 */
#include "engine/net/url.h"

#include <memory>

#include "engine/net/curl_library.h"
#include "engine/text/ascii.h"
#include "engine/text/text_case.h"

namespace engine {

namespace {

struct UrlHandleDeleter {
  // A handle exists only if Curl() gave an API, so the pointer needs no check here; Part relies on
  // the same.
  void operator()(CURLU* handle) const { net_detail::Curl()->url_cleanup(handle); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleDeleter>;

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// libcurl reads C strings: an embedded NUL would silently cut the URL, so such text never reaches it.
Result<UrlHandle> ParseHandle(std::string_view url) {
  if (url.find('\0') != std::string_view::npos) return Error{"cannot parse URL: it holds a NUL byte"};
  const net_detail::CurlApi* curl = net_detail::Curl();
  if (!curl) return Error{"cannot parse URL: libcurl is unavailable"};
  UrlHandle handle(curl->url());
  if (!handle) return Error{"cannot parse URL: out of memory"};
  // The view need not end in a NUL, which url_set needs, so it gets a copy.
  const std::string text(url);
  // The flag lets schemes that libcurl cannot transfer parse too, so judging the scheme is left to
  // the caller.
  if (CURLUcode rc = curl->url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME)) {
    return Error{std::string("cannot parse URL: ") + curl->url_strerror(rc)};
  }
  return handle;
}

std::optional<std::string> Part(CURLU* handle, CURLUPart part, unsigned flags = 0) {
  const net_detail::CurlApi& curl = *net_detail::Curl();
  char* value = nullptr;
  if (curl.url_get(handle, part, &value, flags) != CURLUE_OK || !value) return std::nullopt;
  // The text is libcurl's allocation: copy it, then give it back with libcurl's own free.
  std::string out(value);
  curl.free(value);
  return out;
}

QueryPairs SplitQuery(std::string_view query) {
  QueryPairs pairs;
  while (!query.empty()) {
    const size_t end = query.find('&');
    const std::string_view piece = query.substr(0, end);
    // Empty pieces are skipped and a key without '=' gets an empty value: "a=1&&b" gives a with
    // "1" and b with nothing.
    if (!piece.empty()) {
      const size_t eq = piece.find('=');
      pairs.emplace_back(
          Url::UnescapeQueryValue(piece.substr(0, eq)),
          eq == std::string_view::npos ? std::string() : Url::UnescapeQueryValue(piece.substr(eq + 1)));
    }
    if (end == std::string_view::npos) break;
    query.remove_prefix(end + 1);
  }
  return pairs;
}

}  // namespace

std::optional<std::string> Uri::QueryValue(std::string_view key) const {
  for (const auto& [k, v] : query)
    if (k == key) return v;
  return std::nullopt;
}

std::string Url::EscapeQueryValue(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char ch : value) {
    // Where char is signed, a byte above 0x7F would shift to a negative table index. As unsigned,
    // 0xC3 gives the digits 12 and 3, so "%C3".
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string Url::UnescapeQueryValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < value.size() && HexDigitValue(value[i + 1]) >= 0 &&
               HexDigitValue(value[i + 2]) >= 0) {
      out += static_cast<char>(HexDigitValue(value[i + 1]) * 16 + HexDigitValue(value[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

Result<Uri> Url::Parse(std::string_view url) {
  auto parsed = ParseHandle(url);
  if (!parsed) return Error{parsed.ErrorMessage()};
  CURLU* handle = parsed.Value().get();

  Uri uri;
  uri.scheme = TextCase::ToLowerAscii(Part(handle, CURLUPART_SCHEME).value_or(""));
  std::string host = Part(handle, CURLUPART_HOST).value_or("");
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    host.pop_back();
    host.erase(0, 1);
  }
  uri.host = TextCase::ToLowerAscii(host);
  // Other schemes, such as file, may go without a host.
  if ((uri.scheme == "http" || uri.scheme == "https") && uri.host.empty()) {
    return Error{"cannot parse URL: no host"};
  }
  if (auto port = Part(handle, CURLUPART_PORT, CURLU_DEFAULT_PORT)) uri.port = std::stoi(*port);
  std::optional<std::string> path = Part(handle, CURLUPART_PATH);
  uri.path = path && !path->empty() ? std::move(*path) : std::string(1, '/');
  // The query is split before it is decoded, so an escaped & stays inside its value: "a=1%262"
  // gives a the value "1&2".
  uri.query = SplitQuery(Part(handle, CURLUPART_QUERY).value_or(""));
  uri.fragment = Part(handle, CURLUPART_FRAGMENT).value_or("");
  return uri;
}

std::string Url::WithQuery(std::string_view base, const QueryPairs& pairs) {
  const size_t hash = base.find('#');
  const std::string_view fragment = hash == std::string_view::npos ? std::string_view() : base.substr(hash);
  std::string out(base.substr(0, hash));
  for (const auto& [key, value] : pairs) {
    // Adding y = "a b" to "/p?x=1#top" gives "/p?x=1&y=a%20b#top": the fragment is set aside and
    // put back last. A query ending in ? or & gets no second separator.
    const bool first = out.find('?') == std::string::npos;
    if (!first && out.back() != '?' && out.back() != '&') out += '&';
    if (first) out += '?';
    out += EscapeQueryValue(key);
    out += '=';
    out += EscapeQueryValue(value);
  }
  out += fragment;
  return out;
}

std::string Url::ForLog(std::string_view url) {
  auto parsed = ParseHandle(url);
  if (!parsed) return "<invalid URL>";
  CURLU* handle = parsed.Value().get();
  // A null value removes the part from the handle, so the URL is put together again without it.
  for (CURLUPart part :
       {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS, CURLUPART_QUERY, CURLUPART_FRAGMENT}) {
    net_detail::Curl()->url_set(handle, part, nullptr, 0);
  }
  return Part(handle, CURLUPART_URL).value_or("<invalid URL>");
}

bool Url::IsLoopbackHost(std::string_view host) {
  // Compares text without a name lookup; the IPv6 form must come without brackets, as Parse leaves
  // it.
  const std::string lower = TextCase::ToLowerAscii(host);
  return lower == "127.0.0.1" || lower == "::1" || lower == "localhost";
}

}  // namespace engine
