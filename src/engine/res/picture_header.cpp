/*
 * Finds the stated width and height by reading a few header bytes, without decoding or allocating
 * anything. readPictureSize() picks the reader by format: PNG has the size at a fixed place, JPEG
 * needs a walk over its segments. Each reader checks the remaining length before it touches a
 * byte, and gives nothing when the layout does not fit.
 */
#include "engine/res/picture_header.h"

namespace engine {
namespace {

std::uint32_t bigEndian32(const std::uint8_t* p) {
  // Each byte is widened to unsigned before the shift; as a plain int, a first byte of 0x80 or
  // more would be shifted into the sign bit.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

std::uint32_t bigEndian16(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 8) | std::uint32_t{p[1]};
}

// PNG: 8-byte signature, then the IHDR chunk: length, "IHDR", width, height.
std::optional<PictureSize> pngSize(const std::uint8_t* b, size_t size) {
  // 24 bytes are the signature (8), chunk length (4), type (4), width (4) and height (4). The
  // signature itself is not compared.
  if (size < 24 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R')
    return std::nullopt;
  return PictureSize{bigEndian32(b + 16), bigEndian32(b + 20)};
}

bool isStartOfFrame(std::uint8_t marker) {
  // C4 (Huffman tables), C8 (reserved) and CC (arithmetic coding) lie in the range but start no
  // frame.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// JPEG: walk the marker segments after SOI up to the first start-of-frame.
std::optional<PictureSize> jpegSize(const std::uint8_t* b, size_t size) {
  if (size < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
  size_t i = 2;
  while (i + 4 <= size) {
    if (b[i] != 0xFF) return std::nullopt;
    const std::uint8_t marker = b[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length
      i += 2;
      continue;
    }
    const size_t length = bigEndian16(b + i + 2);
    // The length counts its own two bytes, so a smaller value is malformed.
    if (length < 2) return std::nullopt;
    if (isStartOfFrame(marker)) {
      if (i + 9 > size) return std::nullopt;
      // After the marker, the length and one precision byte comes the height at offset 5, then the
      // width at 7.
      return PictureSize{bigEndian16(b + i + 7), bigEndian16(b + i + 5)};
    }
    // The marker's two bytes are not part of the length: a segment at 2 with length 16 leads to
    // 20.
    i += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> readPictureSize(const std::uint8_t* bytes, size_t size,
                                           ImageFormat format) {
  if (!bytes) return std::nullopt;
  switch (format) {
    case ImageFormat::Png:
      return pngSize(bytes, size);
    case ImageFormat::Jpeg:
      return jpegSize(bytes, size);
    case ImageFormat::Auto:
      break;
  }
  return std::nullopt;
}

}  // namespace engine
