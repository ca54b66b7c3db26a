// The icon of one promoted app in the more-games hall: a sprite that shows a
// local picture and, given a web address, the picture found there. Pictures
// downloaded are kept as files in the writable folder, named after their
// address, so that later halls and later runs show them without a download.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/sprite.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

class DtModel : public engine::Sprite {
 public:
  /// A picture file holds a usable picture only from this size on.
  static constexpr size_t kMinPictureBytes = 5000;

  /// An icon showing the local picture `file`; null when it cannot be loaded.
  static engine::RefPtr<DtModel> create(const std::string& file);

  const char* typeName() const override { return "DtModel"; }

  /// The picture shown while the network picture is not ready.
  void setDefaultPicture(std::string file) { defaultPicture_ = std::move(file); }
  const std::string& defaultPicture() const { return defaultPicture_; }
  /// The address last given to initNetPic.
  const std::string& networkAddress() const { return networkAddress_; }

  /// Shows the picture at `url`: the cached copy at once, else the default
  /// picture while the download runs. True when the cached copy is shown.
  bool initNetPic(const std::string& url);
  /// Whether the cache file of `url` exists.
  static bool isExist(const std::string& url);
  /// The full path of the cache file of `url`.
  static std::string getImagePath(const std::string& url);
  /// Starts the download of `url` (an http or https address of 4 characters
  /// or more; anything else is not requested).
  void downloadImage(const std::string& url);
  /// Handles the answer of the download of `url`.
  void onDownloadCompleted(engine::HttpClient& client, const engine::HttpResponse& response,
                           const std::string& url);
  /// Writes `bytes` as the cache file of `url` and returns its path; empty
  /// when it cannot be written. A file under the final name is always whole.
  static std::string saveImage(const std::vector<char>& bytes, const std::string& url);
  /// Replaces every occurrence of `search` in `text` by `replacement`.
  static std::string replace_all(std::string text, std::string_view search,
                                 std::string_view replacement);

 private:
  DtModel() = default;
  /// Shows the picture file at `path` when it is usable; false otherwise.
  bool showFile(const std::string& path, const char* sizeLine);

  std::string defaultPicture_;
  std::string networkAddress_;
};
