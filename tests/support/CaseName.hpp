#pragma once
// Names the cases of a parameterised suite after the case itself (its `name` member, or
// the parameter when it is text), so that every case shows by name in the test list and
// in ctest's output:
//   INSTANTIATE_TEST_SUITE_P(Rows, BoxLayout, ::testing::ValuesIn(kCases), testing_support::CaseName());

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace testing_support {

// The text as a test name: letters and digits kept, anything else becomes '_'.
std::string case_name(std::string_view text);

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& param_info) const {
    if constexpr (std::is_convertible_v<const Case&, std::string_view>) {
      return case_name(param_info.param);
    } else {
      return case_name(param_info.param.name);
    }
  }
};

}  // namespace testing_support
