# Run by CPack after it has installed the files to pack and before it packs
# them: for the DEB, compresses the manual page with `gzip -9n` (no name or
# time stamp inside, so the same sources give the same package).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
set(page "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_MATRIX_MAN_PAGE}")
if(NOT EXISTS "${page}")
    return()
endif()
find_program(MATRIX_GZIP gzip)
if(NOT MATRIX_GZIP)
    message(WARNING "gzip was not found: the DEB holds its manual page uncompressed")
    return()
endif()
execute_process(COMMAND ${MATRIX_GZIP} -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
