# The libFuzzer targets (clang only), one per reader, each fed from memory
# (no file, no fsync), so each runs at tens of thousands of inputs a second.
# The whole build gets coverage and the sanitizers (see GLINTER_FUZZ in
# CMakeLists.txt); each target adds libFuzzer's driver:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DGLINTER_FUZZ=ON
#   cmake --build build-fuzz --target fuzz_targets
#   sh scripts/fuzz.sh               # every target for 20 s on its corpus
# A target is fuzz/<name>.cpp with its saved corpus in fuzz/corpus/<name>/;
# adding one is one line below: its name, and the library it needs when
# that is not the game's.
if(GLINTER_FUZZ)
  add_custom_target(fuzz_targets)
  function(glinter_fuzz_target name)
    set(library glinter_game)
    if(ARGC GREATER 1)
      set(library ${ARGV1})
    endif()
    add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}.cpp)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR}/fuzz)
    target_link_libraries(fuzz_${name} PRIVATE ${library})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzz_targets fuzz_${name})
  endfunction()

  glinter_fuzz_target(replay_script)
  glinter_fuzz_target(settings_bytes)
  glinter_fuzz_target(score_table)
  glinter_fuzz_target(pcx_rows)
  glinter_fuzz_target(pair_rows)
  glinter_fuzz_target(raw_tiles)
  glinter_fuzz_target(resource_split)
  glinter_fuzz_target(command_line glinter_host)
endif()
