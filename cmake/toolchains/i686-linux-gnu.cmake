# Cross build for 32-bit x86 Linux with Debian's cross compiler (package
# g++-i686-linux-gnu). There `size_t` and `long` are 32 bits. qemu-user
# (package qemu-user) runs the built programs: CTest's tests, GoogleTest's
# discovery, and the program that the end-to-end tests start, each through
# CMAKE_CROSSCOMPILING_EMULATOR, since no binfmt_misc handler is assumed.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(MATRIX_CROSS_TRIPLE i686-linux-gnu)
set(MATRIX_CROSS_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
