# Helpers shared by every area of the tree.

function(vevuvi_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers -Winvalid-pch)
endfunction()

# The precompiled headers of the libraries: one for QtCore code, one for QtCore and QCoro code and
# one for widget code, each built once and reused by every library of its kind (a header of its
# own per library cost a compile and about 150 MB of disk each). A library names the headers it
# wants; the one with <QWidget> gets the widget header, one with <QCoroTask> the QCoro one.
set(VEVUVI_PCH_CORE <QString> <QList> <QByteArray> <QHash> <QStringList> <memory> <optional> <vector>
    <functional> <algorithm> <core/datetime/date_time.h> <core/shared/value.h>
    <core/errors/core_error.h> <core/errors/app_exception.h> <core/extensions/string_x.h>
    <core/shared/clock_service.h> <core/shared/uuid_service.h> <core/di/service_locator.h>)
set(VEVUVI_PCH_CORO <QCoroTask> <core/shared/spawn.h> <core/shared/state_machine.h>
    <core/database/app_database.h>)
set(VEVUVI_PCH_WIDGETS <QWidget> <QPainter> <QBoxLayout> <QPointer> <core/design_system/theme/app_theme.h>
    <core/design_system/typography/app_text.h> <core/design_system/icons/app_icons.h>
    <core/design_system/buttons/app_button.h> <core/design_system/cards/app_card.h>)
# The test programs' headers: the widget programs reuse one with the widget headers as well.
# (Not the test support headers: their namespace vevuvi::testing would hide ::testing from files
# that do not include them.)
set(VEVUVI_TEST_PCH <gtest/gtest.h> <gmock/gmock.h> ${VEVUVI_PCH_CORE} ${VEVUVI_PCH_CORO})
function(vevuvi_shared_pch)
  # Written only when its text changes, so a new configure does not rebuild the headers.
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/vevuvi_pch.cpp
       CONTENT "// The shared precompiled headers are built with this file.\n")
  foreach(kind core coro widgets)
    add_library(vevuvi_pch_${kind} OBJECT ${CMAKE_BINARY_DIR}/vevuvi_pch.cpp)
    target_compile_definitions(vevuvi_pch_${kind} PUBLIC QT_NO_KEYWORDS)
    # The project's own headers in them are found as their users find them; no library is linked,
    # so the headers are built without waiting for one.
    target_include_directories(vevuvi_pch_${kind} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    vevuvi_warnings(vevuvi_pch_${kind})
  endforeach()
  target_link_libraries(vevuvi_pch_core PRIVATE Qt6::Core)
  target_precompile_headers(vevuvi_pch_core PRIVATE ${VEVUVI_PCH_CORE})
  target_link_libraries(vevuvi_pch_coro PRIVATE Qt6::Core QCoro6::Core)
  target_precompile_headers(vevuvi_pch_coro PRIVATE ${VEVUVI_PCH_CORE} ${VEVUVI_PCH_CORO})
  target_link_libraries(vevuvi_pch_widgets PRIVATE Qt6::Widgets QCoro6::Core)
  target_precompile_headers(vevuvi_pch_widgets PRIVATE ${VEVUVI_PCH_CORE} ${VEVUVI_PCH_CORO}
                            ${VEVUVI_PCH_WIDGETS})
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

# vevuvi_calls_unlinked_classes(<source>...): the sources call virtual functions of classes from a
# library theirs cannot link (it links theirs); clang's check of the dynamic type under UBSan would
# need those classes' type information in their library, so it is left off for these files.
function(vevuvi_calls_unlinked_classes)
  if(VEVUVI_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS -fno-sanitize=vptr)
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

# A library compiles its files in batches of VEVUVI_UNITY_BATCH_SIZE when VEVUVI_UNITY_BUILD is on
# (CMake's unity build): the files of one library share most of their headers, so a batch costs
# far less than compiling each alone (two batches of 16 files merged into one of 32 compile in 0.77
# of the time with the sanitizers, 0.86 at -O2). A file whose file-local names clash with another
# file of its library compiles alone: give it the source property SKIP_UNITY_BUILD_INCLUSION.
# On by default, so that scripts/test builds as CI does; off compiles one file at a time (a quicker
# rebuild after editing one file, and a check that every file includes what it uses).
option(VEVUVI_UNITY_BUILD "Compile the libraries' files in batches" ON)
set(VEVUVI_UNITY_BATCH_SIZE 32 CACHE STRING "Library files in one batch")

# vevuvi_compile_alone(<file>...): these files of the calling folder compile alone in a unity build.
# A source's properties are read in the folder of its target, which may be a folder above: they
# are set in this folder and every one above it below the top.
function(vevuvi_compile_alone)
  set(dirs "")
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  while(dir AND NOT dir STREQUAL PROJECT_SOURCE_DIR)
    list(APPEND dirs ${dir})
    get_property(dir DIRECTORY ${dir} PROPERTY PARENT_DIRECTORY)
  endwhile()
  set_source_files_properties(${ARGN} DIRECTORY ${dirs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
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
  if(VEVUVI_UNITY_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VEVUVI_UNITY_BATCH_SIZE})
  endif()
  # The test tree's libraries stay in the build.
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${PROJECT_SOURCE_DIR}/src/" in_src)
  if(in_src EQUAL 0)
    vevuvi_install_library(${name})
  endif()
endfunction()

# A test program compiles its test files in batches: the files of one program share most of
# their headers and template instances, so a batch of them costs about 60% of compiling each
# alone. A batch file includes its sources by their path below tests/, so the compiler cache
# finds it from any clone. A file that defines a moc class (Q_OBJECT in it or in its header)
# compiles alone, and so does one whose file-local names clash with another file of its
# program: list it in VEVUVI_TEST_ALONE_FILES (tests/CMakeLists.txt), or give it the source
# property VEVUVI_TEST_ALONE. Batches of 16 compile in about 0.84 of the job time of batches of 8.
option(VEVUVI_BATCH_TESTS "Compile the test programs' files in batches" ON)
set(VEVUVI_TEST_BATCH_SIZE 16 CACHE STRING "Test files in one batch")

# vevuvi_test_sources(<out> <name> <source>...): the sources to compile, batched.
function(vevuvi_test_sources out name)
  set(kept "")
  set(batched "")
  set(closers "")
  foreach(src IN LISTS ARGN)
    get_filename_component(abs ${src} ABSOLUTE)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${abs})
    set(alone OFF)
    if(NOT VEVUVI_BATCH_TESTS OR NOT src MATCHES "\\.cpp$" OR rel MATCHES "^\\.\\.")
      set(alone ON)
    else()
      get_source_file_property(marked ${src} VEVUVI_TEST_ALONE)
      string(REGEX REPLACE "\\.cpp$" ".h" header ${abs})
      file(STRINGS ${abs} moc REGEX "Q_OBJECT|\\.moc\"" LIMIT_COUNT 1)
      if(NOT moc AND EXISTS ${header})
        file(STRINGS ${header} moc REGEX "Q_OBJECT" LIMIT_COUNT 1)
      endif()
      if(marked OR moc OR rel IN_LIST VEVUVI_TEST_ALONE_FILES)
        set(alone ON)
      endif()
    endif()
    if(alone)
      list(APPEND kept ${src})
      continue()
    endif()
    # A using-directive at file scope reaches every file after it in its batch: such a file
    # closes a batch.
    file(STRINGS ${abs} directives REGEX "^using namespace ")
    list(FILTER directives EXCLUDE REGEX "Qt::StringLiterals|std::chrono_literals")
    if(directives)
      list(APPEND closers ${rel})
    else()
      list(APPEND batched ${rel})
    endif()
  endforeach()
  list(LENGTH batched plain_count)
  list(LENGTH closers closer_count)
  math(EXPR count "${plain_count} + ${closer_count}")
  if(count LESS 2)
    set(${out} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  math(EXPR per_batch "${VEVUVI_TEST_BATCH_SIZE} - 1")
  set(index 0)
  while(batched OR closers)
    set(text "")
    foreach(i RANGE 1 ${per_batch})
      if(NOT batched)
        break()
      endif()
      list(POP_FRONT batched rel)
      string(APPEND text "#include \"${rel}\"\n")
    endforeach()
    if(closers)
      list(POP_FRONT closers rel)
      string(APPEND text "#include \"${rel}\"\n")
    elseif(batched)
      list(POP_FRONT batched rel)
      string(APPEND text "#include \"${rel}\"\n")
    endif()
    set(batch ${CMAKE_CURRENT_BINARY_DIR}/${name}_batches/batch_${index}.cpp)
    file(CONFIGURE OUTPUT ${batch} CONTENT "${text}")
    list(APPEND kept ${batch})
    math(EXPR index "${index} + 1")
  endwhile()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# vevuvi_add_test(<name> SOURCES <file>... LIBS ... [WIDGETS] [TZS <zone>...] [SHARDS <n>])
# One GoogleTest program made of the listed sources (relative to the calling folder),
# registered with CTest once per time zone (UTC when none are given). A long program is registered
# as SHARDS entries per zone, each running every n-th of its tests (GoogleTest's own sharding), so
# that no entry runs long and the entries run side by side.
function(vevuvi_add_test name)
  cmake_parse_arguments(ARG "WIDGETS" "SHARDS" "SOURCES;LIBS;TZS" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "vevuvi_add_test(${name}): no SOURCES")
  endif()
  vevuvi_test_sources(sources ${name} ${ARG_SOURCES})
  add_executable(${name} ${sources})
  if(ARG_WIDGETS)
    target_link_libraries(${name} PRIVATE vevuvi_test_main_widgets)
  else()
    target_link_libraries(${name} PRIVATE vevuvi_test_main_core)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vevuvi_test_support GTest::gtest GTest::gmock)
  if(ARG_WIDGETS)
    if(NOT TARGET vevuvi_test_pch_widgets)
      add_library(vevuvi_test_pch_widgets OBJECT ${PROJECT_SOURCE_DIR}/tests/support/main/test_pch.cpp)
      target_link_libraries(vevuvi_test_pch_widgets PRIVATE vevuvi_test_support Qt6::Widgets)
      target_precompile_headers(vevuvi_test_pch_widgets PRIVATE ${VEVUVI_TEST_PCH} ${VEVUVI_PCH_WIDGETS}
                                <QApplication>)
      vevuvi_warnings(vevuvi_test_pch_widgets)
    endif()
    target_precompile_headers(${name} REUSE_FROM vevuvi_test_pch_widgets)
  else()
    target_precompile_headers(${name} REUSE_FROM vevuvi_test_pch)
  endif()
  vevuvi_warnings(${name})
  if(VEVUVI_SANITIZE)
    # The sanitizers give every global a descriptor that points at it; in a position-independent
    # program each such pointer is a relocation of its own, a third of the program's size.
    target_link_options(${name} PRIVATE -no-pie)
  endif()
  if(NOT ARG_TZS)
    set(ARG_TZS UTC)
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR last_shard "${ARG_SHARDS} - 1")
  foreach(tz IN LISTS ARG_TZS)
    string(REPLACE "/" "_" tzname ${tz})
    foreach(shard RANGE ${last_shard})
      set(environment "TZ=${tz};QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
      if(ARG_SHARDS EQUAL 1)
        set(test ${name}.${tzname})
      else()
        set(test ${name}.${tzname}.${shard})
        list(APPEND environment "GTEST_TOTAL_SHARDS=${ARG_SHARDS}" "GTEST_SHARD_INDEX=${shard}")
      endif()
      add_test(NAME ${test} COMMAND ${name})
      set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
      vevuvi_test_cost(${test})
    endforeach()
  endforeach()
endfunction()

# vevuvi_test_cost(<test>...): gives each test its seconds from VEVUVI_TEST_COSTS (pairs of a test
# name and its seconds) as its COST. ctest starts the costliest tests first; without this a build
# folder with no timings of its own yet (a fresh clone) starts them in the order they are declared,
# and a long test declared late ends the run alone.
function(vevuvi_test_cost)
  foreach(test IN LISTS ARGN)
    list(FIND VEVUVI_TEST_COSTS ${test} at)
    if(at GREATER_EQUAL 0)
      math(EXPR at "${at} + 1")
      list(GET VEVUVI_TEST_COSTS ${at} seconds)
      set_tests_properties(${test} PROPERTIES COST ${seconds})
    endif()
  endforeach()
endfunction()

# vevuvi_autogen_where_needed(): turns AUTOMOC and AUTOUIC off on every target below the top folder
# that has nothing for them: for moc no source, nor header beside a source, with a moc macro or an
# included .moc file; for uic no .ui form and no included ui_*.h. Such a target would still run its
# autogen step, and for moc compile an empty mocs_compilation.cpp with its precompiled header. A
# source that does not exist yet (generated, other than rcc's output) keeps both on.
set(VEVUVI_MOC_PATTERN "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|#include [\"<][^\">]*(\\.moc|moc_[^\">]*\\.cpp)[\">]")
set(VEVUVI_UIC_PATTERN "#include [\"<]([^\">]*/)?ui_[^\">]*\\.h[\">]")
function(vevuvi_needs_autogen out dir sources pattern)
  foreach(src IN LISTS sources)
    if(src MATCHES "\\$<|\\.ui$")
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${dir})
    if(abs MATCHES "/\\.rcc/")
      continue()
    elseif(NOT EXISTS ${abs})
      set(${out} ON PARENT_SCOPE)
      return()
    endif()
    set(files ${abs})
    if(abs MATCHES "^(.*)\\.(cpp|cxx|cc)$")
      foreach(ext h hh hpp hxx)
        foreach(companion ${CMAKE_MATCH_1}.${ext} ${CMAKE_MATCH_1}_p.${ext})
          if(EXISTS ${companion})
            list(APPEND files ${companion})
          endif()
        endforeach()
      endforeach()
    elseif(NOT abs MATCHES "\\.(h|hh|hpp|hxx)$")
      continue()
    endif()
    foreach(file IN LISTS files)
      file(STRINGS ${file} hit REGEX "${pattern}" LIMIT_COUNT 1)
      if(hit)
        set(${out} ON PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# Every target the configure made, folder by folder from the top.
function(_vevuvi_configured_targets out)
  set(all "")
  set(dirs ${PROJECT_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND all ${targets})
  endwhile()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

function(vevuvi_autogen_where_needed)
  _vevuvi_configured_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(tool MOC UIC)
      get_target_property(on ${target} AUTO${tool})
      if(on)
        vevuvi_needs_autogen(needed ${source_dir} "${sources}" "${VEVUVI_${tool}_PATTERN}")
        if(NOT needed)
          set_target_properties(${target} PROPERTIES AUTO${tool} OFF)
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# vevuvi_pch_where_missing(): gives every target below src/, bench/ and tests/ that compiles C++ and
# names no precompiled header of its own the shared one its compile definitions allow: the widget
# header where Qt's widgets are linked, the QCoro one otherwise (a header built with a definition
# its user lacks is refused; one whose headers a user does not include costs it nothing). Targets of
# generated sources only (resources) keep none.
function(_vevuvi_pch_definitions out target)
  get_target_property(defs ${target} COMPILE_DEFINITIONS)
  if(NOT defs)
    set(defs "")
  endif()
  get_target_property(queue ${target} LINK_LIBRARIES)
  if(NOT queue)
    set(queue "")
  endif()
  set(seen "")
  while(queue)
    list(POP_FRONT queue item)
    if(item MATCHES "^\\$<LINK_LIBRARY:[^,]*,(.*)>$")
      set(item ${CMAKE_MATCH_1})
    endif()
    if(NOT TARGET ${item} OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(more ${item} INTERFACE_COMPILE_DEFINITIONS)
    if(more)
      list(APPEND defs ${more})
    endif()
    get_target_property(more ${item} INTERFACE_LINK_LIBRARIES)
    if(more)
      list(APPEND queue ${more})
    endif()
  endwhile()
  set(${out} ${defs} PARENT_SCOPE)
endfunction()

function(vevuvi_pch_where_missing)
  _vevuvi_configured_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(source_dir ${target} SOURCE_DIR)
    if(NOT source_dir MATCHES "^${PROJECT_SOURCE_DIR}/(src|bench|tests)(/|$)")
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
       OR target MATCHES "^vevuvi_(pch_|test_pch)")
      continue()
    endif()
    get_target_property(reuse ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    if(reuse OR own)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(written OFF)
    foreach(src IN LISTS sources)
      if(src MATCHES "\\.(cpp|cxx|cc)$" AND NOT src MATCHES "/\\.rcc/|^\\$<")
        set(written ON)
        break()
      endif()
    endforeach()
    if(NOT written)
      continue()
    endif()
    _vevuvi_pch_definitions(defs ${target})
    if(NOT "QT_NO_KEYWORDS" IN_LIST defs OR NOT "QT_CORE_LIB" IN_LIST defs)
      continue()
    endif()
    if("QT_WIDGETS_LIB" IN_LIST defs)
      target_precompile_headers(${target} REUSE_FROM vevuvi_pch_widgets)
    else()
      target_precompile_headers(${target} REUSE_FROM vevuvi_pch_coro)
    endif()
  endforeach()
endfunction()
