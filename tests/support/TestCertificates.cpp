/*
 * Builds certificates with OpenSSL and writes them as PEM. The constructor makes a self-signed
 * authority, keeps its key in memory and writes only its certificate; issue() then signs each
 * server certificate with that key. Both go through make_cert(), which fills in the fields, adds
 * the extensions and signs last, because the signature covers all that came before. Failures that
 * are checked throw std::runtime_error.
 */
#include "tests/support/TestCertificates.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

namespace testing_support {

namespace {

struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
  void operator()(X509* c) const { X509_free(c); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

// A null issuer means the certificate is its own issuer, as for the authority. The context gives
// OpenSSL the subject certificate, from which it works out values such as the "hash" key
// identifier.
void add_ext(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (!ext) throw std::runtime_error("bad certificate extension");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

CertPtr make_cert(const std::string& cn, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuer_key, bool is_ca,
                  const std::string& san, long serial) {
  CertPtr cert(X509_new());
  // The field counts from zero, so 2 means X.509 version 3, which extensions require.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  // Starting an hour in the past tolerates a small clock difference between the two sides.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn.c_str()), -1, -1,
                             0);
  X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
  if (is_ca) {
    add_ext(cert.get(), issuer, NID_basic_constraints, "critical,CA:TRUE");
    add_ext(cert.get(), issuer, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    add_ext(cert.get(), issuer, NID_basic_constraints, "critical,CA:FALSE");
    add_ext(cert.get(), issuer, NID_ext_key_usage, "serverAuth");
    add_ext(cert.get(), issuer, NID_subject_alt_name, san);
  }
  // "hash" is computed from the public key, so X509_set_pubkey() must have run before this.
  add_ext(cert.get(), issuer, NID_subject_key_identifier, "hash");
  if (!X509_sign(cert.get(), issuer_key, EVP_sha256())) throw std::runtime_error("signing failed");
  return cert;
}

void write_cert(X509* cert, const std::filesystem::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write certificate");
  PEM_write_X509(f, cert);
  std::fclose(f);
}

}  // namespace

// The last serial number handed out: the authority gets 1, the first server certificate 2, and so
// on, so no two from one authority share a number.
struct TestCertificates::Authority {
  KeyPtr key;
  CertPtr cert;
  long serial = 0;
};

TestCertificates::TestCertificates(std::filesystem::path dir)
    : dir_(std::move(dir)), ca_(std::make_unique<Authority>()) {
  ca_->key.reset(EVP_EC_gen("P-256"));
  if (!ca_->key) throw std::runtime_error("key generation failed");
  ca_->cert = make_cert("Quorvane Test CA", ca_->key.get(), nullptr, ca_->key.get(), true, {}, ++ca_->serial);
  write_cert(ca_->cert.get(), ca_path());
}

// Defaulted here because unique_ptr needs the complete Authority to delete it.
TestCertificates::~TestCertificates() = default;

TestCertificates::ServerFiles TestCertificates::issue(const std::string& dns_name) {
  KeyPtr key(EVP_EC_gen("P-256"));
  if (!key) throw std::runtime_error("key generation failed");
  CertPtr cert = make_cert(dns_name, key.get(), ca_->cert.get(), ca_->key.get(), false, "DNS:" + dns_name,
                           ++ca_->serial);
  // The files are named after the host, so issuing the same name twice overwrites the earlier
  // pair.
  ServerFiles files{dir_ / (dns_name + ".pem"), dir_ / (dns_name + ".key")};
  write_cert(cert.get(), files.cert);
  std::FILE* f = std::fopen(files.key.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write key");
  // No cipher is given, so the key is written unencrypted and can be loaded without a password.
  PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
  return files;
}

}  // namespace testing_support
