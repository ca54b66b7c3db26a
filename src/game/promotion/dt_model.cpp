#include "game/promotion/dt_model.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/res/file_loader.h"
#include "engine/res/image.h"
#include "engine/res/texture_cache.h"

namespace {

// The characters that a cache name leaves out, in the order they go.
constexpr const char* kRemovedFromNames[] = {"/", "\\", ":", "."};
constexpr const char* kDownloadLabel = "downloadImage";
constexpr size_t kMinAddressLength = 4;
// One file name in the writable folder (ext4 and most others).
constexpr size_t kMaxNameBytes = NAME_MAX;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != prefix[i]) return false;
  }
  return true;
}

bool isWebAddress(std::string_view url) {
  return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

std::string fileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writes the whole file under a temporary name and renames it: a crash or a
// full disk leaves no cut-short picture under the name that is looked up.
bool writeWhole(const std::string& path, const std::vector<char>& bytes) {
  const std::string temporary = engine::FileLoader::shared().writablePath() + "/.dtmodel.part";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  written = std::fflush(file) == 0 && written;
  written = fsync(fileno(file)) == 0 && written;
  written = std::fclose(file) == 0 && written;
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    engine::log("DtModel::saveImage %s: %s", path.c_str(), std::strerror(errno));
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// Cache files end in ".png" or ".jpg", which no forced format applies to:
// they are read by their bytes' own signature, as here.
bool isWholePicture(const std::vector<char>& bytes) {
  engine::Image image;
  return image.initWithImageDataQuietly(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                        bytes.size());
}

}  // namespace

engine::RefPtr<DtModel> DtModel::create(const std::string& file) {
  engine::RefPtr<engine::Texture> texture = engine::TextureCache::shared().addImage(file);
  if (!texture) return nullptr;
  engine::RefPtr<DtModel> icon(new DtModel());
  icon->setTexture(std::move(texture));
  return icon;
}

std::string DtModel::replace_all(std::string text, std::string_view search,
                                 std::string_view replacement) {
  if (search.empty()) return text;
  // Searching again from the start is what removes every occurrence, also
  // one that a removal brings together; a replacement holding the search
  // text would never end that way, so it searches on after itself instead.
  const bool restart = replacement.find(search) == std::string_view::npos;
  size_t from = 0;
  for (size_t at = text.find(search); at != std::string::npos; at = text.find(search, from)) {
    text.replace(at, search.size(), replacement);
    from = restart ? 0 : at + replacement.size();
  }
  return text;
}

std::string DtModel::getImagePath(const std::string& url) {
  const bool png = url.find(".png") != std::string::npos;
  std::string name = url;
  for (const char* removed : kRemovedFromNames) name = replace_all(std::move(name), removed, "");
  std::string path =
      engine::FileLoader::shared().writablePath() + "/" + name + (png ? ".png" : ".jpg");
  engine::log("getImagePath=%s", path.c_str());
  return path;
}

bool DtModel::isExist(const std::string& url) {
  return engine::FileLoader::shared().isFileExist(getImagePath(url));
}

bool DtModel::showFile(const std::string& path, const char* sizeLine) {
  const engine::Data data = engine::FileLoader::shared().getData(path);
  engine::log(sizeLine, static_cast<int>(data.size()));
  if (data.size() < kMinPictureBytes) return false;
  // A file that is no PNG or JPEG gives no texture: the picture stays.
  engine::RefPtr<engine::Texture> texture = engine::TextureCache::shared().addImage(path);
  if (!texture) return false;
  setTexture(std::move(texture));
  return true;
}

bool DtModel::initNetPic(const std::string& url) {
  engine::log("DtModel::initNetPic=%s", url.c_str());
  networkAddress_ = url;
  if (isExist(url)) return showFile(getImagePath(url), "exit.size=%i");
  if (engine::RefPtr<engine::Texture> texture =
          engine::TextureCache::shared().addImage(defaultPicture_)) {
    setTexture(std::move(texture));
  }
  downloadImage(url);
  return false;
}

void DtModel::downloadImage(const std::string& url) {
  if (url.size() < kMinAddressLength) return;
  if (!isWebAddress(url)) {
    engine::log("DtModel::downloadImage %s is not an http or https address", url.c_str());
    return;
  }
  engine::HttpRequest request;
  request.url = url;
  request.label = kDownloadLabel;
  // The request holds the icon until its answer is handled, so an icon whose
  // hall has gone still saves and takes its picture.
  request.keepAlive = engine::RefPtr<engine::Ref>(this);
  request.onAnswer = [this, url](engine::HttpClient& client, const engine::HttpResponse& response) {
    onDownloadCompleted(client, response, url);
  };
  engine::HttpClient::shared().send(std::move(request));
}

void DtModel::onDownloadCompleted(engine::HttpClient& client, const engine::HttpResponse& response,
                                  const std::string& url) {
  engine::log("response code: %d", static_cast<int>(response.status));
  if (!response.succeeded) {
    engine::log("response failed");
    engine::log("error buffer: %s", client.errorBuffer().c_str());
    return;
  }
  // A download big enough to be shown must be a whole picture: one cut short
  // by the server would otherwise stand for the icon in every later hall
  // and never be fetched again. A small one is kept as it comes, which is
  // what blocks later downloads of that address.
  if (response.body.size() >= kMinPictureBytes && !isWholePicture(response.body)) {
    engine::log("DtModel::onDownloadCompleted %s: not a whole picture, not kept", url.c_str());
    return;
  }
  // Named after the address that was downloaded: an icon given another
  // address meanwhile never files this picture under the other's name.
  const std::string path = saveImage(response.body, url);
  if (path.empty()) return;
  // Only the picture of the address asked last may show; an older answer
  // that comes late is kept in the cache for its own address.
  if (url != networkAddress_) return;
  showFile(path, "onDownloadCompleted.size=%i");
}

std::string DtModel::saveImage(const std::vector<char>& bytes, const std::string& url) {
  const std::string path = getImagePath(url);
  if (fileNameOf(path).size() > kMaxNameBytes) {
    engine::log("DtModel::saveImage %s: the name is too long for the file system", path.c_str());
    return {};
  }
  if (!writeWhole(path, bytes)) return {};
  return path;
}
