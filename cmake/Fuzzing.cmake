# RAVELIN_FUZZ builds the libFuzzer programs of fuzz/ (clang only; scripts/fuzz configures
# such a build) and instruments the whole build for them: coverage for the fuzzer, address
# and undefined-behaviour checks for what it finds. Without it fuzz/ still builds each
# harness into a corpus replayer that the tests run.
option(RAVELIN_FUZZ "Build the libFuzzer harnesses (needs clang)" OFF)
if(RAVELIN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "RAVELIN_FUZZ needs clang: configure with -DCMAKE_C_COMPILER=clang-14 "
                        "-DCMAKE_CXX_COMPILER=clang++-14 (scripts/fuzz does)")
  endif()
  target_compile_options(ravelin_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                   -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(ravelin_options INTERFACE -fsanitize=address,undefined)
endif()
