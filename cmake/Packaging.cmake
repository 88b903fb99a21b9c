# `cpack` packs the whole install, the program (and a shared library)
# stripped: on Windows a ZIP (bin\matrixoszlopfelsor.exe; README.md,
# CHANGELOG.md, LICENSE and the docs\ pages README links to beside bin\;
# and for a MinGW-w64 developer the header in include\, the static library
# libmatrixoszlopfelsor.a in lib\, the CMake package in
# lib\cmake\matrixoszlopfelsor and the pkg-config file in lib\pkgconfig, all
# found relative to where the ZIP is unpacked); on Linux a tarball and a
# Debian package, the DEB under /usr (a shared build: the tarball alone). A
# project that takes this one in packs itself, and a build that installs
# nothing packs nothing.
if(NOT PROJECT_IS_TOP_LEVEL OR NOT MATRIX_INSTALL)
    return()
endif()

set(CPACK_PACKAGE_VENDOR "the matrixoszlopfelsor authors")
set(CPACK_PACKAGE_CONTACT
    "the matrixoszlopfelsor authors <matrixoszlopfelsor@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "matrix column enumerator for C++17, with a demonstration program")
set(CPACK_PACKAGE_DESCRIPTION
    "The class matrixoszlopfelsor owns an integer matrix and walks it column by
column through First, Next, Current and End, reads itself from a stream
with >> and writes itself with <<. The package holds the demonstration
program, which runs three walks on standard input and standard output, the
library, its header, and files for CMake's find_package and for
pkg-config.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # The DEB holds the library static. A shared library in a Debian package
    # needs a shlibs file, an ldconfig trigger and a package of its own named
    # after its soname, which this package does not give: the package
    # preset (MATRIX_PACKAGE_DEB) refuses a shared build, any other shared
    # build packs the TGZ alone, and DebianDocs.cmake stops `cpack -G DEB`
    # there.
    if(NOT matrix_library_kind STREQUAL "SHARED_LIBRARY")
        set(CPACK_GENERATOR TGZ DEB)
    else()
        string(CONCAT CPACK_MATRIX_NO_SHARED_DEB
            "The Debian package cannot hold a shared library: it would need a shlibs "
            "file, an ldconfig trigger and a package named after the library's soname "
            "(lintian: no-shlibs, lacks-ldconfig-trigger), which it does not have. "
            "Build the DEB without BUILD_SHARED_LIBS (it holds the static library); "
            "a shared build packs the TGZ alone.")
        if(MATRIX_PACKAGE_DEB)
            message(FATAL_ERROR "${CPACK_MATRIX_NO_SHARED_DEB}")
        endif()
        set(CPACK_GENERATOR TGZ)
    endif()
    # The package preset checks CHANGELOG.md as it configures, before it
    # builds or packs anything: the DEB's changelog.Debian needs a dated
    # entry for this version, and each older release dated with a day that
    # exists, on or after the one below it (Changelog.cmake). Any other
    # build configures with an unreleased version too; `cpack` of it checks
    # as it makes the DEB (DebianDocs.cmake).
    if(MATRIX_PACKAGE_DEB)
        include(${PROJECT_SOURCE_DIR}/cmake/Changelog.cmake)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
            ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
        matrix_changelog_require(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_VERSION}
            "The package build stops as it configures, before it packs anything:")
    endif()
    # The Debian package: matrixoszlopfelsor_<version>-1_<architecture>.deb, the
    # first package of the project's release <version>, the architecture as dpkg
    # names it, the libraries it needs found by dpkg-shlibdeps where that is
    # installed (package dpkg-dev). Its files go under /usr, the library in
    # the multiarch directory, when the build is configured for that prefix
    # (the package preset), as Debian's rules ask.
    set(CPACK_DEBIAN_PACKAGE_NAME ${PROJECT_NAME})
    set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION devel)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    find_program(MATRIX_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(MATRIX_DPKG_SHLIBDEPS)
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    endif()
    # The manual page and the changelogs compressed in the DEB, as Debian's
    # policy asks (DebianDocs.cmake).
    set(CPACK_MATRIX_MAN_PAGE ${CMAKE_INSTALL_MANDIR}/man1/matrixoszlopfelsor.1)
    set(CPACK_MATRIX_DOC_DIR ${CMAKE_INSTALL_DOCDIR})
    # The pkg-config file, given its prefix plainly in the DEB.
    set(CPACK_MATRIX_PC_FILE ${MATRIX_PC_DIR}/matrixoszlopfelsor.pc)
    set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianDocs.cmake)
else()
    set(CPACK_GENERATOR TGZ)
endif()

include(CPack)
