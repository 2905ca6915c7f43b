#include "LunarCheck.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

void LunarCheckFailed(const char *check, const char *file, unsigned int line, const char *function) noexcept
{
    // The program name leads the line as in the C library's own report.
#if defined(__GLIBC__)
    const char *program = program_invocation_short_name;
#else
    const char *program = "";
#endif
    std::fprintf(stderr, "%s%s%s:%u: %s%sAssertion `%s' failed.\n", program, *program ? ": " : "", file,
                 line, function ? function : "", function ? ": " : "", check);
    std::fflush(stderr);
    std::abort();
}
