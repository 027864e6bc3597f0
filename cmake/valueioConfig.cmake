# CMake package of the valueio library: defines the imported target valueio::valueio.
include("${CMAKE_CURRENT_LIST_DIR}/valueioTargets.cmake")
