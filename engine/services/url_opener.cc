/*
 * Reduces a URL to an https target on an allowed host and hands it to a launcher. Open passes on
 * only the string that Check rebuilt, never the caller's text. The allow-list holds lower-case
 * "host" or "host:port" entries, and Check builds its lookup key in the same form, so a plain
 * string comparison is enough.
 */
#include "engine/services/url_opener.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/services/child_process.h"
#include "engine/text/text_case.h"

namespace engine {
namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kMarket = "market://";

// Only `text` is lowered, so `prefix` must already be lower case.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && TextCase::ToLowerAscii(text.substr(0, prefix.size())) == prefix;
}

// The characters RFC 3986 gives URLs, '%' included; spaces, quotes, '\', '`', '<', '>', '{', '}', '|', '^'
// and every control or non-ASCII byte are not among them.
bool IsUrlCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

// Applies the DNS limits of 253 characters in all and 63 per label. Upper case is refused, so
// callers lower the name first. Empty labels fail as well: "a..b" in the loop, "a.b." at the final
// return.
bool IsHostName(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  size_t label = 0;
  for (char c : host) {
    if (c == '.') {
      if (label == 0) return false;
      label = 0;
      continue;
    }
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    if (!ok || ++label > 63) return false;
  }
  return label > 0;
}

// "scheme://host" for logs, or the scheme alone when no host can be told.
std::string ForLog(std::string_view url) {
  // Refused URLs come through here, so the text can be anything: an overlong or odd scheme is
  // replaced by a fixed phrase instead of being copied into the log.
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd > 16) return "a URL";
  const std::string scheme = TextCase::ToLowerAscii(url.substr(0, schemeEnd));
  for (char c : scheme) {
    if (!((c >= 'a' && c <= 'z') || c == '+' || c == '-' || c == '.')) return "a URL";
  }
  std::string_view rest = url.substr(schemeEnd + 3);
  // The backslash ends the host too, since browsers commonly read it as a slash.
  rest = rest.substr(0, rest.find_first_of("/?#\\"));
  // With a user part, the text before '@' is not the host the browser would go to.
  if (rest.find('@') != std::string_view::npos) return scheme + " URL";
  rest = rest.substr(0, rest.find(':'));
  std::string host = TextCase::ToLowerAscii(rest.substr(0, std::min<size_t>(rest.size(), 64)));
  if (!IsHostName(host)) return scheme + " URL";
  return scheme + "://" + host;
}

}  // namespace

UrlOpener::Spawner UrlOpener::DesktopSpawner() {
  return [](const std::vector<std::string>& argv) -> Status {
    ChildProcessOptions options;
    options.argv = argv;
    // The launcher's exit comes after Start has returned, so a failure there reaches only the log;
    // the Status tells no more than whether the process started.
    options.onExit = [](int code) {
      if (code != 0)
        Log::Warning("url opener: the browser launcher exited with code " + std::to_string(code));
    };
    Result<std::unique_ptr<ChildProcess>> started = ChildProcess::Start(std::move(options));
    if (!started) return Error{started.ErrorMessage()};
    return OkStatus();  // the process reaps itself
  };
}

UrlOpener::UrlOpener(Spawner spawner) : spawner_(std::move(spawner)), hosts_{std::string(kStoreHost)} {}

void UrlOpener::AllowHost(std::string_view host) {
  std::string lower = TextCase::ToLowerAscii(host);
  // Check drops port 443 from a URL, so it is dropped here too; "Example.com:443" is stored as
  // "example.com" and matches both spellings.
  if (lower.ends_with(":443")) lower.resize(lower.size() - 4);
  if (std::find(hosts_.begin(), hosts_.end(), lower) == hosts_.end()) hosts_.push_back(std::move(lower));
}

void UrlOpener::SetAllowedHosts(std::vector<std::string> hosts) {
  // This removes the store's host as well, so store links are refused unless `hosts` names it
  // again.
  hosts_.clear();
  for (const std::string& host : hosts) AllowHost(host);
}

Result<std::string> UrlOpener::Check(std::string_view url) const {
  if (url.size() > kMaxUrlLength) return Error{"the URL is too long"};
  // This runs before any parsing. The steps below end the host at '/', '?' or '#', and a character
  // such as a backslash could make a browser end it elsewhere.
  if (!std::all_of(url.begin(), url.end(), IsUrlCharacter))
    return Error{"the URL holds characters URLs cannot"};
  std::string target;
  if (StartsWithIgnoreCase(url, kMarket)) {
    const std::string_view rest = url.substr(kMarket.size());
    if (!rest.starts_with("details?")) return Error{"only store links to an app's page are opened"};
    // A link ending in "details?id=app" becomes the path "/store/apps/details?id=app" on the
    // store's host. The result passes the same host check below as any https URL.
    target = std::string(kHttps) + std::string(kStoreHost) + "/store/apps/" + std::string(rest);
  } else if (StartsWithIgnoreCase(url, kHttps)) {
    target = std::string(kHttps) + std::string(url.substr(kHttps.size()));
  } else {
    return Error{"only https and store links are opened"};
  }
  const std::string_view afterScheme = std::string_view(target).substr(kHttps.size());
  const std::string_view authority = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
  // "https://allowed.example@elsewhere.example" names the second host: user parts are refused outright.
  if (authority.find('@') != std::string_view::npos) return Error{"URLs with a user part are not opened"};
  std::string_view host = authority, port;
  // The split is at the first colon, so "host:80:90" leaves "80:90" as the port and fails the
  // digit test.
  if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5 ||
        !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return Error{"the URL has no valid port"};
    // Port 443 is cleared so that it shares the plain host's entry. Other ports are compared as
    // text: "08443" does not match an entry for "8443".
    if (port == "443") port = {};
  }
  const std::string lowerHost = TextCase::ToLowerAscii(host);
  if (!IsHostName(lowerHost)) return Error{"the URL has no valid host name"};
  // Another port is allowed only where the list names it with its host: "host" alone means 443.
  const std::string entry = port.empty() ? lowerHost : lowerHost + ":" + std::string(port);
  if (std::find(hosts_.begin(), hosts_.end(), entry) == hosts_.end()) {
    return Error{port.empty() ? "the host is not on the allow-list"
                              : "URLs with a port other than 443 are not opened unless the list names it"};
  }
  return target;
}

Status UrlOpener::Open(std::string_view url) {
  Result<std::string> target = Check(url);
  if (!target) {
    Log::Warning("url opener: refused " + ForLog(url) + ": " + target.ErrorMessage());
    return Error{target.ErrorMessage()};
  }
  // Calling an empty std::function would throw, so a missing spawner is reported as an error.
  if (!spawner_) return Error{"no way to open URLs"};
  Status opened = spawner_({"xdg-open", target.Value()});
  if (!opened)
    Log::Warning("url opener: cannot open " + ForLog(target.Value()) + ": " + opened.ErrorMessage());
  return opened;
}

}  // namespace engine
