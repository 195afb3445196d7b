// libFuzzer target: arbitrary bytes as a drawing that Graphviz wrote, read by the filter and
// written into a page side by side. Whatever passes the filter must be what the page holds: the
// page's markup passes the filter again, holds no comment, no title and nothing that ends a
// script's text, keeps every shape and text of the drawing in order, and is written the same way
// a second time. Any crash, hang, leak, sanitizer report or broken promise is a finding.
#define GRAPH_PATHS_NO_MAIN
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "../main.cpp"

namespace {

// The drawing, as the page writes it.
std::string written(const GraphvizLayout& layout) {
    std::stringbuf page;
    TextWriter out(page);
    writeLayout(out, layout);
    return page.str();
}

// The elements of a reading in order, by their names in lower case, but for its titles and groups,
// which the page writer leaves out or folds into the outline they hold.
std::string shapes(const GraphvizLayout& layout) {
    std::string names;
    for (const markup::Tag& tag : layout.reading.tags) {
        if (tag.kind == markup::Tag::start && !markup::spells(layout.svg, tag.name, "title") &&
            !markup::spells(layout.svg, tag.name, "g")) {
            for (std::size_t k = 0; k < tag.name.size; ++k) {
                names += static_cast<char>(
                    std::tolower(static_cast<unsigned char>(layout.svg[tag.name.at + k])));
            }
            names += " ";
        }
    }
    return names;
}

GraphvizLayout readLayout(std::string svg) {
    GraphvizLayout layout;
    layout.svg = std::move(svg);
    layout.reading = markup::read(layout.svg, drawingPolicy);
    return layout;
}

void require(bool promise) {
    if (!promise) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GraphvizLayout drawn = readLayout(std::string(reinterpret_cast<const char*>(data), size));
    if (!whyNotOurDrawing(drawn.reading).empty()) {
        return 0;
    }
    const GraphvizLayout page = readLayout(written(drawn));
    require(whyNotOurDrawing(page.reading).empty());
    std::string lowered = page.svg;
    for (char& c : lowered) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    require(lowered.find("<!--") == std::string::npos);
    require(lowered.find("</script") == std::string::npos);
    require(lowered.find("<title") == std::string::npos);
    require(shapes(page) == shapes(drawn));
    require(written(page) == page.svg);
    return 0;
}
