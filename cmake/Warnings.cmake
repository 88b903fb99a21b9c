# The project's warning set, added PRIVATE to the targets that ask for it.
# Warnings become errors when CMAKE_COMPILE_WARNING_AS_ERROR is on (CI sets it).
#
# The set follows the form of the compiler's command line, not its name:
# clang-cl takes MSVC's options (where -Wall would mean -Weverything).
if(MSVC OR CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
    set(MATRIX_CXX_FRONTEND MSVC)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang|AppleClang)$")
    set(MATRIX_CXX_FRONTEND GNU)
else()
    set(MATRIX_CXX_FRONTEND "")
endif()

# Indices are ints, like the counts they run up to: the signed-to-unsigned
# conversion at each vector subscript is intended, so no sign conversion is
# warned about.
function(matrix_set_warnings target)
    if(MATRIX_CXX_FRONTEND STREQUAL "MSVC")
        target_compile_options(${target} PRIVATE /W4 /permissive-)
    elseif(MATRIX_CXX_FRONTEND STREQUAL "GNU")
        set(common
            -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
            -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wunused
            -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion
            -Wformat=2 -Wimplicit-fallthrough)
        set(gcc_only
            -Wmisleading-indentation -Wduplicated-cond -Wduplicated-branches
            -Wlogical-op -Wuseless-cast)
        target_compile_options(${target} PRIVATE
            ${common} $<$<CXX_COMPILER_ID:GNU>:${gcc_only}>)
    endif()
endfunction()
