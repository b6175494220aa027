# Use ccache when present. The base dir and no-hashdir settings let a fresh
# clone in another folder hit the same cache. The size limit holds both legs' objects (plain and
# sanitizer, about 10 GB together); at ccache's default of 5 GB one leg pushes out the other's.
find_program(VEVUVI_CCACHE ccache)
set(VEVUVI_CCACHE_MAXSIZE 20G CACHE STRING "Size limit of the compiler cache")
if(VEVUVI_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_MAXSIZE=${VEVUVI_CCACHE_MAXSIZE}
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${VEVUVI_CCACHE})
endif()
# clang writes the time stamps of a precompiled header's inputs into it, so a header built in a new
# build folder differs from the one before and no object compiled with it is found in the cache.
# Without them a new folder at the same path finds every object. (From a clone at another path
# nothing compiled with a clang precompiled header is found: the header holds its inputs' paths.)
if(VEVUVI_CCACHE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()
