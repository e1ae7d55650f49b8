# Helpers that give every target of ours the same standard, warnings and sanitizers.

set(DICE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror)
set(DICE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

# Our own targets are linked only once they exist, so that a folder can be built
# while a sibling it will use is still being written; system targets (with ::) always.
function(dice_link target scope)
  foreach(dep IN LISTS ARGN)
    if(dep MATCHES "::")
      target_link_libraries(${target} ${scope} ${dep})
    else()
      target_link_libraries(${target} ${scope} $<TARGET_NAME_IF_EXISTS:${dep}>)
    endif()
  endforeach()
endfunction()

function(dice_apply_options target)
  target_compile_options(${target} PRIVATE ${DICE_WARNINGS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  if(DICE_SANITIZE)
    target_compile_options(${target} PRIVATE ${DICE_SANITIZER_FLAGS})
    target_link_options(${target} PUBLIC ${DICE_SANITIZER_FLAGS})
  endif()
endfunction()

# dice_platform_sources(VAR [DESKTOP a.cpp ...]): every .cpp of the calling folder (not its
# subfolders), without the files named after DESKTOP in the browser build, which takes the
# folder's web/*.cpp siblings in their place.
function(dice_platform_sources var)
  cmake_parse_arguments(ARG "" "" "DESKTOP" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(EMSCRIPTEN)
    foreach(file IN LISTS ARG_DESKTOP)
      list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
    endforeach()
    file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.cpp)
    list(APPEND sources ${web_sources})
  endif()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# dice_library(NAME [SOURCES a.cpp ...] [DESKTOP a.cpp ...] [DEPS target ...])
# Without SOURCES, the calling folder's platform sources (dice_platform_sources) belong to it.
function(dice_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DESKTOP;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    dice_platform_sources(ARG_SOURCES DESKTOP ${ARG_DESKTOP})
  endif()
  if(NOT ARG_SOURCES)
    return()  # a folder whose sources are still to come
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  dice_apply_options(${name})
  dice_link(${name} PUBLIC ${ARG_DEPS})
endfunction()

# dice_executable(NAME SOURCES a.cpp ... [DEPS target ...])
function(dice_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  dice_apply_options(${name})
  dice_link(${name} PRIVATE ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endfunction()

# dice_test(NAME SOURCES a.cpp ... [DEPS target ...] [LABELS label ...])
# One GoogleTest executable, registered with ctest test by test.
include(GoogleTest)
function(dice_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  dice_apply_options(${name})
  dice_link(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "DICE_SOURCE_DIR=${CMAKE_SOURCE_DIR};DICE_BINARY_DIR=${CMAKE_BINARY_DIR}"
               LABELS "${ARG_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# dice_benchmark(NAME SOURCES a.cpp ... [DEPS target ...])
function(dice_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  dice_apply_options(${name})
  dice_link(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# dice_tests_in_folder(PREFIX DEPS target ...)
# One test executable for every *Test.cpp of the calling folder, named PREFIX_<file>.
function(dice_tests_in_folder prefix)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(stem ${source} NAME_WE)
    dice_test(${prefix}_${stem} SOURCES ${source} DEPS ${ARG_DEPS})
  endforeach()
endfunction()
