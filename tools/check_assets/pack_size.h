// The pack must stay small enough to ship: resources/ under 15 MiB.
#pragma once

#include <cstdint>
#include <string>

#include "report.h"

namespace check_assets {

constexpr std::uintmax_t kMaxPackBytes = 15u * 1024u * 1024u;

/// Sum of the sizes of every file under `root`.
std::uintmax_t packBytes(const std::string& root);

void checkPackSize(const std::string& root, Report& report);

}  // namespace check_assets
