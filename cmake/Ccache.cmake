# Use ccache when present. The base dir and no-hashdir settings let a fresh
# clone in another folder hit the same cache.
find_program(VEVUVI_CCACHE ccache)
if(VEVUVI_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${VEVUVI_CCACHE})
endif()
