// Our own parameter types for the C functions that the game's shared library
// exports to the host application (the start hook and the sound-control
// call). The host passes its environment and calling object as opaque
// handles; the game never looks inside them.
#pragma once

#include <cstdint>

namespace engine {

/// The host's calling environment; opaque, never dereferenced.
struct HostEnv;
/// A handle to the host object (or class) that made the call; opaque.
using HostObject = void*;
/// The host's 32-bit integer.
using HostInt = std::int32_t;

}  // namespace engine

/// Marks a function the game's shared library exports with C linkage.
#define TINDROVEL_EXPORT extern "C" __attribute__((visibility("default")))
