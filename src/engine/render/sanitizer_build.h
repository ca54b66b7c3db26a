// Whether this build runs under AddressSanitizer or ThreadSanitizer. Such
// builds draw with SDL's software renderer instead of OpenGL: the OpenGL
// drivers (Mesa) keep allocations and threads of their own that the
// sanitizers report, hiding what they are run to find in our code.
#pragma once

namespace engine {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kSanitizerBuild = true;
#else
inline constexpr bool kSanitizerBuild = false;
#endif
#else
inline constexpr bool kSanitizerBuild = false;
#endif

}  // namespace engine
