find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(tsl-ordered-map REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(yaml-cpp REQUIRED)
find_package(EXPAT REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(ENGINE_LIBS REQUIRED IMPORTED_TARGET
                  bullet freetype2 stb zlib liblzma libmd libxxhash libcurl cpp-httplib)
pkg_check_modules(DESKTOP_LIBS REQUIRED IMPORTED_TARGET
                  sdl2 SDL2_mixer glesv2 libavformat libavcodec libavutil libswscale libswresample)
# SDL2_mixer passes on feature macros that only its own sources need, and they would void the precompiled headers.
get_target_property(desktop_options PkgConfig::DESKTOP_LIBS INTERFACE_COMPILE_OPTIONS)
list(FILTER desktop_options EXCLUDE REGEX "^-D_(DEFAULT|XOPEN)_SOURCE")
set_property(TARGET PkgConfig::DESKTOP_LIBS PROPERTY INTERFACE_COMPILE_OPTIONS ${desktop_options})
