# The layers of the code, what each may include, and which outside libraries each may
# use. One table for two checks:
#  - the build makes one library per engine layer from it, linking only the layers below
#    and, privately, the outside libraries of that layer alone, so that an include across
#    a forbidden edge does not compile where the compiler can tell (SDL, HarfBuzz,
#    FreeType, libsecret have include folders of their own);
#  - scripts/check_includes.cmake holds every source file to it where the compiler
#    cannot tell: the repository root and /usr/include (GL, curl, Beast, PhysicsFS, ...)
#    are visible to every target.
# A file belongs to the longest layer folder that holds it. tests/, bench/ and fuzz/ may
# include anything.
# Plain data only: scripts include this file too.

set(QV_ENGINE_LAYERS
  engine/core engine/i18n engine/platform engine/scene engine/text engine/ui engine/render)
set(QV_GAME_LAYERS
  game/data game/core game/ui game/campus game/world game/boot game/main)
set(QV_LAYERS ${QV_ENGINE_LAYERS} ${QV_GAME_LAYERS} app server)

# The layers each layer may include besides its own files. The engine knows nothing of
# the game; the game's core services know nothing of its interface or its views.
set(QV_USES_engine/core "")
set(QV_USES_engine/i18n engine/core)
set(QV_USES_engine/platform engine/core)
set(QV_USES_engine/scene engine/core)
set(QV_USES_engine/text engine/core)
set(QV_USES_engine/ui engine/core engine/text)
set(QV_USES_engine/render engine/core engine/platform engine/scene engine/text engine/ui)
set(QV_USES_game/data engine/core)
set(QV_USES_game/core ${QV_ENGINE_LAYERS} game/data)
set(QV_USES_game/ui ${QV_ENGINE_LAYERS} game/data game/core)
set(QV_USES_game/campus ${QV_ENGINE_LAYERS} game/data game/core game/ui)
set(QV_USES_game/world ${QV_ENGINE_LAYERS} game/data game/core game/ui)
set(QV_USES_game/boot ${QV_ENGINE_LAYERS} game/data game/core game/ui)
set(QV_USES_game/main ${QV_ENGINE_LAYERS} game/data game/core game/ui game/campus game/world)
set(QV_USES_app ${QV_LAYERS})
list(REMOVE_ITEM QV_USES_app app server)
set(QV_USES_server engine/core game/data)

# Outside libraries that only some layers may include: the headers' pattern (as written
# between < >), the layers, and the build targets that those layers link privately.
# Every other outside header (the standard library, POSIX, Boost.JSON, GLM) is free.
set(QV_OUTSIDE sdl gl curl beast physfs secret stb ssl text sqlite testing)

set(QV_OUTSIDE_sdl_HEADERS "^SDL[_.]|^SDL2/")
set(QV_OUTSIDE_sdl_LAYERS engine/platform)
set(QV_OUTSIDE_sdl_TARGETS PkgConfig::SDL2 PkgConfig::SDL2_MIXER)

set(QV_OUTSIDE_gl_HEADERS "^(GLES[0-9]*|EGL|KHR|GL)/")
set(QV_OUTSIDE_gl_LAYERS engine/render engine/platform)
set(QV_OUTSIDE_gl_TARGETS PkgConfig::GLES PkgConfig::EGL)

set(QV_OUTSIDE_curl_HEADERS "^curl/")
set(QV_OUTSIDE_curl_LAYERS engine/platform)
set(QV_OUTSIDE_curl_TARGETS CURL::libcurl)

set(QV_OUTSIDE_beast_HEADERS "^boost/(asio|beast)[/.]")
set(QV_OUTSIDE_beast_LAYERS engine/platform server)
# Their compiled parts (external/); the server links them itself.
set(QV_OUTSIDE_beast_TARGETS qv_asio qv_asio_ssl)

set(QV_OUTSIDE_physfs_HEADERS "^physfs\\.h$")
set(QV_OUTSIDE_physfs_LAYERS engine/platform)
set(QV_OUTSIDE_physfs_TARGETS qv_physfs)

set(QV_OUTSIDE_secret_HEADERS "^(libsecret|glib|gio|gobject)/|^glib(-object)?\\.h$")
set(QV_OUTSIDE_secret_LAYERS engine/platform)
set(QV_OUTSIDE_secret_TARGETS PkgConfig::LIBSECRET)

set(QV_OUTSIDE_stb_HEADERS "^stb/")
set(QV_OUTSIDE_stb_LAYERS engine/platform)
set(QV_OUTSIDE_stb_TARGETS qv_stb)

set(QV_OUTSIDE_ssl_HEADERS "^openssl/")
set(QV_OUTSIDE_ssl_LAYERS engine/platform server)
set(QV_OUTSIDE_ssl_TARGETS OpenSSL::SSL OpenSSL::Crypto)

set(QV_OUTSIDE_text_HEADERS "^(hb\\.h|hb-|ft2build\\.h|freetype/|fontconfig/)")
set(QV_OUTSIDE_text_LAYERS engine/text)
set(QV_OUTSIDE_text_TARGETS PkgConfig::HARFBUZZ PkgConfig::FREETYPE PkgConfig::FONTCONFIG)

set(QV_OUTSIDE_sqlite_HEADERS "^sqlite3\\.h$")
set(QV_OUTSIDE_sqlite_LAYERS server)
set(QV_OUTSIDE_sqlite_TARGETS "")

set(QV_OUTSIDE_testing_HEADERS "^(gtest|gmock|benchmark)/|^httplib\\.h$")
set(QV_OUTSIDE_testing_LAYERS "")
set(QV_OUTSIDE_testing_TARGETS "")
