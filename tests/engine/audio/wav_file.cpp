/*
 * Builds a WAV file in memory, header first and then a 440 Hz sine, and writes it out in one go.
 * The put helpers append to the same byte vector, so the order of the calls is the file layout.
 */
#include "wav_file.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace engine::testing_support {
namespace {

constexpr std::uint32_t kRate = 22050;

// Low byte first, as RIFF requires, whatever the host's order: 22050, or 0x5622, goes out as 22
// 56.
void put16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void put32(std::vector<char>& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

void putTag(std::vector<char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

void writeToneWav(const std::string& path, int milliseconds) {
  // 400 ms gives 22050 * 400 / 1000 = 8820 samples, or 17640 bytes. The product must fit in 32
  // bits, which it does up to about 194 seconds.
  const std::uint32_t samples = kRate * static_cast<std::uint32_t>(milliseconds) / 1000;
  const std::uint32_t dataBytes = samples * 2;
  std::vector<char> out;
  putTag(out, "RIFF");
  // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data header, then
  // the samples.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kRate);
  put32(out, kRate * 2);
  put16(out, 2);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double s = std::sin(2.0 * M_PI * 440.0 * i / kRate) * 1000.0;
    put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
  }
  writeBytes(path, std::string(out.begin(), out.end()));
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace engine::testing_support
