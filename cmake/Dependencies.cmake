# Every outside library. cmake/Layers.cmake says which layer links which.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Boost 1.81 REQUIRED COMPONENTS json)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
find_library(PHYSFS_LIBRARY NAMES physfs REQUIRED)
find_path(PHYSFS_INCLUDE_DIR physfs.h REQUIRED)
find_path(STB_INCLUDE_DIR stb/stb_image.h REQUIRED)
find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)

add_library(qv_physfs INTERFACE)
target_include_directories(qv_physfs SYSTEM INTERFACE ${PHYSFS_INCLUDE_DIR})
target_link_libraries(qv_physfs INTERFACE ${PHYSFS_LIBRARY})
add_library(qv_stb INTERFACE)
target_include_directories(qv_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

set(QV_OTA_MANIFEST_URL "https://updates.quorvane.example/ota/manifest.json"
    CACHE STRING "Address of the resource pack manifest")
