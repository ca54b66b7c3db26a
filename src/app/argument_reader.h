// Walks a command line of "--opt VALUE" and "--opt=VALUE" arguments. The
// desktop game and the headless runner read their options through it, each
// with its own option table and messages.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ArgumentReader {
 public:
  /// `args` must outlive the reader.
  explicit ArgumentReader(const std::vector<std::string>& args) : args_(args) {}

  /// Moves to the next argument; false when there is none.
  bool next();

  /// The option's name: "--opt" of "--opt=VALUE", else the argument itself.
  const std::string& name() const { return name_; }
  /// The argument as it was given.
  const std::string& argument() const { return args_[index_]; }
  /// True when the argument carried "=VALUE".
  bool hasInlineValue() const { return inlineValue_.has_value(); }

  /// The option's value: "=VALUE", else the next argument, which is then
  /// consumed. Nothing when neither exists.
  std::optional<std::string> value();

 private:
  const std::vector<std::string>& args_;
  std::size_t index_ = 0;
  bool started_ = false;
  std::string name_;
  std::optional<std::string> inlineValue_;
};

}  // namespace app
