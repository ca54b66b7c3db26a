// The engine's owner: every service of the engine is a member, built in
// member order and destroyed in the reverse, so that shutting the engine
// down is destroying this object. The services' shared() / instance()
// accessors hand out the members of the running engine.
//
// One engine runs at a time: start() makes it, stop() destroys it (a second
// boot in one process starts a fresh one). Main thread only.
#pragma once

#include "engine/action/action_manager.h"
#include "engine/audio/audio_engine.h"
#include "engine/host/host_bridge.h"
#include "engine/input/event_dispatcher.h"
#include "engine/net/http_client.h"
#include "engine/res/animation_cache.h"
#include "engine/res/file_loader.h"
#include "engine/res/sprite_frame_cache.h"
#include "engine/res/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scheduler.h"
#include "engine/store/settings_store.h"
#include "engine/ui/focus_navigator.h"

namespace engine {

class Engine {
 public:
  /// The running engine, made when none runs.
  static Engine& start();
  /// Destroys the running engine, if any: its scenes end first, then the
  /// services go in the reverse of member order.
  static void stop();
  /// The running engine, or null.
  static Engine* running();

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Director& director() { return director_; }
  Scheduler& scheduler() { return scheduler_; }
  ActionManager& actionManager() { return actionManager_; }
  EventDispatcher& dispatcher() { return dispatcher_; }
  TextureCache& textures() { return textures_; }
  SpriteFrameCache& spriteFrames() { return spriteFrames_; }
  AnimationCache& animations() { return animations_; }
  FileLoader& files() { return files_; }
  SettingsStore& store() { return store_; }
  AudioEngine& audio() { return audio_; }
  HttpClient& http() { return http_; }
  HostBridge& host() { return host_; }
  FocusNavigator& focus() { return focus_; }

 private:
  void makeCurrent(bool current);

  // The director only keeps references to the three after it at
  // construction; ~Engine ends its scenes before any of them goes.
  Director director_;
  Scheduler scheduler_;
  ActionManager actionManager_;
  EventDispatcher dispatcher_;
  TextureCache textures_;
  SpriteFrameCache spriteFrames_;
  AnimationCache animations_;
  FileLoader files_;
  SettingsStore store_;
  AudioEngine audio_;
  // Answers are posted to the director's task queue, so it is built after it.
  HttpClient http_;
  HostBridge host_;
  // Reaches the director and the dispatcher, and draws through the former.
  FocusNavigator focus_;
};

}  // namespace engine
