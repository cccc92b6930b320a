# Shared settings for every target of the project.

add_library(tovis_warnings INTERFACE)
target_compile_options(tovis_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
target_include_directories(tovis_warnings INTERFACE ${PROJECT_SOURCE_DIR})
if(TOVIS_WERROR)
  target_compile_options(tovis_warnings INTERFACE -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # g++ 12's optimiser reports "accessing 9223372036854775810 or more bytes ... may overlap" (-Wrestrict)
  # inside std::string's inlined copies wherever an optimised build joins a short literal to a string, and
  # -Wstringop-overflow, -Wstringop-overread and -Warray-bounds inside std::vector's inlined copies where
  # it fills a vector from a literal and then appends to it (the tests' file fixtures): known false
  # reports of that compiler about the standard library, not about this code. An optimised build leaves
  # them out; the Debug build, which the checks run, keeps them.
  target_compile_options(
    tovis_warnings
    INTERFACE
      "$<$<NOT:$<CONFIG:Debug>>:-Wno-restrict;-Wno-stringop-overflow;-Wno-stringop-overread;-Wno-array-bounds>")
endif()

# The sanitizers' own data and the debug information make every program of a checked build some hundred
# megabytes, several gigabytes in all, more than a small build machine's disk may hold. Linking programs
# position-dependent drops the relocations of that data, and the debug sections are kept compressed; the
# reports still name files and lines.
set(tovis_lean_checked_build_compile -gz)
set(tovis_lean_checked_build_link -gz "$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>")

if(TOVIS_SANITIZE)
  target_compile_options(tovis_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined ${tovis_lean_checked_build_compile})
  target_link_options(tovis_warnings INTERFACE -fsanitize=address,undefined ${tovis_lean_checked_build_link})
endif()

if(TOVIS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TOVIS_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Every library gets libFuzzer's coverage hooks and the sanitizers; only the fuzz targets link
  # libFuzzer's main. NDEBUG as in the released game: checks made only in debug builds must not hide
  # what the game itself would do with an input.
  target_compile_definitions(tovis_warnings INTERFACE NDEBUG)
  target_compile_options(tovis_warnings INTERFACE -g -O1 -fno-omit-frame-pointer
                                                  -fsanitize=fuzzer-no-link,address,undefined
                                                  -fno-sanitize-recover=undefined ${tovis_lean_checked_build_compile})
  target_link_options(tovis_warnings INTERFACE -fsanitize=address,undefined ${tovis_lean_checked_build_link})
endif()

# tovis_library(name SOURCES...) : a static library of one subsystem folder.
function(tovis_library name)
  set(sources ${ARGN})
  if(NOT sources)
    # A subsystem folder whose first sources are still to come: keep the target so others can link it.
    set(sources "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${sources}" "// ${name} has no sources yet.\n")
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC tovis_warnings)
endfunction()

# tovis_test(name SOURCES... LIBS libs...) : one GoogleTest executable registered with CTest.
# Tests run in their own temporary folder (TOVIS_TEST_TMP) so that parallel runs never collide.
function(tovis_test name)
  if(NOT TOVIS_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tovis_testsupport GTest::gtest tovis_warnings)
  # One CTest entry per test program: starting a sanitized process per test case costs more than the
  # tests themselves.
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "TOVIS_TEST_TMP=${CMAKE_BINARY_DIR}/testtmp")
endfunction()

# tovis_fuzz(name SOURCES... LIBS libs...) : a libFuzzer target, built only with TOVIS_FUZZ. Its seed
# corpus and the inputs it ever crashed on lie beside its first source, in corpus/ and crashes/.
# scripts/fuzz.sh finds the targets in fuzz-targets.txt of the build folder.
function(tovis_fuzz name)
  if(NOT TOVIS_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS} tovis_warnings)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  list(GET F_SOURCES 0 first)
  get_filename_component(first ${first} ABSOLUTE)
  get_filename_component(inputs ${first} DIRECTORY)
  set_property(GLOBAL APPEND PROPERTY TOVIS_FUZZ_TARGETS "${name}|${inputs}")
endfunction()
