# Cross build for 64-bit arm Linux (arm64) with Debian's cross compiler
# (package g++-aarch64-linux-gnu). There `char` is unsigned. qemu-user
# (package qemu-user) runs the built programs: CTest's tests, GoogleTest's
# discovery, and the program that the end-to-end tests start, each through
# CMAKE_CROSSCOMPILING_EMULATOR, since no binfmt_misc handler is assumed.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(MATRIX_CROSS_TRIPLE aarch64-linux-gnu)
set(MATRIX_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
