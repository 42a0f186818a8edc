/*
 * Two random numbers in the name make a clash between tests running side by side unlikely; removal
 * errors are ignored.
 */
#include "tests/support/TempDir.hpp"

#include <random>

namespace testing_support {

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("quorvane_test_" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
