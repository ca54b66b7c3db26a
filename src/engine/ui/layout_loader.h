// Builds a widget tree from a layout file (docs/layout-format.md), read
// through the file loader. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/ui/widget.h"

namespace engine {

class LayoutLoader {
 public:
  /// The root widget, or null with one log line naming the file and the
  /// problem (unreadable, not JSON, unknown type, a field of the wrong type).
  /// A picture that cannot be loaded leaves its widget without it, with one
  /// log line of this loader's.
  static RefPtr<Widget> load(const std::string& file);
  /// As load(), from the document's text; `nameForLog` names it in log lines.
  static RefPtr<Widget> loadFromString(std::string_view json, const std::string& nameForLog);
  /// The picture files building `file`'s tree loads, in that order; empty,
  /// without a log line, when the layout cannot be read (load() says why).
  static std::vector<std::string> pictureFiles(const std::string& file);
};

}  // namespace engine
