# Warnings for every target of the project (outside headers come in as system headers, so
# their warnings do not count). With QV_WERROR they are errors, except on a target whose
# QV_WARNINGS_NOT_ERRORS property is set, which only reports them.
option(QV_WERROR "Treat warnings as errors" ON)
add_library(qv_warnings INTERFACE)
target_compile_options(qv_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wconversion -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual
  $<$<AND:$<BOOL:${QV_WERROR}>,$<NOT:$<BOOL:$<TARGET_PROPERTY:QV_WARNINGS_NOT_ERRORS>>>>:-Werror>)
