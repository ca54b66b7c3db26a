// The apps a hall offers before the promotion list arrives: per page, the
// package id and the picture of each slot. Package ids are ours, one per
// slot; the pictures are scrambled photos of the asset pack.
#pragma once

#include <array>

inline constexpr int kHallPages = 2;
inline constexpr int kHallSlots = 10;

struct BuiltInApp {
  const char* packageId;
  /// Picture name inside "gmore/dt/", without ".qvjpg".
  const char* picture;
};

using HallPage = std::array<BuiltInApp, kHallSlots>;

inline constexpr std::array<HallPage, kHallPages> kBuiltInApps = {{
    // The first page: games.
    {{{"com.plendorix.barnyardcount", "x1"},
      {"com.plendorix.scalesandsheep", "x2"},
      {"com.plendorix.cagememory", "x3"},
      {"com.plendorix.carrotsums", "x4"},
      {"com.plendorix.meadowpuzzle", "x5"},
      {"com.plendorix.ponyletters", "x6"},
      {"com.plendorix.henhouseshapes", "x1"},
      {"com.plendorix.ducklingclock", "x1"},
      {"com.plendorix.orchardcolours", "x7"},
      {"com.plendorix.tractortracks", "x8"}}},
    // The second page: apps.
    {{{"com.plendorix.bedtimetales", "p1"},
      {"com.plendorix.drawingbarn", "p2"},
      {"com.plendorix.songsofthefarm", "p3"},
      {"com.plendorix.firstwords", "p4"},
      {"com.plendorix.weatherfriends", "p5"},
      {"com.plendorix.tidytimer", "p6"},
      {"com.plendorix.starrynight", "x1"},
      {"com.plendorix.seasonwheel", "x1"},
      {"com.plendorix.puppetstage", "p7"},
      {"com.plendorix.lullabybox", "p8"}}},
}};
