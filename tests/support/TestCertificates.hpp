#pragma once
// A throw-away certificate authority and server certificates made for one test, written
// as PEM files into a folder the test owns (EC P-256 keys, valid for a day).

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace testing_support {

class TestCertificates {
 public:
  // Makes the authority at once; `dir` must exist and outlive the files' use.
  explicit TestCertificates(std::filesystem::path dir) : dir_(std::move(dir)) {
    ca_key_.reset(EVP_EC_gen("P-256"));
    if (!ca_key_) throw std::runtime_error("key generation failed");
    ca_cert_ = make_cert("Quorvane Test CA", ca_key_.get(), nullptr, ca_key_.get(), true, {});
    write_cert(ca_cert_.get(), ca_path());
  }

  std::filesystem::path ca_path() const { return dir_ / "ca.pem"; }

  struct ServerFiles {
    std::filesystem::path cert;
    std::filesystem::path key;
  };

  // A server certificate signed by the authority, naming `dns_name` as its only host.
  ServerFiles issue(const std::string& dns_name) {
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key) throw std::runtime_error("key generation failed");
    CertPtr cert = make_cert(dns_name, key.get(), ca_cert_.get(), ca_key_.get(), false,
                             "DNS:" + dns_name);
    ServerFiles files{dir_ / (dns_name + ".pem"), dir_ / (dns_name + ".key")};
    write_cert(cert.get(), files.cert);
    std::FILE* f = std::fopen(files.key.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write key");
    PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    return files;
  }

 private:
  struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
  };
  struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
  };
  using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
  using CertPtr = std::unique_ptr<X509, CertFree>;

  static void add_ext(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) throw std::runtime_error("bad certificate extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
  }

  CertPtr make_cert(const std::string& cn, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuer_key,
                    bool is_ca, const std::string& san) {
    CertPtr cert(X509_new());
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), ++serial_);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(cn.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    if (is_ca) {
      add_ext(cert.get(), issuer, NID_basic_constraints, "critical,CA:TRUE");
      add_ext(cert.get(), issuer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
      add_ext(cert.get(), issuer, NID_basic_constraints, "critical,CA:FALSE");
      add_ext(cert.get(), issuer, NID_ext_key_usage, "serverAuth");
      add_ext(cert.get(), issuer, NID_subject_alt_name, san);
    }
    add_ext(cert.get(), issuer, NID_subject_key_identifier, "hash");
    if (!X509_sign(cert.get(), issuer_key, EVP_sha256())) throw std::runtime_error("signing failed");
    return cert;
  }

  static void write_cert(X509* cert, const std::filesystem::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write certificate");
    PEM_write_X509(f, cert);
    std::fclose(f);
  }

  std::filesystem::path dir_;
  KeyPtr ca_key_;
  CertPtr ca_cert_;
  long serial_ = 0;
};

}  // namespace testing_support
