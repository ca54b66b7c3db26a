/*
 * Registers each key and tag pair of the table with the shared navigator.
 */
#include "game/core/focus_shortcuts.h"

#include "engine/ui/focus_navigator.h"

void bindFocusShortcuts() {
  for (const auto& [key, tag] : kFocusShortcuts) {
    engine::FocusNavigator::shared().bindShortcut(key, tag);
  }
}
