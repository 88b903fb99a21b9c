#ifndef SANITIZERS_H
#define SANITIZERS_H

// Which sanitizers this build runs under, which some tests must leave out.
// GCC says so with __SANITIZE_ADDRESS__ and __SANITIZE_THREAD__, clang with
// __has_feature.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif
#else
constexpr bool kThreadSanitizer = false;
#endif

// Both reserve far more address space than they use: a test that caps a
// program's address space leaves the cap out, or is left out, under either.
constexpr bool kShadowMemory = kAddressSanitizer || kThreadSanitizer;

#endif
