// Writes trace events as JSON lines: one compact, ASCII-only object a line,
// flushed at once so that a run that dies still leaves its trace behind.
// Install it with addTraceSink(writer.sink()); the writer must outlive the
// sink (remove the sink first).
#pragma once

#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/trace.h"

namespace engine {

class TraceWriter {
 public:
  /// Writes to a stream the caller keeps open and closes (e.g. stdout).
  explicit TraceWriter(std::FILE* stream);
  /// Opens (truncates) a file; check isOpen(), and writeError() for why not.
  explicit TraceWriter(const std::string& path);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  bool isOpen() const { return stream_ != nullptr; }
  /// The errno of the open or of the first write that failed (a full disk),
  /// 0 while every line got out. After a failure nothing more is written: the trace is
  /// incomplete, and the run must say so rather than pass for a good one.
  int writeError() const;
  /// Closes a file the writer opened (its close may fail too, see
  /// writeError()); a stream given by the caller is only let go.
  void close();
  /// Writes one event as a line. Any thread.
  void write(const nlohmann::json& event);
  /// A sink that forwards to write(); it refers to this writer.
  TraceSink sink();

  /// The line write() produces for an event, without the newline.
  static std::string formatLine(const nlohmann::json& event);

 private:
  mutable std::mutex mutex_;
  std::FILE* stream_ = nullptr;
  bool ownsStream_ = false;
  int writeError_ = 0;
};

}  // namespace engine
