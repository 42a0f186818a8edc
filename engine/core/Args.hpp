#pragma once
// The program's command-line arguments: "--name=value" options, "--flag" switches and
// anything else, kept in order for whoever wants them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Args {
 public:
  Args() = default;
  Args(int argc, const char* const* argv);
  explicit Args(std::vector<std::string> args) : args_(std::move(args)) {}

  // True for "--name" or "--name=anything".
  bool has(std::string_view name) const;
  // The value of "--name=value" (the last one wins); nullopt when absent.
  std::optional<std::string> value(std::string_view name) const;
  std::string value_or(std::string_view name, std::string_view def) const;
  std::optional<long long> int_value(std::string_view name) const;
  const std::vector<std::string>& all() const { return args_; }
  const std::string& program() const { return program_; }

 private:
  std::string program_;
  std::vector<std::string> args_;
};

}  // namespace eng
