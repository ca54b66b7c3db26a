// The screens whose frames are timed, and how a scenario reaches each: the
// busiest state of every training and the more-games hall.
#pragma once

#include <string_view>

namespace framecost {

struct BusyScreen {
  std::string_view name;
  /// Scenario commands (docs/scenarios.md) from the boot to the screen.
  std::string_view route;
  /// While timed, the training is played by autoplay with right answers
  /// (its questions come and go, its marks fade); otherwise frames only.
  bool autoplay;
};

// The counting training shows two cages from the tenth right answer, the
// analysis training is at level 3 after fifteen, memory asks with four
// cages after fifteen (answered before its start, where the clock stands),
// and the race slides a fresh task in and fades its mark after each answer.
inline constexpr BusyScreen kBusyScreens[] = {
    {"counting",
     "wait 1\ntap 249\nwait 1\ntap 3\nwait 1\ntap 1111\n"
     "answer right\nanswer right\nanswer right\nanswer right\nanswer right\n"
     "answer right\nanswer right\nanswer right\nanswer right\nanswer right\nwait 1\n",
     true},
    {"analysis",
     "wait 1\ntap 249\nwait 1\ntap 0\nwait 1\ntap 1111\n"
     "answer right\nanswer right\nanswer right\nanswer right\nanswer right\n"
     "answer right\nanswer right\nanswer right\nanswer right\nanswer right\n"
     "answer right\nanswer right\nanswer right\nanswer right\nanswer right\nwait 0.5\n",
     true},
    {"memory",
     "wait 1\ntap 249\nwait 1\ntap 1\nwait 1\n"
     "answer right\nanswer right\nanswer right\nanswer right\nanswer right\n"
     "answer right\nanswer right\nanswer right\nanswer right\nanswer right\n"
     "answer right\nanswer right\nanswer right\nanswer right\nanswer right\n"
     "wait 4\ntap 1111\nwait 1\n",
     true},
    {"race", "wait 1\ntap 249\nwait 1\ntap 2\nwait 1.5\ntap 1111\nwait 2\n", true},
    {"hall", "wait 1\ntap-at 900 270\nframes 2\nwait 1\n", false},
};

}  // namespace framecost
