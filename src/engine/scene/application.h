// Base of the game's application object: the single object through which a
// front end starts the game and reports the app's life cycle.
#pragma once

namespace engine {

class Application {
 public:
  /// Registers this object as the instance; a second one is logged and not registered.
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// The registered object, or null.
  static Application* instance();

  virtual void initContextAttributes() {}
  /// Sets up the view and runs the first scene; false aborts the start.
  virtual bool onLaunched() = 0;
  virtual void onEnterBackground() {}
  virtual void onEnterForeground() {}

  /// For front ends: context attributes hook, then onLaunched().
  bool launch();
};

}  // namespace engine
