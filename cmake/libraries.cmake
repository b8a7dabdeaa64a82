find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(tsl-ordered-map REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(yaml-cpp REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(ENGINE_LIBS REQUIRED IMPORTED_TARGET
                  bullet freetype2 stb zlib liblzma libmd libxxhash libcurl cpp-httplib)
pkg_check_modules(DESKTOP_LIBS REQUIRED IMPORTED_TARGET
                  sdl2 SDL2_mixer glesv2 libavformat libavcodec libavutil libswscale libswresample)
