# The releases of CHANGELOG.md, read at configure (the manual page's date,
# and the package preset's check, in Install.cmake and Packaging.cmake) and
# by CPack (DebianDocs.cmake, for changelog.Debian). A release is a heading
# "## [<major>.<minor>.<patch>] - <YYYY>-<MM>-<DD>", newest first, as Keep a
# Changelog writes them; "## [Unreleased]" and every other heading are
# passed over, and so are releases after the version asked about.
include_guard(GLOBAL)

# Sets the variable named by days_out to the days since 1970-01-01 of the date
# given, written YYYY-MM-DD, and why_out to empty; or, when it is no date
# (the month is not 01 to 12, or the day not one of that month's: a leap
# year's February has 29, in the proleptic Gregorian calendar), days_out to
# empty and why_out to what says so. The days are counted by years that
# begin in March, so that the leap day ends them.
function(matrix_date_days date days_out why_out)
    set(${days_out} "" PARENT_SCOPE)
    string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" date "${date}")
    # Leading zeros are read as decimal by math().
    math(EXPR year "${CMAKE_MATCH_1}")
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day "${CMAKE_MATCH_3}")
    if(month LESS 1 OR month GREATER 12)
        set(${why_out} "there is no month ${CMAKE_MATCH_2}" PARENT_SCOPE)
        return()
    endif()
    math(EXPR by4 "${year} % 4")
    math(EXPR by100 "${year} % 100")
    math(EXPR by400 "${year} % 400")
    if(month EQUAL 2)
        if(by400 EQUAL 0 OR (by4 EQUAL 0 AND NOT by100 EQUAL 0))
            set(length 29)
        else()
            set(length 28)
        endif()
    elseif(month EQUAL 4 OR month EQUAL 6 OR month EQUAL 9 OR month EQUAL 11)
        set(length 30)
    else()
        set(length 31)
    endif()
    if(day LESS 1 OR day GREATER length)
        set(names January February March April May June July August September October
            November December)
        math(EXPR index "${month} - 1")
        list(GET names ${index} month_name)
        set(${why_out} "${month_name} ${CMAKE_MATCH_1} has ${length} days" PARENT_SCOPE)
        return()
    endif()
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR days "${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400
        + (153 * ((${month} + 9) % 12) + 2) / 5 + ${day} - 1 - 719468")
    set(${days_out} ${days} PARENT_SCOPE)
    set(${why_out} "" PARENT_SCOPE)
endfunction()

# Reads the changelog given for the releases up to the version given, and
# sets in the caller's scope:
#   matrix_release_date      the date of that version's entry, as written,
#                            or empty when it has none (unreleased);
#   matrix_release_problem   why that version has no dated entry, or empty;
#   matrix_changelog_errors  what is wrong with the releases up to it, one
#                            message a line in the file's order, or empty: an older release
#                            heading without a date YYYY-MM-DD, a date that
#                            does not exist (this version's too), a release
#                            dated before the one below it;
#   matrix_changelog_releases  the releases with a date that exists, oldest
#                            first, each as <version>=<date>=<days since
#                            1970-01-01>.
# Each message quotes the heading as the file writes it.
function(matrix_changelog file version)
    get_filename_component(name "${file}" NAME)
    file(STRINGS "${file}" headings REGEX "^## \\[[0-9]+\\.[0-9]+\\.[0-9]+\\]")
    list(REVERSE headings)
    set(errors "")
    set(releases "")
    set(date "")
    set(problem "${name} has no entry for ${version}: give it a section headed \"## [${version}] - <YYYY>-<MM>-<DD>\", dated the day it is made, above the one before it.")
    set(below "")
    set(below_days "")
    foreach(heading IN LISTS headings)
        string(REGEX MATCH "^## \\[([0-9.]+)\\](.*)$" heading "${heading}")
        set(release ${CMAKE_MATCH_1})
        set(rest "${CMAKE_MATCH_2}")
        if(release VERSION_GREATER version)
            continue()
        endif()
        if(NOT rest MATCHES "^ - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
            if(release VERSION_EQUAL version)
                set(problem "${name}: \"${heading}\", the entry of ${version}, gives no date: head it \"## [${version}] - <YYYY>-<MM>-<DD>\", dated the day it is made.")
            else()
                string(PREPEND errors "${name}: the release heading \"${heading}\" gives no date as \"## [${release}] - <YYYY>-<MM>-<DD>\"; date it the day that release was made.\n")
            endif()
            continue()
        endif()
        set(written "${CMAKE_MATCH_1}")
        matrix_date_days("${written}" days why)
        if(days STREQUAL "")
            string(PREPEND errors "${name}: the release heading \"${heading}\" gives ${written}, which is no date: ${why}.\n")
            if(release VERSION_EQUAL version)
                set(problem "")
            endif()
            continue()
        endif()
        if(NOT below_days STREQUAL "" AND days LESS below_days)
            string(PREPEND errors "${name}: \"${heading}\" is dated before \"${below}\" below it: date each release on or after the one below it, a new one with the day it is made.\n")
        endif()
        set(below "${heading}")
        set(below_days ${days})
        list(APPEND releases "${release}=${written}=${days}")
        if(release VERSION_EQUAL version)
            set(date "${written}")
            set(problem "")
        endif()
    endforeach()
    string(REGEX REPLACE "\n$" "" errors "${errors}")
    set(matrix_release_date "${date}" PARENT_SCOPE)
    set(matrix_release_problem "${problem}" PARENT_SCOPE)
    set(matrix_changelog_errors "${errors}" PARENT_SCOPE)
    set(matrix_changelog_releases "${releases}" PARENT_SCOPE)
endfunction()

# Stops, with every message of matrix_changelog, unless the changelog given
# has a dated entry for the version given and each release up to it is
# dated right: what a package needs for its changelog.Debian. The message
# opens with the line given third, which says what stops.
function(matrix_changelog_require file version opening)
    matrix_changelog("${file}" "${version}")
    set(messages "${matrix_changelog_errors}")
    if(NOT matrix_release_problem STREQUAL "")
        if(NOT messages STREQUAL "")
            string(APPEND messages "\n")
        endif()
        string(APPEND messages "${matrix_release_problem}")
    endif()
    if(NOT messages STREQUAL "")
        # Indented, each message stands on a line of its own, as CMake
        # leaves such lines unwrapped.
        string(REPLACE "\n" "\n  " messages "  ${messages}")
        message(FATAL_ERROR "${opening}\n${messages}")
    endif()
    set(matrix_release_date "${matrix_release_date}" PARENT_SCOPE)
    set(matrix_changelog_releases "${matrix_changelog_releases}" PARENT_SCOPE)
endfunction()
