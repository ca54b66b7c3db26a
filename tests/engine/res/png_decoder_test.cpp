// Our PNG decoder against SDL2_image followed by SDL's conversion to RGBA32,
// which is what pictures decoded to before: the same pixels, byte for byte,
// for every picture the game ships and for every colour type and bit depth.
#include "engine/res/png_decoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/res/image.h"
#include "engine/res/res_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Rows are packed without padding, four bytes a pixel in the order R, G, B, A, so that pixels can
// be compared index by index with DecodedPng's.
struct Rgba {
  int width = 0;
  int height = 0;
  Bytes pixels;
};

// What Image gave before our decoder: SDL2_image's PNG load, then RGBA32.
std::optional<Rgba> decodeWithSdl(const Bytes& png) {
  // The stream reads the caller's bytes in place, and IMG_LoadPNG_RW leaves it open, hence the
  // close straight after the load.
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
  SDL_RWclose(rw);
  if (!decoded) return std::nullopt;
  // The conversion makes a new surface, so the decoded one can be freed at once, whether the
  // conversion worked or not.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return std::nullopt;
  Rgba out{rgba->w, rgba->h, {}};
  // A surface's pitch may be larger than width * 4, so rows are copied one at a time and any
  // padding is left behind.
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    out.pixels.insert(out.pixels.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return out;
}

// SDL's result is the reference here, so bytes that SDL itself cannot decode fail the check too.
// ASSERT and FAIL leave only this function; a caller's loop goes on to its next picture.
void expectSameAsSdl(const Bytes& png) {
  const std::optional<Rgba> expected = decodeWithSdl(png);
  ASSERT_TRUE(expected) << IMG_GetError();
  DecodedPng ours;
  std::string why;
  ASSERT_TRUE(decodePng(png.data(), png.size(), ours, why)) << why;
  ASSERT_EQ(ours.width, expected->width);
  ASSERT_EQ(ours.height, expected->height);
  ASSERT_EQ(ours.pixels.size(), expected->pixels.size());
  // Stops at the first pixel that differs and turns its index into coordinates: in a picture 13
  // wide, byte 120 is pixel 30, reported as (4, 2). The size check above keeps the index within
  // both buffers.
  for (size_t i = 0; i < ours.pixels.size(); i += 4) {
    if (std::memcmp(&ours.pixels[i], &expected->pixels[i], 4) == 0) continue;
    const size_t pixel = i / 4;
    FAIL() << "pixel (" << pixel % static_cast<size_t>(ours.width) << ", "
           << pixel / static_cast<size_t>(ours.width) << "): ours " << int{ours.pixels[i]} << ","
           << int{ours.pixels[i + 1]} << "," << int{ours.pixels[i + 2]} << ","
           << int{ours.pixels[i + 3]} << ", SDL " << int{expected->pixels[i]} << ","
           << int{expected->pixels[i + 1]} << "," << int{expected->pixels[i + 2]} << ","
           << int{expected->pixels[i + 3]};
  }
}

// A file that cannot be opened gives empty bytes, which isPngFile then turns down.
Bytes readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The size is tested first so that the comparison never reads past a short buffer.
bool isPngFile(const Bytes& b) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return b.size() >= sizeof kSignature && std::memcmp(b.data(), kSignature, sizeof kSignature) == 0;
}

// A scrambled picture has a constant added to every byte; the signature's
// first byte tells which.
Bytes unscrambled(Bytes b) {
  if (b.empty()) return b;
  // If the first byte is 0x8C, the constant is 3 and is taken from every byte, wrapping modulo
  // 256, so 0x01 becomes 0xFE. For bytes that were no PNG the first one still comes out as 0x89,
  // and the other seven signature bytes decide in isPngFile.
  const auto offset = static_cast<std::uint8_t>(b[0] - 0x89);
  for (std::uint8_t& c : b) c = static_cast<std::uint8_t>(c - offset);
  return b;
}

TEST(PngDecoderTest, EveryShippedPictureDecodesAsSdlImageDecodedIt) {
  const fs::path root = TINDROVEL_TEST_SOURCE_DIR;
  size_t pictures = 0;
  for (const char* folder : {"resources", "art", "fuzz/image/corpus"}) {
    // The iterator throws when its folder does not exist, so all three folders must be present
    // under the root.
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string ext = entry.path().extension().string();
      Bytes bytes = readFile(entry.path());
      if (ext == ".qerva") bytes = unscrambled(std::move(bytes));
      // Pictures are chosen by their bytes, not by their extension; other files are passed over
      // and not counted.
      if (!isPngFile(bytes)) continue;
      SCOPED_TRACE(entry.path().string());
      expectSameAsSdl(bytes);
      ++pictures;
    }
  }
  // Without this the test would pass after comparing nothing.
  EXPECT_GT(pictures, 0u) << "no picture found under " << root;
}

// --- Small pictures of every colour type and bit depth, written by libpng.

enum class Trns {
  None,
  OneTransparentEntry,    // a palette colour key, or a grey/RGB colour key
  TranslucentEntries,     // palette only: expanded to RGBA
  TwoTransparentEntries,  // palette only: expanded to RGBA
  AllOpaqueEntries,       // palette only: no key at all
};

// A row of the table below. The defaults let a row name only what sets it apart.
struct Crafted {
  const char* name;
  int colorType;
  int bitDepth;
  Trns trns = Trns::None;
  int paletteSize = 0;  // 0: as many entries as the bit depth allows
  int filters = 0;      // 0: libpng's choice row by row
  int idatBytes = 0;    // 0: libpng's chunk size; small ones split the stream
};

constexpr int kWidth = 13;  // odd, so that packed rows end in a partial byte
constexpr int kHeight = 9;

// Sample (x, y, channel) of a picture: spreads over the whole range of the
// depth, and for 16 bits gives low bytes that differ from the high ones.
unsigned sampleAt(int x, int y, int channel, int bitDepth) {
  // For depth 1 this is 1, for depth 16 it is 65535.
  const unsigned max = (1u << bitDepth) - 1;
  const unsigned v = static_cast<unsigned>(x * 37 + y * 91 + channel * 53 + x * y * 7);
  if (bitDepth == 16) return (v * 2654435761u >> 7) & max;
  // Sample (4, 2) of channel 0 starts from 148 + 182 + 0 + 56 = 386, which gives 130 at 8 bits, 2
  // at 4 bits and 0 at 1 bit. The result depends on the arguments alone, so the keyed grey test
  // can compute its expected pixels with the same function.
  return v % (max + 1);
}

// Serves libpng both as its output and as its error pointer. It belongs to craft, so the message
// outlives the jump out of writeWithLibpng.
struct WriteSink {
  Bytes bytes;
  char error[160] = {};
};

// libpng hands over the file in pieces, in order, so each is appended.
void onWrite(png_structp png, png_bytep data, size_t size) {
  auto* sink = static_cast<WriteSink*>(png_get_io_ptr(png));
  sink->bytes.insert(sink->bytes.end(), data, data + size);
}
// Nothing to flush in memory, but a function must be given: libpng's default one would take the io
// pointer for a FILE*.
void onFlush(png_structp) {}
// An error callback must not return to libpng. The message is saved first, cut to 159 characters
// if longer, and the jump lands at the setjmp in writeWithLibpng.
void onWriteError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<WriteSink*>(png_get_error_ptr(png));
  std::snprintf(sink->error, sizeof sink->error, "%s", message);
  png_longjmp(png, 1);
}
// Replaces libpng's default, which prints warnings to stderr.
void onWriteWarning(png_structp, png_const_charp) {}

// Plain data and borrowed pointers, filled in by craft, so that writeWithLibpng needs no
// containers of its own.
struct PngSetup {
  const Crafted* c;
  bool interlaced;
  png_color palette[256];
  int paletteCount;
  png_byte alphas[256];
  // 0 means that transparency, if asked for, comes from the key colour and not from alphas.
  int alphaCount;
  png_color_16 key;
  png_bytep* rows;
};

// No object with a destructor lives in this frame: libpng longjmps out of it.
bool writeWithLibpng(WriteSink& sink, PngSetup& s) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, onWriteError, onWriteWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) return false;
  // Zero on the first pass; when onWriteError jumps back here it is not, and both structs are
  // released before the failure is reported.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, onWrite, onFlush);
  // Indexes past a short palette are written on purpose.
  png_set_check_for_invalid_index(png, 0);
  // 0 can stand for "not set" because PNG_FILTER_NONE is itself a nonzero mask bit.
  if (s.c->filters) png_set_filter(png, 0, s.c->filters);
  // This buffer bounds the size of an IDAT chunk, so 16 bytes spreads the compressed stream over
  // many chunks.
  if (s.c->idatBytes) png_set_compression_buffer_size(png, static_cast<size_t>(s.c->idatBytes));
  png_set_IHDR(png, info, kWidth, kHeight, s.c->bitDepth, s.c->colorType,
               s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (s.c->colorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, s.palette, s.paletteCount);
  if (s.c->trns != Trns::None) {
    // A palette picture takes the alphas, one per entry from the first on; grey and RGB pictures
    // pass none and take the key.
    png_set_tRNS(png, info, s.alphaCount ? s.alphas : nullptr, s.alphaCount, &s.key);
  }
  png_write_info(png, info);
  // Takes whole rows even for an interlaced picture: libpng picks out the pixels of each Adam7
  // pass itself.
  png_write_image(png, s.rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// A palette pixel is one sample, its index; the colours come from the palette.
int channelsOf(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    default:
      return 4;
  }
}

Bytes craft(const Crafted& c, bool interlaced, std::string& error) {
  const int channels = channelsOf(c.colorType);
  // Rounds up to whole bytes: 13 one-bit samples need 13 bits, and (13 + 7) / 8 gives 2 bytes.
  const size_t rowBytes = (static_cast<size_t>(kWidth) * channels * c.bitDepth + 7) / 8;
  // Must start as zeros, because samples narrower than a byte are ORed into place.
  std::vector<Bytes> rowData(kHeight, Bytes(rowBytes, 0));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      for (int ch = 0; ch < channels; ++ch) {
        const unsigned v = sampleAt(x, y, ch, c.bitDepth);
        const size_t bit = (static_cast<size_t>(x) * channels + ch) * c.bitDepth;
        // PNG stores 16-bit samples with the high byte first.
        if (c.bitDepth == 16) {
          rowData[y][bit / 8] = static_cast<std::uint8_t>(v >> 8);
          rowData[y][bit / 8 + 1] = static_cast<std::uint8_t>(v);
        } else {
          // Packs from the top bit down: at 2 bits, pixel 1 starts at bit 2 and is shifted left by
          // 8 - 2 - 2 = 4. At 8 bits the shift is 0.
          rowData[y][bit / 8] |= static_cast<std::uint8_t>(v << (8 - c.bitDepth - bit % 8));
        }
      }
    }
  }
  std::vector<png_bytep> rows;
  // These point into rowData, which must neither grow nor go away until the picture is written.
  for (Bytes& r : rowData) rows.push_back(r.data());

  PngSetup s{};
  s.c = &c;
  s.interlaced = interlaced;
  s.rows = rows.data();
  // The cap at 8 keeps a 16-bit picture within the 256 entries of the array. A size of 5 at 4 bits
  // leaves indexes 5 to 15 past the end, which is what the short palette rows test.
  s.paletteCount = c.paletteSize ? c.paletteSize : 1 << std::min(c.bitDepth, 8);
  for (int i = 0; i < s.paletteCount; ++i) {
    // The values wrap at 256. As 29 is odd, i * 29 is different for each of the 256 entries, so a
    // mixed-up index shows in the red channel.
    s.palette[i] = {static_cast<png_byte>(i * 29), static_cast<png_byte>(255 - i * 13),
                    static_cast<png_byte>(i * 7 + 3)};
  }
  // A key that several pixels of the picture carry (the low byte for 16 bits,
  // as SDL2_image compared it).
  const unsigned keyX = 4;
  // KeyedGreyIsGreyWithTheKeyTransparent repeats this position as plain numbers; the two must
  // change together.
  const unsigned keyY = 2;
  s.key.gray = static_cast<png_uint_16>(sampleAt(keyX, keyY, 0, c.bitDepth));
  s.key.red = s.key.gray;
  s.key.green = static_cast<png_uint_16>(sampleAt(keyX, keyY, 1, c.bitDepth));
  s.key.blue = static_cast<png_uint_16>(sampleAt(keyX, keyY, 2, c.bitDepth));
  // Moves the high byte of each RGB sample down, so 0x1234 becomes a key of 0x0012. The grey key
  // was set above and keeps all 16 bits, as the keyed grey test compares whole samples.
  if (c.bitDepth == 16) {
    s.key.red = static_cast<png_uint_16>(s.key.red >> 8);
    s.key.green = static_cast<png_uint_16>(s.key.green >> 8);
    s.key.blue = static_cast<png_uint_16>(s.key.blue >> 8);
  }
  // The remainder keeps the entry inside a short palette. For 4 bits and 5 entries the sample is
  // 2, and so is the index.
  const int keyIndex = static_cast<int>(sampleAt(keyX, keyY, 0, c.bitDepth)) % s.paletteCount;
  switch (c.trns) {
    case Trns::None:
      break;
    case Trns::OneTransparentEntry:
      // Entries past the end of the alphas count as opaque, so the list can stop at the
      // transparent one: index 130 needs 131 alphas, all 255 but the last.
      s.alphaCount = c.colorType == PNG_COLOR_TYPE_PALETTE ? keyIndex + 1 : 0;
      for (int i = 0; i < s.alphaCount; ++i) s.alphas[i] = i == keyIndex ? 0 : 255;
      break;
    case Trns::TranslucentEntries:
      s.alphaCount = s.paletteCount;
      // Wraps at 256, so entries run 0, 61, 122, 183, 244, 49 and so on.
      for (int i = 0; i < s.alphaCount; ++i) s.alphas[i] = static_cast<png_byte>(i * 61);
      break;
    case Trns::TwoTransparentEntries:
      // Two transparent entries with an opaque one between them; every later entry is opaque for
      // want of an alpha.
      s.alphaCount = std::min(3, s.paletteCount);
      s.alphas[0] = 0;
      s.alphas[1] = 255;
      s.alphas[2] = 0;
      break;
    case Trns::AllOpaqueEntries:
      s.alphaCount = s.paletteCount;
      for (int i = 0; i < s.alphaCount; ++i) s.alphas[i] = 255;
      break;
  }
  WriteSink sink;
  if (!writeWithLibpng(sink, s)) {
    error = sink.error;
    return {};
  }
  // A member is not moved from on return by itself; without std::move the bytes would be copied.
  return std::move(sink.bytes);
}

constexpr int kGray = PNG_COLOR_TYPE_GRAY;
constexpr int kGrayAlpha = PNG_COLOR_TYPE_GRAY_ALPHA;
constexpr int kRgb = PNG_COLOR_TYPE_RGB;
constexpr int kRgba = PNG_COLOR_TYPE_RGB_ALPHA;
constexpr int kPalette = PNG_COLOR_TYPE_PALETTE;

// The names are also the keys craftedNamed looks up, so renaming a row means changing the tests
// that ask for it by name.
constexpr Crafted kCrafted[] = {
    {"grey 1-bit", kGray, 1},
    {"grey 2-bit", kGray, 2},
    {"grey 4-bit", kGray, 4},
    {"grey 8-bit", kGray, 8},
    {"grey 16-bit", kGray, 16},
    {"grey 1-bit keyed", kGray, 1, Trns::OneTransparentEntry},
    {"grey 2-bit keyed", kGray, 2, Trns::OneTransparentEntry},
    {"grey 4-bit keyed", kGray, 4, Trns::OneTransparentEntry},
    {"grey 8-bit keyed", kGray, 8, Trns::OneTransparentEntry},
    {"grey 16-bit keyed", kGray, 16, Trns::OneTransparentEntry},
    {"grey+alpha 8-bit", kGrayAlpha, 8},
    {"grey+alpha 16-bit", kGrayAlpha, 16},
    {"RGB 8-bit", kRgb, 8},
    {"RGB 16-bit", kRgb, 16},
    {"RGB 8-bit keyed", kRgb, 8, Trns::OneTransparentEntry},
    {"RGB 16-bit keyed", kRgb, 16, Trns::OneTransparentEntry},
    {"RGBA 8-bit", kRgba, 8},
    {"RGBA 16-bit", kRgba, 16},
    {"RGBA 8-bit, no filter", kRgba, 8, Trns::None, 0, PNG_FILTER_NONE},
    {"RGBA 8-bit, Sub filter", kRgba, 8, Trns::None, 0, PNG_FILTER_SUB},
    {"RGBA 8-bit, Up filter", kRgba, 8, Trns::None, 0, PNG_FILTER_UP},
    {"RGBA 8-bit, Average filter", kRgba, 8, Trns::None, 0, PNG_FILTER_AVG},
    {"RGBA 8-bit, Paeth filter", kRgba, 8, Trns::None, 0, PNG_FILTER_PAETH},
    {"RGBA 8-bit, image data in many small chunks", kRgba, 8, Trns::None, 0, 0, 16},
    {"palette 1-bit", kPalette, 1},
    {"palette 2-bit", kPalette, 2},
    {"palette 4-bit", kPalette, 4},
    {"palette 8-bit", kPalette, 8},
    {"palette 2-bit one transparent entry", kPalette, 2, Trns::OneTransparentEntry},
    {"palette 8-bit one transparent entry", kPalette, 8, Trns::OneTransparentEntry},
    {"palette 4-bit translucent entries", kPalette, 4, Trns::TranslucentEntries},
    {"palette 8-bit translucent entries", kPalette, 8, Trns::TranslucentEntries},
    {"palette 8-bit two transparent entries", kPalette, 8, Trns::TwoTransparentEntries},
    {"palette 8-bit all entries opaque in tRNS", kPalette, 8, Trns::AllOpaqueEntries},
    {"palette 8-bit indexes past a short palette", kPalette, 8, Trns::None, 40},
    {"palette 4-bit indexes past a short palette, keyed", kPalette, 4, Trns::OneTransparentEntry,
     5},
    {"palette 8-bit indexes past a short palette, translucent", kPalette, 8,
     Trns::TranslucentEntries, 40},
};

// Splits the table between the next two tests: a row goes either to the comparison with SDL or to
// the keyed grey test.
bool isKeyedGrey(const Crafted& c) {
  return c.colorType == kGray && c.trns == Trns::OneTransparentEntry;
}

TEST(PngDecoderTest, EveryColourTypeAndDepthDecodesAsSdlImageDecodedIt) {
  for (const Crafted& c : kCrafted) {
    if (isKeyedGrey(c)) continue;
    // Interlacing sends seven smaller pictures through the decoder, with short rows of their own:
    // the first pass of a 13-pixel row holds just pixels 0 and 8.
    for (const bool interlaced : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (interlaced ? ", interlaced" : ""));
      std::string error;
      const Bytes png = craft(c, interlaced, error);
      ASSERT_FALSE(png.empty()) << "libpng could not write it: " << error;
      expectSameAsSdl(png);
    }
  }
}

// SDL2_image 2.6 read these as two bytes per pixel of RGB565, false
// colours; they are grey with the key colour transparent.
TEST(PngDecoderTest, KeyedGreyIsGreyWithTheKeyTransparent) {
  for (const Crafted& c : kCrafted) {
    if (!isKeyedGrey(c)) continue;
    for (const bool interlaced : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (interlaced ? ", interlaced" : ""));
      std::string error;
      const Bytes png = craft(c, interlaced, error);
      ASSERT_FALSE(png.empty()) << error;
      DecodedPng out;
      std::string why;
      ASSERT_TRUE(decodePng(png.data(), png.size(), out, why)) << why;
      ASSERT_EQ(out.pixels.size(), size_t{kWidth} * kHeight * 4);
      const unsigned key = sampleAt(4, 2, 0, c.bitDepth);
      const unsigned max = (1u << c.bitDepth) - 1;
      size_t transparent = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const unsigned v = sampleAt(x, y, 0, c.bitDepth);
          // Stretches the sample to 0..255: at 2 bits, 2 becomes 2 * 255 / 3 = 170. The division
          // is exact at 1, 2, 4 and 8 bits; at 16 bits the high byte is taken.
          const auto level = static_cast<std::uint8_t>(c.bitDepth == 16 ? v >> 8 : v * 255 / max);
          const std::uint8_t* p = &out.pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
          SCOPED_TRACE(::testing::Message() << "pixel " << x << "," << y);
          EXPECT_EQ(p[0], level);
          EXPECT_EQ(p[1], level);
          EXPECT_EQ(p[2], level);
          // The whole sample is compared, so at 16 bits a pixel that shares only the key's high
          // byte must stay opaque.
          EXPECT_EQ(p[3], v == key ? 0 : 255);
          transparent += v == key;
        }
      }
      // Makes sure the key was really met, or the alpha checks would have seen opaque pixels only.
      EXPECT_GT(transparent, 0u);
    }
  }
}

// --- Broken input: false with a reason, never a crash.

const Crafted& craftedNamed(std::string_view name) {
  for (const Crafted& c : kCrafted) {
    if (c.name == name) return c;
  }
  // A reference has no "not found" value, so a mistyped name ends the run. Found rows live in the
  // constant table and stay valid.
  std::abort();
}

// Not interlaced. Empty when libpng fails, and the reason is dropped.
Bytes validPng(std::string_view name = "palette 8-bit") {
  std::string error;
  return craft(craftedNamed(name), false, error);
}

// PNG chunks are length, type, data, CRC; this finds a chunk's start.
size_t chunkAt(const Bytes& b, const char* type) {
  // Starts behind the 8-byte signature and goes on only while a length and a type still fit.
  for (size_t i = 8; i + 8 <= b.size();) {
    if (std::memcmp(&b[i + 4], type, 4) == 0) return i;
    const size_t length =
        size_t{b[i]} << 24 | size_t{b[i + 1]} << 16 | size_t{b[i + 2]} << 8 | size_t{b[i + 3]};
    // 12 is the length, type and CRC fields together: IHDR at 8 carries 13 bytes of data, so the
    // next chunk starts at 33.
    i += 12 + length;
  }
  // The size stands for "not found", so a caller must compare before indexing.
  return b.size();
}

TEST(PngDecoderTest, BrokenBytesFailWithAReason) {
  const Bytes png = validPng();
  ASSERT_FALSE(png.empty());
  const size_t ihdr = chunkAt(png, "IHDR");
  const size_t idat = chunkAt(png, "IDAT");
  ASSERT_LT(idat, png.size());
  auto changed = [&png](size_t at, std::uint8_t value) {
    Bytes b = png;
    b[at] = value;
    return b;
  };
  auto cut = [&png](size_t size) { return Bytes(png.begin(), png.begin() + size); };
  Bytes noIdat = png;
  // Takes the end marker away as well, leaving only what stands before the image data.
  noIdat.erase(noIdat.begin() + idat, noIdat.end());
  Bytes zlibGarbage = png;
  // Begins after the chunk's length and type and stops short of the four bytes in front of IEND,
  // so the chunk structure stays whole and only the contents change.
  for (size_t i = idat + 8; i + 4 < chunkAt(png, "IEND"); ++i) zlibGarbage[i] = 0xA5;
  // Offsets count from the start of the IHDR chunk: width at 8, colour type at 17, interlace
  // method at 20. Changing that last byte leaves the stored checksum disagreeing with the data it
  // covers.
  struct Case {
    const char* why;
    Bytes bytes;
  } cases[] = {
      {"signature only", cut(8)},
      {"header cut", cut(ihdr + 14)},
      {"cut in the image data", cut(idat + 20)},
      {"no image data", noIdat},
      {"damaged header checksum", changed(ihdr + 20, png[ihdr + 20] ^ 0xFF)},
      {"zero width",
       [&] {
         Bytes b = png;
         std::memset(&b[ihdr + 8], 0, 4);
         return b;
       }()},
      {"unknown colour type", changed(ihdr + 17, 5)},
      {"image data that is no zlib stream", zlibGarbage},
      {"not a PNG at all", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}},
      {"damaged signature", changed(1, 'Q')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    DecodedPng out;
    std::string why;
    EXPECT_FALSE(decodePng(c.bytes.data(), c.bytes.size(), out, why));
    EXPECT_FALSE(why.empty());
    // A refusal must not hand out a half-filled picture: no pixels, and a width still at its
    // default.
    EXPECT_TRUE(out.pixels.empty());
    EXPECT_EQ(out.width, 0);
  }
  DecodedPng out;
  std::string why;
  // No data at all is an ordinary failure too, with a reason and without touching the null
  // pointer.
  EXPECT_FALSE(decodePng(nullptr, 0, out, why));
  EXPECT_FALSE(why.empty());
}

void expectEveryCutRefusedOrWhole(const Bytes& png, const char* name);

TEST(PngDecoderTest, EveryCutOfAPictureIsRefusedOrWhole) {
  for (const char* name : {"palette 8-bit", "RGBA 8-bit, Paeth filter",
                           "RGBA 8-bit, image data in many small chunks"}) {
    expectEveryCutRefusedOrWhole(validPng(name), name);
  }
}

// Flaws that the plain RGBA path leaves to libpng: the verdict and the
// pixels are then libpng's, as SDL2_image had them.
TEST(PngDecoderTest, FlawedRgbaPicturesGetLibpngsVerdict) {
  const Bytes png = validPng("RGBA 8-bit, image data in many small chunks");
  const size_t idat = chunkAt(png, "IDAT");
  // An ancillary chunk with a bad checksum before the image data: libpng
  // skips it with a warning.
  Bytes badAncillary(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(idat));
  // In order: a length of 1, the type, the one data byte 'x' and four bytes in the place of the
  // checksum.
  const std::uint8_t tEXt[] = {0, 0, 0, 1, 't', 'E', 'X', 't', 'x', 1, 2, 3, 4};
  badAncillary.insert(badAncillary.end(), std::begin(tEXt), std::end(tEXt));
  badAncillary.insert(badAncillary.end(), png.begin() + static_cast<std::ptrdiff_t>(idat),
                      png.end());
  // This also requires SDL to accept the picture, so a decoder that refused the bad chunk would
  // fail.
  expectSameAsSdl(badAncillary);
}

void expectEveryCutRefusedOrWhole(const Bytes& png, const char* name) {
  SCOPED_TRACE(name);
  // The start of IEND's length field, so a cut here keeps every image data chunk with its
  // checksum.
  const size_t iend = chunkAt(png, "IEND");
  // Tries every length from nothing to one byte short of the whole. IEND takes 12 bytes, so the
  // last 12 lengths must decode and all shorter ones must be refused.
  for (size_t size = 0; size < png.size(); ++size) {
    SCOPED_TRACE(size);
    DecodedPng out;
    std::string why;
    const bool ok = decodePng(png.data(), size, out, why);
    // Only the end marker may be missing: the pixels are all there before it.
    EXPECT_EQ(ok, size >= iend);
    if (ok) {
      EXPECT_EQ(out.pixels.size(), size_t{kWidth} * kHeight * 4);
    } else {
      EXPECT_FALSE(why.empty());
    }
  }
}

TEST(PngDecoderTest, ImageDecodesPngWithItAndLogsItsReason) {
  const Bytes png = validPng();
  Image image;
  ASSERT_TRUE(image.initWithImageDataQuietly(png.data(), png.size()));
  EXPECT_EQ(image.width(), kWidth);
  EXPECT_EQ(image.height(), kHeight);
  const Bytes cutShort(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  // Created only now, so that the single line expected below comes from the failing load.
  testing::LogCapture log;
  EXPECT_FALSE(image.initWithImageData(cutShort.data(), cutShort.size()));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.lines()[0].starts_with("Image: decoding failed: ")) << log.lines()[0];

  const Bytes gif = {'G', 'I', 'F', '8', '9', 'a'};
  struct Case {
    const char* why;
    const Bytes& bytes;
    // A forced format outweighs the signature both ways: GIF bytes forced to PNG count as PNG, and
    // PNG bytes forced to JPEG do not. Only Auto looks at the bytes.
    ImageFormat forced;
    bool png;
  } cases[] = {
      {"png signature", png, ImageFormat::Auto, true},
      {"forced png", gif, ImageFormat::Png, true},
      {"forced jpeg", png, ImageFormat::Jpeg, false},
      {"no png signature", gif, ImageFormat::Auto, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Image::isPng(c.bytes.data(), c.bytes.size(), c.forced), c.png);
  }
}

}  // namespace
}  // namespace engine
