# The release headings of a changelog as cmake/Changelog.cmake reads them,
# one row a case: each row writes its CHANGELOG.md into WORK, reads it for
# the version 2.0.0, and compares the date found for that version, the
# releases (oldest first, <version>=<date>=<days since 1970-01-01>) and the
# messages that the package build stops on, each whole, with the row's.
# Every row runs; the test fails after the last, naming each field of each
# row that differs. CTest runs it as the test `changelog`:
#
#   cmake -DCHANGELOG_MODULE=<cmake/Changelog.cmake> -DWORK=<dir> -P changelog_test.cmake

cmake_minimum_required(VERSION 3.25)

foreach(variable CHANGELOG_MODULE WORK)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "changelog_test.cmake: ${variable} is not given")
    endif()
endforeach()
include("${CHANGELOG_MODULE}")

set(failures "")

# A row: its name, the changelog's text, then what is expected of it.
function(changelog_case name text date releases messages)
    set(file "${WORK}/${name}/CHANGELOG.md")
    file(WRITE "${file}" "${text}")
    matrix_changelog("${file}" 2.0.0)
    set(differences "")
    foreach(field date releases messages)
        if(field STREQUAL "date")
            set(got "${matrix_release_date}")
        elseif(field STREQUAL "releases")
            set(got "${matrix_changelog_releases}")
        else()
            set(got "${matrix_changelog_messages}")
        endif()
        if(NOT got STREQUAL ${field})
            string(APPEND differences "${name}, ${field}:\n  expected: [${${field}}]\n  got:      [${got}]\n")
        endif()
    endforeach()
    set(failures "${failures}${differences}" PARENT_SCOPE)
endfunction()

# Headings beside the releases, `;` and `[` in them, an undated release
# after the version asked about, two releases of one day, and the first
# day there can be.
changelog_case(AsKeepAChangelogWritesThem
    "# Changelog\n\n## [Unreleased]\n\n### Fixed; in part [see below\n\n## [2.1.0]\n\n## [2.0.0] - 2026-12-24\n\n### Added\n\n## [1.1.0] - 2026-12-24\n\n## [1.0.0] - 1970-01-01\n"
    2026-12-24
    "1.0.0=1970-01-01=0;1.1.0=2026-12-24=20811;2.0.0=2026-12-24=20811"
    "")

# Keep a Changelog's withdrawn release, white space after a heading, and
# CRLF line ends.
changelog_case(YankedAndWhiteSpace
    "## [2.0.0] - 2026-12-24 [YANKED]\t\r\n## [1.1.0] - 2026-12-23   \r\n## [1.0.0] - 2026-12-22 [YANKED]\r\n"
    2026-12-24
    "1.0.0=2026-12-22=20809;1.1.0=2026-12-23=20810;2.0.0=2026-12-24=20811"
    "")

# Text after the date: the headings below it are read all the same.
changelog_case(TextAfterTheDate
    "## [2.0.0] - 2026-12-25; withdrawn\n## [1.2.0] - 2026-12-24 [draft\n## [1.1.0] - 2026-12-23 [yanked]\n## [1.0.0] - 2026-12-22\n"
    ""
    "1.0.0=2026-12-22=20809"
    "CHANGELOG.md:1: the release heading \"## [2.0.0] - 2026-12-25; withdrawn\" has \"; withdrawn\" after its date: a release heading ends with its date, or with \" [YANKED]\" after it.
CHANGELOG.md:2: the release heading \"## [1.2.0] - 2026-12-24 [draft\" has \" [draft\" after its date: a release heading ends with its date, or with \" [YANKED]\" after it.
CHANGELOG.md:3: the release heading \"## [1.1.0] - 2026-12-23 [yanked]\" has \" [yanked]\" after its date: a release heading ends with its date, or with \" [YANKED]\" after it.")

# No date, or something else in its place.
changelog_case(NoDate
    "## [2.0.0]\n## [1.3.0]  \n## [1.2.0] - soon\n## [1.1.0] 2026-12-23\n## [1.0.0] - 2026-12-22\n"
    ""
    "1.0.0=2026-12-22=20809"
    "CHANGELOG.md:2: the release heading \"## [1.3.0]  \" gives no date as \"## [1.3.0] - <YYYY>-<MM>-<DD>\"; date it the day that release was made.
CHANGELOG.md:3: the release heading \"## [1.2.0] - soon\" gives \"soon\" where its date stands: write the date <YYYY>-<MM>-<DD>, as \"## [1.2.0] - <YYYY>-<MM>-<DD>\".
CHANGELOG.md:4: the release heading \"## [1.1.0] 2026-12-23\" has \" 2026-12-23\" after its version, not \" - <YYYY>-<MM>-<DD>\": head it \"## [1.1.0] - <YYYY>-<MM>-<DD>\".
CHANGELOG.md:1: \"## [2.0.0]\", the entry of 2.0.0, gives no date: head it \"## [2.0.0] - <YYYY>-<MM>-<DD>\", dated the day it is made.")

# The version asked about has no heading, or one whose version is not
# written [<major>.<minor>.<patch>].
changelog_case(NoEntry
    "## [Unreleased]\n## [2.0.0 - 2026-12-25\n## [1.1] - 2026-12-23\n## [1.0.0] - 2026-12-22\n"
    ""
    "1.0.0=2026-12-22=20809"
    "CHANGELOG.md:2: the release heading \"## [2.0.0 - 2026-12-25\" does not give its version as [<major>.<minor>.<patch>]: head a release \"## [<major>.<minor>.<patch>] - <YYYY>-<MM>-<DD>\".
CHANGELOG.md:3: the release heading \"## [1.1] - 2026-12-23\" does not give its version as [<major>.<minor>.<patch>]: head a release \"## [<major>.<minor>.<patch>] - <YYYY>-<MM>-<DD>\".
CHANGELOG.md has no entry for 2.0.0: give it a section headed \"## [2.0.0] - <YYYY>-<MM>-<DD>\", dated the day it is made, above the one before it.")

# Days that do not exist, and a leap day that does.
changelog_case(NoSuchDay
    "## [2.0.0] - 2026-02-29\n## [1.1.0] - 2026-13-01\n## [1.0.0] - 2024-02-29\n"
    ""
    "1.0.0=2024-02-29=19782"
    "CHANGELOG.md:1: the release heading \"## [2.0.0] - 2026-02-29\" gives 2026-02-29, which is no date: February 2026 has 28 days.
CHANGELOG.md:2: the release heading \"## [1.1.0] - 2026-13-01\" gives 2026-13-01, which is no date: there is no month 13.")

changelog_case(BeforeNineteenSeventy
    "## [2.0.0] - 2026-12-25\n## [1.1.0] - 1969-12-31\n## [1.0.0] - 0000-01-01\n"
    2026-12-25
    "2.0.0=2026-12-25=20812"
    "CHANGELOG.md:2: the release heading \"## [1.1.0] - 1969-12-31\" gives 1969-12-31, before 1970-01-01, which no release can be dated: date it the day that release was made.
CHANGELOG.md:3: the release heading \"## [1.0.0] - 0000-01-01\" gives 0000-01-01, before 1970-01-01, which no release can be dated: date it the day that release was made.")

changelog_case(DatedBeforeTheOneBelow
    "## [2.0.0] - 2026-12-21\n## [1.0.0] - 2026-12-22\n"
    2026-12-21
    "1.0.0=2026-12-22=20809;2.0.0=2026-12-21=20808"
    "CHANGELOG.md:1: \"## [2.0.0] - 2026-12-21\" is dated before \"## [1.0.0] - 2026-12-22\" below it: date each release on or after the one below it, a new one with the day it is made.")

# Versions out of order, and one given twice: the later heading is left
# out, and named.
changelog_case(VersionsOutOfOrderOrTwice
    "## [2.0.0] - 2026-12-25\n## [1.0.0] - 2026-12-22\n## [1.1.0] - 2026-12-24\n## [1.0.0] - 2026-12-21\n"
    2026-12-25
    "1.0.0=2026-12-22=20809;2.0.0=2026-12-25=20812"
    "CHANGELOG.md:3: the release heading \"## [1.1.0] - 2026-12-24\" stands below \"## [1.0.0] - 2026-12-22\" (line 2), an older version's: the releases stand newest first, each version below the one above it.
CHANGELOG.md:4: the release heading \"## [1.0.0] - 2026-12-21\" is a second entry of 1.0.0, below \"## [1.0.0] - 2026-12-22\" (line 2): give each release one section.")

if(NOT failures STREQUAL "")
    message(FATAL_ERROR "changelog_test.cmake: these rows differ:\n${failures}")
endif()
message(STATUS "changelog_test.cmake: every row as expected")
