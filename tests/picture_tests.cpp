// The picture of the search that --dot FILE writes: read back by Graphviz itself on random graphs
// and checked against the graph typed and the search's arrays, and the file's edges of use (when
// it is written, what a run that ends early leaves, a file that cannot be written, bad options).
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "launch.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Read back by Graphviz

// The picture laid out by dot, then read by gvpr: a line per node ("node NAME CLASS LABEL X,Y")
// and per edge ("edge TAIL HEAD CLASS CONSTRAINT"), "-" standing for a class or constraint not
// given. (gvpr warns of an attribute that an object does not set; that is no finding.)
const std::string readBack =
    "\"$PROGRAM\" --dot \"$WORK/p.dot\" <\"$INPUT\"; status=$?; \"$DOT\" \"$WORK/p.dot\" | "
    "\"$GVPR\" '"
    "N { printf(\"node %s %s %s %s\\n\", $.name, $.class == \"\" ? \"-\" : $.class, $.label, "
    "$.pos); } "
    "E { printf(\"edge %s %s %s %s\\n\", $.tail.name, $.head.name, "
    "$.class == \"\" ? \"-\" : $.class, $.constraint == \"\" ? \"-\" : $.constraint); }' "
    "2>/dev/null >\"$LOG\"; exit $status";
const std::vector<std::string> graphviz = {"DOT=" DOT_PROGRAM, "GVPR=" GVPR_PROGRAM};

// The numbers ("a, b, c, ") on the line that follows heading in the dialogue's output.
std::vector<int> dumpAfter(const std::string& out, const std::string& heading) {
    const std::size_t start = out.find('\n', out.find(heading)) + 1;
    std::istringstream line(out.substr(start, out.find('\n', start) - start));
    std::vector<int> values;
    std::string value;
    while (line >> value) {
        values.push_back(std::stoi(value));
    }
    return values;
}

struct Node {
    std::string className, label;
    double y;
};
struct Edge {
    int tail, head;
    std::string className, constraint;
};

TEST(Picture, ReadBackByGraphvizMatchesTheGraphAndItsSearch) {
    std::mt19937 random(20261221);
    for (int round = 0; round < 40; ++round) {
        // A graph with repeated and turned-round pairs, loops, ids just outside it, and few
        // enough edges that parts of it stay unreached.
        const int n = 1 + static_cast<int>(random() % 25);
        const int root = static_cast<int>(random() % n);
        std::string input = std::to_string(n) + "\n";
        std::set<std::pair<int, int>> edges;  // the distinct valid pairs, lower end first
        const int pairs = static_cast<int>(random() % (n + 5));
        for (int i = 0; i < pairs; ++i) {
            const int a = static_cast<int>(random() % (n + 2));
            const int b = static_cast<int>(random() % (n + 2));
            input += std::to_string(a) + " " + std::to_string(b) + "\n";
            if (a < n && b < n && a != b) {
                edges.insert({std::min(a, b), std::max(a, b)});
            }
        }
        input += "-1 -1\n" + std::to_string(root) + "\n";
        SCOPED_TRACE("input:\n" + input);

        const Outcome outcome = run({readBack, input, graphviz});
        ASSERT_EQ(outcome.status, 0);  // input ends at the first query
        ASSERT_EQ(outcome.err, "");
        const std::vector<int> from = dumpAfter(outcome.out, "The fromVertex[ ] array");
        const std::vector<int> distance = dumpAfter(outcome.out, "The distanceTo[ ] array");
        ASSERT_EQ(from.size(), static_cast<std::size_t>(n));
        ASSERT_EQ(distance.size(), static_cast<std::size_t>(n));

        std::map<int, Node> nodes;
        std::vector<Edge> drawn;
        std::istringstream lines(outcome.log);
        std::string kind;
        while (lines >> kind) {
            if (kind == "node") {
                int name;
                Node node;
                std::string pos;
                lines >> name >> node.className >> node.label >> pos;
                node.y = std::stod(pos.substr(pos.find(',') + 1));
                EXPECT_TRUE(nodes.emplace(name, node).second) << "node " << name << " twice";
            } else {
                Edge edge;
                lines >> edge.tail >> edge.head >> edge.className >> edge.constraint;
                drawn.push_back(edge);
            }
        }

        // One node per vertex, with its class and label.
        ASSERT_EQ(nodes.size(), static_cast<std::size_t>(n));
        for (int v = 0; v < n; ++v) {
            SCOPED_TRACE("vertex " + std::to_string(v));
            ASSERT_EQ(nodes.count(v), 1u);
            const Node& node = nodes[v];
            const bool reached = distance[v] >= 0;
            EXPECT_EQ(node.className, v == root ? "root" : reached ? "-" : "unreached");
            EXPECT_EQ(node.label,
                      std::to_string(v) + (reached ? "\\nd=" + std::to_string(distance[v]) : ""));
        }

        // Every edge once; the tree's from fromVertex[v] to v, the others out of the layout.
        std::set<std::pair<int, int>> seen;
        for (const Edge& edge : drawn) {
            SCOPED_TRACE("edge " + std::to_string(edge.tail) + " -- " + std::to_string(edge.head));
            const std::pair<int, int> pair{std::min(edge.tail, edge.head),
                                           std::max(edge.tail, edge.head)};
            EXPECT_TRUE(seen.insert(pair).second) << "drawn twice";
            const bool tree = from[edge.head] == edge.tail;
            EXPECT_EQ(edge.className, tree ? "tree" : "-");
            EXPECT_EQ(edge.constraint, tree ? "-" : "false");
            EXPECT_NE(from[edge.tail], edge.head) << "a tree edge written the wrong way round";
        }
        EXPECT_EQ(seen, edges);
        int treeEdges = 0;
        for (const Edge& edge : drawn) {
            treeEdges += edge.className == "tree";
        }
        int reachedOthers = 0;
        for (int v = 0; v < n; ++v) {
            reachedOthers += from[v] >= 0;
        }
        EXPECT_EQ(treeEdges, reachedOthers) << "every reached vertex but the root has its edge";

        // One row per distance, lower as the distance grows, the root's at the top.
        std::map<int, double> rowOf;
        for (int v = 0; v < n; ++v) {
            if (distance[v] >= 0) {
                const auto row = rowOf.emplace(distance[v], nodes[v].y).first;
                EXPECT_EQ(row->second, nodes[v].y) << "vertex " << v << " off its row";
            }
        }
        for (auto row = rowOf.begin(); std::next(row) != rowOf.end(); ++row) {
            EXPECT_GT(row->second, std::next(row)->second) << "row " << row->first;
        }
        for (const auto& node : nodes) {
            EXPECT_LE(node.second.y, rowOf[0]) << "vertex " << node.first << " above the root";
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Edges of use

// What is in pics/, the picture's directory, after the run: a line per entry, with its mode and
// the first line of a file.
const std::string listPictures =
    "; status=$?; cd \"$WORK/pics\" && for f in .* *; do case $f in .|..) continue;; esac; "
    "[ -e \"$f\" ] || continue; printf '%s %s' \"$f\" \"$(stat -c %a \"$f\")\"; "
    "if [ -f \"$f\" ]; then printf ' '; head -n 1 \"$f\"; else echo /; fi; done >\"$LOG\"; "
    "exit $status";

struct PictureCase {
    const char* name;
    std::string script;  // run in WORK, which holds the empty directory pics/ and the input
    std::string input;
    bool dialogueAsUsual;  // standard output, error and status as without --dot
    std::string err;       // standard error, after the dialogue's own
    int status;            // the exit status, unless the dialogue's own
    std::string pictures;  // what pics/ holds at the end
    std::string out = "";  // standard output, unless the dialogue's own
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

class PictureFile : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureFile, IsWrittenOnlyWhenItShouldBeAndWhole) {
    const PictureCase& c = GetParam();
    const std::string setUp = "cd \"$WORK\" && mkdir pics && umask 022 && ";
    const Outcome outcome = run({setUp + c.script + listPictures, c.input});
    if (c.dialogueAsUsual) {
        const Outcome plain = run({"exec \"$PROGRAM\" <\"$INPUT\"", c.input});
        EXPECT_EQ(outcome.out, plain.out);
        EXPECT_EQ(outcome.err, plain.err + c.err);
        EXPECT_EQ(outcome.status, c.err.empty() ? plain.status : 1);
    } else {
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.status, c.status);
    }
    EXPECT_EQ(outcome.log, c.pictures);
}

const std::string session = "4\n0 1\n1 2\n-1 -1\n0\n2\n3\n";
const std::string written = "p.dot 644 graph search {\n";
const std::string old = "echo old >pics/p.dot && chmod 600 pics/p.dot && ";
const std::string usageLine = "\nTry 'graph-paths --help' for more information.\n";

INSTANTIATE_TEST_SUITE_P(
    Process, PictureFile,
    ::testing::Values(
        PictureCase{"WrittenForANewFile", "\"$PROGRAM\" --dot pics/p.dot <in", session, true, "", 0,
                    written},
        PictureCase{"WrittenWithTheJoinedSpelling", "\"$PROGRAM\" --dot=pics/p.dot <in", session,
                    true, "", 0, written},
        // Whole, in place of the old file, with the permissions the umask gives a new file.
        PictureCase{"ReplacesAnOldFileWhole",
                    old + "umask 027 && \"$PROGRAM\" --dot pics/p.dot <in", session, true, "", 0,
                    "p.dot 640 graph search {\n"},
        // Already there while the dialogue waits for its first query.
        PictureCase{"WrittenBeforeTheFirstQuery",
                    "{ head -n 5 in; sleep 0.5; ls -A pics >pics/seen; tail -n +6 in; } | "
                    "\"$PROGRAM\" --dot pics/p.dot",
                    session, true, "", 0, written + "seen 644 p.dot\n"},
        PictureCase{"LeftAsItWasWhenInputEndsBeforeTheSearch",
                    old + "\"$PROGRAM\" --dot pics/p.dot <in", "4\n0 1\n", true, "", 1,
                    "p.dot 600 old\n"},
        PictureCase{"NotMadeWhenTheCountIsRefused", "\"$PROGRAM\" --dot pics/p.dot <in", "-1\n",
                    true, "", 1, ""},
        PictureCase{"LeftAsItWasWhenTheRootIsRefused", old + "\"$PROGRAM\" --dot pics/p.dot <in",
                    "4\n-1 -1\n4\n", true, "", 1, "p.dot 600 old\n"},
        // Refused before the dialogue starts.
        PictureCase{
            "InADirectoryThatIsNotThere", "\"$PROGRAM\" --dot pics/none/p.dot <in", session, false,
            "graph-paths: cannot write 'pics/none/p.dot': No such file or directory\n", 1, ""},
        PictureCase{"UnderAFile", "\"$PROGRAM\" --dot in/p.dot <in", session, false,
                    "graph-paths: cannot write 'in/p.dot': Not a directory\n", 1, ""},
        // Fails once written: named, and the dialogue goes on to its end, with status 1.
        PictureCase{"InPlaceOfADirectory", "mkdir pics/d && \"$PROGRAM\" --dot pics/d <in", session,
                    true, "graph-paths: cannot write 'pics/d': Is a directory\n", 1, "d 755/\n"},
        PictureCase{"OptionWithoutAFile", "\"$PROGRAM\" --dot <in", session, false,
                    "graph-paths: option '--dot' needs a file name" + usageLine, 2, ""},
        PictureCase{"OptionWithAnEmptyFile", "\"$PROGRAM\" --dot '' <in", session, false,
                    "graph-paths: option '--dot' needs a file name, not an empty one" + usageLine,
                    2, ""},
        PictureCase{"JoinedOptionWithAnEmptyFile", "\"$PROGRAM\" --dot= <in", session, false,
                    "graph-paths: option '--dot' needs a file name, not an empty one" + usageLine,
                    2, ""},
        PictureCase{"WithAnArgumentNotRecognized", "\"$PROGRAM\" --dot pics/p.dot extra <in",
                    session, false, "graph-paths: unrecognized argument 'extra'" + usageLine, 2,
                    ""},
        PictureCase{"NotMadeForVersion", "\"$PROGRAM\" --dot pics/p.dot --version <in", session,
                    false, "", 0, "", "graph-paths " GRAPH_PATHS_VERSION "\n"}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; });

}  // namespace
