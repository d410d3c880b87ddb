# Helpers shared by every folder's CMakeLists. Libraries and test
# executables take every source file of their folder.

set(BELMOOR_WARNINGS -Wall -Wextra)

function(_belmoor_sources out dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# A logic library: Qt Core and SQLite only, no widgets.
function(belmoor_logic_library name)
  _belmoor_sources(_src ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT _src)  # a folder whose first files are still to come
    set(_src ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${BELMOOR_WARNINGS})
  target_link_libraries(${name} PUBLIC Qt6::Core)
endfunction()

# A window library (a ui/ folder): may use widgets and printing.
function(belmoor_ui_library name)
  _belmoor_sources(_src ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT _src)
    set(_src ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${BELMOOR_WARNINGS})
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
endfunction()

# One GoogleTest executable per test folder (every *.cpp in it), discovered
# by CTest, run with a pinned locale and time zone. A folder named *_ui holds
# window tests: they get an application object with widgets, offscreen; the
# others link no widgets at all.
function(belmoor_test name)
  _belmoor_sources(_src ${CMAKE_CURRENT_SOURCE_DIR})
  add_executable(${name} ${_src})
  target_compile_options(${name} PRIVATE ${BELMOOR_WARNINGS})
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "_ui$")
    target_link_libraries(${name} PRIVATE belmoor_test_support_ui GTest::gtest ${ARGN})
  else()
    target_link_libraries(${name} PRIVATE belmoor_test_support belmoor_test_main GTest::gtest ${ARGN})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Asia/Seoul;LC_ALL=C.UTF-8;LANG=C.UTF-8")
endfunction()
