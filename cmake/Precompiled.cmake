# Precompiled headers: the outside headers that nearly every file includes are parsed once
# per build tree instead of once per file. One set for the code (the standard library's
# most used parts, Boost.JSON behind engine/core/Json.hpp, GLM) is built with engine/core,
# whose compile settings the other targets extend, and reused by them; the tests' set adds
# GoogleTest. A target whose settings define macros that those headers look at (the C
# library's feature macros that SDL brings) builds its own.
option(QV_PCH "Precompile the headers that nearly every file includes" ON)
if(QV_FUZZ)
  # clang insists on identical settings for a shared precompiled header, and the fuzz
  # build instruments each library with its own.
  set(QV_PCH OFF)
endif()
set(QV_PCH_CODE
  <algorithm> <cmath> <cstdint> <functional> <memory> <optional> <string> <string_view> <vector>
  <boost/json.hpp> <glm/glm.hpp>)
set(QV_PCH_TESTS ${QV_PCH_CODE} <gtest/gtest.h> <gmock/gmock.h>)

# qv_precompile(TARGET HEADERS...): TARGET builds the precompiled headers.
function(qv_precompile target)
  if(QV_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# qv_reuse_precompiled(FROM TARGETS...): the targets use FROM's precompiled headers.
function(qv_reuse_precompiled from)
  if(QV_PCH)
    foreach(target IN LISTS ARGN)
      get_target_property(kind ${target} TYPE)
      if(NOT kind STREQUAL "INTERFACE_LIBRARY")
        target_precompile_headers(${target} REUSE_FROM ${from})
      endif()
    endforeach()
  endif()
endfunction()
