# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (package
# g++-mingw-w64-x86-64-posix), whose POSIX thread model gives std::thread.
# The program is linked -static, so the .exe needs no DLL beside it. Where
# Wine is installed (package wine64), it runs the built programs: CTest's
# tests and GoogleTest's discovery go through it.
#
# Wine keeps its state in a prefix: the one WINEPREFIX names when the build
# is configured, or else one of the build's own (`wine` in the build tree),
# so a build never touches ~/.wine. CTest gets the prefix ready and starts
# its server before the tests (cmake/WinePrefix.cmake.in).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MATRIX_MINGW_TRIPLE x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${MATRIX_MINGW_TRIPLE}-gcc-posix ${MATRIX_MINGW_TRIPLE}-gcc)
find_program(CMAKE_CXX_COMPILER NAMES ${MATRIX_MINGW_TRIPLE}-g++-posix ${MATRIX_MINGW_TRIPLE}-g++)
find_program(CMAKE_RC_COMPILER NAMES ${MATRIX_MINGW_TRIPLE}-windres)
if(NOT CMAKE_CXX_COMPILER)
    message(FATAL_ERROR "No ${MATRIX_MINGW_TRIPLE}-g++-posix: install g++-mingw-w64-x86-64-posix")
endif()

# Headers and libraries come from the MinGW tree; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${MATRIX_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe: the C++ runtime and winpthread linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(MATRIX_WINE NAMES wine64 wine PATHS /usr/lib/wine
    DOC "Wine, which runs the built Windows programs")
find_program(MATRIX_WINESERVER NAMES wineserver PATHS /usr/lib/wine
    DOC "Wine's server, started for the tests")
if(MATRIX_WINE AND NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
    if(DEFINED ENV{WINEPREFIX})
        set(MATRIX_WINEPREFIX "$ENV{WINEPREFIX}")
    else()
        set(MATRIX_WINEPREFIX "${CMAKE_BINARY_DIR}/wine")
    endif()
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_COMMAND} -E env WINEPREFIX=${MATRIX_WINEPREFIX} WINEDEBUG=-all ${MATRIX_WINE})
endif()
