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
# It also sets the prefix of the DEB's pkg-config file to /usr, plainly: an
# install's file finds its prefix from its own place (Install.cmake), for a
# tree installed with --prefix or moved, which a package's never is; the
# DEB's gives includedir=${prefix}/include with prefix=/usr. Before all
# this it checks CHANGELOG.md, as the package preset did as it configured.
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

# The releases of CHANGELOG.md (Changelog.cmake reads them), oldest first,
# up to this package's version: the package preset has checked them as it
# configured, and they are checked again here for a DEB of another build.
# CHANGELOG.md gives a day, and each entry of changelog.Debian is dated at
# midnight of it and a minute more for each older release of the same day:
# lintian wants each entry dated after the one below it
# (latest-changelog-entry-without-new-date), and so a second release on one
# day is dated 00:01, a third 00:02.
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)
matrix_changelog_require("${doc}/CHANGELOG.md" "${CPACK_PACKAGE_VERSION}"
    "CPack cannot make the DEB's changelog.Debian from CHANGELOG.md:")
set(entries "")
set(previous_day "")
foreach(release IN LISTS matrix_changelog_releases)
    string(REPLACE "=" ";" release "${release}")
    list(GET release 0 version)
    list(GET release 2 day)
    if(day EQUAL previous_day)
        math(EXPR minutes "${minutes} + 1")
    else()
        set(minutes 0)
    endif()
    matrix_debian_date(${day} ${minutes} date)
    string(PREPEND entries
        "${CPACK_DEBIAN_PACKAGE_NAME} (${version}-1) unstable; urgency=medium\n"
        "\n"
        "  * Release ${version} of the project; its changes are in changelog.gz.\n"
        "\n"
        " -- ${CPACK_PACKAGE_CONTACT}  ${date}\n"
        "\n")
    set(previous_day ${day})
endforeach()
string(REGEX REPLACE "\n$" "" entries "${entries}")
file(WRITE "${doc}/changelog.Debian" "${entries}")
file(COPY_FILE "${doc}/CHANGELOG.md" "${doc}/changelog")
file(REMOVE "${doc}/LICENSE")
file(CREATE_LINK copyright "${doc}/LICENSE" SYMBOLIC)

set(pc "${root}/${CPACK_MATRIX_PC_FILE}")
file(READ "${pc}" content)
if(NOT content MATCHES "(^|\n)prefix=")
    message(FATAL_ERROR "${CPACK_MATRIX_PC_FILE} has no line prefix=...")
endif()
string(REGEX REPLACE "(^|\n)prefix=[^\n]*" "\\1prefix=${CPACK_PACKAGING_INSTALL_PREFIX}" plain
    "${content}")
file(WRITE "${pc}" "${plain}")

foreach(file "${root}/${CPACK_MATRIX_MAN_PAGE}" "${doc}/changelog" "${doc}/changelog.Debian")
    execute_process(COMMAND ${MATRIX_GZIP} -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
