#pragma once
// One secret per account name in the desktop keyring (Secret Service over the session
// bus). Where no session bus or keyring answers, every call reports Unavailable at once,
// so the caller can fall back to its own owner-only file.

#include <optional>
#include <string>
#include <string_view>

namespace eng {

class CredentialStore {
 public:
  enum class Result { Ok, NotFound, Unavailable, Failed };

  explicit CredentialStore(std::string service);
  // A store that never answers (tests, or a build that must not touch the keyring).
  static CredentialStore disabled();

  bool available();
  Result save(std::string_view account, std::string_view secret);
  Result load(std::string_view account, std::string& secret_out);
  Result erase(std::string_view account);

 private:
  CredentialStore(std::string service, bool enabled) : service_(std::move(service)), enabled_(enabled) {}
  std::string service_;
  bool enabled_ = true;
  std::optional<bool> available_;
};

}  // namespace eng
