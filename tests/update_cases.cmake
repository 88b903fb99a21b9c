# Rewrites the expected outputs of the whole-run cases from the built
# program, for a change of output that is meant, then shows what changed for
# the developer to review and commit. A build with tests, other than a
# cross build, runs it as the target update_cases, which no ordinary build
# or test run builds; in the dev build:
#
#   cmake --build build/dev --target update_cases
#
# which builds the program and the tests first, or by hand:
#
#   cmake -DPROGRAM=<program> -DCASES=<dir> -DWORK=<dir>
#         -DPROJECT_VERSION=<version> [-DCRLF=ON] [-DSOURCE=<dir>]
#         [-DTESTS=<build>] -P update_cases.cmake
#
# Each <name>.in in CASES is run as run_case.cmake and program_test run it:
# the file is the program's whole standard input, and <name>.args, if there
# is one, its arguments, one a line. Its standard output becomes <name>.out
# (written anew when there is none), with LF line ends, and with
# @PROJECT_VERSION@ standing where the project's version is. Where CRLF is on
# (a Windows build), CRLF line ends become LF, and a case that has a
# <name>.windows.out gets that file rewritten instead; where it is off, the
# .windows.out files are left as they are, and named. A file whose bytes
# stay the same is not written. A run that does not exit 0, or writes on
# standard error, writes no file and fails the update, after the other cases.
# Last, where SOURCE is in a git checkout, `git diff --stat` and
# `git diff -- tests/cases` show the working tree's changes, the code's
# and the cases'; elsewhere nothing more is shown. Where TESTS names the
# build, whose tests the target has built, the last line gives the command
# that runs them.

cmake_minimum_required(VERSION 3.25)

foreach(variable PROGRAM CASES WORK PROJECT_VERSION)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "update_cases.cmake: ${variable} is not given")
    endif()
endforeach()
file(MAKE_DIRECTORY "${WORK}")
file(GLOB inputs LIST_DIRECTORIES false "${CASES}/*.in")
if(NOT inputs)
    message(FATAL_ERROR "update_cases.cmake: no case (<name>.in) in ${CASES}")
endif()

set(written "")
set(failed "")
set(windows_only "")
set(count 0)
foreach(input IN LISTS inputs)
    get_filename_component(name "${input}" NAME_WLE)
    set(case "${CASES}/${name}")
    math(EXPR count "${count} + 1")
    set(arguments "")
    if(EXISTS "${case}.args")
        file(STRINGS "${case}.args" arguments)
    endif()
    set(target "${case}.out")
    if(CRLF AND EXISTS "${case}.windows.out")
        set(target "${case}.windows.out")
    elseif(EXISTS "${case}.windows.out")
        list(APPEND windows_only "${name}.windows.out")
    endif()

    # Through files, not variables: execute_process drops the CR of each
    # CRLF from what it captures in a variable.
    execute_process(
        COMMAND "${PROGRAM}" ${arguments}
        INPUT_FILE "${input}"
        OUTPUT_FILE "${WORK}/${name}.output"
        ERROR_FILE "${WORK}/${name}.errors"
        RESULT_VARIABLE status)
    file(READ "${WORK}/${name}.errors" errors)
    if(NOT status STREQUAL "0" OR NOT errors STREQUAL "")
        message(NOTICE "${name}: exit status ${status}, standard error:\n${errors}"
            "no file written: a case's run exits 0 and writes nothing on standard error")
        list(APPEND failed "${name}")
        continue()
    endif()

    file(READ "${WORK}/${name}.output" output)
    if(CRLF)
        string(REPLACE "\r\n" "\n" output "${output}")
    endif()
    string(REPLACE "${PROJECT_VERSION}" "@PROJECT_VERSION@" output "${output}")
    set(before "")
    set(existed OFF)
    if(EXISTS "${target}")
        file(READ "${target}" before)
        set(existed ON)
    endif()
    if(existed AND output STREQUAL before)
        continue()
    endif()
    file(WRITE "${target}" "${output}")
    get_filename_component(written_name "${target}" NAME)
    if(existed)
        list(APPEND written "${written_name}")
    else()
        list(APPEND written "${written_name} (new: add it to git and to matrix_cases)")
    endif()
endforeach()

if(written)
    list(LENGTH written changed)
    list(JOIN written "\n  " lines)
    message(STATUS "${count} cases run; ${changed} expected outputs rewritten:\n  ${lines}")
elseif(NOT failed)
    message(STATUS "${count} cases run; every expected output is as the program writes it: no file changed")
else()
    message(STATUS "${count} cases run; no file changed")
endif()
if(windows_only)
    list(JOIN windows_only ", " names)
    message(STATUS "Left as they are, since Windows alone runs them (edit them by hand where "
        "the change reaches them, or update them on Windows): ${names}")
endif()

if(DEFINED SOURCE)
    find_program(git NAMES git)
    set(inside "")
    if(git)
        execute_process(
            COMMAND "${git}" rev-parse --is-inside-work-tree
            WORKING_DIRECTORY "${SOURCE}"
            OUTPUT_VARIABLE inside
            OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET)
    endif()
    if(inside STREQUAL "true")
        file(RELATIVE_PATH cases_path "${SOURCE}" "${CASES}")
        message(STATUS "The working tree's changes, to review before they are committed "
            "(git diff --stat, then git diff -- ${cases_path}):")
        execute_process(COMMAND "${git}" --no-pager diff --stat WORKING_DIRECTORY "${SOURCE}")
        execute_process(COMMAND "${git}" --no-pager diff -- "${cases_path}"
            WORKING_DIRECTORY "${SOURCE}")
    endif()
endif()

if(DEFINED TESTS)
    message(STATUS "The tests are built beside the program; run them: ctest --test-dir ${TESTS}")
endif()

if(failed)
    list(JOIN failed ", " names)
    message(FATAL_ERROR "update_cases.cmake: these cases' runs failed, and their files were not written: ${names}")
endif()
