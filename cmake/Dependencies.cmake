# Every outside library, gathered into one interface target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Boost 1.81 REQUIRED COMPONENTS json)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)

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

add_library(qv_deps INTERFACE)
target_include_directories(qv_deps SYSTEM INTERFACE ${PHYSFS_INCLUDE_DIR} ${STB_INCLUDE_DIR})
target_link_libraries(qv_deps INTERFACE
  Boost::json CURL::libcurl OpenSSL::SSL OpenSSL::Crypto Threads::Threads
  PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::GLES PkgConfig::EGL
  PkgConfig::HARFBUZZ PkgConfig::FREETYPE PkgConfig::FONTCONFIG PkgConfig::LIBSECRET
  ${PHYSFS_LIBRARY})
# Boost.Asio and Beast are used as headers only.
target_compile_definitions(qv_deps INTERFACE BOOST_ASIO_NO_DEPRECATED)

set(QV_OTA_MANIFEST_URL "https://updates.quorvane.example/ota/manifest.json"
    CACHE STRING "Address of the resource pack manifest")
