# Warnings for the project's own code; third-party headers come in as system headers.
add_library(jadde_warnings INTERFACE)
target_compile_options(jadde_warnings INTERFACE -Wall -Wextra)
