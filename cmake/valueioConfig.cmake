# CMake package of the valueio library: defines the imported target
# valueio::valueio, which needs C++17 and so compiles its consumers as C++17
# at least (the compile feature cxx_std_17).
# SPDX-License-Identifier: MIT
include("${CMAKE_CURRENT_LIST_DIR}/valueioTargets.cmake")
