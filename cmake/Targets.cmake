# How every library, program and test of the project is declared.

add_library(FerrowOptions INTERFACE)
target_compile_definitions(FerrowOptions INTERFACE GLM_FORCE_CTOR_INIT)
target_compile_options(FerrowOptions INTERFACE
  -Wall -Wextra -Werror -Wnon-virtual-dtor -Wimplicit-fallthrough -Wno-missing-designated-field-initializers
  # libstdc++ 12 calls one of its own deprecated functions in std::stable_sort.
  -Wno-deprecated-declarations
  # Fused multiply-add rounds differently, and a level must replay from its seed in every build.
  -ffp-contract=off
  "SHELL:-Xclang -fno-pch-timestamp")
# The line tables are kept for stack traces, compressed: a sanitizer build's programs are a third of a gigabyte each.
target_link_options(FerrowOptions INTERFACE -fuse-ld=mold -Wl,--compress-debug-sections=zlib)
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

# Includes point one way, and the build holds them to it: a library's sources see, under the names they include by,
# only its own folder of src/ and those of the libraries it uses, directly or through others. Each library gets a
# folder of links to those (layers/<name>), which is also what its users see. Its own sources also see a folder where
# every other library's headers stand as stubs that stop the build with a message saying why.
file(GLOB src_folders LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/*)
list(REMOVE_ITEM src_folders apps)
set(layers ${PROJECT_BINARY_DIR}/layers)
foreach(library IN LISTS src_folders)
  if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${library})
    continue()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/${library}/*.h)
  foreach(header IN LISTS headers)
    file(CONFIGURE OUTPUT ${layers}/.refused/${header} CONTENT
      "#error \"${header} belongs to ${library}, which this library does not use. Includes point one way: see the \
order of the libraries in docs/architecture.md.\"\n")
  endforeach()
endforeach()

function(ferrow_layer name uses)
  set(layer)
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${name})
    set(layer ${name})
  endif()
  foreach(used IN LISTS uses)
    get_property(used_layer GLOBAL PROPERTY ferrow_layer_${used})
    list(APPEND layer ${used_layer})
  endforeach()
  list(REMOVE_DUPLICATES layer)
  set_property(GLOBAL PROPERTY ferrow_layer_${name} ${layer})
  file(REMOVE_RECURSE ${layers}/${name} ${layers}/${name}.refused)
  file(MAKE_DIRECTORY ${layers}/${name} ${layers}/${name}.refused)
  foreach(library IN LISTS src_folders)
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${library})
      continue()
    elseif(library IN_LIST layer)
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${library} ${layers}/${name}/${library} SYMBOLIC)
    else()
      file(CREATE_LINK ${layers}/.refused/${library} ${layers}/${name}.refused/${library} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${name}.objects PRIVATE ${layers}/${name} ${layers}/${name}.refused)
  target_include_directories(${name} INTERFACE ${layers}/${name})
endfunction()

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
  ferrow_layer(${name} "${arg_USES}")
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
