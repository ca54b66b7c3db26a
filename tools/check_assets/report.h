// Collects what the asset checks find, so that one run lists every problem
// instead of stopping at the first.
#pragma once

#include <string>
#include <vector>

namespace check_assets {

class Report {
 public:
  /// Records one problem; `where` names the file or layout it concerns.
  void fail(const std::string& where, const std::string& what);
  /// Records one passed check (counted for the summary only).
  void pass() { ++passed_; }

  bool ok() const { return failures_.empty(); }
  const std::vector<std::string>& failures() const { return failures_; }
  int passed() const { return passed_; }

 private:
  std::vector<std::string> failures_;
  int passed_ = 0;
};

}  // namespace check_assets
