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

# Sets the variable named last to up to five lines of the text given as
# hexadecimal, from the one numbered `first` that begins at the byte `start`,
# each on a line of its own after its number, indented, the one numbered
# `marked` marked with ">", quoted, with a CR, a tab, a line end and any other byte
# outside printable ASCII escaped, and cut after 80 bytes.
function(matrix_show_lines hex start first marked out)
    string(LENGTH "${hex}" digits)
    math(EXPR at "2 * ${start}")
    math(EXPR end "${first} + 5")
    set(number ${first})
    set(shown "")
    set(text "")
    set(length 0)
    while(number LESS end)
        set(mark "    ")
        if(number EQUAL marked)
            set(mark "  > ")
        endif()
        if(at GREATER_EQUAL digits)
            if(length GREATER 0)
                string(APPEND shown "${mark}${number}  \"${text}\" (no line end)\n")
            else()
                string(APPEND shown "${mark}${number}  (the output has ended)\n")
            endif()
            break()
        endif()
        string(SUBSTRING "${hex}" ${at} 2 byte)
        math(EXPR at "${at} + 2")
        math(EXPR code "0x${byte}")
        if(byte STREQUAL "0a")
            set(character "\\n")
        elseif(byte STREQUAL "0d")
            set(character "\\r")
        elseif(byte STREQUAL "09")
            set(character "\\t")
        elseif(byte STREQUAL "22" OR byte STREQUAL "5c")
            string(ASCII ${code} character)
            set(character "\\${character}")
        elseif(code LESS 32 OR code GREATER 126)
            set(character "\\x${byte}")
        else()
            string(ASCII ${code} character)
        endif()
        math(EXPR length "${length} + 1")
        if(length LESS_EQUAL 80)
            string(APPEND text "${character}")
        elseif(length EQUAL 81)
            string(APPEND text "...")
        endif()
        if(byte STREQUAL "0a")
            string(APPEND shown "${mark}${number}  \"${text}\"\n")
            set(text "")
            set(length 0)
            math(EXPR number "${number} + 1")
        endif()
    endwhile()
    set(${out} "${shown}" PARENT_SCOPE)
endfunction()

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
    # The first byte that differs, counted from 0, its line, counted from 1,
    # and where that line and the two before it begin.
    set(at 0)
    set(line 1)
    set(starts 0)
    while(at LESS actual_length AND at LESS expected_length)
        math(EXPR digit "2 * ${at}")
        string(SUBSTRING "${actual}" ${digit} 2 a)
        string(SUBSTRING "${expected}" ${digit} 2 e)
        if(NOT a STREQUAL e)
            break()
        endif()
        math(EXPR at "${at} + 1")
        if(a STREQUAL "0a")
            math(EXPR line "${line} + 1")
            list(APPEND starts ${at})
            list(LENGTH starts kept)
            if(kept GREATER 3)
                list(POP_FRONT starts)
            endif()
        endif()
    endwhile()
    list(GET starts -1 line_start)
    math(EXPR column "${at} - ${line_start} + 1")
    list(LENGTH starts before)
    math(EXPR first "${line} - ${before} + 1")
    list(GET starts 0 first_start)
    matrix_show_lines("${actual}" ${first_start} ${first} ${line} shown_actual)
    matrix_show_lines("${expected}" ${first_start} ${first} ${line} shown_expected)
    string(APPEND faults "standard output differs from ${expected_file} (CRLF ${CRLF}) first at "
        "line ${line}, column ${column} (byte ${at}, counted from 0): ${actual_length} bytes "
        "written, ${expected_length} expected; they are kept in ${output}. Lines ${first} on of "
        "what was written:\n${shown_actual}and of ${expected_file}:\n${shown_expected}")
endif()
if(faults)
    message(FATAL_ERROR "${name}: ${faults}")
endif()
message(STATUS "${name}: ${actual_length} bytes as expected")
