# libFuzzer targets (clang only): configure a separate build with
#   CXX=clang++ cmake -S . -B build-fuzz -DGLINTER_FUZZ=ON
# and run e.g. build-fuzz/fuzz_replay_script -max_total_time=60.
if(GLINTER_FUZZ)
  file(GLOB MACHINE_FUZZERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/machine/*.cpp)
  foreach(fuzzer ${MACHINE_FUZZERS})
    get_filename_component(name ${fuzzer} NAME_WE)
    add_executable(fuzz_${name} ${fuzzer})
    target_link_libraries(fuzz_${name} PRIVATE glinter_game)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
if(GLINTER_FUZZ)
  add_executable(fuzz_command_line ${CMAKE_SOURCE_DIR}/fuzz/command_line.cpp)
  target_link_libraries(fuzz_command_line PRIVATE glinter_host)
  target_link_options(fuzz_command_line PRIVATE -fsanitize=fuzzer)
endif()
