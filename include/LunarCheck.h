#ifndef LUNARCHECK_H
#define LUNARCHECK_H

// Contract checks of the lunar date classes. Unlike assert() they stay in
// every build type: a Release build defines NDEBUG, and a broken date
// contract must stop the program there too.
#if defined(__GLIBC__) || defined(__linux__)
#include <assert.h>
#define LUNAR_CHECK(cond) \
    ((cond) ? static_cast<void>(0) : __assert_fail(#cond, __FILE__, __LINE__, __PRETTY_FUNCTION__))
#else
#include <cstdio>
#include <cstdlib>
#define LUNAR_CHECK(cond) \
    ((cond) ? static_cast<void>(0) \
            : (std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", __FILE__, __LINE__, \
                            __func__, #cond), std::abort()))
#endif

#endif
