# Debian packages made by CPack: dovetail (the program and its manual page) and libvalueio-dev (the library).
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
# The run-time dependencies (libc, libstdc++) come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_DOVETAIL_RUNTIME_PACKAGE_NAME dovetail)
set(CPACK_DEBIAN_DOVETAIL_RUNTIME_PACKAGE_SECTION math)
set(CPACK_DEBIAN_DOVETAIL_RUNTIME_DESCRIPTION
"dovetail measurement over and between precision pins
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
library, its header and the CMake package valueio (target valueio::valueio).")

include(CPack)
