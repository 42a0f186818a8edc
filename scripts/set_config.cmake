# Sets one text setting in a client_config.json, keeping every other setting the file
# holds (the file is made when missing, or replaced when it is not a JSON object).
#   cmake -DFILE=path/client_config.json -DKEY=ota_manifest_url -DVALUE=http://... -P set_config.cmake
if(NOT FILE OR NOT KEY)
  message(FATAL_ERROR "set_config.cmake needs FILE and KEY")
endif()
set(doc "{}")
if(EXISTS "${FILE}")
  file(READ "${FILE}" text)
  string(JSON kind ERROR_VARIABLE not_json TYPE "${text}")
  if(NOT not_json AND kind STREQUAL "OBJECT")
    set(doc "${text}")
  endif()
endif()
string(JSON doc SET "${doc}" "${KEY}" "\"${VALUE}\"")
get_filename_component(folder "${FILE}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${FILE}" "${doc}\n")
