// The game's application object: fixes the render surface and the view, the
// frame rate and the first scene, and stops the frame loop in the background.
#pragma once

#include "engine/scene/application.h"

class TindroApplication : public engine::Application {
 public:
  /// Name of the render view when the launch has to create it.
  static constexpr const char* kViewName = "Korvadel";
  static constexpr float kDesignWidth = 960.0f;
  static constexpr float kDesignHeight = 540.0f;

  /// Also installs the unscrambling of the scrambled pictures, before the
  /// engine reads any file.
  TindroApplication();

  bool onLaunched() override;
  void onEnterBackground() override;
  void onEnterForeground() override;
  void initContextAttributes() override;
};
