# Warnings for the project's own code; third-party headers come in as system headers.
add_library(jadde_warnings INTERFACE)
target_compile_options(jadde_warnings INTERFACE -Wall -Wextra)
# GCC 12 warns inside libstdc++ on "text" + std::string at -O2 and above, a false alarm the
# compiler's own bug list carries (105651); optimised builds stay clean without it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(jadde_warnings INTERFACE -Wno-restrict)
endif()
