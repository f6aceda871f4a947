// Test-only preload for arm64 programs run under qemu-user (never packaged). Qt's process
// launcher asks the kernel for process file descriptors (waitid with P_PIDFD) and, told yes,
// clones with a flag qemu-user 7.2 cannot emulate: QProcess then reports a start and a crash
// and no child runs. Answering that probe with "not supported" makes Qt fork instead.
// Built for the host too, where it is empty: native children inherit LD_PRELOAD.
#if defined(__aarch64__)
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdarg.h>
#include <sys/syscall.h>

enum { processFdIdType = 3 }; // P_PIDFD

long syscall(long number, ...)
{
    long arg[6];
    va_list list;
    va_start(list, number);
    for (int i = 0; i < 6; ++i)
        arg[i] = va_arg(list, long);
    va_end(list);

    if (number == SYS_waitid && arg[0] == processFdIdType) {
        errno = ENOSYS;
        return -1;
    }
    static long (*next)(long, ...);
    if (!next)
        next = (long (*)(long, ...))dlsym(RTLD_NEXT, "syscall");
    return next(number, arg[0], arg[1], arg[2], arg[3], arg[4], arg[5]);
}
#endif
