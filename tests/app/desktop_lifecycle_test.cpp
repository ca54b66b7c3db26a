/*
 * Plays short histories of SDL window and app events into the lifecycle object and checks which
 * hooks it calls, and in what order. Desktops report one trip to the background with differing
 * sets of events, so the expected lists are often shorter than the histories. A last test reads
 * the state directly, without hooks.
 */
#include "app/desktop/desktop_lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

SDL_Event windowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

SDL_Event appEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// One history and the hook calls it must cause, in order. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct LifecycleCase {
  std::string name;
  std::vector<SDL_Event> events;
  std::vector<std::string> hooks;
};

class DesktopLifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(DesktopLifecycleTest, ReportsEachTripToTheBackgroundOnce) {
  std::vector<std::string> calls;
  // The background hook comes first, the foreground hook second. Both write to calls, which is
  // declared earlier and so outlives the lifecycle object.
  DesktopLifecycle lifecycle(
      {[&] { calls.push_back("background"); }, [&] { calls.push_back("foreground"); }});
  for (const SDL_Event& e : GetParam().events) lifecycle.handle(e);
  EXPECT_EQ(calls, GetParam().hooks);
}

// Minimised followed by hidden is one trip, so four events give two calls. The second foreground
// event in platform_background_events finds the game already in front and is dropped, as is the
// very first show.
INSTANTIATE_TEST_SUITE_P(
    WindowHistories, DesktopLifecycleTest,
    ::testing::Values(
        LifecycleCase{"first_show_is_no_return", {windowEvent(SDL_WINDOWEVENT_SHOWN)}, {}},
        LifecycleCase{
            "minimise_and_restore",
            {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)},
            {"background", "foreground"}},
        LifecycleCase{"minimise_with_hide_and_show_with_restore",
                      {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_HIDDEN),
                       windowEvent(SDL_WINDOWEVENT_SHOWN), windowEvent(SDL_WINDOWEVENT_RESTORED)},
                      {"background", "foreground"}},
        LifecycleCase{
            "restored_straight_to_maximised",
            {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_MAXIMIZED)},
            {"background", "foreground"}},
        LifecycleCase{
            "focus_alone_changes_nothing",
            {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
            {}},
        LifecycleCase{"platform_background_events",
                      {appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND),
                       appEvent(SDL_APP_DIDENTERFOREGROUND)},
                      {"background", "foreground"}},
        LifecycleCase{
            "two_trips",
            {windowEvent(SDL_WINDOWEVENT_HIDDEN), windowEvent(SDL_WINDOWEVENT_SHOWN),
             windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)},
            {"background", "foreground", "background", "foreground"}}),
    [](const auto& info) { return info.param.name; });

TEST(DesktopLifecycleState, KnowsWhetherTheGameIsInTheBackground) {
  // No hooks are given, so the changes of state below must also work with nobody to tell.
  DesktopLifecycle lifecycle({});
  EXPECT_FALSE(lifecycle.inBackground());
  EXPECT_TRUE(lifecycle.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED)));
  EXPECT_TRUE(lifecycle.inBackground());
  // Called directly instead of through an event, and it has to clear the same state that the
  // minimise event set.
  lifecycle.enterForeground();
  EXPECT_FALSE(lifecycle.inBackground());
  EXPECT_FALSE(lifecycle.handle(windowEvent(SDL_WINDOWEVENT_MOVED)));
}

}  // namespace
}  // namespace app
