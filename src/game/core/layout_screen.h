// The base of every screen built from a layout document: the home menu, the
// training select screen, the training frame and the screens to come.
//
// A screen derives from it, names its document, and in init() calls the
// steps below in the order its own rules give: loadLayout() to show the
// document centred on the design screen, listenForBackKey() for the back
// key, attachButtonHandler() on each of its buttons. Every touch-ended on
// such a button reaches onButton() with the button's tag; onBackKey() gets
// the release of the back key.
//
// The layout root and whatever the screen finds in it are non-owning
// pointers: the root is this layer's child and lives as long as the layer.
#pragma once

#include <utility>

#include "engine/base/log.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"

namespace engine {
class Node;
}  // namespace engine

class LayoutScreen : public engine::Layer {
 public:
  const char* layoutFile() const { return layoutFile_; }
  /// The root of the loaded document; null before loadLayout() or when it
  /// could not be loaded.
  engine::Widget* layoutRoot() const { return root_; }

 protected:
  explicit LayoutScreen(const char* layoutFile) : layoutFile_(layoutFile) {}

  /// Loads the document, adds its root at local z-order 0 and centres it
  /// with GameData::AddNodeX (root, 0.5). False when it cannot be loaded
  /// (the loader logs why).
  bool loadLayout();
  /// Registers the key listener: the release of the back key (code 6) calls
  /// onBackKey(); other keys do nothing.
  void listenForBackKey();
  /// Makes `widget` call handleTouch(); null is ignored.
  void attachButtonHandler(engine::Widget* widget);
  /// The handler that attachButtonHandler() attaches, for buttons that take
  /// it on creation.
  engine::Widget::TouchHandler buttonHandler();
  /// The one touch handler of the screen's buttons: only touch-ended acts,
  /// and it calls onButton() with the sender's tag.
  void handleTouch(engine::Ref* sender, engine::TouchEventType type);

  virtual void onButton(int tag, engine::Node* sender) = 0;
  virtual void onBackKey() = 0;

  /// The first node with `tag` in the layout, or null with the line
  /// "<type>: no widget with tag <tag> in <document>".
  engine::Node* findWidget(int tag) const;
  /// As findWidget, and null with a log line when the node is not a T.
  template <class T>
  T* findWidgetAs(int tag) const {
    engine::Node* node = findWidget(tag);
    T* found = dynamic_cast<T*>(node);
    if (node != nullptr && found == nullptr) logWrongWidgetKind(tag);
    return found;
  }
  /// The first widget with `tag` in the layout, or null with the line
  /// "<document> has no button with tag <tag>" (the menus' wording).
  engine::Widget* findButton(int tag) const;

 private:
  void logWrongWidgetKind(int tag) const;

  const char* layoutFile_;
  engine::Widget* root_ = nullptr;
};

/// A new scene holding a new `T` built from `args`; null, with the line
/// "<name> could not be built", when the layer cannot be built. The scene
/// owns the layer.
template <class T, class... Args>
engine::RefPtr<engine::Scene> sceneWithScreen(const char* name, Args&&... args) {
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<T> layer = engine::createInitialized<T>(std::forward<Args>(args)...);
  if (!layer) {
    engine::log("%s could not be built", name);
    return nullptr;
  }
  scene->addChild(layer);
  return scene;
}
