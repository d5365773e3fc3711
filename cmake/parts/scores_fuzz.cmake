# The high-score table fuzzer (clang only), e.g.
#   CXX=clang++ cmake -S . -B build-fuzz -DGLINTER_FUZZ=ON \
#     -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined"
#   make -C build-fuzz fuzz_scores_table
#   build-fuzz/fuzz_scores_table -max_total_time=120
if(GLINTER_FUZZ)
  file(GLOB SCORES_FUZZERS CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/fuzz/scores_*.cpp)
  foreach(fuzzer ${SCORES_FUZZERS})
    get_filename_component(name ${fuzzer} NAME_WE)
    add_executable(fuzz_${name} ${fuzzer})
    target_link_libraries(fuzz_${name} PRIVATE glinter_game)
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
