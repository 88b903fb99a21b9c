# The project's warning set, added PRIVATE to the targets that ask for it.
# Warnings become errors when CMAKE_COMPILE_WARNING_AS_ERROR is on (CI sets it).
#
# Indices are ints, like the counts they run up to, so signed-to-unsigned
# conversions at a vector subscript are intended and not warned about.
function(matrix_set_warnings target)
    set(common
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
        -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wunused
        -Woverloaded-virtual -Wnull-dereference -Wdouble-promotion
        -Wformat=2 -Wimplicit-fallthrough)
    set(gcc_only
        -Wmisleading-indentation -Wduplicated-cond -Wduplicated-branches
        -Wlogical-op -Wuseless-cast)
    target_compile_options(${target} PRIVATE
        $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:${common}>
        $<$<CXX_COMPILER_ID:GNU>:${gcc_only}>
        $<$<CXX_COMPILER_ID:MSVC>:/W4>)
endfunction()
