# Unity builds: a library's files are compiled in batches of BATCH, each batch one
# compiler run, so that the headers they share are parsed, and the inline code they share
# is optimised, once per batch instead of once per file. Files of a batch share one
# translation unit: file-local helpers need names of their own there.
# qv_unity_build(TARGET BATCH [SOLO...]): SOLO files (relative to the target's folder),
# the long ones, are compiled on their own and alongside the batches.
function(qv_unity_build target batch)
  if(NOT QV_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  if(ARGN)
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
