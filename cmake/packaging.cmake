# Debian packages made by CPack: dovetail (the programs and their manual pages)
# and libvalueio-dev (the library). Made from the package preset, which builds
# hardened for /usr, so that the library lands in the multiarch directory.
# SPDX-License-Identifier: MIT
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dovetail)
set(CPACK_PACKAGE_VENDOR "Dovetail developers")
set(CPACK_PACKAGE_CONTACT "Dovetail developers <dovetail@example.invalid>")
# Each package's description below carries its own summary line.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${DOVETAIL_RUNTIME_COMPONENT} ${DOVETAIL_DEVELOPMENT_COMPONENT})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# Both packages come from one source, whose changelog they carry.
set(CPACK_DEBIAN_PACKAGE_SOURCE dovetail)
set(CPACK_STRIP_FILES ON)
# The run-time dependencies (libc, libstdc++) come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_DOVETAIL_RUNTIME_PACKAGE_NAME dovetail)
set(CPACK_DEBIAN_DOVETAIL_RUNTIME_PACKAGE_SECTION math)
set(CPACK_DEBIAN_DOVETAIL_RUNTIME_DESCRIPTION
"calculator for dovetails measured over or between precision pins
An interactive console calculator for the machine shop. It asks whether
the dovetail is male or female, then for the dovetail angle, the pin
diameter, the height or depth and the measurement taken over (male) or
between (female) two precision pins, and reports the widths across the
top and across the bottom of the dovetail. Its companion dovetail-target
works the other way round: from a drawn width it gives the measurement to
aim for while cutting, and checks that the pins suit the dovetail.")

set(CPACK_DEBIAN_DOVETAIL_DEVELOPMENT_PACKAGE_NAME libvalueio-dev)
set(CPACK_DEBIAN_DOVETAIL_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DOVETAIL_DEVELOPMENT_DESCRIPTION
"typed console input and output for C++ (static library)
valueio prompts for a value of one of ten plain types with its default
shown, and prints such a value after a label: fewest exact decimals,
digit grouping and engineering notation. This package holds the static
library, its header, the CMake package valueio (target valueio::valueio)
and the pkg-config file valueio.pc.")

# The machine-readable copyright file (DEP-5), made from LICENSE: Debian
# names the MIT licence's text "Expat".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
    message(FATAL_ERROR "LICENSE is not the MIT licence as cmake/packaging.cmake reads it")
endif()
set(copyright_holders "${CMAKE_MATCH_1}")
# DEP-5 indents the text by one blank and writes an empty line as " .".
string(REPLACE "\n\n" "\n.\n" license_text "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " license_text " ${license_text}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/debian/copyright CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}
Upstream-Contact: ${CPACK_PACKAGE_CONTACT}

Files: *
Copyright: ${copyright_holders}
License: Expat
${license_text}
")

# Each package's documentation folder holds the copyright file and the Debian
# changelog. Only the packages install them: a plain install has no use for them.
dovetail_compressed(${PROJECT_SOURCE_DIR}/cmake/debian/changelog.Debian debian_changelog)
foreach(component RUNTIME DEVELOPMENT)
    install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${debian_changelog}
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_DEBIAN_DOVETAIL_${component}_PACKAGE_NAME}
        COMPONENT ${DOVETAIL_${component}_COMPONENT}
        EXCLUDE_FROM_ALL)
endforeach()

include(CPack)
