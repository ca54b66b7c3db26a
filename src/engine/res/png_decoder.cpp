#include "engine/res/png_decoder.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/res/picture_header.h"

namespace engine {
namespace {

constexpr size_t kChannels = 4;

// libpng reports errors by longjmp back into the call that set its jump
// buffer: header() and body() set it first and hold nothing with a
// destructor across their libpng calls; everything else lives here.
struct Decoder {
  png_structp png = nullptr;
  png_infop info = nullptr;
  const std::uint8_t* next = nullptr;
  size_t left = 0;
  char message[160] = {};

  png_uint_32 width = 0;
  png_uint_32 height = 0;
  // One byte per pixel (a palette index or a grey level) mapped through
  // `table`, or four bytes per pixel as they are.
  bool indexed = false;
  std::array<std::uint8_t, 256 * kChannels> table = {};
  // An RGB picture's tRNS colour: those pixels become transparent.
  bool rgbKey = false;
  std::uint8_t key[3] = {};

  ~Decoder() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }

  static void onError(png_structp png, png_const_charp text) {
    auto* self = static_cast<Decoder*>(png_get_error_ptr(png));
    std::snprintf(self->message, sizeof self->message, "%s", text);
    png_longjmp(png, 1);
  }

  // Warnings are about chunks libpng skipped; the picture is still whole.
  static void onWarning(png_structp, png_const_charp) {}

  static void onRead(png_structp png, png_bytep area, size_t size) {
    auto* self = static_cast<Decoder*>(png_get_io_ptr(png));
    if (size > self->left) png_error(png, "the file ends early");
    std::memcpy(area, self->next, size);
    self->next += size;
    self->left -= size;
  }

  bool start() {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, onError, onWarning);
    if (png) info = png_create_info_struct(png);
    if (!png || !info) {
      std::snprintf(message, sizeof message, "no memory for the PNG decoder");
      return false;
    }
    return true;
  }

  // The same transformations, in the same order, as SDL2_image's loader,
  // so that libpng hands over the same samples; then the one step SDL's
  // conversion to RGBA32 took: a lookup table for one byte per pixel, a
  // filler byte for RGB.
  bool header() {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    // Each chunk's CRC-32 already covers the compressed bytes; zlib's own
    // Adler-32 over the inflated ones costs a tenth of the decoding.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_set_read_fn(png, this, onRead);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    if (std::uint64_t{width} * height > kMaxPicturePixels) png_error(png, "too many pixels");
    const int colorType = png_get_color_type(png, info);
    png_set_strip_16(png);
    png_set_interlace_handling(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY) {
      png_set_expand(png);
    } else if (colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
      png_set_gray_to_rgb(png);
    }
    int keyIndex = -1;
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
      png_bytep alphas = nullptr;
      int alphaCount = 0;
      png_color_16p color = nullptr;
      png_get_tRNS(png, info, &alphas, &alphaCount, &color);
      if (colorType == PNG_COLOR_TYPE_PALETTE) {
        // One fully transparent entry among opaque ones is a colour key;
        // anything else is expanded to RGBA by libpng.
        int j = 0;
        int transparent = -1;
        for (; j < alphaCount; ++j) {
          if (alphas[j] == 0) {
            if (transparent >= 0) break;
            transparent = j;
          } else if (alphas[j] != 255) {
            break;
          }
        }
        if (j == alphaCount) {
          keyIndex = transparent;
        } else {
          png_set_expand(png);
        }
      } else if (colorType == PNG_COLOR_TYPE_GRAY) {
        png_set_gray_to_rgb(png);
      } else if (color) {
        // The low byte of each sample, as before, also for 16-bit pictures.
        rgbKey = true;
        key[0] = static_cast<std::uint8_t>(color->red);
        key[1] = static_cast<std::uint8_t>(color->green);
        key[2] = static_cast<std::uint8_t>(color->blue);
      }
    }
    if (colorType == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    if (png_get_bit_depth(png, info) != 8 || (channels != 1 && channels != 4)) {
      png_error(png, "unexpected sample layout");
    }
    indexed = channels == 1;
    if (indexed) fillTable(colorType == PNG_COLOR_TYPE_PALETTE, keyIndex);
    return true;
  }

  // SDL's palette: the file's entries, opaque; entries past them zero (the
  // conversion's table), or white when the file had none (SDL's fresh
  // palette). Grey levels are a full 256-entry ramp.
  void fillTable(bool fromPalette, int keyIndex) {
    png_colorp palette = nullptr;
    int count = 0;
    if (fromPalette) png_get_PLTE(png, info, &palette, &count);
    if (!fromPalette || count == 0) {
      for (size_t i = 0; i < 256; ++i) {
        const auto level = static_cast<std::uint8_t>(fromPalette ? 255 : i);
        table[i * kChannels + 0] = level;
        table[i * kChannels + 1] = level;
        table[i * kChannels + 2] = level;
        table[i * kChannels + 3] = 255;
      }
    } else {
      for (int i = 0; i < count && i < 256; ++i) {
        const size_t at = static_cast<size_t>(i) * kChannels;
        table[at + 0] = palette[i].red;
        table[at + 1] = palette[i].green;
        table[at + 2] = palette[i].blue;
        table[at + 3] = 255;
      }
    }
    if (keyIndex >= 0 && keyIndex < 256) table[static_cast<size_t>(keyIndex) * kChannels + 3] = 0;
  }

  bool body(png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    return true;
  }
};

// One byte per pixel sits in the last quarter of each row; spreading it
// forwards never overtakes a byte not yet read.
void expandIndexed(std::uint8_t* pixels, size_t width, size_t height,
                   const std::array<std::uint8_t, 256 * kChannels>& table) {
  const size_t rowBytes = width * kChannels;
  for (size_t y = 0; y < height; ++y) {
    std::uint8_t* row = pixels + y * rowBytes;
    const std::uint8_t* index = row + rowBytes - width;
    for (size_t x = 0; x < width; ++x) {
      const std::uint8_t* entry = &table[size_t{index[x]} * kChannels];
      std::memcpy(row + x * kChannels, entry, kChannels);
    }
  }
}

void keyOut(std::uint8_t* pixels, size_t count, const std::uint8_t (&key)[3]) {
  for (size_t i = 0; i < count; ++i) {
    std::uint8_t* p = pixels + i * kChannels;
    if (p[0] == key[0] && p[1] == key[1] && p[2] == key[2]) p[3] = 0;
  }
}

}  // namespace

bool decodePng(const std::uint8_t* bytes, size_t size, DecodedPng& out, std::string& why) {
  out = DecodedPng();
  if (!bytes || size == 0) {
    why = "no bytes";
    return false;
  }
  Decoder d;
  d.next = bytes;
  d.left = size;
  if (!d.start() || !d.header()) {
    why = d.message;
    return false;
  }
  const size_t width = d.width;
  const size_t height = d.height;
  const size_t rowBytes = width * kChannels;
  std::vector<std::uint8_t> pixels(rowBytes * height);
  std::vector<png_bytep> rows(height);
  const size_t skip = d.indexed ? rowBytes - width : 0;
  for (size_t y = 0; y < height; ++y) rows[y] = pixels.data() + y * rowBytes + skip;
  if (!d.body(rows.data())) {
    why = d.message;
    return false;
  }
  if (d.indexed) expandIndexed(pixels.data(), width, height, d.table);
  if (d.rgbKey) keyOut(pixels.data(), width * height, d.key);
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.pixels = std::move(pixels);
  return true;
}

}  // namespace engine
