#ifndef LUNARCHECK_H
#define LUNARCHECK_H

// Contract checks of the lunar date classes. Unlike assert() they stay in
// every build type: a Release build defines NDEBUG, and a broken date
// contract must stop the program there too. A failed check prints the
// standard assertion report ("prog: file:line: function: Assertion `check'
// failed.") and aborts.

// Prints the report of a failed LUNAR_CHECK and aborts.
[[noreturn]] void LunarCheckFailed(const char *check, const char *file, unsigned int line,
                                   const char *function) noexcept;

#define LUNAR_CHECK(cond) \
    ((cond) ? static_cast<void>(0) : LunarCheckFailed(#cond, __FILE__, __LINE__, __PRETTY_FUNCTION__))

#endif
