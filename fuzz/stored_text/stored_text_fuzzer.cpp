// Any text as it could stand in the settings store after a damaged disk or a
// hand edit: the score list's integer-array form and the coin cipher. Both
// must read it without a fault, and what they write back must read back the
// same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/encrytion_util.h"
#include "game/core/int_array_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::vector<int> values = parseIntArrayText(text);
  if (values.size() != intArrayFields(text).size()) std::abort();
  if (parseIntArrayText(formatIntArrayText(values)) != values) std::abort();
  for (std::string_view field : intArrayFields(text)) {
    if (isIntText(field) && std::to_string(parseIntLikeAtoi(field)) != field) std::abort();
  }

  const int coin = EncrytionUtil::decrytInt(text);
  if (EncrytionUtil::decrytInt(EncrytionUtil::encrytInt(coin)) != coin) std::abort();
  if (EncrytionUtil::isStoredInt(text) && EncrytionUtil::encrytInt(coin) != text) std::abort();
  // A NUL becomes its key character, which then stays: the cipher is its own
  // inverse only on texts without one (every text that encrytInt writes).
  const std::string twice =
      EncrytionUtil::encryt(EncrytionUtil::encryt(text, EncrytionUtil::key), EncrytionUtil::key);
  if (text.find('\0') == std::string_view::npos && twice != text) std::abort();
  return 0;
}
