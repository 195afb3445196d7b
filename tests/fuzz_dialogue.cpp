// libFuzzer target: arbitrary bytes as the standard input of the whole dialogue, run in-process
// with its output thrown away. Any crash, hang, leak or sanitizer report is a finding.
#define GRAPH_PATHS_NO_MAIN
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "../main.cpp"
#include "streams.h"

// Small graphs keep the time on the dialogue instead of on printing millions of list lines.
const int fuzzVertexLimit = 64;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::stringbuf input(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    LineCounter sink;
    DialogueStreams streams(&input, &sink, &sink);
    runDialogue(fuzzVertexLimit);
    return 0;
}
