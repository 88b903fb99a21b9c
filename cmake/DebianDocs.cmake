# Run by CPack after it has installed the files to pack and before it packs
# them: for the DEB, lays out the documents as Debian's policy asks, each
# compressed with `gzip -9n` (no name or time stamp inside, so the same
# sources give the same package):
# - the manual page;
# - CHANGELOG.md also as changelog.gz, the project's own changelog where
#   Debian looks for it (CHANGELOG.md stays, for README's link);
# - changelog.Debian.gz, the changelog of the package: an entry for the
#   first package of each release in CHANGELOG.md up to this one, on the
#   day CHANGELOG.md gives the release (below: the time of day);
# - and LICENSE, which copyright beside it holds word for word, becomes a
#   link to copyright, for README's link.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
# A shared build makes no DEB (Packaging.cmake says why).
if(DEFINED CPACK_MATRIX_NO_SHARED_DEB)
    message(FATAL_ERROR "${CPACK_MATRIX_NO_SHARED_DEB}")
endif()
find_program(MATRIX_GZIP gzip)
if(NOT MATRIX_GZIP)
    message(FATAL_ERROR "gzip was not found: the DEB's documents cannot be compressed")
endif()
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/${CPACK_MATRIX_DOC_DIR}")

# The days since 1970-01-01 of the date given as year, month and day,
# counted in the proleptic Gregorian calendar by years that begin in March,
# so that the leap day ends them.
function(matrix_days year month day out)
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR days "${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400
        + (153 * ((${month} + 9) % 12) + 2) / 5 + ${day} - 1 - 719468")
    set(${out} ${days} PARENT_SCOPE)
endfunction()

# The day given (days since 1970-01-01) and the minutes after midnight, as
# Debian's changelog writes a date: "Thu, 24 Dec 2026 00:01:00 +0000".
function(matrix_debian_date days minutes out)
    math(EXPR seconds "${days} * 86400 + ${minutes} * 60")
    # string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set; it is set
    # back afterwards, since CPack dates the package's files by it too.
    set(before "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} ${seconds})
    string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
    if(before STREQUAL "")
        unset(ENV{SOURCE_DATE_EPOCH})
    else()
        set(ENV{SOURCE_DATE_EPOCH} "${before}")
    endif()
    set(${out} "${date}" PARENT_SCOPE)
endfunction()

# The releases of CHANGELOG.md, each headed
# "## [<major>.<minor>.<patch>] - <year>-<month>-<day>", newest first; they
# are taken oldest first, up to this package's version. CHANGELOG.md gives a
# day, and each entry of changelog.Debian is dated at midnight of it and a
# minute more for each older release of the same day: lintian wants each
# entry dated after the one below it (latest-changelog-entry-without-new-date),
# and so a second release on one day is dated 00:01, a third 00:02. A
# release dated before the one below it stops the package here.
set(release_line "^## \\[([0-9]+\\.[0-9]+\\.[0-9]+)\\] - ([0-9]+)-0*([0-9]+)-0*([0-9]+)$")
file(STRINGS "${doc}/CHANGELOG.md" releases REGEX "${release_line}")
list(REVERSE releases)
set(entries "")
set(previous "")
set(previous_day "")
set(previous_date "")
foreach(release IN LISTS releases)
    string(REGEX MATCH "${release_line}" release "${release}")
    set(version ${CMAKE_MATCH_1})
    if(version VERSION_GREATER CPACK_PACKAGE_VERSION)
        continue()
    endif()
    set(release_date "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")
    matrix_days(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} day)
    if(previous_day STREQUAL "" OR day GREATER previous_day)
        set(minutes 0)
    elseif(day EQUAL previous_day)
        math(EXPR minutes "${minutes} + 1")
    else()
        message(FATAL_ERROR "CHANGELOG.md dates ${version} ${release_date}, before "
            "${previous} below it (${previous_date}): date each release on or after the "
            "one before it, a new one with the day it is made, and pack again.")
    endif()
    matrix_debian_date(${day} ${minutes} date)
    string(PREPEND entries
        "${CPACK_DEBIAN_PACKAGE_NAME} (${version}-1) unstable; urgency=medium\n"
        "\n"
        "  * Release ${version} of the project; its changes are in changelog.gz.\n"
        "\n"
        " -- ${CPACK_PACKAGE_CONTACT}  ${date}\n"
        "\n")
    set(previous ${version})
    set(previous_day ${day})
    set(previous_date "${release_date}")
endforeach()
if(NOT previous VERSION_EQUAL CPACK_PACKAGE_VERSION)
    message(FATAL_ERROR "CHANGELOG.md has no dated entry for ${CPACK_PACKAGE_VERSION}: give it "
        "a section headed \"## [${CPACK_PACKAGE_VERSION}] - <year>-<month>-<day>\" above "
        "the one before it.")
endif()
string(REGEX REPLACE "\n$" "" entries "${entries}")
file(WRITE "${doc}/changelog.Debian" "${entries}")
file(COPY_FILE "${doc}/CHANGELOG.md" "${doc}/changelog")
file(REMOVE "${doc}/LICENSE")
file(CREATE_LINK copyright "${doc}/LICENSE" SYMBOLIC)

foreach(file "${root}/${CPACK_MATRIX_MAN_PAGE}" "${doc}/changelog" "${doc}/changelog.Debian")
    execute_process(COMMAND ${MATRIX_GZIP} -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
