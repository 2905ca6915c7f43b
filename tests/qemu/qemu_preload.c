/* Preloaded into the arm64 test programs when they run under qemu-user.
 *
 * Qt 5.15's QProcess probes the kernel for pidfd support with
 * waitid(P_PIDFD, ...) and then starts children with clone(CLONE_PIDFD),
 * which qemu 7.2 passes the probe for but rejects; every start then fails.
 * The probe is answered as a kernel without pidfd answers it, and QProcess
 * falls back to fork().
 *
 * A child program built for arm64 cannot be executed by the build machine's
 * kernel without a binfmt_misc registration; it is started through the
 * emulator instead ($REMINDER_QEMU, else qemu-aarch64-static on the PATH).
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <elf.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef P_PIDFD
#define P_PIDFD 3
#endif

extern char **environ;

long syscall(long number, ...)
{
    va_list ap;
    va_start(ap, number);
    long a[6];
    for (int i = 0; i < 6; ++i)
        a[i] = va_arg(ap, long);
    va_end(ap);
    if (number == SYS_waitid && a[0] == P_PIDFD) {
        errno = EINVAL;
        return -1;
    }
    static long (*real)(long, ...);
    if (!real)
        real = (long (*)(long, ...))dlsym(RTLD_NEXT, "syscall");
    return real(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}

static int isArm64Program(const char *path)
{
    unsigned char header[EI_NIDENT + 4];
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    const ssize_t n = read(fd, header, sizeof header);
    close(fd);
    if (n != (ssize_t)sizeof header || memcmp(header, ELFMAG, SELFMAG) != 0)
        return 0;
    /* e_machine follows e_type, little-endian on this target */
    const unsigned machine = header[EI_NIDENT + 2] | (header[EI_NIDENT + 3] << 8);
    return machine == EM_AARCH64;
}

int execve(const char *path, char *const argv[], char *const envp[])
{
    static int (*real)(const char *, char *const[], char *const[]);
    if (!real)
        real = (int (*)(const char *, char *const[], char *const[]))dlsym(RTLD_NEXT, "execve");
    if (!isArm64Program(path))
        return real(path, argv, envp);

    const char *qemu = getenv("REMINDER_QEMU");
    if (!qemu || !*qemu)
        qemu = "/usr/bin/qemu-aarch64-static";
    int argc = 0;
    while (argv[argc])
        ++argc;
    /* qemu -0 argv0 program args...: the child sees the argv[0] it was given.
     * On the stack: this runs between fork and exec. */
    char *args[argc + 4];
    args[0] = (char *)qemu;
    args[1] = (char *)"-0";
    args[2] = argc > 0 ? argv[0] : (char *)path;
    args[3] = (char *)path;
    for (int i = 1; i < argc; ++i)
        args[3 + i] = argv[i];
    args[argc < 1 ? 4 : argc + 3] = NULL;
    return real(qemu, args, envp);
}

int execv(const char *path, char *const argv[])
{
    return execve(path, argv, environ);
}
