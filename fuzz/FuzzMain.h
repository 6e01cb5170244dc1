#pragma once

#include <cstddef>
#include <cstdint>

// Each fuzz target defines this. Built with clang and -fsanitize=fuzzer it is
// driven by libFuzzer; otherwise ReplayMain.cpp feeds it the files named on the
// command line, so ctest replays the committed corpus with a plain build.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
