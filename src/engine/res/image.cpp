#include "engine/res/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>
#include <string>

#include "engine/base/log.h"
#include "engine/res/file_loader.h"
#include "engine/res/picture_header.h"

namespace engine {
namespace {

struct RuleHolder {
  std::mutex mutex;
  Image::ForcedFormatRule rule;
};

RuleHolder& ruleHolder() {
  static RuleHolder holder;
  return holder;
}

// The one decoder for the format: a typed load in SDL2_image still sniffs the
// bytes and would accept a JPEG where a PNG was forced.
SDL_Surface* decodeAs(ImageFormat format, SDL_RWops* rw) {
  return format == ImageFormat::Jpeg ? IMG_LoadJPG_RW(rw) : IMG_LoadPNG_RW(rw);
}

// Auto: the bytes' own signature, PNG or JPEG only.
ImageFormat detect(SDL_RWops* rw) {
  if (IMG_isPNG(rw)) return ImageFormat::Png;
  if (IMG_isJPG(rw)) return ImageFormat::Jpeg;
  return ImageFormat::Auto;
}

}  // namespace

void Image::setForcedFormatRule(ForcedFormatRule rule) {
  RuleHolder& holder = ruleHolder();
  std::lock_guard lock(holder.mutex);
  holder.rule = std::move(rule);
}

ImageFormat Image::formatForPath(const std::string& fullPath) {
  RuleHolder& holder = ruleHolder();
  std::lock_guard lock(holder.mutex);
  return holder.rule ? holder.rule(fullPath) : ImageFormat::Auto;
}

bool Image::initWithImageFile(const std::string& path, ImageFormat forced) {
  const FileLoader& loader = FileLoader::shared();
  const std::string fullPath = loader.fullPathFor(path);
  if (forced == ImageFormat::Auto) forced = formatForPath(fullPath);
  const Data data = loader.getData(path);
  if (data.empty()) {
    *this = Image();
    return false;
  }
  const bool ok = initWithImageData(data.data(), data.size(), forced);
  if (!ok) log("Image: cannot decode %s", path.c_str());
  sourcePath_ = ok ? fullPath : std::string();
  return ok;
}

std::vector<std::uint8_t> Image::takePixels() {
  std::vector<std::uint8_t> out = std::move(pixels_);
  *this = Image();
  return out;
}

bool Image::initWithImageData(const std::uint8_t* bytes, size_t size, ImageFormat forced) {
  std::string why;
  const bool ok = decode(bytes, size, forced, why);
  if (!why.empty()) log("%s", why.c_str());
  return ok;
}

bool Image::initWithImageDataQuietly(const std::uint8_t* bytes, size_t size, ImageFormat forced) {
  std::string why;
  return decode(bytes, size, forced, why);
}

bool Image::decode(const std::uint8_t* bytes, size_t size, ImageFormat forced, std::string& why) {
  *this = Image();
  if (!bytes || size == 0 || size > static_cast<size_t>(INT32_MAX)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!rw) return false;
  const ImageFormat format = forced == ImageFormat::Auto ? detect(rw) : forced;
  if (format == ImageFormat::Auto) {
    SDL_RWclose(rw);
    why = "Image: not a PNG or JPEG picture (" + std::to_string(size) + " bytes)";
    return false;
  }
  if (const std::optional<PictureSize> stated = readPictureSize(bytes, size, format)) {
    const std::uint64_t pixels = std::uint64_t{stated->width} * stated->height;
    if (stated->width > kMaxPictureSide || stated->height > kMaxPictureSide ||
        pixels > kMaxPicturePixels) {
      SDL_RWclose(rw);
      why = "Image: a picture of " + std::to_string(stated->width) + "x" +
            std::to_string(stated->height) + " pixels is too large";
      return false;
    }
  }
  SDL_Surface* decoded = decodeAs(format, rw);
  SDL_RWclose(rw);
  if (!decoded) {
    why = std::string("Image: decoding failed: ") + IMG_GetError();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) {
    why = std::string("Image: conversion to RGBA failed: ") + SDL_GetError();
    return false;
  }
  width_ = rgba->w;
  height_ = rgba->h;
  const size_t rowBytes = static_cast<size_t>(width_) * 4;
  // Rows are appended rather than copied into a zero-filled buffer: for a
  // big sheet the extra pass over fresh pages costs as much as the copy.
  pixels_.reserve(rowBytes * static_cast<size_t>(height_));
  if (SDL_LockSurface(rgba) == 0) {
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < height_; ++y) {
      const std::uint8_t* row = src + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y);
      pixels_.insert(pixels_.end(), row, row + rowBytes);
    }
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  if (pixels_.empty()) *this = Image();
  return !pixels_.empty();
}

}  // namespace engine
