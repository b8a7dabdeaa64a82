set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Designated initialisers may leave members out; g++ 12 reports -Wrestrict inside std::string falsely.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
add_compile_options(-ffp-contract=off -pthread)
add_compile_definitions(GLM_FORCE_CTOR_INIT FMT_SHARED)
# Exported symbols give the stack traces in the log their names.
add_link_options(-pthread -rdynamic)

set(HOLDOUT_SANITIZERS "" CACHE STRING "Value for -fsanitize=, or empty")
if(HOLDOUT_SANITIZERS)
    add_compile_options(-fsanitize=${HOLDOUT_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    # The checks add so many pointers that relocating them would take longer than most tests do.
    add_link_options(-fsanitize=${HOLDOUT_SANITIZERS} -no-pie)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Relative paths let several checkouts share one cache; the rest lets it cache precompiled headers.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
