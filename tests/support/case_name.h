// Names for the cases of parameterised tests. A case without a name is
// listed by GoogleTest as its parameter's bytes, pointers included, so its
// name would change from build to build and `ctest -R` could not find it.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tindrovel_testing {

/// A GoogleTest name from a case's text: letters and digits kept, '-'
/// before a digit spelled "minus", '=' spelled "eq", every other run of
/// characters one '_' ("--window 800x600" gives "window_800x600"). A text
/// with no letter or digit is named by its bytes ("symbols_7b").
inline std::string caseName(std::string_view text) {
  std::string name;
  auto separate = [&name] {
    if (!name.empty() && name.back() != '_') name.push_back('_');
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isalnum(c)) {
      name.push_back(static_cast<char>(c));
    } else if (c == '-' && i + 1 < text.size() &&
               std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      separate();
      name += "minus";
    } else if (c == '=') {
      separate();
      name += "eq";
      separate();
    } else {
      separate();
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  if (!name.empty()) return name;
  name = "symbols_";
  for (const char c : text) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
    name += hex;
  }
  return name;
}

/// The words of a command line as one name.
inline std::string caseName(const std::vector<std::string>& args) {
  std::string joined;
  for (const std::string& arg : args) joined += arg + " ";
  return caseName(joined);
}

/// A name generator for INSTANTIATE_TEST_SUITE_P from one member of the
/// parameter: `NameFrom<&Case::text>{}`.
template <auto Member>
struct NameFrom {
  template <typename Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return caseName(info.param.*Member);
  }
};

}  // namespace tindrovel_testing
