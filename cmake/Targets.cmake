# How every library, program and test of the project is declared.

add_library(FerrowOptions INTERFACE)
target_include_directories(FerrowOptions INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(FerrowOptions INTERFACE GLM_FORCE_CTOR_INIT)
target_compile_options(FerrowOptions INTERFACE
  -Wall -Wextra -Werror -Wnon-virtual-dtor -Wimplicit-fallthrough -Wno-missing-designated-field-initializers
  # libstdc++ 12 calls one of its own deprecated functions in std::stable_sort.
  -Wno-deprecated-declarations
  # Fused multiply-add rounds differently, and a level must replay from its seed in every build.
  -ffp-contract=off
  "SHELL:-Xclang -fno-pch-timestamp")
target_link_options(FerrowOptions INTERFACE -fuse-ld=mold)
target_link_libraries(FerrowOptions INTERFACE fmt::fmt)
if(FERROW_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(FerrowOptions INTERFACE ${sanitizers})
  target_compile_definitions(FerrowOptions INTERFACE _GLIBCXX_ASSERTIONS)
  target_link_options(FerrowOptions INTERFACE ${sanitizers})
endif()

# The standard headers are compiled once and shared by every target; tests get a second set with GoogleTest in it.
set(common_headers
  <algorithm> <array> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map> <memory>
  <numeric> <optional> <ranges> <set> <span> <stdexcept> <string> <string_view> <unordered_map> <unordered_set>
  <variant> <vector> <fmt/format.h> <glm/common.hpp> <glm/geometric.hpp> <glm/vec2.hpp> <glm/vec3.hpp>
  <nlohmann/json_fwd.hpp>)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/Empty.cpp CONTENT "")
add_library(CommonHeaders OBJECT ${PROJECT_BINARY_DIR}/Empty.cpp)
target_link_libraries(CommonHeaders PRIVATE FerrowOptions)
target_precompile_headers(CommonHeaders PRIVATE ${common_headers})
add_library(TestHeaders OBJECT ${PROJECT_BINARY_DIR}/Empty.cpp)
target_link_libraries(TestHeaders PRIVATE FerrowOptions GTest::gmock)
target_precompile_headers(TestHeaders PRIVATE ${common_headers} <gmock/gmock.h> <gtest/gtest.h>)

# ferrow_library(Name [FOLDER dir] [HEADERS pch] [USES project libraries...] [PRIVATE system libraries...])
# Builds every source below the folder. A program links all of a library's objects, so components that only a
# template names, and that no code refers to, are still registered.
function(ferrow_library name)
  cmake_parse_arguments(arg "" "FOLDER;HEADERS" "USES;PRIVATE" ${ARGN})
  if(NOT arg_FOLDER)
    set(arg_FOLDER ${name})
  endif()
  if(NOT arg_HEADERS)
    set(arg_HEADERS CommonHeaders)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_FOLDER}/*.cpp)
  add_library(${name}.objects OBJECT ${sources} ${PROJECT_BINARY_DIR}/Empty.cpp)
  target_link_libraries(${name}.objects PRIVATE FerrowOptions ${arg_PRIVATE})
  target_precompile_headers(${name}.objects REUSE_FROM ${arg_HEADERS})

  add_library(${name} INTERFACE)
  target_sources(${name} INTERFACE $<TARGET_OBJECTS:${name}.objects>)
  target_link_libraries(${name} INTERFACE FerrowOptions ${arg_USES})
  foreach(library IN LISTS arg_PRIVATE)
    target_link_libraries(${name} INTERFACE $<LINK_ONLY:${library}>)
  endforeach()
endfunction()

# ferrow_program(name SOURCES files or patterns... [HEADERS pch] USES libraries...)
function(ferrow_program name)
  cmake_parse_arguments(arg "" "HEADERS" "SOURCES;USES" ${ARGN})
  if(NOT arg_HEADERS)
    set(arg_HEADERS CommonHeaders)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${arg_SOURCES})
  add_executable(${name} ${sources} ${PROJECT_BINARY_DIR}/Empty.cpp)
  target_link_libraries(${name} PRIVATE ${arg_USES})
  target_precompile_headers(${name} REUSE_FROM ${arg_HEADERS})
endfunction()

# ferrow_tests(name FOLDERS dirs... USES libraries...): one test program from every source below the folders.
function(ferrow_tests name)
  cmake_parse_arguments(arg "" "" "FOLDERS;USES" ${ARGN})
  list(TRANSFORM arg_FOLDERS APPEND /*.cpp)
  ferrow_program(${name} SOURCES ${arg_FOLDERS} HEADERS TestHeaders USES TestMain TestSupport GTest::gmock ${arg_USES})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
