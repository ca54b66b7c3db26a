// Linked into every test program that links the engine: one engine runs for
// the whole program, as in the game; a test that shuts the game down gets a
// fresh one from shutdownGame().
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"

namespace {

class EngineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { engine::Engine::start(); }
  void TearDown() override { engine::Engine::stop(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace
