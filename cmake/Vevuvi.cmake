# Helpers shared by every area of the tree.

function(vevuvi_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers -Winvalid-pch)
endfunction()

# The precompiled headers of the libraries: one for QtCore code, one for QtCore and QCoro code and
# one for widget code, each built once and reused by every library of its kind (a header of its
# own per library cost a compile and about 150 MB of disk each). A library names the headers it
# wants; the one with <QWidget> gets the widget header, one with <QCoroTask> the QCoro one.
set(VEVUVI_PCH_CORE <QString> <QList> <QByteArray> <memory> <optional> <vector>)
function(vevuvi_shared_pch)
  # Written only when its text changes, so a new configure does not rebuild the headers.
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/vevuvi_pch.cpp
       CONTENT "// The shared precompiled headers are built with this file.\n")
  foreach(kind core coro widgets)
    add_library(vevuvi_pch_${kind} OBJECT ${CMAKE_BINARY_DIR}/vevuvi_pch.cpp)
    target_compile_definitions(vevuvi_pch_${kind} PUBLIC QT_NO_KEYWORDS)
    vevuvi_warnings(vevuvi_pch_${kind})
  endforeach()
  target_link_libraries(vevuvi_pch_core PRIVATE Qt6::Core)
  target_precompile_headers(vevuvi_pch_core PRIVATE ${VEVUVI_PCH_CORE})
  target_link_libraries(vevuvi_pch_coro PRIVATE Qt6::Core QCoro6::Core)
  target_precompile_headers(vevuvi_pch_coro PRIVATE ${VEVUVI_PCH_CORE} <QCoroTask>)
  target_link_libraries(vevuvi_pch_widgets PRIVATE Qt6::Widgets)
  target_precompile_headers(vevuvi_pch_widgets PRIVATE ${VEVUVI_PCH_CORE} <QWidget>)
endfunction()

function(vevuvi_reuse_pch name headers)
  if("<QWidget>" IN_LIST headers)
    target_precompile_headers(${name} REUSE_FROM vevuvi_pch_widgets)
  elseif("<QCoroTask>" IN_LIST headers)
    target_precompile_headers(${name} REUSE_FROM vevuvi_pch_coro)
  else()
    target_precompile_headers(${name} REUSE_FROM vevuvi_pch_core)
  endif()
endfunction()

# A library linked with this feature ($<LINK_LIBRARY:vevuvi_no_as_needed,lib>) is loaded with
# its dependant even when nothing refers to a symbol of it (the linker drops such libraries).
set(CMAKE_LINK_LIBRARY_USING_vevuvi_no_as_needed "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>"
    "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_vevuvi_no_as_needed_SUPPORTED TRUE)

# A shared build installs the program's libraries into a folder of their own, found through the
# run paths of the program and of each library.
include(GNUInstallDirs)
set(VEVUVI_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/vevuvi)
if(VEVUVI_SHARED_LIBS)
  set(VEVUVI_PROGRAM_INSTALL_RPATH "$ORIGIN/../${VEVUVI_INSTALL_LIBDIR}")
else()
  set(VEVUVI_PROGRAM_INSTALL_RPATH "")
endif()
function(vevuvi_install_library name)
  if(VEVUVI_SHARED_LIBS)
    set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${name} LIBRARY DESTINATION ${VEVUVI_INSTALL_LIBDIR})
  endif()
endfunction()

# vevuvi_add_library(<name> [SOURCES <file>...] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...] [PCH ...])
# A library (shared or static by VEVUVI_SHARED_LIBS) made of the listed sources (relative to the
# calling folder). A library spread over several folders is created without SOURCES; each folder
# then adds its own files with target_sources().
function(vevuvi_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS;PCH" ${ARGN})
  add_library(${name} ${VEVUVI_LIBRARY_TYPE} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${name} PUBLIC QT_NO_KEYWORDS)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  if(ARG_PCH)
    vevuvi_reuse_pch(${name} "${ARG_PCH}")
  endif()
  vevuvi_warnings(${name})
  # The test tree's libraries stay in the build.
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${PROJECT_SOURCE_DIR}/src/" in_src)
  if(in_src EQUAL 0)
    vevuvi_install_library(${name})
  endif()
endfunction()

# vevuvi_add_test(<name> SOURCES <file>... LIBS ... [WIDGETS] [TZS <zone>...])
# One GoogleTest program made of the listed sources (relative to the calling folder),
# registered with CTest once per time zone (UTC when none are given).
function(vevuvi_add_test name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS;TZS" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "vevuvi_add_test(${name}): no SOURCES")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_WIDGETS)
    target_link_libraries(${name} PRIVATE vevuvi_test_main_widgets)
  else()
    target_link_libraries(${name} PRIVATE vevuvi_test_main_core)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vevuvi_test_support GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM vevuvi_test_pch)
  vevuvi_warnings(${name})
  if(NOT ARG_TZS)
    set(ARG_TZS UTC)
  endif()
  foreach(tz IN LISTS ARG_TZS)
    string(REPLACE "/" "_" tzname ${tz})
    add_test(NAME ${name}.${tzname} COMMAND ${name})
    set_tests_properties(${name}.${tzname} PROPERTIES
      ENVIRONMENT "TZ=${tz};QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
      TIMEOUT 600)
  endforeach()
endfunction()
