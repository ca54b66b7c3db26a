// Writes an RGBA PNG file a strip of rows at a time, so that a picture as
// big as a 16384 x 16384 screenshot never needs a second full-size copy in
// memory: only libpng's own buffers are added to the caller's rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class PngRowWriter {
 public:
  /// Creates `path` for a `width` x `height` picture, or null (logged). The
  /// rows written must then add up to `height`, top row first.
  static std::unique_ptr<PngRowWriter> open(const std::string& path, int width, int height);
  /// A file that was not finished is removed: no half picture is left.
  ~PngRowWriter();
  PngRowWriter(const PngRowWriter&) = delete;
  PngRowWriter& operator=(const PngRowWriter&) = delete;

  /// `count` rows of RGBA8 pixels, `pitch` bytes apart, written as they are
  /// (screenshots have always been RGBA files). False (logged) when the file
  /// cannot take them; every later call fails too.
  bool writeRows(const std::uint8_t* rows, int count, std::size_t pitch);
  /// Ends the file; false (logged) when it is incomplete or cannot be
  /// written, and then it is removed.
  bool finish();

 private:
  struct Impl;
  explicit PngRowWriter(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
