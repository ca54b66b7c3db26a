/*
 * Keeps a process-wide pointer to the registered application object and runs the launch hooks in
 * order.
 */
#include "engine/scene/application.h"

#include "engine/base/log.h"

namespace engine {
namespace {

Application* g_instance = nullptr;

}  // namespace

Application::Application() {
  if (g_instance) {
    log("Application: a second application object is not registered");
    return;
  }
  g_instance = this;
}

Application::~Application() {
  // Destroying an object that was refused registration leaves the registered one reachable.
  if (g_instance == this) g_instance = nullptr;
}

Application* Application::instance() {
  return g_instance;
}

bool Application::launch() {
  initContextAttributes();
  return onLaunched();
}

}  // namespace engine
