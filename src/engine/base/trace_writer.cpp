#include "engine/base/trace_writer.h"

#include <cerrno>

#include "engine/base/json_safe.h"
#include "engine/base/log.h"

namespace engine {

TraceWriter::TraceWriter(std::FILE* stream) : stream_(stream) {}

TraceWriter::TraceWriter(const std::string& path)
    : stream_(std::fopen(path.c_str(), "w")), ownsStream_(true) {
  if (stream_) return;
  writeError_ = errno != 0 ? errno : EIO;
  // The log may itself feed the trace, but no sink of this writer exists yet.
  log("TraceWriter: cannot open %s", path.c_str());
}

TraceWriter::~TraceWriter() {
  close();
}

void TraceWriter::close() {
  std::lock_guard lock(mutex_);
  if (!stream_) return;
  // Every line was flushed already; a close that fails still loses data.
  if (ownsStream_ && std::fclose(stream_) != 0 && writeError_ == 0) {
    writeError_ = errno != 0 ? errno : EIO;
  }
  stream_ = nullptr;
}

std::string TraceWriter::formatLine(const nlohmann::json& event) {
  nlohmann::json safe = event;
  makeJsonSafe(safe);
  // ASCII only: every non-ASCII character is written as \uXXXX, so a byte
  // kept as U+00XX reads back as \u00XX.
  return safe.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

void TraceWriter::write(const nlohmann::json& event) {
  const std::string line = formatLine(event);
  std::lock_guard lock(mutex_);
  if (!stream_ || writeError_ != 0) return;
  // No log line on failure: the log may itself feed this trace.
  errno = 0;
  if (std::fwrite(line.data(), 1, line.size(), stream_) != line.size() ||
      std::fputc('\n', stream_) == EOF || std::fflush(stream_) != 0) {
    writeError_ = errno != 0 ? errno : EIO;
  }
}

int TraceWriter::writeError() const {
  std::lock_guard lock(mutex_);
  return writeError_;
}

TraceSink TraceWriter::sink() {
  return [this](const nlohmann::json& event) { write(event); };
}

}  // namespace engine
