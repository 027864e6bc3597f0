# Debian packages made by CPack: dovetail (the programs and their manual pages)
# and libvalueio-dev (the library). Made from the package preset, which builds
# hardened for /usr, so that the library lands in the multiarch directory.
# The source package in debian/ makes the same two packages with the same
# files; its control file, copyright file and changelog serve both. CPack's
# programs carry their own C++ runtime (DOVETAIL_STATIC_CXX_RUNTIME), so that
# only the C library is a dependency; the Debian build links it dynamically.
# SPDX-License-Identifier: MIT
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dovetail)
set(CPACK_PACKAGE_VENDOR "Dovetail developers")
# Each package's description below carries its own summary line.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${DOVETAIL_RUNTIME_COMPONENT} ${DOVETAIL_DEVELOPMENT_COMPONENT})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Both packages come from one source, whose changelog they carry.
set(CPACK_DEBIAN_PACKAGE_SOURCE dovetail)
set(CPACK_STRIP_FILES ON)
# The run-time dependencies (libc, and libstdc++ and libgcc unless they are
# linked in) come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The version, a native package's, is the latest entry of debian/changelog.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog latest_entry LIMIT_COUNT 1)
if(NOT latest_entry MATCHES "^dovetail \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "debian/changelog does not begin with version ${PROJECT_VERSION}")
endif()

# The maintainer, and each package's section, Multi-Arch and description,
# from debian/control. Its continuation lines lose their leading blank, which
# CPack puts back.
file(READ ${PROJECT_SOURCE_DIR}/debian/control control)
if(NOT control MATCHES "\nMaintainer: ([^\n]+)")
    message(FATAL_ERROR "debian/control names no maintainer")
endif()
set(CPACK_PACKAGE_CONTACT "${CMAKE_MATCH_1}")
# A field of a package's paragraph in debian/control, or "" when it has none.
function(dovetail_control_field package field out_var)
    string(REGEX MATCH "\nPackage: ${package}\n([^\n]+\n)+" paragraph "${control}")
    string(REGEX MATCH "\n${field}: ([^\n]*(\n [^\n]*)*)" value "${paragraph}")
    string(REPLACE "\n " "\n" value "${CMAKE_MATCH_1}")
    set(${out_var} "${value}" PARENT_SCOPE)
endfunction()
set(CPACK_DEBIAN_DOVETAIL_RUNTIME_PACKAGE_NAME dovetail)
set(CPACK_DEBIAN_DOVETAIL_DEVELOPMENT_PACKAGE_NAME libvalueio-dev)
foreach(component RUNTIME DEVELOPMENT)
    set(prefix CPACK_DEBIAN_DOVETAIL_${component})
    set(package ${${prefix}_PACKAGE_NAME})
    dovetail_control_field(${package} Description ${prefix}_DESCRIPTION)
    if(NOT ${prefix}_DESCRIPTION)
        message(FATAL_ERROR "debian/control describes no package ${package}")
    endif()
    dovetail_control_field(${package} Section section)
    if(NOT section) # the source's
        string(REGEX MATCH "^Source: [^\n]+\nSection: ([^\n]+)" section "${control}")
        set(section "${CMAKE_MATCH_1}")
    endif()
    # CPack has no setting for Multi-Arch: the field follows the section's
    # line in the control file it writes.
    dovetail_control_field(${package} Multi-Arch multi_arch)
    if(multi_arch)
        string(APPEND section "\nMulti-Arch: ${multi_arch}")
    endif()
    set(${prefix}_PACKAGE_SECTION "${section}")
endforeach()

# The machine-readable copyright file (DEP-5) in debian/ carries LICENSE:
# Debian names the MIT licence's text "Expat".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
    message(FATAL_ERROR "LICENSE is not the MIT licence as cmake/packaging.cmake reads it")
endif()
set(copyright_holders "${CMAKE_MATCH_1}")
# DEP-5 indents the text by one blank and writes an empty line as " .".
string(REPLACE "\n\n" "\n.\n" license_text "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " license_text " ${license_text}")
file(READ ${PROJECT_SOURCE_DIR}/debian/copyright copyright)
if(NOT copyright STREQUAL "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}
Upstream-Contact: ${CPACK_PACKAGE_CONTACT}

Files: *
Copyright: ${copyright_holders}
License: Expat
${license_text}
")
    message(FATAL_ERROR "debian/copyright does not carry the licence and copyright of LICENSE")
endif()

# Each package's documentation folder holds the copyright file and the
# changelog, as debhelper installs them for a native package. Only the
# packages install them: a plain install has no use for them.
dovetail_compressed(${PROJECT_SOURCE_DIR}/debian/changelog debian_changelog)
foreach(component RUNTIME DEVELOPMENT)
    install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${debian_changelog}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_DOVETAIL_${component}_PACKAGE_NAME}
        COMPONENT ${DOVETAIL_${component}_COMPONENT}
        EXCLUDE_FROM_ALL)
endforeach()

include(CPack)
