/*
 * Stores each problem as one line, such as "pics/xx.png: missing".
 */
#include "report.h"

namespace check_assets {

void Report::fail(const std::string& where, const std::string& what) {
  failures_.push_back(where + ": " + what);
}

}  // namespace check_assets
