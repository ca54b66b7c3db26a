// One promoted app as the promotion server names it.
#pragma once

#include <string>

struct MAppmodel {
  /// Page and slot: below 20 the first page, 20 and above the second; the
  /// slot is posid % 20.
  int posid = 0;
  /// Handed to the host when the slot is tapped.
  std::string packagename;
  /// Web address of the icon picture.
  std::string iconurl;
};
