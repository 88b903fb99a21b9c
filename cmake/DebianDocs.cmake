# Run by CPack after it has installed the files to pack and before it packs
# them: for the DEB, lays out the documents as Debian's policy asks, each
# compressed with `gzip -9n` (no name or time stamp inside, so the same
# sources give the same package):
# - the manual page;
# - CHANGELOG.md also as changelog.gz, the project's own changelog where
#   Debian looks for it (CHANGELOG.md stays, for README's link);
# - changelog.Debian.gz, the changelog of the package: an entry for the
#   first package of each release in CHANGELOG.md up to this one, dated as
#   CHANGELOG.md dates the release;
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

# The date given as year, month and day, as Debian's changelog writes it:
# "Thu, 24 Dec 2026 00:00:00 +0000". The days since 1970-01-01 are counted
# in the proleptic Gregorian calendar by years that begin in March, so that
# the leap day ends them.
function(matrix_debian_date year month day out)
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR days "${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400
        + (153 * ((${month} + 9) % 12) + 2) / 5 + ${day} - 1 - 719468")
    math(EXPR seconds "${days} * 86400")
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

# The releases of CHANGELOG.md, newest first, each headed
# "## [<major>.<minor>.<patch>] - <year>-<month>-<day>".
set(release_line "^## \\[([0-9]+\\.[0-9]+\\.[0-9]+)\\] - ([0-9]+)-0*([0-9]+)-0*([0-9]+)$")
file(STRINGS "${doc}/CHANGELOG.md" releases REGEX "${release_line}")
set(entries "")
foreach(release IN LISTS releases)
    string(REGEX MATCH "${release_line}" release "${release}")
    set(version ${CMAKE_MATCH_1})
    if(version VERSION_GREATER CPACK_PACKAGE_VERSION)
        continue()
    endif()
    if(entries STREQUAL "" AND NOT version VERSION_EQUAL CPACK_PACKAGE_VERSION)
        break()
    endif()
    matrix_debian_date(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} date)
    string(APPEND entries
        "${CPACK_DEBIAN_PACKAGE_NAME} (${version}-1) unstable; urgency=medium\n"
        "\n"
        "  * Release ${version} of the project; its changes are in changelog.gz.\n"
        "\n"
        " -- ${CPACK_PACKAGE_CONTACT}  ${date}\n"
        "\n")
endforeach()
if(entries STREQUAL "")
    message(FATAL_ERROR "CHANGELOG.md has no dated entry for ${CPACK_PACKAGE_VERSION}")
endif()
string(REGEX REPLACE "\n$" "" entries "${entries}")
file(WRITE "${doc}/changelog.Debian" "${entries}")
file(COPY_FILE "${doc}/CHANGELOG.md" "${doc}/changelog")
file(REMOVE "${doc}/LICENSE")
file(CREATE_LINK copyright "${doc}/LICENSE" SYMBOLIC)

foreach(file "${root}/${CPACK_MATRIX_MAN_PAGE}" "${doc}/changelog" "${doc}/changelog.Debian")
    execute_process(COMMAND ${MATRIX_GZIP} -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
