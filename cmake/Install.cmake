# What `cmake --install` puts under the prefix, in two components:
#
#   runtime      the demonstration program, its manual page, the documents
#                (README, the pages it links to, the changelog and the
#                licence) and a shared library, which the program needs;
#   development  the library, the header, the CMake package
#                (find_package(matrixoszlopfelsor <major>.0 CONFIG))
#                and the pkg-config file.
#
# A plain install puts both, and so does the Windows ZIP. With
# MATRIX_INSTALL off, the default where another project takes this one in,
# nothing is installed.

# The run path by which a program installed in the bin directory finds the
# shared library installed in the lib directory of the same prefix,
# relative to itself, so that the prefix may move: $ORIGIN (@loader_path on
# Apple's systems), then the path from the one directory to the other.
if(APPLE)
    set(matrix_origin @loader_path)
else()
    set(matrix_origin $ORIGIN)
endif()
file(RELATIVE_PATH matrix_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set_property(GLOBAL PROPERTY MATRIX_INSTALL_RPATH "${matrix_origin}/${matrix_bin_to_lib}")

# matrixoszlopfelsor_install_rpath(<target>) adds that run path to the
# install run path of the program named, where the library is shared: the
# demonstration program's, and that of a program of a project that takes
# this one in (add_subdirectory, FetchContent) with BUILD_SHARED_LIBS and
# MATRIX_INSTALL on and installs it in CMAKE_INSTALL_BINDIR. CMake's install
# drops the build tree's run path, and the program would not find the
# library otherwise. Where the library is static (always on Windows) it
# does nothing.
function(matrixoszlopfelsor_install_rpath target)
    get_target_property(kind matrixoszlopfelsor_lib TYPE)
    if(kind STREQUAL "SHARED_LIBRARY")
        get_property(rpath GLOBAL PROPERTY MATRIX_INSTALL_RPATH)
        set_property(TARGET ${target} APPEND PROPERTY INSTALL_RPATH "${rpath}")
    endif()
endfunction()

if(NOT MATRIX_INSTALL)
    return()
endif()

set(MATRIX_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/${PROJECT_NAME})

install(TARGETS matrixoszlopfelsor_lib EXPORT matrixoszlopfelsorTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime
        NAMELINK_COMPONENT development
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
install(FILES matrixoszlopfelsor.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)

# The CMake package: the targets file with matrixoszlopfelsor::matrixoszlopfelsor,
# a config file that loads it, and a version file by which a request for
# a version finds any of the same major version at or above it.
install(EXPORT matrixoszlopfelsorTargets
    NAMESPACE matrixoszlopfelsor::
    DESTINATION ${MATRIX_PACKAGE_DIR}
    COMPONENT development)
include(CMakePackageConfigHelpers)
configure_package_config_file(
    ${PROJECT_SOURCE_DIR}/cmake/matrixoszlopfelsorConfig.cmake.in
    ${PROJECT_BINARY_DIR}/matrixoszlopfelsorConfig.cmake
    INSTALL_DESTINATION ${MATRIX_PACKAGE_DIR})
write_basic_package_version_file(
    ${PROJECT_BINARY_DIR}/matrixoszlopfelsorConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES
    ${PROJECT_BINARY_DIR}/matrixoszlopfelsorConfig.cmake
    ${PROJECT_BINARY_DIR}/matrixoszlopfelsorConfigVersion.cmake
    DESTINATION ${MATRIX_PACKAGE_DIR}
    COMPONENT development)

# The pkg-config file finds the prefix from its own place (${pcfiledir}), so
# it stays right when the tree is installed with --prefix, or moved. The
# DEB's gives the prefix plainly, /usr (DebianDocs.cmake).
set(MATRIX_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${MATRIX_PC_DIR}")
    set(MATRIX_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
    file(RELATIVE_PATH matrix_pc_to_prefix /prefix/${MATRIX_PC_DIR} /prefix)
    string(REGEX REPLACE "/$" "" matrix_pc_to_prefix "${matrix_pc_to_prefix}")
    set(MATRIX_PC_PREFIX "\${pcfiledir}/${matrix_pc_to_prefix}")
endif()
foreach(dir LIBDIR INCLUDEDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
        set(MATRIX_PC_${dir} "${CMAKE_INSTALL_${dir}}")
    else()
        set(MATRIX_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/cmake/matrixoszlopfelsor.pc.in
    ${PROJECT_BINARY_DIR}/matrixoszlopfelsor.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/matrixoszlopfelsor.pc
    DESTINATION ${MATRIX_PC_DIR} COMPONENT development)

if(NOT MATRIX_BUILD_PROGRAM)
    return()
endif()

matrixoszlopfelsor_install_rpath(matrixoszlopfelsor)
install(TARGETS matrixoszlopfelsor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
# README with every document it links to, in the same places relative to it
# as in the sources, so that its links lead to installed files.
if(WIN32)
    # Next to bin\, where a user who unpacks the ZIP sees them.
    set(matrix_doc_dir .)
else()
    set(matrix_doc_dir ${CMAKE_INSTALL_DOCDIR})
    # The manual page, configured in the build directory, where CI checks
    # it: its version from project(), its date from CHANGELOG.md, the day
    # of this version's entry, or "Unreleased" while it has none. The build
    # configures again when CHANGELOG.md changes. Release headings that the
    # package build refuses (Changelog.cmake, Packaging.cmake) are only
    # warned of in any other build, which goes on.
    include(${PROJECT_SOURCE_DIR}/cmake/Changelog.cmake)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
    matrix_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_VERSION})
    if(NOT matrix_changelog_errors STREQUAL "" AND NOT MATRIX_PACKAGE_DEB)
        string(REPLACE "\n" "\n  " errors "  ${matrix_changelog_errors}")
        message(WARNING "The package build (cmake --workflow --preset package) stops on:\n"
            "${errors}")
    endif()
    set(MATRIX_RELEASE_DATE "${matrix_release_date}")
    if(MATRIX_RELEASE_DATE STREQUAL "")
        set(MATRIX_RELEASE_DATE Unreleased)
    endif()
    configure_file(docs/matrixoszlopfelsor.1.in ${PROJECT_BINARY_DIR}/matrixoszlopfelsor.1 @ONLY)
    install(FILES ${PROJECT_BINARY_DIR}/matrixoszlopfelsor.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT runtime)
endif()
install(FILES README.md CHANGELOG.md LICENSE DESTINATION ${matrix_doc_dir} COMPONENT runtime)
install(FILES docs/development.md docs/installing.md docs/running.md docs/streams-and-memory.md
    DESTINATION ${matrix_doc_dir}/docs COMPONENT runtime)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    # Where Debian looks for a package's licence.
    install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright
        COMPONENT runtime)
endif()
