// Every file that the game names by path, under the asset-store root.
#pragma once

#include <string>

#include "report.h"

namespace check_assets {

/// Checks that each named file exists under `root` and is not empty.
void checkRequiredFiles(const std::string& root, Report& report);

}  // namespace check_assets
