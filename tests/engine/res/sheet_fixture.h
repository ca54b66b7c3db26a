// A sprite sheet on disk for the cache and widget tests: a 64 x 32 PNG and its
// description with three frames, one of them rotated, one lying outside.
#pragma once

#include <string>

#include "engine/res/picture_bytes.h"
#include "engine/res/res_test_support.h"

namespace engine::testing {

inline constexpr const char* kSheetPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>image0.png</key>
    <dict>
      <key>frame</key><string>{{0,0},{16,16}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{16,16}</string>
    </dict>
    <key>image1.png</key>
    <dict>
      <key>frame</key><string>{{16,0},{20,10}}</string>
      <key>offset</key><string>{1,-1}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{24,14}</string>
    </dict>
    <key>outside.png</key>
    <dict>
      <key>frame</key><string>{{60,0},{16,16}}</string>
      <key>rotated</key><false/>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string>
  </dict>
</dict>
</plist>
)";

/// Writes "pics/sheet.plist" and "pics/sheet.png" into `dir`.
inline void writeSheet(const TempDir& dir) {
  dir.write("pics/sheet.plist", kSheetPlist);
  dir.write("pics/sheet.png", pngBytes(64, 32));
}

}  // namespace engine::testing
