#include "game/core/history_csv.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "game/core/training_numbers.h"

namespace {

constexpr std::array<const char*, kTrainingCount> kTrainingNames = {"analysis", "memory",
                                                                    "arithmetic", "counting"};
constexpr const char* kHeader = "time,training,right_answers,score,seconds";
constexpr const char* kLineEnd = "\r\n";

}  // namespace

std::string trainingName(int training) {
  if (training < 0 || training >= kTrainingCount) return std::to_string(training);
  return kTrainingNames[static_cast<std::size_t>(training)];
}

std::string csvField(std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
  std::string out = "\"";
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string historyCsv(const std::vector<RoundRecord>& records) {
  std::string out = std::string(kHeader) + kLineEnd;
  for (const RoundRecord& record : records) {
    out += csvField(record.playedAt) + ',' + csvField(trainingName(record.training)) + ',' +
           std::to_string(record.rightCount) + ',' + std::to_string(record.score) + ',' +
           std::to_string(record.seconds) + kLineEnd;
  }
  return out;
}

bool writeHistoryCsv(const std::vector<RoundRecord>& records, const std::string& path,
                     std::string* error) {
  const std::string text = historyCsv(records);
  // Written beside the target and renamed over it, so that a reader never
  // sees half a file and a failure leaves an older export as it was.
  const std::string partial = path + ".part";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (!file) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  std::error_code ec;
  if (written && closed) std::filesystem::rename(partial, path, ec);
  if (!written || !closed || ec) {
    if (error) {
      *error = "cannot write " + path + ": " +
               (ec ? ec.message() : std::string(std::strerror(written ? errno : writeErrno)));
    }
    std::filesystem::remove(partial, ec);
    return false;
  }
  return true;
}
