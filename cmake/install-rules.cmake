# Install rules: the programs with their manual pages, the valueio library with its header and CMake package.
# SPDX-License-Identifier: MIT
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(DOVETAIL_RUNTIME_COMPONENT dovetail_Runtime)
set(DOVETAIL_DEVELOPMENT_COMPONENT dovetail_Development)

# The calculator and its companion, their manual pages and the drawing the
# manual pages refer to.
install(TARGETS dovetail dovetail-target
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    COMPONENT ${DOVETAIL_RUNTIME_COMPONENT})
install(FILES ${PROJECT_SOURCE_DIR}/man/dovetail.1 ${PROJECT_SOURCE_DIR}/man/dovetail-target.1
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT ${DOVETAIL_RUNTIME_COMPONENT})
install(FILES ${PROJECT_SOURCE_DIR}/docs/dovetail.svg
    DESTINATION ${CMAKE_INSTALL_DOCDIR}
    COMPONENT ${DOVETAIL_RUNTIME_COMPONENT})

# The library and its header, which consumers include as <valueio/valueio.h>.
install(TARGETS valueio
    EXPORT valueioTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        COMPONENT ${DOVETAIL_DEVELOPMENT_COMPONENT}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        COMPONENT ${DOVETAIL_DEVELOPMENT_COMPONENT}
        NAMELINK_COMPONENT ${DOVETAIL_DEVELOPMENT_COMPONENT}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT ${DOVETAIL_DEVELOPMENT_COMPONENT})
install(FILES ${PROJECT_SOURCE_DIR}/include/valueio/valueio.h
        ${PROJECT_BINARY_DIR}/include/valueio/export.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/valueio
    COMPONENT ${DOVETAIL_DEVELOPMENT_COMPONENT})

# The CMake package: find_package(valueio CONFIG) gives the target valueio::valueio.
set(VALUEIO_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/valueio)
write_basic_package_version_file(
    ${PROJECT_BINARY_DIR}/valueioConfigVersion.cmake
    VERSION ${PROJECT_VERSION}
    COMPATIBILITY SameMajorVersion)
install(FILES
        ${PROJECT_SOURCE_DIR}/cmake/valueioConfig.cmake
        ${PROJECT_BINARY_DIR}/valueioConfigVersion.cmake
    DESTINATION ${VALUEIO_PACKAGE_DIR}
    COMPONENT ${DOVETAIL_DEVELOPMENT_COMPONENT})
install(EXPORT valueioTargets
    NAMESPACE valueio::
    DESTINATION ${VALUEIO_PACKAGE_DIR}
    COMPONENT ${DOVETAIL_DEVELOPMENT_COMPONENT})

# Bash completion of both programs, under each command's name, where
# bash-completion looks for it.
foreach(program dovetail dovetail-target)
    install(FILES ${PROJECT_SOURCE_DIR}/completions/dovetail.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME ${program}
        COMPONENT ${DOVETAIL_RUNTIME_COMPONENT})
endforeach()
