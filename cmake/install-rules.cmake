# Install rules: the programs with their manual pages and bash completion, the
# valueio library with its header, CMake package and pkg-config file.
# SPDX-License-Identifier: MIT
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(DOVETAIL_RUNTIME_COMPONENT dovetail_Runtime)
set(DOVETAIL_DEVELOPMENT_COMPONENT dovetail_Development)

# Compresses a file as Debian wants its manual pages and changelogs: gzip -9n,
# with neither the file's name nor its time in the header. Without gzip (on
# Windows) the file stays as it is. Sets <out_var> to the file to install.
find_program(DOVETAIL_GZIP gzip)
function(dovetail_compressed source out_var)
    if(NOT DOVETAIL_GZIP)
        set(${out_var} ${source} PARENT_SCOPE)
        return()
    endif()
    get_filename_component(name ${source} NAME)
    set(copy ${PROJECT_BINARY_DIR}/compressed/${name})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND ${DOVETAIL_GZIP} -9nf ${copy}
        DEPENDS ${source}
        COMMENT "Compressing ${name}"
        VERBATIM)
    add_custom_target(compress_${name} ALL DEPENDS ${copy}.gz)
    set(${out_var} ${copy}.gz PARENT_SCOPE)
endfunction()

# `cmake --install --strip` (and CPack, which strips what it packages) strips
# the programs and a shared library but leaves the compiler's notes in them,
# and a static library as it is: each is stripped as Debian's dh_strip would.
function(dovetail_install_strip target destination component)
    if(NOT CMAKE_STRIP)
        return()
    endif()
    set(file "$<TARGET_FILE_NAME:${target}>")
    if(IS_ABSOLUTE "${destination}")
        set(file "\$ENV{DESTDIR}${destination}/${file}")
    else()
        set(file "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/${file}")
    endif()
    get_target_property(type ${target} TYPE)
    set(strip_debug "")
    if(type STREQUAL "STATIC_LIBRARY")
        set(strip_debug "--strip-debug")
    endif()
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" ${strip_debug}
                --remove-section=.comment --remove-section=.note \"${file}\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()"
        COMPONENT ${component})
endfunction()

if(DOVETAIL_BUILD_PROGRAMS)
    # The calculator and its companion, their manual pages and the drawings the
    # manual pages refer to.
    install(TARGETS dovetail dovetail-target
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT ${DOVETAIL_RUNTIME_COMPONENT})
    foreach(program dovetail dovetail-target)
        dovetail_install_strip(${program} ${CMAKE_INSTALL_BINDIR} ${DOVETAIL_RUNTIME_COMPONENT})
    endforeach()
    foreach(page dovetail.1 dovetail-target.1)
        dovetail_compressed(${PROJECT_SOURCE_DIR}/man/${page} installed_page)
        install(FILES ${installed_page}
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
            COMPONENT ${DOVETAIL_RUNTIME_COMPONENT})
    endforeach()
    install(FILES ${PROJECT_SOURCE_DIR}/docs/dovetail.svg ${PROJECT_SOURCE_DIR}/docs/pin_range.svg
        DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT ${DOVETAIL_RUNTIME_COMPONENT})
    # Bash completion of both programs, under each command's name, where
    # bash-completion looks for it.
    foreach(program dovetail dovetail-target)
        install(FILES ${PROJECT_SOURCE_DIR}/completions/dovetail.bash
            DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
            RENAME ${program}
            COMPONENT ${DOVETAIL_RUNTIME_COMPONENT})
    endforeach()
    # With valueio shared, the installed programs find it from where they
    # land, wherever the prefix: a runpath relative to their own directory.
    # A static valueio (the packages' build) needs none, and gets none.
    if(BUILD_SHARED_LIBS AND NOT WIN32)
        if(APPLE)
            set(origin @loader_path)
        else()
            set(origin $ORIGIN)
        endif()
        file(RELATIVE_PATH bin_to_lib /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${CMAKE_INSTALL_LIBDIR})
        if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
            set(bin_to_lib_runpath "${CMAKE_INSTALL_LIBDIR}")
        else()
            set(bin_to_lib_runpath "${origin}/${bin_to_lib}")
        endif()
        set_target_properties(dovetail dovetail-target PROPERTIES
            INSTALL_RPATH "${bin_to_lib_runpath}")
    endif()
endif()

# The library and its headers, which consumers include as <valueio/valueio.h>.
install(TARGETS valueio
    EXPORT valueioTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        COMPONENT ${DOVETAIL_DEVELOPMENT_COMPONENT}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        COMPONENT ${DOVETAIL_DEVELOPMENT_COMPONENT}
        NAMELINK_COMPONENT ${DOVETAIL_DEVELOPMENT_COMPONENT}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        COMPONENT ${DOVETAIL_DEVELOPMENT_COMPONENT})
if(NOT WIN32) # where a shared valueio is a DLL beside the programs
    dovetail_install_strip(valueio ${CMAKE_INSTALL_LIBDIR} ${DOVETAIL_DEVELOPMENT_COMPONENT})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/include/valueio/valueio.h
        ${PROJECT_BINARY_DIR}/include/valueio/export.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/valueio
    COMPONENT ${DOVETAIL_DEVELOPMENT_COMPONENT})

# The CMake package: find_package(valueio CONFIG) gives the target
# valueio::valueio, static or shared as the library was built, with
# VALUEIO_STATIC_DEFINE for a static one.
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

# valueio.pc names absolute directories under the prefix the files are
# installed to, which `cmake --install --prefix` and packaging may choose only
# then: configuring fills in all but the prefix, installing fills that in.
set(VALUEIO_PC_CFLAGS "")
if(NOT BUILD_SHARED_LIBS)
    set(VALUEIO_PC_CFLAGS " -DVALUEIO_STATIC_DEFINE")
endif()
foreach(dir LIBDIR INCLUDEDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
        set(VALUEIO_PC_${dir} "${CMAKE_INSTALL_${dir}}")
    else()
        set(VALUEIO_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
endforeach()
set(VALUEIO_PC_PREFIX "@CMAKE_INSTALL_PREFIX@")
configure_file(${PROJECT_SOURCE_DIR}/cmake/valueio.pc.in ${PROJECT_BINARY_DIR}/valueio.pc.in @ONLY)
install(CODE "configure_file(\"${PROJECT_BINARY_DIR}/valueio.pc.in\" \"${PROJECT_BINARY_DIR}/valueio.pc\" @ONLY)"
    COMPONENT ${DOVETAIL_DEVELOPMENT_COMPONENT})
install(FILES ${PROJECT_BINARY_DIR}/valueio.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
    COMPONENT ${DOVETAIL_DEVELOPMENT_COMPONENT})
