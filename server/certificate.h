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

// A self-signed EC P-256 certificate that is its own authority, for these names, written with its key.
struct CertificateSpec {
  CertificateFiles files;
  std::vector<std::string> dnsNames;     // the first is also the subject's common name
  std::vector<std::string> ipAddresses;  // e.g. "127.0.0.1"
  long validSeconds = 365L * 24 * 3600;
};
// Replaces earlier files. Throws std::runtime_error when OpenSSL or the files fail.
void WriteSelfSignedCertificate(const CertificateSpec& spec);

// The server's certificate: CertificateNames() and 127.0.0.1, as "certificate.pem" and "key.pem" in
// `folder`, new at every start.
CertificateFiles GenerateCertificate(const std::filesystem::path& folder);

}  // namespace tapline::server
