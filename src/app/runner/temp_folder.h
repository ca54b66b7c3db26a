// A fresh temporary folder, removed with its content when the object goes
// (unless kept).
#pragma once

#include <string>

namespace app {

class TempFolder {
 public:
  /// Creates "<system temp>/<prefix>XXXXXX"; path() is empty on failure.
  explicit TempFolder(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  void keep() { keep_ = true; }

 private:
  std::string path_;
  bool keep_ = false;
};

}  // namespace app
