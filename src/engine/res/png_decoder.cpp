#include "engine/res/png_decoder.h"

#include <libdeflate.h>
#include <png.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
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

// --- 8-bit RGBA without interlacing: every picture the game ships.
//
// libpng's row filters are plain C, one byte at a time: its Paeth filter
// alone was seven tenths of the time the home menu's 1280 x 540 background
// took, and zlib's inflating most of the rest. These pictures need none of
// libpng's transformations, so their image data is inflated by libdeflate
// (a tenth of zlib's time on that picture) and unfiltered here, four bytes
// at a time. Only a file
// without a flaw is taken: anything else (a bad checksum, an unknown
// critical chunk, too little or too much image data) goes to libpng, which
// decides as before, so the pixels and every verdict stay libpng's.

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The chunks of a file, checked as they are walked.
struct ChunkWalk {
  const std::uint8_t* bytes;
  size_t size;
  size_t at = sizeof kSignature;

  // The next chunk's type and data; false at a flaw or the end.
  bool next(const std::uint8_t*& type, const std::uint8_t*& data, size_t& length) {
    if (size - at < 12) return false;
    const std::uint32_t stated = bigEndian32(bytes + at);
    if (stated > 0x7FFFFFFFu || size - at - 12 < stated) return false;
    type = bytes + at + 4;
    data = type + 4;
    length = stated;
    if (libdeflate_crc32(0, type, 4 + length) != bigEndian32(data + length)) return false;
    at += 12 + length;
    return true;
  }
};

bool isType(const std::uint8_t* type, const char (&name)[5]) {
  return std::memcmp(type, name, 4) == 0;
}

using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

// out = raw + prev, sixteen bytes at a time where there are sixteen.
void addRows(const std::uint8_t* raw, const std::uint8_t* prev, std::uint8_t* out, size_t bytes) {
  size_t i = 0;
  for (; i + 16 <= bytes; i += 16) {
    Bytes16 r;
    Bytes16 p;
    std::memcpy(&r, raw + i, 16);
    std::memcpy(&p, prev + i, 16);
    r += p;
    std::memcpy(out + i, &r, 16);
  }
  for (; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(raw[i] + prev[i]);
}

#if defined(__SSE2__)
// Paeth a pixel at a time, its four samples side by side in 16-bit lanes
// (the predictor's sums need nine bits).
void paethRow(const std::uint8_t* raw, const std::uint8_t* prev, std::uint8_t* out, size_t bytes) {
  const __m128i zero = _mm_setzero_si128();
  auto load = [&zero](const std::uint8_t* p) {
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), zero);
  };
  auto absolute = [](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); };
  __m128i a = zero;
  __m128i c = zero;
  for (size_t i = 0; i < bytes; i += 4) {
    const __m128i b = load(prev + i);
    const __m128i pa = absolute(_mm_sub_epi16(b, c));
    const __m128i pb = absolute(_mm_sub_epi16(a, c));
    const __m128i pc = absolute(_mm_sub_epi16(_mm_add_epi16(a, b), _mm_add_epi16(c, c)));
    // a where pa <= pb and pa <= pc, else b where pb <= pc, else c.
    const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
    const __m128i notB = _mm_cmpgt_epi16(pb, pc);
    const __m128i bc = _mm_or_si128(_mm_andnot_si128(notB, b), _mm_and_si128(notB, c));
    const __m128i predicted = _mm_or_si128(_mm_andnot_si128(notA, a), _mm_and_si128(notA, bc));
    const __m128i value =
        _mm_and_si128(_mm_add_epi16(load(raw + i), predicted), _mm_set1_epi16(0xFF));
    const std::int32_t packed = _mm_cvtsi128_si32(_mm_packus_epi16(value, zero));
    std::memcpy(out + i, &packed, 4);
    a = value;
    c = b;
  }
}
#else
void paethRow(const std::uint8_t* raw, const std::uint8_t* prev, std::uint8_t* out, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) {
    const int a = i >= 4 ? out[i - 4] : 0;
    const int b = prev[i];
    const int c = i >= 4 ? prev[i - 4] : 0;
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    const int predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
    out[i] = static_cast<std::uint8_t>(raw[i] + predicted);
  }
}
#endif

// One filtered row of `bytes` into `out`, `prev` the row above (zeros for
// the first), four bytes to a pixel. `out` may start just before `raw` in
// the same buffer: rows are unfiltered in place, front to back.
bool unfilter(std::uint8_t kind, const std::uint8_t* raw, const std::uint8_t* prev,
              std::uint8_t* out, size_t bytes) {
  switch (kind) {
    case 0:
      std::memmove(out, raw, bytes);  // in place: the two overlap
      return true;
    case 1:
      std::memmove(out, raw, 4);
      for (size_t i = 4; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(raw[i] + out[i - 4]);
      return true;
    case 2:
      addRows(raw, prev, out, bytes);
      return true;
    case 3:
      for (size_t i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(raw[i] + (prev[i] >> 1));
      for (size_t i = 4; i < bytes; ++i) {
        out[i] = static_cast<std::uint8_t>(raw[i] + ((out[i - 4] + prev[i]) >> 1));
      }
      return true;
    case 4:
      paethRow(raw, prev, out, bytes);
      return true;
    default:
      return false;
  }
}

// The image data: the IDAT chunk at `data` and those right after it, in one
// piece. It ends at the first other chunk or at a flaw; libpng reads no
// further than the compressed stream goes, and that is judged when it is
// inflated.
std::vector<std::uint8_t> gatherImageData(ChunkWalk& walk, const std::uint8_t* data,
                                          size_t length) {
  std::vector<std::uint8_t> stream(data, data + length);
  for (;;) {
    const ChunkWalk before = walk;
    const std::uint8_t* type = nullptr;
    if (!walk.next(type, data, length) || !isType(type, "IDAT")) {
      walk = before;
      return stream;
    }
    stream.insert(stream.end(), data, data + length);
  }
}

// Inflates `stream` into `pixels` and unfilters the rows in place: row y's
// pixels land at y * rowBytes, before its filtered bytes at
// y * (rowBytes + 1) + 1, so nothing is overwritten before it is read.
// False unless the stream holds exactly the picture's rows.
bool inflateRows(const std::vector<std::uint8_t>& stream, size_t width, size_t height,
                 std::vector<std::uint8_t>& pixels) {
  const size_t rowBytes = width * kChannels;
  pixels.resize((rowBytes + 1) * height);
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  if (!inflater) return false;
  size_t used = 0;
  size_t made = 0;
  const libdeflate_result result = libdeflate_zlib_decompress_ex(
      inflater, stream.data(), stream.size(), pixels.data(), pixels.size(), &used, &made);
  libdeflate_free_decompressor(inflater);
  if (result != LIBDEFLATE_SUCCESS || made != pixels.size()) return false;
  const std::vector<std::uint8_t> zeros(rowBytes, 0);
  std::uint8_t* base = pixels.data();
  for (size_t y = 0; y < height; ++y) {
    const std::uint8_t kind = base[y * (rowBytes + 1)];
    const std::uint8_t* raw = base + y * (rowBytes + 1) + 1;
    std::uint8_t* out = base + y * rowBytes;
    if (!unfilter(kind, raw, y == 0 ? zeros.data() : out - rowBytes, out, rowBytes)) return false;
  }
  pixels.resize(rowBytes * height);
  return true;
}

// True when `bytes` were decoded here; false leaves them to libpng.
bool decodePlainRgba(const std::uint8_t* bytes, size_t size, DecodedPng& out) {
  if (size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) {
    return false;
  }
  ChunkWalk walk{bytes, size};
  const std::uint8_t* type = nullptr;
  const std::uint8_t* data = nullptr;
  size_t length = 0;
  if (!walk.next(type, data, length) || !isType(type, "IHDR") || length != 13) return false;
  const std::uint32_t width = bigEndian32(data);
  const std::uint32_t height = bigEndian32(data + 4);
  // Depth 8, colour type 6, compression, filter and interlace methods 0.
  static constexpr std::uint8_t kPlainRgba[5] = {8, 6, 0, 0, 0};
  if (std::memcmp(data + 8, kPlainRgba, 5) != 0 || width == 0 || height == 0 ||
      width > kMaxPictureSide || height > kMaxPictureSide ||
      std::uint64_t{width} * height > kMaxPicturePixels) {
    return false;
  }
  // Up to the first IDAT: ancillary chunks are skipped as libpng skips them
  // for these pictures; a critical one other than PLTE is libpng's to judge.
  for (;;) {
    if (!walk.next(type, data, length)) return false;
    if (isType(type, "IDAT")) break;
    const bool critical = (type[0] & 0x20) == 0;
    if (critical && !isType(type, "PLTE")) return false;
  }
  std::vector<std::uint8_t> pixels;
  if (!inflateRows(gatherImageData(walk, data, length), width, height, pixels)) return false;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.pixels = std::move(pixels);
  return true;
}

}  // namespace

bool decodePng(const std::uint8_t* bytes, size_t size, DecodedPng& out, std::string& why) {
  out = DecodedPng();
  if (!bytes || size == 0) {
    why = "no bytes";
    return false;
  }
  if (decodePlainRgba(bytes, size, out)) return true;
  out = DecodedPng();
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
