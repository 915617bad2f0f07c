# What keeps CI's two full builds (optimised, then ASan/UBSan) short on a two-core machine.
#
# Precompiled headers: one for every module library and one for every test executable. Every
# target compiling its own copy cost about 4 s of CPU each (some 70 targets, twice per CI run);
# all module sources share the same flags, and so do all test sources, so one header each is
# compiled once and reused (GCC refuses a stale or mismatched one through -Winvalid-pch, which
# -Werror turns into a build error rather than a silent slow path).
#
# Linking: lld where it is installed (scripts/install-deps.sh brings it); it links the large
# sanitizer test executables several times faster than GNU ld.

find_program(QM_LLD ld.lld)
if(QM_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# An empty source for the header donors, written only when missing (no rebuild per configure).
set(qm_pch_source ${CMAKE_BINARY_DIR}/qm_pch_donor.cpp)
file(CONFIGURE OUTPUT ${qm_pch_source} CONTENT "// The precompiled headers' donor: no code of its own.\n")

# Under the sanitizers the game's own libraries are compiled at -O1, as the sanitizers' authors
# advise: the scenario tests spend their time in game code, which at -O0 under ASan runs several
# times slower. Test sources stay at the build's -O0 (heavy to compile, little time spent in them).
set(QM_MODULE_OPTIONS)
if((QM_SANITIZE OR QM_BUILD_FUZZ) AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(QM_MODULE_OPTIONS -O1)
endif()

# The headers nearly every module source includes: the standard library's heavy ones, glm and
# the engine's object model.
add_library(qm_pch_modules STATIC ${qm_pch_source})
target_include_directories(qm_pch_modules PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(qm_pch_modules PRIVATE glm::glm qm_warnings)
target_compile_options(qm_pch_modules PRIVATE ${QM_MODULE_OPTIONS})
target_precompile_headers(qm_pch_modules PRIVATE
  <algorithm> <cmath> <cstdint> <cstdio> <filesystem> <functional> <map> <memory> <optional>
  <sstream> <string> <string_view> <unordered_map> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp>
  "engine/core/Component.h" "engine/core/Engine.h" "engine/core/GameObject.h" "engine/core/Log.h")

# qm_module_flags(target): what every module library shares with the header donor.
#
# Unity builds: each module library compiles its sources in batches of eight per translation unit
# (and each test executable as one), so shared headers and templates are compiled once per batch.
# That halves the compile time; a name in an unnamed namespace must then be unique within its
# library. GCC's warning about types from an unnamed namespace inside another type is meant for
# headers: in a unity build every source is "included", so it only misfires there.
function(qm_module_flags target)
  target_compile_options(${target} PRIVATE ${QM_MODULE_OPTIONS} $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  target_precompile_headers(${target} REUSE_FROM qm_pch_modules)
endfunction()

# qm_test_flags(target): the compile settings every test source shares (the donor's too).
function(qm_test_flags target)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE QM_CONTENT_DIR="${QM_CONTENT_DIR}" QM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Optimised builds compile the tests themselves at -O1 and without debug info: the game code
  # they drive stays at the build's level, and -O3 on test sources only costs CI minutes.
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${target} PRIVATE -g0 -O1)
  endif()
endfunction()

if(QM_BUILD_TESTS)
  find_package(GTest REQUIRED)
  add_library(qm_pch_tests STATIC ${qm_pch_source})
  qm_test_flags(qm_pch_tests)
  target_link_libraries(qm_pch_tests PRIVATE GTest::gtest glm::glm qm_warnings)
  target_precompile_headers(qm_pch_tests PRIVATE
    <gtest/gtest.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>
    <algorithm> <chrono> <cmath> <filesystem> <fstream> <functional> <map> <memory> <optional> <set>
    <string> <thread> <vector>
    "engine/core/Component.h" "engine/core/Engine.h" "engine/core/GameObject.h" "engine/core/Log.h")
endif()

# ctest -j starts tests in falling COST: the long ones first, so that none is left running on one
# core while the other idles at the end. Rough seconds on two cores; a test not named costs 0.
# (Only a fresh build folder uses these; later runs go by the times ctest measured.)
if(QM_SANITIZE OR QM_BUILD_FUZZ)
  set(QM_TEST_COSTS test_play=110 test_checkout=58 test_customers=58 test_autoplay=50 test_ads=35 test_stock=26
                    test_flow=25 test_cards=25 test_gameplay=18 test_sdk=16 test_story=11 test_video=9)
else()
  set(QM_TEST_COSTS test_play=50 test_checkout=22 test_autoplay=11 test_ads=9 chaos_short=8 test_customers=7 test_sdk=5
                    test_flow=5 test_stock=3 packaging=3 test_video=2 test_gameplay=2 test_cards=2)
endif()
function(qm_test_cost name)
  foreach(entry ${QM_TEST_COSTS})
    if(entry MATCHES "^${name}=(.*)$")
      set_tests_properties(${name} PROPERTIES COST ${CMAKE_MATCH_1})
    endif()
  endforeach()
endfunction()
