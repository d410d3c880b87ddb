# Helpers shared by every folder's CMakeLists. Libraries and test
# executables take every source file of their folder.

set(BELMOOR_WARNINGS -Wall -Wextra)

# Each library compiles in batches of a few of its files (a unity build), so
# that Qt's headers are read once per batch instead of once per file. The
# batches stay small: a rebuild after a change to one file recompiles its
# batch and still takes seconds. Files of one library share their batches,
# so names in anonymous namespaces differ between the files of a library
# (CI's batches hold sixteen files: across all of them). A library or test
# program whose files cannot yet tell their file-local names apart is
# declared FILE_BY_FILE and compiles without batches.
option(BELMOOR_UNITY_BUILD "Compile each library in batches of a few files" ON)
set(BELMOOR_UNITY_BATCH_SIZE 4 CACHE STRING "Files per batch of a unity build")

function(_belmoor_batches target)
  cmake_parse_arguments(_arg "FILE_BY_FILE" "" "" ${ARGN})
  if(BELMOOR_UNITY_BUILD AND NOT _arg_FILE_BY_FILE)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${BELMOOR_UNITY_BATCH_SIZE})
    # A batch includes its .cpp files as if they were headers, and g++ then
    # warns about every test fixture in an anonymous namespace.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

function(_belmoor_sources out dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# A logic library: Qt Core and SQLite only, no widgets. [FILE_BY_FILE]
function(belmoor_logic_library name)
  _belmoor_sources(_src ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT _src)  # a folder whose first files are still to come
    set(_src ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${BELMOOR_WARNINGS})
  target_link_libraries(${name} PUBLIC Qt6::Core)
  _belmoor_batches(${name} ${ARGN})
endfunction()

# A window library (a ui/ folder): may use widgets and printing. [FILE_BY_FILE]
function(belmoor_ui_library name)
  _belmoor_sources(_src ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT _src)
    set(_src ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${BELMOOR_WARNINGS})
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
  _belmoor_batches(${name} ${ARGN})
endfunction()

# One GoogleTest executable per test folder (every *.cpp in it), discovered
# by CTest, run with a pinned locale and time zone. A folder named *_ui, and
# the shell's, holds window tests: they get an application object with
# widgets, offscreen; the others link no widgets at all. The libraries to test follow the name;
# FILE_BY_FILE as for a library.
function(belmoor_test name)
  cmake_parse_arguments(_arg "FILE_BY_FILE" "" "" ${ARGN})
  set(_libs ${_arg_UNPARSED_ARGUMENTS})
  _belmoor_sources(_src ${CMAKE_CURRENT_SOURCE_DIR})
  add_executable(${name} ${_src})
  target_compile_options(${name} PRIVATE ${BELMOOR_WARNINGS})
  if(NOT _arg_FILE_BY_FILE)
    _belmoor_batches(${name})
  endif()
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "(_ui|/shell)$")
    target_link_libraries(${name} PRIVATE belmoor_test_support_ui GTest::gtest ${_libs})
  else()
    target_link_libraries(${name} PRIVATE belmoor_test_support belmoor_test_main GTest::gtest ${_libs})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Asia/Seoul;LC_ALL=C.UTF-8;LANG=C.UTF-8")
endfunction()
