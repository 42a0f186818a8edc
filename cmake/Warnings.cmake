# Warnings for every target of the project (outside headers come in as system headers, so
# their warnings do not count); with QV_WERROR, as the test builds (scripts/run_tests.sh,
# CI) have it, they are errors. A player's build stays off, so that a newer compiler's new
# warning does not stop the game from building.
option(QV_WERROR "Treat warnings as errors" OFF)
add_library(qv_warnings INTERFACE)
target_compile_options(qv_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wconversion -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
  $<$<BOOL:${QV_WERROR}>:-Werror>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports reads and copies past std::string's inline buffer, found after
  # inlining, that the string's own length checks rule out.
  target_compile_options(qv_warnings INTERFACE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()
if(QV_SANITIZE)
  # Under the sanitizers' instrumentation GCC reports uninitialised reads inside the
  # standard library's own inlined code (std::regex, std::function) that are not there;
  # the Release build keeps the warning.
  target_compile_options(qv_warnings INTERFACE -Wno-maybe-uninitialized)
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Clang's -Wconversion also takes in sign conversions, which GCC's leaves out: the same
  # set of warnings on both compilers, so the fuzz build (clang) passes wherever CI does.
  target_compile_options(qv_warnings INTERFACE -Wno-sign-conversion)
endif()
