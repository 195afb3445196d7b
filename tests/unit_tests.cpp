// Unit tests of Graph and Paths: what the dialogue cannot reach (the depth-first mode, direct
// calls with bad ids, the array constructor), the details it only shows in passing, both kinds
// of search certified on random graphs by the conditions their results must meet, and the
// program's own decimal formatting.
#define GRAPH_PATHS_NO_MAIN
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "../main.cpp"
#include "streams.h"

namespace {

// Copying either class must stay a compile error: if a change brings back a copy constructor or a
// copy assignment, the build stops here, before a test can run.
static_assert(!std::is_copy_constructible_v<Graph> && !std::is_copy_assignable_v<Graph>);
static_assert(!std::is_copy_constructible_v<Paths> && !std::is_copy_assignable_v<Paths>);

// What the action writes to standard output.
std::string output(const std::function<void()>& action) {
    // The stream is declared before the redirection, so it outlives it: std::cout gets its own
    // buffer back before this one dies, also when the action throws. Calls may nest, since each
    // puts back the buffer it found.
    std::ostringstream out;
    Redirect redirect(std::cout, out.rdbuf());
    action();
    return out.str();
}

// The lists of g as printAdj writes them.
std::string lists(const Graph& g) {
    // printAdj writes to std::cout and returns nothing of use here, so the text is caught on the
    // way out. Comparing two such texts compares every list and its order at once.
    return output([&] { g.printAdj(); });
}

// A graph of n vertices with the given pairs added in order; whatever that writes is dropped.
Graph* makeGraph(int n, std::vector<int> pairs) {
    // The caller owns the graph returned and wraps it in a unique_ptr. Two ints make one edge, so
    // {0, 1, 1, 2} is passed as 2 edges; an empty vector passes a count of 0. The vector is taken
    // by value, so data() points at ints that belong to this call alone.
    Graph* g = nullptr;
    output([&] { g = new Graph(n, static_cast<int>(pairs.size() / 2), pairs.data()); });
    return g;
}

// With no vertices this heading is the whole output of printAdj; otherwise one line for each
// vertex follows it.
const char* const listsHeading = "\nAdjacencies: All Vertices and their respective adj lists:\n";

// ---------------------------------------------------------------------------------------------
// Graph

TEST(Graph, KeepsBothDirectionsOfAnEdgeInEntryOrder) {
    // Entering 0-2, 0-1, 0-4 must give 0 the list 2, 1, 4: new neighbours go to the end and are
    // not sorted. Vertex 3 is in no edge and still gets a line of its own.
    Graph g(5);
    EXPECT_EQ(output([&] {
                  g.addEdge(0, 2);
                  g.addEdge(0, 1);
                  g.addEdge(0, 4);
              }),
              "");
    EXPECT_EQ(lists(g), std::string(listsHeading) + "0: 2, 1, 4, \n1: 0, \n2: 0, \n3: \n4: 0, \n");
    // Three edges make six list entries, but an edge counts once although both of its ends list
    // it.
    EXPECT_EQ(g.edgeCount(), 3);
    EXPECT_EQ(g.vertexCount(), 5);
    EXPECT_EQ(g.degree(0), 3);
    EXPECT_EQ(g.degree(3), 0);
    EXPECT_EQ(output([&] { g.getAdjVertices(0); }),
              "getAdjVertices() find vertices adjacent to 0: 2, 1, 4, \n");
    std::vector<int> walked;
    // getAdjVertices prints the list as well as returning its first node, so the walk runs inside
    // output() to keep that line out of the test's own output.
    output([&] {
        for (const Node* tv = g.getAdjVertices(0); tv != nullptr; tv = tv->next) {
            walked.push_back(tv->id);
        }
    });
    EXPECT_EQ(walked, (std::vector<int>{2, 1, 4}));
}

// A repeated pair is reported twice, once from each end and in the order the ends were given: 3, 1
// reports for 3 first, then for 1. Bounds are checked before loops, so 7, 7 is reported as out of
// bounds while 2, 2 is a loop.
TEST(Graph, RefusesABadPairInOneLineAndChangesNothing) {
    struct Case {
        int va, vb;
        const char* report;
    };
    // Over the edges 0-1, 0-3, 1-3: 0's list is 1, 3; 1's is 0, 3; 3's is 0, 1.
    const Case cases[] = {
        {0, 3,
         "addAdj(): duplicate adjacency 3 already exists for 0. Ignorning add for 3\n"
         "addAdj(): duplicate adjacency 0 already exists for 3. Ignorning add for 0\n"},
        {3, 1,
         "addAdj(): duplicate adjacency 1 already exists for 3. Ignorning add for 1\n"
         "addAdj(): duplicate adjacency 3 already exists for 1. Ignorning add for 3\n"},
        {0, 1,
         "addAdj(): duplicate adjacency 1 already exists for 0. Ignorning add for 1\n"
         "addAdj(): duplicate adjacency 0 already exists for 1. Ignorning add for 0\n"},
        {1, 0,
         "addAdj(): duplicate adjacency 0 already exists for 1. Ignorning add for 0\n"
         "addAdj(): duplicate adjacency 1 already exists for 0. Ignorning add for 1\n"},
        {2, 2, "AddEdge: edge 2, 2is a self-referencing loop. Abort.\n"},
        {0, 9, "AddEdge: edge 0, 9is out of bounds 0, 4. Abort.\n"},
        {7, 7, "AddEdge: edge 7, 7is out of bounds 0, 4. Abort.\n"},
        {-1, 0, "AddEdge: edge -1, 0is out of bounds 0, 4. Abort.\n"},
        {4, 5, "AddEdge: edge 4, 5is out of bounds 0, 4. Abort.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.va) + ", " + std::to_string(c.vb));
        // Each case gets a fresh graph, so a pair wrongly accepted in one case cannot alter what
        // the next one sees.
        Graph g(5);
        output([&] {
            g.addEdge(0, 1);
            g.addEdge(0, 3);
            g.addEdge(1, 3);
        });
        // The text of all the lists is taken before the bad call and compared after it, which
        // would show an entry added at one end only. The edge count is not in that text, so it is
        // checked apart.
        const std::string before = lists(g);
        EXPECT_EQ(output([&] { g.addEdge(c.va, c.vb); }), c.report);
        EXPECT_EQ(lists(g), before);
        EXPECT_EQ(g.edgeCount(), 3);
    }
}

TEST(Graph, ReportsBadIdsInDirectCalls) {
    Graph g(5);
    // It starts as true, so the false expected below must come from the call itself. It is not
    // reset between the two calls, as the second has an assertion of its own.
    bool appended = true;
    EXPECT_EQ(output([&] { appended = g.addAdj(5, 0); }),
              "addAdj: edge 5, 0 is out of bounds 0, 4. Abort.\n");
    EXPECT_FALSE(appended);
    EXPECT_EQ(output([&] { appended = g.addAdj(0, -2); }),
              "addAdj: edge 0, -2 is out of bounds 0, 4. Abort.\n");
    EXPECT_FALSE(appended);

    // 5 is the first id past the end and -1 the last before the start; INT_MIN is the far extreme.
    // The query writes its usual opening words before it checks the id, so the refusal follows on
    // the same line.
    for (int vid : {9, 5, -1, INT_MIN}) {
        Node unchanged(0);
        // Starting from a real node makes the null expected below a proof that the call returned
        // null, not that the variable was left alone.
        const Node* head = &unchanged;
        EXPECT_EQ(output([&] { head = g.getAdjVertices(vid); }),
                  "getAdjVertices() find vertices adjacent to " + std::to_string(vid) +
                      ": getAdjVertices: vertex " + std::to_string(vid) +
                      " is out of bounds 0, 4. Abort.\n");
        EXPECT_EQ(head, nullptr);
    }

    // A refused degree answers 0, the same as for a vertex without neighbours; only the printed
    // line tells the two apart. Starting at -1 shows that the 0 was returned.
    int degree = -1;
    EXPECT_EQ(output([&] { degree = g.degree(5); }),
              "degree(): vertex 5 is out of bounds 0, 4. Abort.\n");
    EXPECT_EQ(degree, 0);
    EXPECT_EQ(lists(g), std::string(listsHeading) + "0: \n1: \n2: \n3: \n4: \n");
}

TEST(Graph, WithNoVerticesRefusesEveryPair) {
    // The upper bound in the report is the vertex count less one, so an empty graph gives the
    // range 0, -1 and even the pair 0, 0 fails on bounds, not as a loop.
    Graph g(0);
    EXPECT_EQ(output([&] { g.addEdge(0, 0); }),
              "AddEdge: edge 0, 0is out of bounds 0, -1. Abort.\n");
    EXPECT_EQ(lists(g), listsHeading);
    EXPECT_EQ(g.edgeCount(), 0);
}

TEST(Graph, BuildsFromAnArrayOfPairsAsAddEdgeDoes) {
    // Read in twos on 4 vertices: 0-1 and 1-2 are kept, 2-2 is a loop, 1-0 repeats the first
    // turned round, and 3-4 is out of bounds as the last id is 3. A bad pair does not stop those
    // after it from being read.
    int pairs[] = {0, 1, 1, 2, 2, 2, 1, 0, 3, 4};
    std::unique_ptr<Graph> g;
    EXPECT_EQ(output([&] { g = std::make_unique<Graph>(4, 5, pairs); }),
              "AddEdge: edge 2, 2is a self-referencing loop. Abort.\n"
              "addAdj(): duplicate adjacency 0 already exists for 1. Ignorning add for 0\n"
              "addAdj(): duplicate adjacency 1 already exists for 0. Ignorning add for 1\n"
              "AddEdge: edge 3, 4is out of bounds 0, 3. Abort.\n");
    EXPECT_EQ(lists(*g), std::string(listsHeading) + "0: 1, \n1: 0, 2, \n2: 1, \n3: \n");
    // Two edges remain of the five announced to the constructor: the count follows what was
    // accepted, not what was passed.
    EXPECT_EQ(g->edgeCount(), 2);
    EXPECT_EQ(g->degree(1), 2);
}

// A list longer than any output buffer still comes out as one exact line.
TEST(Graph, PrintsAListOfThousandsOfNeighboursWhole) {
    // A star with vertex 0 in the middle: its list has 2999 entries, and with the comma and space
    // after each that is 27 + 360 + 4500 + 12000 = 16887 characters. Every other vertex lists just
    // 0, so the expected text can be built in the same loop.
    const int n = 3000;
    std::vector<int> pairs;
    std::string hub;  // vertex 0's list
    std::string spokes;
    for (int v = 1; v < n; ++v) {
        pairs.push_back(0);
        pairs.push_back(v);
        hub += std::to_string(v) + ", ";
        spokes += std::to_string(v) + ": 0, \n";
    }
    std::unique_ptr<Graph> g(makeGraph(n, pairs));
    EXPECT_EQ(lists(*g), listsHeading + ("0: " + hub + "\n") + spokes);
    EXPECT_EQ(output([&] { g->getAdjVertices(0); }),
              "getAdjVertices() find vertices adjacent to 0: " + hub + "\n");
}

// ---------------------------------------------------------------------------------------------
// Paths

const bool breadthFirst = true;
// These two names stand for the bool that the constructor of Paths takes as its mode, which would
// be unreadable as a bare true or false.
const bool depthFirst = false;

// Every vertex's predecessor and distance, read through the queries.
std::vector<int> fromVertices(const Paths& p, int n) {
    // n must be the graph's vertex count. A larger one would not fail here: the query would print
    // a report and answer -1, which looks like an unreached vertex.
    std::vector<int> values;
    for (int v = 0; v < n; ++v) {
        values.push_back(p.getFromVertex(v));
    }
    return values;
}
std::vector<int> distances(const Paths& p, int n) {
    std::vector<int> values;
    for (int v = 0; v < n; ++v) {
        values.push_back(p.getDistanceTo(v));
    }
    return values;
}

TEST(Paths, BreadthFirstTracesEveryStepThenWritesBothArrays) {
    // On the path 0-1-2 each vertex is found from the one before. Vertex 2 still leaves the queue
    // and has its list read although nothing new is left, and the neighbours already reached give
    // no Distance line.
    std::unique_ptr<Graph> g(makeGraph(3, {0, 1, 1, 2}));
    std::unique_ptr<Paths> p;
    EXPECT_EQ(output([&] { p = std::make_unique<Paths>(g.get(), 0, breadthFirst); }),
              "Enqueue 0\n"
              "Dequeue  0\n"
              "getAdjVertices() find vertices adjacent to 0: 1, \n"
              "bfs(): Distance to 1 = 1\n"
              "Dequeue  1\n"
              "getAdjVertices() find vertices adjacent to 1: 0, 2, \n"
              "bfs(): Distance to 2 = 2\n"
              "Dequeue  2\n"
              "getAdjVertices() find vertices adjacent to 2: 1, \n"
              "\nThe fromVertex[ ] array data member of the Path instance contains: \n"
              "-1, 0, 1, \n"
              "\nThe distanceTo[ ] array data member of the Path instance contains: \n"
              "0, 1, 2, \n");
}

TEST(Paths, DepthFirstWritesOnlyTheListTraceInOrderOfFirstVisit) {
    // Triangle 0-1-2: depth-first reaches 2 through 1, breadth-first straight from 0.
    std::unique_ptr<Graph> g(makeGraph(4, {0, 1, 0, 2, 1, 2}));
    std::unique_ptr<Paths> p;
    // From 0 the search goes to 1 and at once on to 2, so 2 has predecessor 1 and distance 2. In
    // this mode the distance is the depth in the search tree, not the shortest path. Vertex 3 has
    // no edge and keeps -1 in both arrays.
    EXPECT_EQ(output([&] { p = std::make_unique<Paths>(g.get(), 0, depthFirst); }),
              "getAdjVertices() find vertices adjacent to 0: 1, 2, \n"
              "getAdjVertices() find vertices adjacent to 1: 0, 2, \n"
              "getAdjVertices() find vertices adjacent to 2: 0, 1, \n"
              "\nThe fromVertex[ ] array data member of the Path instance contains: \n"
              "-1, 0, 1, -1, \n"
              "\nThe distanceTo[ ] array data member of the Path instance contains: \n"
              "0, 1, 2, -1, \n");

    // The same graph searched breadth-first gives 2 the predecessor 0 and the distance 1, which
    // shows that the mode argument really changes the result.
    std::unique_ptr<Paths> bfs;
    output([&] { bfs = std::make_unique<Paths>(g.get(), 0, breadthFirst); });
    EXPECT_EQ(fromVertices(*bfs, 4), (std::vector<int>{-1, 0, 0, -1}));
    EXPECT_EQ(distances(*bfs, 4), (std::vector<int>{0, 1, 1, -1}));
}

// What the page carries of the program's own searches is what each prints, into a collector of
// its own: standard output is left as it was, even when it has failed, and a bad root's report
// goes to the collector too.
TEST(Paths, PrintIntoTheCollectorTheyAreGivenAndLeaveStandardOutputAlone) {
    std::unique_ptr<Graph> g(makeGraph(4, {0, 1, 0, 2, 1, 2}));
    for (const bool mode : {breadthFirst, depthFirst}) {
        for (const bool failed : {false, true}) {
            SCOPED_TRACE(std::string(mode ? "breadth-first" : "depth-first") +
                         (failed ? ", standard output failed" : ", standard output well"));
            std::string text;
            const std::string seen = output([&] {
                if (failed) {
                    // The failure has to be set inside the action: Redirect swaps buffers with
                    // rdbuf, which also clears the stream's state, so a bit set earlier would be
                    // gone by now.
                    std::cout.setstate(std::ios::badbit);
                }
                text = searchOutput(*g, 0, mode);
                // The state must be the same after the search as before it: neither a failure
                // cleared nor a new one set.
                EXPECT_EQ(std::cout.bad(), failed);
                std::cout.clear();
            });
            EXPECT_EQ(seen, "");
            // The expected text comes from the constructor called without a collector, which
            // writes to standard output. Comparing the two shows that both routes give the same
            // characters.
            EXPECT_EQ(text, output([&] { const Paths p(g.get(), 0, mode); }));
        }
    }
    std::ostringstream collected;
    // The root is refused by an exception, yet the report is written before it is thrown, so it
    // can still be read from the collector afterwards. EXPECT_THROW catches the exception inside
    // the action.
    const std::string seen = output(
        [&] { EXPECT_THROW(Paths(g.get(), 9, breadthFirst, collected), std::invalid_argument); });
    EXPECT_EQ(seen, "");
    EXPECT_EQ(collected.str(),
              "DepthFirstPaths constructor: vertex 9 is out of bounds 0, 3. Abort.\n");
}

// Which neighbour a vertex is reached from is decided by the order the edges were entered.
TEST(Paths, TieBreaksFollowTheOrderOfEntry) {
    // The vectors are indexed by vertex: from holds the predecessors expected and distance the
    // distances, with the root 0 at -1 and 0.
    struct Case {
        std::vector<int> pairs;
        bool mode;
        std::vector<int> from, distance;
    };
    // All four cases are the square 0-1-3-2. Breadth-first, 3 is reached from whichever of 1 and 2
    // was entered first. Depth-first goes all the way round: entered 1 first, it visits 0, 1, 3,
    // 2, so 2 ends at distance 3 although it is next to the root.
    const Case cases[] = {
        {{0, 1, 0, 2, 1, 3, 2, 3}, breadthFirst, {-1, 0, 0, 1}, {0, 1, 1, 2}},
        {{0, 2, 0, 1, 2, 3, 1, 3}, breadthFirst, {-1, 0, 0, 2}, {0, 1, 1, 2}},
        {{0, 1, 0, 2, 1, 3, 2, 3}, depthFirst, {-1, 0, 3, 1}, {0, 1, 3, 2}},
        {{0, 2, 0, 1, 2, 3, 1, 3}, depthFirst, {-1, 3, 0, 2}, {0, 3, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.pairs) + (c.mode ? " breadth" : " depth"));
        std::unique_ptr<Graph> g(makeGraph(4, c.pairs));
        std::unique_ptr<Paths> p;
        output([&] { p = std::make_unique<Paths>(g.get(), 0, c.mode); });
        EXPECT_EQ(fromVertices(*p, 4), c.from);
        EXPECT_EQ(distances(*p, 4), c.distance);
    }
}

// The depth-first search as defined recursively, with the same trace; the real one must match it
// line for line and entry for entry.
struct RecursiveDfs {
    std::vector<bool> visited;
    std::vector<int> from, distance;

    // The root's distance must be set before the search starts, since each further distance is one
    // more than that of the vertex it is found from. The two arrays are written only when the
    // whole search has returned.
    RecursiveDfs(Graph& g, int root)
        : visited(g.vertexCount()), from(g.vertexCount(), -1), distance(g.vertexCount(), -1) {
        distance[root] = 0;
        search(g, root);
        std::cout << "\nThe fromVertex[ ] array data member of the Path instance contains: "
                  << std::endl;
        write(from);
        std::cout << "\nThe distanceTo[ ] array data member of the Path instance contains: "
                  << std::endl;
        write(distance);
    }
    void search(Graph& g, int vid) {
        visited[vid] = true;
        // This call prints the trace line, so lines appear in the order in which vertices are
        // first entered. The list is asked for once for each vertex and then walked, so coming
        // back from a deeper search prints nothing more.
        for (const Node* tv = g.getAdjVertices(vid); tv != nullptr; tv = tv->next) {
            // The test is made when the walk gets to the neighbour, not when the list is read: in
            // the triangle 0-1-2, vertex 2 is visited through 1 before the walk of 0's list comes
            // to it, and is then skipped.
            if (!visited[tv->id]) {
                // The distance has to be there before the recursive call, which reads it for the
                // next level. The predecessor can wait until after the call, because the search
                // never reads it.
                distance[tv->id] = distance[vid] + 1;
                search(g, tv->id);
                from[tv->id] = vid;
            }
        }
    }
    // Each value is followed by a comma and a space, the last one too, so the line ends in ", "
    // just as the real dump does.
    static void write(const std::vector<int>& values) {
        for (int value : values) {
            std::cout << value << ", ";
        }
        std::cout << std::endl;
    }
};

TEST(Paths, DepthFirstMatchesTheRecursiveDefinitionOnRandomGraphs) {
    // The seed is fixed, and the standard lays down the sequence of this generator, so each run
    // tests the same 300 graphs and a failure can be repeated.
    std::mt19937 random(20261220);
    for (int round = 0; round < 300; ++round) {
        // Between 1 and 12 vertices and up to twice as many pairs. The ids are all in range here,
        // but loops and repeats occur and are refused by the graph. So small a graph also keeps
        // the recursion of the reference shallow.
        const int n = 1 + static_cast<int>(random() % 12);
        std::vector<int> pairs;
        const int edges = static_cast<int>(random() % (2 * n + 1));
        for (int e = 0; e < edges; ++e) {
            pairs.push_back(static_cast<int>(random() % n));
            pairs.push_back(static_cast<int>(random() % n));
        }
        const int root = static_cast<int>(random() % n);
        SCOPED_TRACE("n " + std::to_string(n) + " root " + std::to_string(root) + " pairs " +
                     ::testing::PrintToString(pairs));
        std::unique_ptr<Graph> g(makeGraph(n, pairs));
        std::unique_ptr<Paths> p;
        const std::string actual =
            output([&] { p = std::make_unique<Paths>(g.get(), root, depthFirst); });
        std::unique_ptr<RecursiveDfs> reference;
        const std::string expected =
            output([&] { reference = std::make_unique<RecursiveDfs>(*g, root); });
        // The trace is compared first and ends the test on a difference, as it shows at which
        // vertex the two searches parted; the arrays alone would only show the outcome.
        ASSERT_EQ(actual, expected);
        for (int v = 0; v < n; ++v) {
            ASSERT_EQ(p->hasPathTo(v), reference->visited[v]) << "vertex " << v;
        }
        ASSERT_EQ(fromVertices(*p, n), reference->from);
        ASSERT_EQ(distances(*p, n), reference->distance);
    }
}

TEST(Paths, DepthFirstCompletesOnAPathOfAMillionVertices) {
    // On a path each step goes one level deeper, so a search that called itself for each vertex
    // would need a million nested calls. The recursive reference above is therefore not used here.
    const int n = 1000000;
    std::vector<int> pairs;
    for (int v = 0; v + 1 < n; ++v) {
        pairs.push_back(v);
        pairs.push_back(v + 1);
    }
    std::unique_ptr<Graph> g(makeGraph(n, pairs));
    LineCounter sink;
    std::unique_ptr<Paths> p;
    {
        // The trace goes to a counter because the test needs just the number of its lines. The
        // block ends the redirection before the queries below.
        Redirect redirect(std::cout, &sink);
        p = std::make_unique<Paths>(g.get(), 0, depthFirst);
    }
    // One trace line per vertex, then each dump as an empty line, a heading and the values.
    EXPECT_EQ(sink.lines(), n + 6);
    EXPECT_TRUE(p->hasPathTo(n - 1));
    EXPECT_EQ(p->getDistanceTo(n - 1), n - 1);
    EXPECT_EQ(p->getFromVertex(n - 1), n - 2);
    EXPECT_EQ(p->getFromVertex(0), -1);
}

TEST(Paths, RefusesARootOutsideTheGraphBeforeAnySearch) {
    std::unique_ptr<Graph> g(makeGraph(5, {0, 1}));
    for (bool mode : {breadthFirst, depthFirst}) {
        // 5 is the first id past the end; the two extremes would show a range check that computes
        // with the root and overflows.
        for (int root : {5, -1, INT_MAX, INT_MIN}) {
            SCOPED_TRACE(root);
            std::string message;
            EXPECT_EQ(output([&] {
                          // The exception is caught inside the action, so output() can still
                          // return what was printed before the throw. The printed line and the
                          // exception's message are different texts, and both are the same in
                          // either mode.
                          try {
                              Paths p(g.get(), root, mode);
                          } catch (const std::invalid_argument& e) {
                              message = e.what();
                          }
                      }),
                      "DepthFirstPaths constructor: vertex " + std::to_string(root) +
                          " is out of bounds 0, 4. Abort.\n");
            EXPECT_EQ(message, "DepthFirstPaths constructor: root vertex is out of range. Abort.");
        }
    }
}

TEST(Paths, WritesADumpOfThousandsOfEntriesAsOneLine) {
    // Without edges only the root is reached, so the entries are nearly all -1. The first dump is
    // 5000 * 4 = 20000 characters long and the second 19999, as the root's 0 is one character
    // shorter than -1.
    const int n = 5000;
    std::unique_ptr<Graph> g(makeGraph(n, {}));
    std::string unreached;
    for (int v = 1; v < n; ++v) {
        unreached += "-1, ";
    }
    std::unique_ptr<Paths> p;
    EXPECT_EQ(output([&] { p = std::make_unique<Paths>(g.get(), 0, breadthFirst); }),
              "Enqueue 0\nDequeue  0\ngetAdjVertices() find vertices adjacent to 0: \n"
              "\nThe fromVertex[ ] array data member of the Path instance contains: \n"
              "-1, " +
                  unreached +
                  "\n"
                  "\nThe distanceTo[ ] array data member of the Path instance contains: \n"
                  "0, " +
                  unreached + "\n");
}

TEST(Paths, FromAnIsolatedRootReachesOnlyTheRoot) {
    // Vertex 2 is in neither edge. Its predecessor is -1 like that of the unreached vertices, so
    // the predecessor array alone cannot tell the root from them; its distance of 0 and hasPathTo
    // do.
    std::unique_ptr<Graph> g(makeGraph(4, {0, 1, 1, 3}));
    for (bool mode : {breadthFirst, depthFirst}) {
        std::unique_ptr<Paths> p;
        output([&] { p = std::make_unique<Paths>(g.get(), 2, mode); });
        EXPECT_EQ(fromVertices(*p, 4), (std::vector<int>{-1, -1, -1, -1}));
        EXPECT_EQ(distances(*p, 4), (std::vector<int>{-1, -1, 0, -1}));
        for (int v = 0; v < 4; ++v) {
            EXPECT_EQ(p->hasPathTo(v), v == 2) << "vertex " << v;
        }
    }
}

TEST(Paths, QueriesReportBadIdsAndAnswerNothingFound) {
    std::unique_ptr<Graph> g(makeGraph(3, {0, 1}));
    std::unique_ptr<Paths> p;
    output([&] { p = std::make_unique<Paths>(g.get(), 0, breadthFirst); });
    for (int vid : {-1, 3, INT_MAX}) {
        const std::string id = std::to_string(vid);
        // Both variables start at values other than the answers expected for a bad id, false and
        // -1, so an answer left unset would show. The int is set back to 0 before it is used
        // again.
        bool reached = true;
        int answer = 0;
        EXPECT_EQ(output([&] { reached = p->hasPathTo(vid); }),
                  "hasPathTo(): vertex " + id + " is out of bounds 0, 2. Abort.\n");
        EXPECT_FALSE(reached);
        EXPECT_EQ(output([&] { answer = p->getDistanceTo(vid); }),
                  "getDistanceTo(): vertex " + id + " is out of bounds 0, 2. Abort.\n");
        EXPECT_EQ(answer, -1);
        answer = 0;
        EXPECT_EQ(output([&] { answer = p->getFromVertex(vid); }),
                  "getFromVertex(): vertex " + id + " is out of bounds 0, 2. Abort.\n");
        EXPECT_EQ(answer, -1);
        // dfs can be called directly on a search already made. With a bad id it must report and
        // leave, and the arrays read after the loop show that nothing was changed.
        EXPECT_EQ(output([&] { p->dfs(g.get(), vid); }),
                  "dfs(): vertex " + id + " is out of bounds 0, 2. Abort.\n");
    }
    EXPECT_EQ(fromVertices(*p, 3), (std::vector<int>{-1, 0, -1}));
    EXPECT_EQ(distances(*p, 3), (std::vector<int>{0, 1, -1}));
}

// ---------------------------------------------------------------------------------------------
// Random graphs, with repeated pairs, loops and bad ids mixed in

struct RandomGraph {
    // The pairs are flat, two ints for each, as makeGraph takes them, and may hold ids outside 0
    // to n - 1. The root is drawn within that range, so a search from it is not refused.
    int n;
    std::vector<int> pairs;
    int root;
};

std::vector<RandomGraph> randomGraphs() {
    // The generator is made anew on each call from the same seed, so every test that calls this
    // gets the same 300 graphs.
    std::mt19937 random(8 * 20261220 + 1);
    std::vector<RandomGraph> graphs;
    for (int round = 0; round < 300; ++round) {
        const int n = 1 + static_cast<int>(random() % 50);
        std::vector<int> pairs;
        const int entries = static_cast<int>(random() % (3 * n + 1));
        for (int e = 0; e < entries; ++e) {
            for (int end = 0; end < 2; ++end) {
                // Now and then an id just outside the graph.
                const unsigned pick = random() % 40;
                // One pick in 40 gives -1 and another one n, the ids just outside either end; the
                // other 38 give an id within the graph.
                pairs.push_back(pick == 0 ? -1 : pick == 1 ? n : static_cast<int>(random() % n));
            }
            // The check of e comes first because the next line takes a remainder by e, which must
            // not be 0.
            if (e > 0 && random() % 8 == 0) {  // a pair entered again, or turned round
                // Picks one of the first e pairs in the vector and finds where it starts: with e 3
                // and a remainder of 1, p is 2 and the pair is at 2 and 3, pushed as 3 then 2 when
                // turned. The vector holds at least e + 1 pairs by now, so the index is in range.
                const std::size_t p = 2 * (random() % e);
                const bool turn = random() % 2 == 0;
                pairs.push_back(pairs[p + (turn ? 1 : 0)]);
                pairs.push_back(pairs[p + (turn ? 0 : 1)]);
            }
        }
        graphs.push_back({n, pairs, static_cast<int>(random() % n)});
    }
    return graphs;
}

std::string describe(const RandomGraph& r) {
    return "n " + std::to_string(r.n) + " root " + std::to_string(r.root) + " pairs " +
           ::testing::PrintToString(r.pairs);
}

// Every list of g, walked through getAdjVertices.
std::vector<std::vector<int>> adjacency(const Graph& g) {
    // The lists are copied out, so they can be compared after the graph is gone. One capture
    // around the whole walk drops the line that each getAdjVertices call prints.
    std::vector<std::vector<int>> lists(g.vertexCount());
    output([&] {
        for (int v = 0; v < g.vertexCount(); ++v) {
            for (const Node* tv = g.getAdjVertices(v); tv != nullptr; tv = tv->next) {
                lists[v].push_back(tv->id);
            }
        }
    });
    return lists;
}

TEST(Graph, KeepsItsInvariantsOnRandomGraphs) {
    for (const RandomGraph& r : randomGraphs()) {
        SCOPED_TRACE(describe(r));
        std::unique_ptr<Graph> g(makeGraph(r.n, r.pairs));
        const auto lists = adjacency(*g);
        // The valid pairs in the order they were first entered, either way round.
        std::set<std::pair<int, int>> edges;
        std::vector<std::vector<int>> entered(r.n);
        // Builds the expected lists from the raw pairs by rules of its own, without asking the
        // graph, so that a fault there is not copied into the expectation.
        for (std::size_t i = 0; i < r.pairs.size(); i += 2) {
            const int a = r.pairs[i], b = r.pairs[i + 1];
            // The bounds and the loop are tested before the insertion, so a bad pair never gets
            // into the set. Putting the smaller id first makes 3, 1 and 1, 3 the same key, and the
            // insertion then fails for the second of them.
            if (a < 0 || b < 0 || a >= r.n || b >= r.n || a == b ||
                !edges.insert({std::min(a, b), std::max(a, b)}).second) {
                continue;
            }
            entered[a].push_back(b);
            entered[b].push_back(a);
        }
        EXPECT_EQ(g->edgeCount(), static_cast<int>(edges.size()));
        for (int v = 0; v < r.n; ++v) {
            const std::set<int> distinct(lists[v].begin(), lists[v].end());
            EXPECT_EQ(distinct.size(), lists[v].size()) << "a repeat in " << v << "'s list";
            EXPECT_EQ(distinct.count(v), 0u) << v << "'s list holds " << v;
            for (int w : lists[v]) {
                // This one ends the test on failure because w is used as an index on the next
                // line.
                ASSERT_TRUE(w >= 0 && w < r.n) << v << "'s list holds " << w;
                // Exactly one entry back is required: 0 would be an edge known at one end only, 2
                // a repeat.
                EXPECT_EQ(std::count(lists[w].begin(), lists[w].end(), v), 1)
                    << w << " is in " << v << "'s list but not the other way round";
            }
            // Each list keeps the order in which its pairs were entered.
            EXPECT_EQ(lists[v], entered[v]) << v << "'s list";
            EXPECT_EQ(g->degree(v), static_cast<int>(lists[v].size()));
        }
    }
}

// A search's result and the order in which it took the vertices from its queue, read off the
// trace ("Dequeue  v" lines).
struct Search {
    // The first vector holds predecessors. The one of vertices taken from the queue stays empty
    // for a depth-first search, whose trace has no Dequeue lines.
    std::unique_ptr<Paths> paths;
    std::vector<int> from, distance, taken;
    std::vector<bool> reached;
};

Search search(Graph* g, int root, bool mode) {
    Search s;
    const std::string trace = output([&] { s.paths = std::make_unique<Paths>(g, root, mode); });
    const int n = g->vertexCount();
    s.from = fromVertices(*s.paths, n);
    s.distance = distances(*s.paths, n);
    for (int v = 0; v < n; ++v) {
        s.reached.push_back(s.paths->hasPathTo(v));
    }
    std::istringstream lines(trace);
    std::string line;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 can match only at the start of the line, so this
        // tests for a prefix. The prefix is 9 characters with its two spaces, hence the 9 below:
        // "Dequeue  12" gives 12.
        if (line.rfind("Dequeue  ", 0) == 0) {
            s.taken.push_back(std::stoi(line.substr(9)));
        }
    }
    return s;
}

// What holds for the result of either search: the root at 0 with no predecessor; every other
// reached vertex one edge further than the neighbour it was reached from; exactly the root's
// component reached; -1 in both arrays for the rest.
void expectATreeOfTheComponent(const Search& s, const std::vector<std::vector<int>>& lists,
                               int root) {
    const int n = static_cast<int>(lists.size());
    EXPECT_EQ(s.distance[root], 0);
    EXPECT_EQ(s.from[root], -1);
    EXPECT_TRUE(s.reached[root]);
    for (int w = 0; w < n; ++w) {
        // The two ends of each edge must agree on being reached. As the root is reached, this
        // carries over to its whole component. Nothing outside can be reached either, since each
        // predecessor is a neighbour one step nearer, and such a chain can end only at the root.
        for (int v : lists[w]) {
            EXPECT_EQ(s.reached[v], s.reached[w]) << "edge " << v << "-" << w;
        }
        if (!s.reached[w]) {
            EXPECT_EQ(s.from[w], -1) << "unreached " << w;
            EXPECT_EQ(s.distance[w], -1) << "unreached " << w;
        } else if (w != root) {
            const int v = s.from[w];
            // Must come before the lines that use v as an index. On failure it leaves this
            // function only, so the caller still goes on to its own check.
            ASSERT_TRUE(v >= 0 && v < n && s.reached[v]) << w << " reached from " << v;
            EXPECT_EQ(std::count(lists[w].begin(), lists[w].end(), v), 1)
                << w << " reached from " << v << ", which is no neighbour";
            EXPECT_EQ(s.distance[w], s.distance[v] + 1) << "vertex " << w;
        }
    }
}

using Lists = std::vector<std::vector<int>>;

// Searches every random graph from its root in the given mode, checks what holds for either kind
// of search, then hands the graph, its lists and the result to check for what holds for this one.
void certifyOnRandomGraphs(
    bool mode, const std::function<void(const RandomGraph&, const Lists&, const Search&)>& check) {
    for (const RandomGraph& r : randomGraphs()) {
        // A failed check inside names only vertices, so the trace adds the whole graph, its root
        // and its pairs, enough to build it again by hand.
        SCOPED_TRACE(describe(r));
        std::unique_ptr<Graph> g(makeGraph(r.n, r.pairs));
        const Lists lists = adjacency(*g);
        // Declared after the graph, so the Paths object it holds is destroyed before the graph it
        // was made from.
        const Search s = search(g.get(), r.root, mode);
        expectATreeOfTheComponent(s, lists, r.root);
        check(r, lists, s);
    }
}

TEST(Paths, BreadthFirstResultsMeetTheConditionsOfShortestPaths) {
    certifyOnRandomGraphs(breadthFirst, [](const RandomGraph& r, const Lists& lists,
                                           const Search& s) {
        // Distances that differ by at most one along every edge, with the tree's, are shortest.
        std::vector<int> takenAt(r.n, -1);
        // Turns the order of leaving the queue into a position for each vertex: taken 0, 2, 1
        // gives 0, 2, 1 the positions 0, 1, 2. One still at -1 was never taken, and one already
        // set was taken twice.
        for (std::size_t i = 0; i < s.taken.size(); ++i) {
            EXPECT_EQ(takenAt[s.taken[i]], -1) << s.taken[i] << " taken twice";
            takenAt[s.taken[i]] = static_cast<int>(i);
        }
        for (int w = 0; w < r.n; ++w) {
            EXPECT_EQ(takenAt[w] >= 0, static_cast<bool>(s.reached[w])) << "vertex " << w;
            if (!s.reached[w]) {
                continue;
            }
            for (int v : lists[w]) {
                // With steps of at most one along an edge, a route of k edges from the root cannot
                // lead to a distance above k, so no route is shorter than the distance found. The
                // tree supplies a route of just that length.
                EXPECT_LE(std::abs(s.distance[v] - s.distance[w]), 1) << "edge " << v << "-" << w;
            }
            // Of the neighbours one step nearer the root, w is reached from the one taken first.
            if (w != r.root) {
                for (int v : lists[w]) {
                    if (s.distance[v] == s.distance[w] - 1) {
                        // Equal positions are allowed because v may be the predecessor itself. On
                        // the square 0-1-3-2 with 1 entered first, 1 leaves the queue before 2, so
                        // 3 must have come from 1.
                        EXPECT_LE(takenAt[s.from[w]], takenAt[v])
                            << w << " reached from " << s.from[w] << ", but " << v
                            << " left the queue first";
                    }
                }
            }
        }
    });
}

TEST(Paths, DepthFirstResultsFormADepthFirstTree) {
    certifyOnRandomGraphs(depthFirst,
                          [](const RandomGraph& r, const Lists& lists, const Search& s) {
                              // In a depth-first tree of an undirected graph every edge joins a
                              // vertex to one of its ancestors: there are no cross edges.
                              const auto isAncestor = [&](int a, int v) {
                                  // Climbs from v along the predecessors until it meets a or
                                  // passes the root, whose predecessor is -1. A vertex counts as
                                  // its own ancestor.
                                  for (; v != -1; v = s.from[v]) {
                                      if (v == a) {
                                          return true;
                                      }
                                  }
                                  return false;
                              };
                              for (int w = 0; w < r.n; ++w) {
                                  for (int v : lists[w]) {
                                      if (s.reached[w]) {
                                          // Either end may be the ancestor, since an edge is met
                                          // from both of its lists. In the triangle 0-1-2 a
                                          // breadth-first tree would fail here: 1 and 2 both hang
                                          // from 0, and the edge 1-2 joins two branches.
                                          EXPECT_TRUE(isAncestor(v, w) || isAncestor(w, v))
                                              << "cross edge " << v << "-" << w;
                                      }
                                  }
                              }
                          });
}

// ---------------------------------------------------------------------------------------------
// Decimal formatting

TEST(Output, WritesDecimalsExactlyAsToChars) {
    // The smallest int is listed by itself because its positive counterpart does not fit in an
    // int, the usual trap when a sign is stripped before the digits are written.
    std::vector<int> values = {INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1, 0, -1};
    for (int v = -1100; v <= 1100; ++v) {
        values.push_back(v);
    }
    // The number of digits changes at the powers of ten, as from 999 to 1000, so each is tried
    // with both neighbours and both signs. The variable is a long because the last step takes it
    // to 10000000000, past the range of an int, before the loop ends.
    for (long power = 1; power <= 1000000000L; power *= 10) {
        for (long near : {power - 1, power, power + 1}) {
            values.push_back(static_cast<int>(near));
            values.push_back(static_cast<int>(-near));
        }
    }
    std::mt19937 random(5);
    for (int i = 0; i < 10000; ++i) {
        // The generator gives unsigned 32-bit values; those in the upper half turn negative in the
        // cast, so both signs are covered.
        values.push_back(static_cast<int>(random()));
    }
    for (int value : values) {
        char expected[16], actual[32];  // room for the overshoot of writeDecimal
        // Neither function writes a terminating zero; each returns the end of its digits, so the
        // strings below are made from a pair of pointers. The longest value, -2147483648, takes 11
        // characters.
        char* const expectedEnd = std::to_chars(expected, expected + sizeof expected, value).ptr;
        char* const actualEnd = writeDecimal(actual, value);
        ASSERT_EQ(std::string(actual, actualEnd), std::string(expected, expectedEnd));
        // Bounds the length reported, not the bytes touched: the writer may scribble beyond the
        // end it returns, so a caller needs more room than this maximum.
        ASSERT_LE(actualEnd - actual, maxDecimalLength);
    }
}

TEST(Output, PutsADrawingIntoThePageWithoutItsCommentsTitlesOrTheLooksTheStyleGives) {
    // As Graphviz writes it: a comment and a title before each shape, a comment's dashes as
    // entities, a label that reads like markup, escaped, and each shape's looks as attributes,
    // which the page's style sets for vertices and edges; the background keeps its own. An
    // edge's group of one outline is that outline; one of more stays a group.
    const std::string drawn =
        "<svg viewBox=\"0 0 9 9\">\n<!-- Generated by graphviz -->\n<g id=\"graph0\">\n"
        "<title>%3</title>\n<polygon fill=\"white\" stroke=\"none\" points=\"0,0 9,9\"/>\n"
        "<!-- 0&#45;&#45;1 -->\n<g id=\"e0&#45;1\" class=\"edge tree\">\n"
        "<title>0&#45;&#45;1</title>\n<path fill=\"none\" stroke=\"black\" stroke-width=\"3\" "
        "d=\"M0,0C1,1 2,2 3,3\"/>\n</g>\n"
        "<g id=\"e0&#45;2\" class=\"edge\">\n<path d=\"M0,0\"/>\n<path d=\"M1,1\"/>\n</g>\n"
        "<g id=\"v0\" class=\"node\">\n"
        "<ellipse fill='gold' stroke=\"red\"\n stroke-dasharray=\"5,2\" cx=\"1\" cy=\"2\" rx=\"3\" "
        "ry=\"3\"/>\n<text text-anchor=\"middle\" x=\"1\" font-family=\"sans\" font-size=\"18.00\" "
        "fill=\"white\">&lt;title&gt;</text>\n<text>0</text>\n</g>\n</g>\n</svg>\n";
    GraphvizLayout layout;
    layout.svg = drawn;
    layout.reading = markup::read(drawn, drawingPolicy);
    // An empty answer means the drawing was accepted. The test stops here otherwise, as the text
    // written from a refused reading would say nothing about the writer.
    ASSERT_EQ(whyNotOurDrawing(layout.reading), "");
    std::stringbuf written;
    TextWriter out(written);
    writeLayout(out, layout);
    // The single path of e0-1 takes over the id and class of its group. In the ellipse the value
    // in single quotes and the attribute after a line break go too. A text loses font-family and
    // fill but keeps font-size, and its escaped &lt;title&gt; is content, not a title element, so
    // it stays.
    EXPECT_EQ(written.str(),
              "<svg viewBox=\"0 0 9 9\">\n<g id=\"graph0\">\n"
              "<polygon fill=\"white\" stroke=\"none\" points=\"0,0 9,9\"/>\n"
              "<path id=\"e0&#45;1\" class=\"edge tree\" d=\"M0,0C1,1 2,2 3,3\"/>\n"
              "<g id=\"e0&#45;2\" class=\"edge\">\n<path d=\"M0,0\"/>\n<path d=\"M1,1\"/>\n</g>\n"
              "<g id=\"v0\" class=\"node\">\n<ellipse cx=\"1\" cy=\"2\" rx=\"3\" ry=\"3\"/>\n"
              "<text text-anchor=\"middle\" x=\"1\" font-size=\"18.00\">&lt;title&gt;</text>\n"
              "<text>0</text>\n</g>\n</g>\n</svg>\n");
}

}  // namespace
