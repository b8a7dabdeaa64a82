# Library headers that nearly every file includes, compiled once.
set(HOLDOUT_COMMON_HEADERS
    <algorithm> <array> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory> <mutex>
    <optional> <set> <span> <string> <unordered_map> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <tsl/ordered_map.h>)

# Makes `target`, which holds `headers` precompiled for other targets to reuse.
function(holdout_precompiled target)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(${target} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_precompile_headers(${target} PRIVATE ${ARGN})
endfunction()
holdout_precompiled(common_headers ${HOLDOUT_COMMON_HEADERS})

# Lists the C++ sources below some folders, apart from a program's main.cpp.
function(holdout_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# One layer of the program. Linking `name` brings in every one of its objects and those of the layers
# it stands ABOVE: components register themselves, so a linker must not drop a file nothing calls.
function(holdout_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "FOLDERS;SOURCES;ABOVE;USES")
    holdout_sources(sources ${LAYER_FOLDERS})
    add_library(${name}_objects OBJECT ${sources} ${LAYER_SOURCES} ${PROJECT_BINARY_DIR}/empty.cpp)
    target_include_directories(${name}_objects PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools)
    target_link_libraries(${name}_objects PUBLIC fmt::fmt glm::glm tsl::ordered_map ${LAYER_USES})
    foreach(below ${LAYER_ABOVE})
        target_link_libraries(${name}_objects PUBLIC ${below}_objects)
    endforeach()
    target_precompile_headers(${name}_objects REUSE_FROM common_headers)

    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${name}_objects ${LAYER_ABOVE})
    target_sources(${name} INTERFACE $<TARGET_OBJECTS:${name}_objects>)
endfunction()

function(holdout_program name main layer)
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE ${layer})
endfunction()
