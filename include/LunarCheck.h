#ifndef LUNARCHECK_H
#define LUNARCHECK_H

// Contract checks of the lunar date classes. Unlike assert() they stay in
// every build type: a Release build defines NDEBUG, and a broken date
// contract must stop the program there too. A failed check prints the
// standard assertion report ("prog: file:line: function: Assertion `check'
// failed.") and aborts.
#include <assert.h>

#if defined(__GLIBC__)
// glibc's <assert.h> declares its report function only without NDEBUG; this
// is the same declaration.
__BEGIN_DECLS
extern void __assert_fail(const char *__assertion, const char *__file, unsigned int __line,
                          const char *__function) __THROW __attribute__((__noreturn__));
__END_DECLS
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
