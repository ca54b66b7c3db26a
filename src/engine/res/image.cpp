/*
 * Decodes PNG and JPEG bytes into tightly packed RGBA rows. Every init method ends in decode(),
 * which empties the image, settles the format, checks the size stated in the header and then calls
 * the decoder for that format. Failure reasons travel up in a string, so the same path serves the
 * logging and the quiet callers. The forced-format rule is state shared by all images and is
 * consulted only when loading from a file.
 */
#include "engine/res/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>
#include <string>

#include "engine/base/log.h"
#include "engine/res/file_loader.h"
#include "engine/res/picture_header.h"
#include "engine/res/png_decoder.h"

namespace engine {
namespace {

// The mutex guards the rule, because formatForPath() may read it on one thread while another
// installs a new one.
struct RuleHolder {
  std::mutex mutex;
  Image::ForcedFormatRule rule;
};

RuleHolder& ruleHolder() {
  // A function-local static is built on first use, and the language makes that first use safe
  // across threads.
  static RuleHolder holder;
  return holder;
}

// The first four bytes SDL2_image took for a PNG signature.
bool hasPngSignature(const std::uint8_t* bytes, size_t size) {
  return size >= 4 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
}

// Auto: the bytes' own signature, PNG or JPEG only. PNG is looked for
// first and without SDL, so that a PNG never reaches SDL at all.
ImageFormat detect(const std::uint8_t* bytes, size_t size) {
  if (hasPngSignature(bytes, size)) return ImageFormat::Png;
  // The cast to int cannot overflow: decode() has already refused sizes above INT32_MAX.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!rw) return ImageFormat::Auto;
  const bool jpeg = IMG_isJPG(rw);
  SDL_RWclose(rw);
  return jpeg ? ImageFormat::Jpeg : ImageFormat::Auto;
}

// JPEG through SDL2_image: IMG_LoadJPG_RW does not sniff, so PNG bytes
// forced to JPEG fail as they should.
bool decodeJpeg(const std::uint8_t* bytes, size_t size, DecodedPng& out, std::string& why) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  if (!rw) {
    why = SDL_GetError();
    return false;
  }
  SDL_Surface* decoded = IMG_LoadJPG_RW(rw);
  // IMG_LoadJPG_RW leaves its source open, so it is closed here on success and failure alike; the
  // surface holds its own pixels.
  SDL_RWclose(rw);
  if (!decoded) {
    why = std::string("Image: decoding failed: ") + IMG_GetError();
    return false;
  }
  // RGBA32 means the bytes R, G, B, A in memory order on either endianness, which is the layout
  // that pixels() promises.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) {
    why = std::string("Image: conversion to RGBA failed: ") + SDL_GetError();
    return false;
  }
  out.width = rgba->w;
  out.height = rgba->h;
  const size_t rowBytes = static_cast<size_t>(out.width) * 4;
  // Rows are appended rather than copied into a zero-filled buffer: for a
  // big picture the extra pass over fresh pages costs as much as the copy.
  out.pixels.reserve(rowBytes * static_cast<size_t>(out.height));
  if (SDL_LockSurface(rgba) == 0) {
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < out.height; ++y) {
      // Source rows are `pitch` bytes apart, which may be more than width * 4, so each row is
      // found by the pitch and only its pixel bytes are taken.
      const std::uint8_t* row = src + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y);
      out.pixels.insert(out.pixels.end(), row, row + rowBytes);
    }
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  // If the surface could not be locked, no row was appended and the empty buffer reports the
  // failure.
  return !out.pixels.empty();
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
  // The rule runs while the lock is held, so it must not call setForcedFormatRule() or
  // formatForPath() itself: std::mutex is not recursive and the thread would block on itself.
  return holder.rule ? holder.rule(fullPath) : ImageFormat::Auto;
}

bool Image::initWithImageFile(const std::string& path, ImageFormat forced) {
  const FileLoader& loader = FileLoader::shared();
  const std::string fullPath = loader.fullPathFor(path);
  // The rule sees the resolved path, not the name the caller gave. If it returns Auto too,
  // decode() goes by the signature.
  if (forced == ImageFormat::Auto) forced = formatForPath(fullPath);
  const Data data = loader.getData(path);
  if (data.empty()) {
    *this = Image();
    return false;
  }
  const bool ok = initWithImageData(data.data(), data.size(), forced);
  if (!ok) log("Image: cannot decode %s", path.c_str());
  // Set after decoding, because decode() resets the whole image, including this field.
  sourcePath_ = ok ? fullPath : std::string();
  return ok;
}

std::vector<std::uint8_t> Image::takePixels() {
  // The pixels are moved out before the reset, which then brings the width, height and source path
  // back to empty as well.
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

bool Image::isPng(const std::uint8_t* bytes, size_t size, ImageFormat forced) {
  // A forced format answers without looking at the bytes, so even null bytes count as PNG when PNG
  // is forced.
  if (forced != ImageFormat::Auto) return forced == ImageFormat::Png;
  return bytes && hasPngSignature(bytes, size);
}

// Starts from an empty image, so no failure leaves pixels of an earlier picture behind. `why`
// stays empty when there are no bytes or too many for an int.
bool Image::decode(const std::uint8_t* bytes, size_t size, ImageFormat forced, std::string& why) {
  *this = Image();
  if (!bytes || size == 0 || size > static_cast<size_t>(INT32_MAX)) return false;
  const ImageFormat format = forced == ImageFormat::Auto ? detect(bytes, size) : forced;
  if (format == ImageFormat::Auto) {
    why = "Image: not a PNG or JPEG picture (" + std::to_string(size) + " bytes)";
    return false;
  }
  // A header that cannot be read is not a refusal here; the decoder gets the bytes and decides.
  if (const std::optional<PictureSize> stated = readPictureSize(bytes, size, format)) {
    // Widened to 64 bits first, since 65536 x 65536 would wrap to 0 in 32. The total matters
    // besides the sides: 16384 x 4096 is exactly the 67108864 allowed, while 16384 x 16384 passes
    // the side test but is four times too many.
    const std::uint64_t pixels = std::uint64_t{stated->width} * stated->height;
    if (stated->width > kMaxPictureSide || stated->height > kMaxPictureSide ||
        pixels > kMaxPicturePixels) {
      why = "Image: a picture of " + std::to_string(stated->width) + "x" +
            std::to_string(stated->height) + " pixels is too large";
      return false;
    }
  }
  DecodedPng decoded;
  if (format == ImageFormat::Png) {
    if (!decodePng(bytes, size, decoded, why)) {
      why = "Image: decoding failed: " + why;
      return false;
    }
  } else if (!decodeJpeg(bytes, size, decoded, why)) {
    return false;
  }
  width_ = decoded.width;
  height_ = decoded.height;
  pixels_ = std::move(decoded.pixels);
  // Clears the width and height too, so that an image without pixels does not report a size.
  if (pixels_.empty()) *this = Image();
  return !pixels_.empty();
}

}  // namespace engine
