# Cross-build for the device's CPU on Debian multiarch: the arm64 Qt, SQLite
# and ICU libraries live under /usr/lib/aarch64-linux-gnu (no sysroot), and
# Qt's code generators (moc, rcc) are the build machine's own.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Without -L: the program's own loader, /lib/ld-linux-aarch64.so.1 from
# libc6:arm64, then loads the C library of the same glibc.
find_program(REMINDER_QEMU qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${REMINDER_QEMU})

# pkg-config (libpinyin for the host's keyboard) reads the target's .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig:/usr/share/pkgconfig")

# Libraries and packages of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
