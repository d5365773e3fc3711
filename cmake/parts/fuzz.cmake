# The libFuzzer targets (clang only), one per reader, each fed from memory
# (no file, no fsync), so each runs at tens of thousands of inputs a second.
# The whole build gets coverage and the sanitizers (see GLINTER_FUZZ in
# CMakeLists.txt); each target adds libFuzzer's driver:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DGLINTER_FUZZ=ON
#   cmake --build build-fuzz --target fuzz_targets
#   sh scripts/fuzz.sh 20            # every target for 20 s on its corpus
# A target is fuzz/<name>.cpp with its saved corpus in fuzz/corpus/<name>/;
# adding one is one more name in the list below.
if(GLINTER_FUZZ)
  set(GLINTER_FUZZ_TARGETS
      replay_script
      settings_bytes
      score_table
      pcx_rows
      pair_rows
      raw_tiles
      resource_split
  )
  add_custom_target(fuzz_targets)
  foreach(name ${GLINTER_FUZZ_TARGETS})
    add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}.cpp)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
    target_link_libraries(fuzz_${name} PRIVATE glinter_game)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_targets fuzz_${name})
  endforeach()
endif()
