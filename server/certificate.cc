/*
 * Makes a fresh P-256 key and a certificate signed with that same key, and writes both as PEM
 * files. GenerateCertificate picks the file names, host names and address, and
 * WriteSelfSignedCertificate does the work. The order there matters: the public key goes in before
 * the extensions, because one of them is computed from it, and signing comes last, because the
 * signature covers everything set before it. The files are written only once signing has
 * succeeded.
 */
#include "server/certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace tapline::server {
namespace {

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
  void operator()(X509* certificate) const { X509_free(certificate); }
};

// `value` is in OpenSSL's configuration syntax, where a leading "critical," marks the extension
// critical. X509_add_ext stores a copy, so the extension made here is freed whether or not it was
// added.
void AddExtension(X509* certificate, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // Issuer and subject are the same certificate; "hash" reads the public key to digest through
  // this context.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  const bool added = extension && X509_add_ext(certificate, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  if (!added) throw std::runtime_error("certificate: cannot add an extension");
}

// Writes through a file created with `mode`, so a key is never readable by others, not even briefly.
template <class Write>
void WritePem(const std::filesystem::path& path, mode_t mode, Write write) {
  // The mode takes effect only when a file is created; an old file left in place would keep its
  // own permissions.
  std::filesystem::remove(path);
  // For mode 0600 the mask is 0177, which turns the 0666 that opening a file asks for into 0600.
  // The mask belongs to the whole process, so it is put back right after the open.
  const mode_t previous = ::umask(0777 & ~mode);
  BIO* file = BIO_new_file(path.c_str(), "w");
  ::umask(previous);
  const bool written = file && write(file) == 1;
  BIO_free(file);
  if (!written) throw std::runtime_error("certificate: cannot write " + path.string());
}

}  // namespace

std::vector<std::string> CertificateNames() {
  return {"localhost", "*.LIVE.localhost", "*.PREVIEW.localhost"};
}

void WriteSelfSignedCertificate(const CertificateSpec& spec) {
  // The first name becomes the common name and starts the alternatives list, whose address entries
  // each begin with a comma.
  if (spec.dnsNames.empty()) throw std::runtime_error("certificate: no name to certify");
  std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
  std::unique_ptr<X509, CertificateDeleter> certificate(X509_new());
  if (!key || !certificate) throw std::runtime_error("certificate: cannot make a key");
  X509* cert = certificate.get();

  uint64_t serial = 0;
  RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial);
  // Versions count from zero: 2 means X.509 v3, the first that allows extensions.
  X509_set_version(cert, 2);
  // The shift keeps the serial below 2^63, so it fits eight bytes as a positive DER integer.
  ASN1_INTEGER_set_uint64(X509_get_serialNumber(cert), serial >> 1);
  // Valid from an hour ago, so a client whose clock runs a little behind still accepts it.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), spec.validSeconds);
  X509_set_pubkey(cert, key.get());
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(spec.dnsNames.front().c_str()), -1, -1,
                             0);
  X509_set_issuer_name(cert, name);
  std::string alternatives;
  for (const std::string& dns : spec.dnsNames)
    alternatives += (alternatives.empty() ? "DNS:" : ",DNS:") + dns;
  for (const std::string& ip : spec.ipAddresses) alternatives += ",IP:" + ip;
  AddExtension(cert, NID_subject_alt_name, alternatives);
  AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
  AddExtension(cert, NID_subject_key_identifier, "hash");
  if (X509_sign(cert, key.get(), EVP_sha256()) == 0) throw std::runtime_error("certificate: cannot sign");

  WritePem(spec.files.key, 0600, [&](BIO* out) {
    return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  WritePem(spec.files.certificate, 0644, [&](BIO* out) { return PEM_write_bio_X509(out, cert); });
}

CertificateFiles GenerateCertificate(const std::filesystem::path& folder) {
  const CertificateFiles files{folder / "certificate.pem", folder / "key.pem"};
  WriteSelfSignedCertificate({files, CertificateNames(), {"127.0.0.1"}});
  return files;
}

}  // namespace tapline::server
