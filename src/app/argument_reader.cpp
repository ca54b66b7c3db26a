/*
 * Each next() splits the word under a cursor, and value() may move that cursor on, so the
 * following next() skips the consumed word.
 */
#include "app/argument_reader.h"

namespace app {

bool ArgumentReader::next() {
  // The first call must stay at index 0.
  if (started_) ++index_;
  started_ = true;
  inlineValue_.reset();
  if (index_ >= args_.size()) return false;
  const std::string& arg = args_[index_];
  const std::size_t eq = arg.find('=');
  // Only an option splits: a lone "a=b" stays one word.
  if (arg.starts_with("--") && eq != std::string::npos) {
    name_ = arg.substr(0, eq);
    // "--a=b=c" gives "b=c", and "--a=" gives an empty value, not none.
    inlineValue_ = arg.substr(eq + 1);
  } else {
    name_ = arg;
  }
  return true;
}

std::optional<std::string> ArgumentReader::value() {
  if (inlineValue_) return inlineValue_;
  if (index_ + 1 < args_.size()) return args_[++index_];
  return std::nullopt;
}

}  // namespace app
