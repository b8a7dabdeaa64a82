# The target `content` packs content/ into the build's "package" folder. The packer runs again when it or a
# source has changed. Rendered pictures, sounds and clips are shared by all presets.
set(HOLDOUT_CONTENT_CACHE ${PROJECT_SOURCE_DIR}/build/content-cache CACHE PATH "Keeps rendered media between builds")
set(HOLDOUT_PACK_OPTIONS "" CACHE STRING "Further options of the packer, such as --keep-going")

file(GLOB_RECURSE content_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
# The list is a dependency too, so that removing a source is noticed.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/content_sources.txt CONTENT "${content_sources}")

add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/content.stamp
    COMMAND holdout-pack content ${PROJECT_BINARY_DIR}/package --cache ${HOLDOUT_CONTENT_CACHE}
            --resource-version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR} ${HOLDOUT_PACK_OPTIONS}
    COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/content.stamp
    BYPRODUCTS ${PROJECT_BINARY_DIR}/package/AssetBundle/AssetBundle
    DEPENDS holdout-pack ${content_sources} ${PROJECT_BINARY_DIR}/content_sources.txt
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Packing content")
add_custom_target(content ALL DEPENDS ${PROJECT_BINARY_DIR}/content.stamp)
