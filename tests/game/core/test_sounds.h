// A short silent WAV for the audio tests (the engine decodes any format
// SDL_mixer knows; the game ships MP3).
#pragma once

#include <cstdint>
#include <string>

inline std::string silentWav(int samples = 800) {
  auto le32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto le16 = [](std::uint16_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
  };
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
  std::string wav = "RIFF" + le32(36 + dataBytes) + "WAVE";
  wav += "fmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(16000) + le16(2) + le16(16);
  wav += "data" + le32(dataBytes) + std::string(dataBytes, '\0');
  return wav;
}
