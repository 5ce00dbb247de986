#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tapline::server {

struct CertificateFiles {
  std::filesystem::path certificate;  // PEM; its own authority, so a client trusts exactly this file
  std::filesystem::path key;          // PEM, readable by the owner only
};

// The host names the server's certificate covers: localhost and the callback hosts
// ("<api key>.LIVE.localhost", "<api key>.PREVIEW.localhost"), plus the loopback address.
std::vector<std::string> CertificateNames();

// Makes a new self-signed EC P-256 certificate for CertificateNames() in `folder` ("certificate.pem",
// "key.pem"), replacing earlier ones. Throws std::runtime_error when OpenSSL or the files fail.
CertificateFiles GenerateCertificate(const std::filesystem::path& folder);

}  // namespace tapline::server
