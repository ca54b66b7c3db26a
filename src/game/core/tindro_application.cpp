#include "game/core/tindro_application.h"

#include "engine/scene/director.h"
#include "engine/scene/view.h"
#include "game/core/focus_shortcuts.h"
#include "game/core/scrambled_assets.h"
#include "game/screens.h"

TindroApplication::TindroApplication() = default;

bool TindroApplication::onLaunched() {
  // Each launch, for each boot's engine has a file loader of its own.
  installScrambledAssetLoading();
  bindFocusShortcuts();
  engine::Director& director = engine::Director::instance();
  engine::View* view = director.getView();
  if (view == nullptr) {
    // On the phone the start-up glue has made the view already.
    director.setView(engine::View::create(kViewName, engine::Size(kDesignWidth, kDesignHeight)));
    view = director.getView();
  }
  view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FixedHeight);
  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / 60);
  director.runWithScene(createScreen(Screen::Home));
  return true;
}

// Music follows the host's sound-control call, not these two hooks.
void TindroApplication::onEnterBackground() {
  engine::Director::instance().stopAnimation();
}

void TindroApplication::onEnterForeground() {
  engine::Director::instance().startAnimation();
}

void TindroApplication::initContextAttributes() {
  engine::View::ContextAttributes attributes;
  attributes.red = 8;
  attributes.green = 8;
  attributes.blue = 8;
  attributes.alpha = 8;
  attributes.depth = 24;
  attributes.stencil = 8;
  engine::View::setContextAttributes(attributes);
}
