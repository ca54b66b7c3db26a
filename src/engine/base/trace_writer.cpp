#include "engine/base/trace_writer.h"

#include "engine/base/json_safe.h"
#include "engine/base/log.h"

namespace engine {

TraceWriter::TraceWriter(std::FILE* stream) : stream_(stream) {}

TraceWriter::TraceWriter(const std::string& path)
    : stream_(std::fopen(path.c_str(), "w")), ownsStream_(true) {
  // The log may itself feed the trace, but no sink of this writer exists yet.
  if (!stream_) log("TraceWriter: cannot open %s", path.c_str());
}

TraceWriter::~TraceWriter() {
  if (ownsStream_ && stream_) std::fclose(stream_);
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
  if (!stream_) return;
  std::fwrite(line.data(), 1, line.size(), stream_);
  std::fputc('\n', stream_);
  std::fflush(stream_);
}

TraceSink TraceWriter::sink() {
  return [this](const nlohmann::json& event) { write(event); };
}

}  // namespace engine
