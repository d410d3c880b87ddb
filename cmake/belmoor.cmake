# Helpers shared by every folder's CMakeLists.

set(BELMOOR_WARNINGS -Wall -Wextra)

# A logic library: Qt Core and SQLite only, no widgets.
function(belmoor_logic_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${BELMOOR_WARNINGS})
  target_link_libraries(${name} PUBLIC Qt6::Core)
endfunction()

# A window library: may use widgets and printing.
function(belmoor_ui_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${BELMOOR_WARNINGS})
  target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
endfunction()

# One GoogleTest executable per folder, discovered by CTest, run offscreen
# with a pinned locale and time zone.
function(belmoor_test name)
  add_executable(${name} ${ARGN})
  target_compile_options(${name} PRIVATE ${BELMOOR_WARNINGS})
  target_link_libraries(${name} PRIVATE belmoor_test_support GTest::gtest)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=Asia/Seoul;LC_ALL=C.UTF-8;LANG=C.UTF-8")
endfunction()
