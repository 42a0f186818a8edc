#pragma once
// A throw-away certificate authority and server certificates made for one test, written
// as PEM files into a folder the test owns (EC P-256 keys, valid for a day).

#include <filesystem>
#include <memory>
#include <string>

namespace testing_support {

class TestCertificates {
 public:
  // Makes the authority at once; `dir` must exist and outlive the files' use.
  explicit TestCertificates(std::filesystem::path dir);
  ~TestCertificates();
  TestCertificates(const TestCertificates&) = delete;
  TestCertificates& operator=(const TestCertificates&) = delete;

  std::filesystem::path ca_path() const { return dir_ / "ca.pem"; }

  struct ServerFiles {
    std::filesystem::path cert;
    std::filesystem::path key;
  };

  // A server certificate signed by the authority, naming `dns_name` as its only host.
  ServerFiles issue(const std::string& dns_name);

 private:
  struct Authority;
  std::filesystem::path dir_;
  std::unique_ptr<Authority> ca_;
};

}  // namespace testing_support
