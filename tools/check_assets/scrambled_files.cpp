/*
 * Finds scrambled pictures by their file ending, restores their bytes in memory and proves that
 * the result is a picture of the expected kind. The ending decides both whether a file is checked
 * and which format it must hold, so the two questions share one function. The files on disk are
 * not changed.
 */
#include "scrambled_files.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace check_assets {
namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t kJpegSignature[] = {0xff, 0xd8, 0xff};

// N comes from the signature array. The size test must stay first, because std::equal would
// otherwise read past the end of a shorter file.
template <size_t N>
bool startsWith(const std::vector<std::uint8_t>& bytes, const std::uint8_t (&prefix)[N]) {
  return bytes.size() >= N && std::equal(std::begin(prefix), std::end(prefix), bytes.begin());
}

std::vector<std::uint8_t> readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Records exactly one result per file: the first failing step returns, and a pass is counted after
// the decode.
void checkOne(const std::filesystem::path& path, const std::string& name, Report& report) {
  std::vector<std::uint8_t> bytes = readAll(path);
  // A file that cannot be opened also reads as no bytes and ends here.
  if (bytes.empty()) {
    report.fail(name, "empty scrambled file");
    return;
  }
  unscramble(bytes, kScrambleOffset);
  const bool png = scrambledFormat(name) == engine::ImageFormat::Png;
  if (png ? !startsWith(bytes, kPngSignature) : !startsWith(bytes, kJpegSignature)) {
    report.fail(name, png ? "does not unscramble to a PNG" : "does not unscramble to a JPEG");
    return;
  }
  // The signature covers just the first bytes, so a full decode is needed to notice damage further
  // on.
  engine::Image image;
  if (!image.initWithImageData(bytes.data(), bytes.size(), scrambledFormat(name))) {
    report.fail(name, "unscrambled picture does not decode");
    return;
  }
  report.pass();
}

}  // namespace

void unscramble(std::span<std::uint8_t> bytes, int offset) {
  for (std::uint8_t& b : bytes) {
    // Adding 256 keeps the left side of % from going negative: with offset 91, byte 0 gives 165
    // and byte 200 gives 365 % 256 = 109.
    b = static_cast<std::uint8_t>((b - offset + 256) % 256);
  }
}

bool isScrambledName(std::string_view name) {
  return scrambledFormat(name) != engine::ImageFormat::Auto;
}

engine::ImageFormat scrambledFormat(std::string_view name) {
  if (name.ends_with(".qerva")) return engine::ImageFormat::Png;
  if (name.ends_with(".qvjpg")) return engine::ImageFormat::Jpeg;
  return engine::ImageFormat::Auto;
}

void checkScrambledFiles(const std::string& root, Report& report) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
    if (!entry.is_regular_file()) continue;
    // The path relative to root, with forward slashes, keeps report lines the same on each
    // platform.
    const std::string name = fs::relative(entry.path(), root).generic_string();
    if (isScrambledName(name)) checkOne(entry.path(), name, report);
  }
  // When the folder cannot be opened, the iterator starts at its end, the loop does nothing and
  // error says why.
  if (error) report.fail(root, "cannot walk the folder: " + error.message());
}

}  // namespace check_assets
