# CMake package of the valueio library: defines the imported target valueio::valueio.
# SPDX-License-Identifier: MIT
include("${CMAKE_CURRENT_LIST_DIR}/valueioTargets.cmake")
