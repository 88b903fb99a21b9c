# Options that reach every target of the build, GoogleTest built from its
# sources included: the standard library's assertions (and with them the
# stream engine's checks of its callers), libc++, the sanitizers and
# libFuzzer's instrumentation. Each is added for the compilers that take
# it, the assertions as compile definitions and the others as compile
# options (libc++ and the sanitizers as link options too), never by setting
# CMAKE_CXX_FLAGS, so the flags CMake gives each compiler (MSVC's /EHsc
# among them) and CXXFLAGS from the environment still apply. Included after
# Warnings.cmake, which tells the compilers apart.

if(MATRIX_LIBCXX OR MATRIX_BUILD_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR NOT MATRIX_CXX_FRONTEND STREQUAL "GNU")
        message(FATAL_ERROR
            "MATRIX_LIBCXX and MATRIX_BUILD_FUZZ need clang with its GNU-style command line; "
            "this build's compiler is ${CMAKE_CXX_COMPILER_ID} (${CMAKE_CXX_COMPILER}). "
            "Configure with -DCMAKE_CXX_COMPILER=clang++, or a preset that does (libcxx, fuzz).")
    endif()
endif()

if(MATRIX_LIBCXX)
    add_compile_options(-stdlib=libc++)
    add_link_options(-stdlib=libc++)
endif()

if(MATRIX_ASSERTIONS)
    # The stream engine's own checks of its callers (folyammotor.h).
    add_compile_definitions(FOLYAMMOTOR_ELLENORZES)
    if(MATRIX_LIBCXX)
        # Newer libc++ replaces _LIBCPP_ENABLE_ASSERTIONS by hardening modes
        # and warns of the old macro, which warnings as errors turn into a
        # broken build. The library itself is asked which of the two it
        # knows: the names of the modes stand in its configuration wherever
        # _LIBCPP_HARDENING_MODE is understood, whatever its version number.
        include(CheckCXXSourceCompiles)
        include(CMakePushCheckState)
        cmake_push_check_state(RESET)
        set(CMAKE_REQUIRED_FLAGS -stdlib=libc++)
        set(CMAKE_REQUIRED_LINK_OPTIONS -stdlib=libc++)
        set(CMAKE_REQUIRED_QUIET ON)
        check_cxx_source_compiles([[
            #include <cstddef>
            #if !defined(_LIBCPP_VERSION) || !defined(_LIBCPP_HARDENING_MODE_EXTENSIVE)
            #error "no hardening modes in this libc++"
            #endif
            int main() { return 0; }
        ]] MATRIX_LIBCXX_HARDENING_MODES)
        cmake_pop_check_state()
        if(MATRIX_LIBCXX_HARDENING_MODES)
            add_compile_definitions(_LIBCPP_HARDENING_MODE=_LIBCPP_HARDENING_MODE_EXTENSIVE)
        else()
            add_compile_definitions(_LIBCPP_ENABLE_ASSERTIONS=1)
        endif()
    elseif(MATRIX_CXX_FRONTEND STREQUAL "GNU")
        add_compile_definitions(_GLIBCXX_ASSERTIONS)
    endif()
endif()

if(MATRIX_SANITIZE)
    if(NOT MATRIX_CXX_FRONTEND STREQUAL "GNU")
        message(FATAL_ERROR "MATRIX_SANITIZE needs GCC or clang; this build's compiler is "
            "${CMAKE_CXX_COMPILER_ID}")
    endif()
    add_compile_options(-fsanitize=${MATRIX_SANITIZE} -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${MATRIX_SANITIZE})
endif()

# The fuzz targets' coverage instrumentation, in everything they link; the
# targets themselves link libFuzzer (tests/fuzz).
if(MATRIX_BUILD_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
