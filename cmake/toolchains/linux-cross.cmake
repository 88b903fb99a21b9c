# What the Linux cross toolchain files share, for Debian's cross compilers:
# MATRIX_CROSS_TRIPLE names the target (its compilers are TRIPLE-gcc and
# TRIPLE-g++, its sysroot /usr/TRIPLE), and MATRIX_CROSS_QEMU the qemu-user
# program that runs its programs on this machine.

set(MATRIX_CROSS_SYSROOT /usr/${MATRIX_CROSS_TRIPLE})
find_program(CMAKE_C_COMPILER NAMES ${MATRIX_CROSS_TRIPLE}-gcc)
find_program(CMAKE_CXX_COMPILER NAMES ${MATRIX_CROSS_TRIPLE}-g++)
if(NOT CMAKE_CXX_COMPILER)
    message(FATAL_ERROR "No ${MATRIX_CROSS_TRIPLE}-g++: install g++-${MATRIX_CROSS_TRIPLE}")
endif()

# Headers and libraries come from the target's tree; programs from the host.
set(CMAKE_FIND_ROOT_PATH ${MATRIX_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# qemu-user runs a program of the target with the target's loader and
# libraries from the sysroot (-L): CTest's tests, GoogleTest's discovery and
# the program the end-to-end tests start. The loader is told to look in the
# sysroot's lib first (LD_LIBRARY_PATH, for the program alone): else it
# takes the libraries this machine's own cache names where they fit, such as
# a 32-bit x86 libc of the host's (libc6-i386), and not the cross
# compiler's. A build with tests needs it, and
# stops here without it; one configured with MATRIX_BUILD_TESTS=OFF does not
# (nor do CMake's checks of the compiler, which run nothing).
find_program(MATRIX_QEMU NAMES ${MATRIX_CROSS_QEMU}
    DOC "qemu-user, which runs the built ${MATRIX_CROSS_TRIPLE} programs")
get_property(matrix_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(MATRIX_QEMU AND NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${MATRIX_QEMU} -L ${MATRIX_CROSS_SYSROOT}
        -E LD_LIBRARY_PATH=${MATRIX_CROSS_SYSROOT}/lib)
elseif(NOT MATRIX_QEMU AND NOT matrix_in_try_compile
       AND (NOT DEFINED MATRIX_BUILD_TESTS OR MATRIX_BUILD_TESTS))
    message(FATAL_ERROR "No ${MATRIX_CROSS_QEMU}: install qemu-user, which runs this build's "
        "tests, or configure with -DMATRIX_BUILD_TESTS=OFF.")
endif()
