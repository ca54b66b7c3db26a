// Routes the debug log into the trace: every line becomes {"ev":"log",
// "text":...} (with the tag as "tag" when the line has one). The text is made
// JSON-safe, so lines in other encodings survive. While it is installed a
// trace sink must not log: the log's lock would then wait on the trace's.
#pragma once

namespace engine {

/// Starts forwarding log lines to the trace; a second call changes nothing.
void installLogTrace();
/// Stops forwarding; safe when not installed.
void removeLogTrace();

}  // namespace engine
