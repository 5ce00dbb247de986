#include "tests/support/http_test_server.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace engine::testing {

namespace {

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
  void operator()(X509* certificate) const { X509_free(certificate); }
};

bool AddExtension(X509* certificate, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  if (!extension) return false;
  const bool added = X509_add_ext(certificate, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return added;
}

template <class Write>
bool WritePem(const std::filesystem::path& path, Write write) {
  BIO* file = BIO_new_file(path.c_str(), "w");
  if (!file) return false;
  const bool written = write(file) == 1;
  BIO_free(file);
  return written;
}

}  // namespace

TestCertificate TestCertificate::Generate(const std::filesystem::path& folder, const std::string& dnsName) {
  TestCertificate result;
  std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
  std::unique_ptr<X509, CertificateDeleter> certificate(X509_new());
  if (!key || !certificate) return result;
  X509* cert = certificate.get();

  uint64_t serial = 0;
  RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial);
  X509_set_version(cert, 2);
  ASN1_INTEGER_set_uint64(X509_get_serialNumber(cert), serial >> 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key.get());
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(dnsName.c_str()), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  const bool extended = AddExtension(cert, NID_subject_alt_name, "DNS:" + dnsName) &&
                        AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE") &&
                        AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
                        AddExtension(cert, NID_subject_key_identifier, "hash");
  if (!extended || X509_sign(cert, key.get(), EVP_sha256()) == 0) return result;

  const std::filesystem::path certificateFile = folder / "test-certificate.pem";
  const std::filesystem::path keyFile = folder / "test-key.pem";
  if (!WritePem(certificateFile, [&](BIO* out) { return PEM_write_bio_X509(out, cert); }) ||
      !WritePem(keyFile, [&](BIO* out) {
        return PEM_write_bio_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
      })) {
    return result;
  }
  result.certificateFile_ = certificateFile;
  result.keyFile_ = keyFile;
  return result;
}

void TestGate::Open() {
  {
    std::lock_guard lock(mutex_);
    open_ = true;
  }
  opened_.notify_all();
}

bool TestGate::Wait(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return opened_.wait_for(lock, limit, [this] { return open_; });
}

std::string SeenRequest::Header(const std::string& name) const {
  const auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

HttpTestServer::HttpTestServer() : server_(std::make_unique<httplib::Server>()) {
  Configure();
}

HttpTestServer::HttpTestServer(const TestCertificate& certificate)
    : server_(std::make_unique<httplib::SSLServer>(certificate.CertificateFile().c_str(),
                                                   certificate.KeyFile().c_str())),
      tls_(true) {
  Configure();
}

void HttpTestServer::Configure() {
  // One request per connection: a kept-alive connection would hold Stop for the keep-alive time-out.
  server_->set_keep_alive_max_count(1);
}

HttpTestServer::~HttpTestServer() {
  Stop();
}

HttpTestServer::Handler HttpTestServer::Recorded(Handler handler) {
  return [this, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
    {
      std::lock_guard lock(seenMutex_);
      seen_.push_back({request.method, request.path, request.body, request.headers, request.files});
    }
    handler(request, response);
  };
}

void HttpTestServer::Get(const std::string& pattern, Handler handler) {
  server_->Get(pattern, Recorded(std::move(handler)));
}
void HttpTestServer::Post(const std::string& pattern, Handler handler) {
  server_->Post(pattern, Recorded(std::move(handler)));
}
void HttpTestServer::Put(const std::string& pattern, Handler handler) {
  server_->Put(pattern, Recorded(std::move(handler)));
}
void HttpTestServer::Delete(const std::string& pattern, Handler handler) {
  server_->Delete(pattern, Recorded(std::move(handler)));
}

bool HttpTestServer::Start() {
  if (!server_->is_valid()) return false;
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Stop before the accept loop runs would be lost, so Start returns only once it runs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_->is_running()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void HttpTestServer::Stop() {
  gate_.Open();
  if (!thread_.joinable()) return;
  server_->stop();
  thread_.join();
}

std::string HttpTestServer::Url(std::string_view path, std::string_view host) const {
  return std::string(tls_ ? "https://" : "http://") + std::string(host) + ":" + std::to_string(port_) +
         std::string(path);
}

std::vector<SeenRequest> HttpTestServer::Seen() const {
  std::lock_guard lock(seenMutex_);
  return seen_;
}

std::vector<SeenRequest> HttpTestServer::SeenAt(std::string_view path) const {
  std::vector<SeenRequest> out;
  for (SeenRequest& request : Seen())
    if (request.path == path) out.push_back(std::move(request));
  return out;
}

bool StepUntil(World& world, const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    world.Step(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace engine::testing
