# Runs the program once on a whole-run case and compares what it writes,
# byte for byte, with what the case expects; for systems where program_test
# cannot run (it needs POSIX), Windows among them.
#
#   cmake -DPROGRAM=<program> -DCASE=<dir>/<name> -DWORK=<dir>
#         -DPROJECT_VERSION=<version> [-DEMULATOR=<command>] [-DCRLF=ON]
#         -P run_case.cmake
#
# <name>.in is the program's whole standard input, read from the file as it
# stands; <name>.args, if there is one, its arguments, one a line; <name>.out
# its whole standard output (@PROJECT_VERSION@ there stands for the project's
# version), with LF line ends, each of which becomes CRLF
# where CRLF is on (a Windows program writes text so).
# Where CRLF is on, <name>.windows.out, if there is one, takes the place of
# <name>.out: Windows reads some input otherwise. The run has to exit 0 and
# write nothing on standard error. EMULATOR, a list, runs the program (Wine,
# for a Windows build on Linux).

foreach(variable PROGRAM CASE WORK PROJECT_VERSION)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "run_case.cmake: ${variable} is not given")
    endif()
endforeach()
get_filename_component(name "${CASE}" NAME)
set(arguments "")
if(EXISTS "${CASE}.args")
    file(STRINGS "${CASE}.args" arguments)
endif()
file(MAKE_DIRECTORY "${WORK}")
set(output "${WORK}/${name}.output")
set(errors "${WORK}/${name}.errors")

# Through files, not variables: execute_process drops the CR of each CRLF
# from what it captures in a variable.
execute_process(
    COMMAND ${EMULATOR} "${PROGRAM}" ${arguments}
    INPUT_FILE "${CASE}.in"
    OUTPUT_FILE "${output}"
    ERROR_FILE "${errors}"
    RESULT_VARIABLE status)

# Each file is compared as hexadecimal, two digits a byte, so that no line
# end is translated on the way.
set(expected_file "${CASE}.out")
if(CRLF AND EXISTS "${CASE}.windows.out")
    set(expected_file "${CASE}.windows.out")
endif()
configure_file("${expected_file}" "${WORK}/${name}.expected" @ONLY)
file(READ "${WORK}/${name}.expected" expected HEX)
if(CRLF)
    string(REGEX REPLACE "(..)" "\\1 " expected "${expected}")
    string(REPLACE "0a " "0d0a " expected "${expected}")
    string(REPLACE " " "" expected "${expected}")
endif()
file(READ "${output}" actual HEX)
file(READ "${errors}" error_text)

string(LENGTH "${expected}" expected_length)
string(LENGTH "${actual}" actual_length)
math(EXPR expected_length "${expected_length} / 2")
math(EXPR actual_length "${actual_length} / 2")

set(faults "")
if(NOT status STREQUAL "0")
    string(APPEND faults "exit status ${status}, not 0\n")
endif()
if(NOT error_text STREQUAL "")
    string(APPEND faults "standard error is not empty:\n${error_text}\n")
endif()
if(NOT actual STREQUAL expected)
    # The first byte that differs, counted from 0.
    set(at 0)
    while(at LESS actual_length AND at LESS expected_length)
        math(EXPR digit "2 * ${at}")
        string(SUBSTRING "${actual}" ${digit} 2 a)
        string(SUBSTRING "${expected}" ${digit} 2 e)
        if(NOT a STREQUAL e)
            break()
        endif()
        math(EXPR at "${at} + 1")
    endwhile()
    string(APPEND faults "standard output differs from ${expected_file} (CRLF ${CRLF}) at byte ${at}: "
        "${actual_length} bytes written, ${expected_length} expected; they are kept in ${output}\n")
endif()
if(faults)
    message(FATAL_ERROR "${name}: ${faults}")
endif()
message(STATUS "${name}: ${actual_length} bytes as expected")
