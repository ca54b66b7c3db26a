// The buttons that the screens create in code (exit, home, back, music),
// described as constant data.
#pragma once

#include "engine/base/geometry.h"
#include "engine/ui/widget.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

/// A button made in code: two pictures (plain files of the asset store; the
/// pressed one may be empty), no disabled picture.
struct MenuButtonDef {
  int tag;
  const char* normalPicture;
  const char* pressedPicture;
  float scale;
  int localZOrder;
};

/// Code-made buttons sit above the layout.
inline constexpr int kMenuButtonZ = 110;
/// Distance of the corner buttons from the screen's edges, in design units.
inline constexpr float kMenuButtonInset = 40.0f;

/// Creates the button of `def` at `position`, attaches `handler` and adds it
/// to `parent`, which owns it. Returns it (non-owning: valid while `parent`
/// holds it), or null with a log line when it cannot be made.
engine::Button* addMenuButton(engine::Node* parent, const MenuButtonDef& def, engine::Vec2 position,
                              engine::Widget::TouchHandler handler);
