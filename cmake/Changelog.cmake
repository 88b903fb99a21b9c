# The releases of CHANGELOG.md, read at configure (the manual page's date,
# and the package preset's check, in Install.cmake and Packaging.cmake) and
# by CPack (DebianDocs.cmake, for changelog.Debian). A release is a heading
# "## [<major>.<minor>.<patch>] - <YYYY>-<MM>-<DD>", newest first, each
# version once, as Keep a Changelog writes them, which may end with
# " [YANKED]" (a release withdrawn) and with white space. A heading that
# opens no version ("## [" and a digit), "## [Unreleased]" among them, is
# passed over, and so are the dates of releases after the version asked
# about. The file is read as text, a line at a time: a heading is taken
# whole, whatever it holds (`;` and `[` are characters like any other, not
# CMake's list syntax).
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
#   matrix_changelog_errors  what is wrong with the release headings, one
#                            message a line in the file's order, or empty:
#                            a heading that opens a version ("## [" and a
#                            digit) but does not give it as
#                            [<major>.<minor>.<patch>]; a version not below
#                            the one above it, or given twice; and, up to
#                            the version asked about, a heading with no
#                            date as " - <YYYY>-<MM>-<DD>" after its version
#                            (for that version itself, only where something
#                            else stands there: a heading that ends at its
#                            version, or in white space, is the problem
#                            above), anything after the date but
#                            " [YANKED]" and white space, a date that does
#                            not exist or is before 1970, a release dated
#                            before the one below it;
#   matrix_changelog_messages  the errors, then the problem, one a line:
#                            what the package build stops on;
#   matrix_changelog_releases  the releases up to the version asked about
#                            with a date that exists, from 1970 on, oldest
#                            first, each as <version>=<date>=<days since
#                            1970-01-01>.
# Each message names the file and, but for a version with no entry at all,
# the heading's line, and quotes the heading as the file writes it (without
# a CR of a CRLF line end).
function(matrix_changelog file version)
    get_filename_component(name "${file}" NAME)
    file(READ "${file}" text)

    # The release headings, top to bottom: heading_<n> as written, at line
    # line_<n>, its version version_<n> and what follows the version, rest_<n>,
    # for each n from 1 to count; a heading whose version is malformed, or
    # not below the one above it, is noted as an error and left out.
    # Errors are kept by line, error_<line>, and put in the file's order
    # at the end.
    set(count 0)
    set(number 0)
    set(error_lines "")
    set(above "")
    while(NOT text STREQUAL "")
        string(FIND "${text}" "\n" end)
        if(end EQUAL -1)
            set(line "${text}")
            set(text "")
        else()
            string(SUBSTRING "${text}" 0 ${end} line)
            math(EXPR end "${end} + 1")
            string(SUBSTRING "${text}" ${end} -1 text)
        endif()
        math(EXPR number "${number} + 1")
        if(NOT line MATCHES "^## \\[[0-9]")
            continue()
        endif()
        string(REGEX REPLACE "\r$" "" line "${line}")
        set(quoted "${name}:${number}: the release heading \"${line}\"")
        if(NOT line MATCHES "^## \\[([0-9]+\\.[0-9]+\\.[0-9]+)\\](.*)$")
            list(APPEND error_lines ${number})
            set(error_${number} "${quoted} does not give its version as [<major>.<minor>.<patch>]: head a release \"## [<major>.<minor>.<patch>] - <YYYY>-<MM>-<DD>\".")
            continue()
        endif()
        set(release "${CMAKE_MATCH_1}")
        set(rest "${CMAKE_MATCH_2}")
        if(NOT above STREQUAL "" AND NOT release VERSION_LESS version_${above})
            list(APPEND error_lines ${number})
            if(release VERSION_EQUAL version_${above})
                set(error_${number} "${quoted} is a second entry of ${release}, below \"${heading_${above}}\" (line ${line_${above}}): give each release one section.")
            else()
                set(error_${number} "${quoted} stands below \"${heading_${above}}\" (line ${line_${above}}), an older version's: the releases stand newest first, each version below the one above it.")
            endif()
            continue()
        endif()
        math(EXPR count "${count} + 1")
        set(heading_${count} "${line}")
        set(line_${count} ${number})
        set(version_${count} "${release}")
        set(rest_${count} "${rest}")
        set(above ${count})
    endwhile()

    # Their dates, bottom to top, up to the version asked about.
    set(releases "")
    set(date "")
    set(problem "${name} has no entry for ${version}: give it a section headed \"## [${version}] - <YYYY>-<MM>-<DD>\", dated the day it is made, above the one before it.")
    set(below "")
    set(below_days "")
    set(order "")
    if(count GREATER 0)
        foreach(n RANGE ${count} 1 -1)
            list(APPEND order ${n})
        endforeach()
    endif()
    foreach(n IN LISTS order)
        set(release "${version_${n}}")
        if(release VERSION_GREATER version)
            continue()
        endif()
        set(heading "${heading_${n}}")
        set(quoted "${name}:${line_${n}}: the release heading \"${heading}\"")
        set(fault "")
        if(rest_${n} MATCHES "^[ \t]*$")
            if(release VERSION_EQUAL version)
                set(problem "${name}:${line_${n}}: \"${heading}\", the entry of ${version}, gives no date: head it \"## [${version}] - <YYYY>-<MM>-<DD>\", dated the day it is made.")
                continue()
            endif()
            set(fault "${quoted} gives no date as \"## [${release}] - <YYYY>-<MM>-<DD>\"; date it the day that release was made.")
        elseif(rest_${n} MATCHES "^ - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])( \\[YANKED\\])?[ \t]*$")
            set(written "${CMAKE_MATCH_1}")
            matrix_date_days("${written}" days why)
            string(SUBSTRING "${written}" 0 4 year)
            if(days STREQUAL "")
                set(fault "${quoted} gives ${written}, which is no date: ${why}.")
            elseif(year LESS 1970)
                set(fault "${quoted} gives ${written}, before 1970-01-01, which no release can be dated: date it the day that release was made.")
            endif()
        elseif(rest_${n} MATCHES "^ - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])(.*)$")
            set(fault "${quoted} has \"${CMAKE_MATCH_2}\" after its date: a release heading ends with its date, or with \" [YANKED]\" after it.")
        elseif(rest_${n} MATCHES "^ - (.*)$")
            set(fault "${quoted} gives \"${CMAKE_MATCH_1}\" where its date stands: write the date <YYYY>-<MM>-<DD>, as \"## [${release}] - <YYYY>-<MM>-<DD>\".")
        else()
            set(fault "${quoted} has \"${rest_${n}}\" after its version, not \" - <YYYY>-<MM>-<DD>\": head it \"## [${release}] - <YYYY>-<MM>-<DD>\".")
        endif()
        if(release VERSION_EQUAL version)
            set(problem "")
        endif()
        if(NOT fault STREQUAL "")
            list(APPEND error_lines ${line_${n}})
            set(error_${line_${n}} "${fault}")
            continue()
        endif()
        # A release dated before the one below it is still a release, of
        # a day that exists.
        if(NOT below_days STREQUAL "" AND days LESS below_days)
            list(APPEND error_lines ${line_${n}})
            set(error_${line_${n}} "${name}:${line_${n}}: \"${heading}\" is dated before \"${below}\" below it: date each release on or after the one below it, a new one with the day it is made.")
        endif()
        set(below "${heading}")
        set(below_days ${days})
        list(APPEND releases "${release}=${written}=${days}")
        if(release VERSION_EQUAL version)
            set(date "${written}")
        endif()
    endforeach()

    set(errors "")
    list(SORT error_lines COMPARE NATURAL)
    foreach(number IN LISTS error_lines)
        string(APPEND errors "${error_${number}}\n")
    endforeach()
    set(messages "${errors}")
    if(NOT problem STREQUAL "")
        string(APPEND messages "${problem}\n")
    endif()
    string(REGEX REPLACE "\n$" "" errors "${errors}")
    string(REGEX REPLACE "\n$" "" messages "${messages}")
    set(matrix_release_date "${date}" PARENT_SCOPE)
    set(matrix_release_problem "${problem}" PARENT_SCOPE)
    set(matrix_changelog_errors "${errors}" PARENT_SCOPE)
    set(matrix_changelog_messages "${messages}" PARENT_SCOPE)
    set(matrix_changelog_releases "${releases}" PARENT_SCOPE)
endfunction()

# Stops, with every message of matrix_changelog, unless the changelog given
# has a dated entry for the version given and each release heading is
# right: what a package needs for its changelog.Debian. The message opens
# with the line given third, which says what stops.
function(matrix_changelog_require file version opening)
    matrix_changelog("${file}" "${version}")
    if(NOT matrix_changelog_messages STREQUAL "")
        # Indented, each message stands on a line of its own, as CMake
        # leaves such lines unwrapped.
        string(REPLACE "\n" "\n  " messages "  ${matrix_changelog_messages}")
        message(FATAL_ERROR "${opening}\n${messages}")
    endif()
    set(matrix_release_date "${matrix_release_date}" PARENT_SCOPE)
    set(matrix_changelog_releases "${matrix_changelog_releases}" PARENT_SCOPE)
endfunction()
