// Routes the debug log into the trace: every line becomes {"ev":"log",
// "text":...} (with the tag as "tag" when the line has one). The text is made
// JSON-safe, so lines in other encodings survive. While it is installed a
// trace sink must not log: the log's lock would then wait on the trace's.
#pragma once

#include <string>

namespace engine {

/// Starts forwarding log lines to the trace; a second call changes nothing.
void installLogTrace();
/// Stops forwarding; safe when not installed. Also forgets the alias.
void removeLogTrace();
/// From now on, `path` in a forwarded line is written as `alias`: a folder
/// that is new on every run (the runner's temporary data folder) must not make
/// two runs' traces differ. An empty path turns it off.
void setLogTracePathAlias(std::string path, std::string alias);

}  // namespace engine
