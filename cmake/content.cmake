# The target `content` packs content/ into the build's "package" folder. The packer runs again when it or a
# source has changed. Rendered pictures, sounds and clips are shared by all presets.
set(HOLDOUT_CONTENT_CACHE ${PROJECT_SOURCE_DIR}/build/content-cache CACHE PATH "Keeps rendered media between builds")
set(HOLDOUT_PACK_OPTIONS "" CACHE STRING "Further options of the packer, such as --keep-going")

file(GLOB_RECURSE content_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
# The list is a dependency too, so that removing a source is noticed.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/content_sources.txt CONTENT "${content_sources}")

# Makes `target`, which packs into `folder` of the build with some further options.
function(holdout_package target folder)
    add_custom_command(
        OUTPUT ${PROJECT_BINARY_DIR}/${target}.stamp
        COMMAND holdout-pack content ${PROJECT_BINARY_DIR}/${folder} --cache ${HOLDOUT_CONTENT_CACHE} ${ARGN}
                --resource-version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR} ${HOLDOUT_PACK_OPTIONS}
        COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/${target}.stamp
        BYPRODUCTS ${PROJECT_BINARY_DIR}/${folder}/AssetBundle/AssetBundle
        DEPENDS holdout-pack ${content_sources} ${PROJECT_BINARY_DIR}/content_sources.txt
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "Packing content into ${folder}")
    add_custom_target(${target} ALL DEPENDS ${PROJECT_BINARY_DIR}/${target}.stamp)
endfunction()

holdout_package(content package)
# The same with content/fixtures, which players do not get. It comes second, so that it finds the media rendered.
holdout_package(fixtures fixture-package --fixtures)
add_dependencies(fixtures content)
add_dependencies(game-tests fixtures)
add_dependencies(holdout-bench fixtures)
