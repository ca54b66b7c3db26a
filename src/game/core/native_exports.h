// The two C functions that the game library exports: the start hook that the
// platform's start-up glue calls once the library is loaded, and the
// sound-control call of the host application.
#pragma once

#include "engine/host/native_types.h"

/// Writes one line under the tag "main" and creates the single application
/// object (the engine keeps it as its instance). Call once per process.
TINDROVEL_EXPORT void tindrovel_native_start(engine::HostEnv* env);

/// The host's pause (0) and resume (any other value) of the music. Safe from
/// any thread and acts at once, also while the frame loop is stopped.
TINDROVEL_EXPORT void Java_com_plendorix_tindrovel_TindroActivity_ControlSound(
    engine::HostEnv* env, engine::HostObject caller, engine::HostInt on);
