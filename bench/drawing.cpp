// bench/drawing.cpp: how long the filter and the page's writer take over hostile and large
// drawings, by the wall clock, best of 5: one tag of 300,000 attributes (1.8 MB), 300,000 tags
// of one attribute each, and a drawing of 40,000 shapes that passes, written into the page.
// Built by bench/drawing.sh against a build's page.inc and looks.inc.
#define GRAPH_PATHS_NO_MAIN
#include <chrono>
#include <cstdio>
#include <string>

#include "../main.cpp"

namespace {

// The best of 5 runs of work, in milliseconds.
template <typename Work>
double bestOf5(const Work& work) {
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

void measure(const char* name, const std::string& svg) {
    std::string verdict;
    const double reading =
        bestOf5([&] { verdict = whyNotOurDrawing(markup::read(svg, drawingPolicy)); });
    GraphvizLayout layout;
    layout.svg = svg;
    layout.reading = markup::read(svg, drawingPolicy);
    const double writing = bestOf5([&] {
        std::stringbuf page;
        TextWriter out(page);
        writeLayout(out, layout);
    });
    std::printf("%-34s %9zu bytes  read %8.2f ms  written %8.2f ms  %s\n", name, svg.size(),
                reading, layout.reading.verdict == markup::Verdict::passes ? writing : 0.0,
                verdict.empty() ? "passes" : verdict.c_str());
}

}  // namespace

int main() {
    std::string one = "<svg><g";
    for (int k = 0; k < 300000; ++k) {
        one += " x=\"1\"";
    }
    measure("one tag, 300,000 attributes", one + "/></svg>\n");
    std::string many = "<svg>";
    for (int k = 0; k < 300000; ++k) {
        many += "<g x=\"1\"/>";
    }
    measure("300,000 tags", many + "</svg>\n");
    std::string shapes = "<svg viewBox=\"0 0 9 9\">\n<g id=\"graph0\" class=\"graph\">\n";
    for (int k = 0; k < 20000; ++k) {
        const std::string n = std::to_string(k);
        shapes +=
            "<!-- " + n + " -->\n<g id=\"node" + n + "\" class=\"node\">\n<title>" + n +
            "</title>\n<ellipse fill=\"none\" stroke=\"black\" cx=\"27\" cy=\"-18\" rx=\"27\" "
            "ry=\"18\"/>\n<text text-anchor=\"middle\" x=\"27\" y=\"-14.3\" "
            "font-family=\"Times,serif\" font-size=\"14.00\">" +
            n + "</text>\n</g>\n<g id=\"edge" + n + "\" class=\"edge\">\n<title>" + n +
            "&#45;&#45;1</title>\n<path fill=\"none\" stroke=\"black\" "
            "d=\"M27,-143.7C27,-132.85 27,-118.92 27,-108.1\"/>\n</g>\n";
    }
    measure("20,000 vertices and edges", shapes + "</g>\n</svg>\n");
    return 0;
}
