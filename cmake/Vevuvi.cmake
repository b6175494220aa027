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

# vevuvi_add_test(<name> SOURCES <file>... LIBS ... [WIDGETS] [TZS <zone>...])
# One GoogleTest program made of the listed sources (relative to the calling folder),
# registered with CTest once per time zone (UTC when none are given).
function(vevuvi_add_test name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS;TZS" ${ARGN})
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
  target_precompile_headers(${name} REUSE_FROM vevuvi_test_pch)
  vevuvi_warnings(${name})
  if(VEVUVI_SANITIZE)
    # The sanitizers give every global a descriptor that points at it; in a position-independent
    # program each such pointer is a relocation of its own, a third of the program's size.
    target_link_options(${name} PRIVATE -no-pie)
  endif()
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
