// The drawings of the search: the picture that --dot FILE writes and the frames that --frames DIR
// writes, read back by Graphviz itself on random graphs and checked against the graph typed and
// the search's trace and arrays, one layout in all the frames of a run; and the edges of use of
// both (when they are written, what a run that ends early leaves, every kind of FILE and DIR, a
// write that fails part-way, a signal meanwhile, bad options).
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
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

// What gvpr prints of a graph laid out by dot: a line per node ("node NAME CLASSES LABEL X,Y",
// several classes joined by "+") and per edge ("edge TAIL HEAD CLASS CONSTRAINT"), "-" standing
// for a class or constraint not given. (gvpr warns of an attribute that an object does not set;
// that is no finding.)
const std::string nodesAndEdges =
    "N { printf(\"node %s %s %s %s\\n\", $.name, $.class == \"\" ? \"-\" : gsub($.class, \" \", "
    "\"+\"), $.label, $.pos); } "
    "E { printf(\"edge %s %s %s %s\\n\", $.tail.name, $.head.name, "
    "$.class == \"\" ? \"-\" : gsub($.class, \" \", \"+\"), "
    "$.constraint == \"\" ? \"-\" : $.constraint); }";

// The picture laid out by dot, then read by gvpr.
const std::string readBack =
    "\"$PROGRAM\" --dot \"$WORK/p.dot\" <\"$INPUT\"; status=$?; \"$DOT\" \"$WORK/p.dot\" | "
    "\"$GVPR\" '" +
    nodesAndEdges + "' 2>/dev/null >\"$LOG\"; exit $status";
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

// A graph with repeated and turned-round pairs, loops, ids just outside it, and few enough edges
// that parts of it stay unreached, searched from a random root: the dialogue's whole input.
struct RandomGraph {
    int n, root;
    std::string input;
    std::set<std::pair<int, int>> edges;  // the distinct valid pairs, lower end first

    explicit RandomGraph(std::mt19937& random, int most = 25) {
        n = 1 + static_cast<int>(random() % static_cast<unsigned>(most));
        root = static_cast<int>(random() % static_cast<unsigned>(n));
        input = std::to_string(n) + "\n";
        const int pairs = static_cast<int>(random() % static_cast<unsigned>(n + 5));
        for (int i = 0; i < pairs; ++i) {
            const int a = static_cast<int>(random() % static_cast<unsigned>(n + 2));
            const int b = static_cast<int>(random() % static_cast<unsigned>(n + 2));
            input += std::to_string(a) + " " + std::to_string(b) + "\n";
            if (a < n && b < n && a != b) {
                edges.insert({std::min(a, b), std::max(a, b)});
            }
        }
        input += "-1 -1\n" + std::to_string(root) + "\n";
    }
};

// Every vertex that has a distance on the row of that distance, the rows lower as the distance
// grows, the root's at the top, and every vertex without one on a row of its own below them all.
void expectRowsByDistance(const std::vector<int>& distance, const std::map<int, double>& y) {
    std::map<int, double> rowOf;
    for (std::size_t v = 0; v < distance.size(); ++v) {
        if (distance[v] >= 0) {
            const auto row = rowOf.emplace(distance[v], y.at(static_cast<int>(v))).first;
            EXPECT_EQ(row->second, y.at(static_cast<int>(v))) << "vertex " << v << " off its row";
        }
    }
    for (auto row = rowOf.begin(); std::next(row) != rowOf.end(); ++row) {
        EXPECT_GT(row->second, std::next(row)->second) << "row " << row->first;
    }
    const double deepest = rowOf.rbegin()->second;
    for (std::size_t v = 0; v < distance.size(); ++v) {
        EXPECT_LE(y.at(static_cast<int>(v)), rowOf[0]) << "vertex " << v << " above the root";
        if (distance[v] < 0) {
            EXPECT_LT(y.at(static_cast<int>(v)), deepest)
                << "unreached vertex " << v << " not below the deepest row";
        }
    }
}

TEST(Picture, ReadBackByGraphvizMatchesTheGraphAndItsSearch) {
    std::mt19937 random(20261221);
    for (int round = 0; round < 40; ++round) {
        const RandomGraph graph(random);
        const int n = graph.n, root = graph.root;
        const std::string& input = graph.input;
        const std::set<std::pair<int, int>>& edges = graph.edges;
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

        std::map<int, double> y;
        for (const auto& node : nodes) {
            y[node.first] = node.second.y;
        }
        expectRowsByDistance(distance, y);
    }
}

// ---------------------------------------------------------------------------------------------
// The frames, read back by Graphviz and replayed from the trace

// The frames that option writes, laid out by dot and read by gvpr, after the names of the files in
// the directory: a line per frame ("frame BB RANKDIR LABEL"), then its nodes and edges.
std::string readFramesOf(const std::string& option) {
    return "\"$PROGRAM\" " + option +
           " \"$WORK/f\" <\"$INPUT\"; status=$?; { ls -A \"$WORK/f\"; "
           "\"$DOT\" \"$WORK\"/f/step-*.dot | \"$GVPR\" '"
           "BEG_G { printf(\"frame %s %s %s\\n\", $G.bb, $G.rankdir == \"\" ? \"TB\" : $G.rankdir, "
           "$G.label); } " +
           nodesAndEdges + "'; } 2>/dev/null >\"$LOG\"; exit $status";
}

struct FrameRead {
    std::string bb, rankdir, caption;
    std::map<int, std::string> classes, labels, positions;
    std::vector<Edge> edges;
};

// A frame's rows by distance, as expectRowsByDistance has them: laid across, they run from the
// left, the root's first.
void expectFrameRowsByDistance(const FrameRead& frame, const std::vector<int>& distance) {
    std::map<int, double> y;
    for (const auto& position : frame.positions) {
        y[position.first] = frame.rankdir == "LR"
                                ? -std::stod(position.second)
                                : std::stod(position.second.substr(position.second.find(',') + 1));
    }
    expectRowsByDistance(distance, y);
}

// The files' names and the frames, from the log of readFramesOf.
std::pair<std::vector<std::string>, std::vector<FrameRead>> framesRead(const std::string& log) {
    std::vector<FrameRead> frames;
    std::vector<std::string> names;
    std::istringstream lines(log);
    std::string kind;
    while (lines >> kind) {
        if (kind.rfind("step-", 0) == 0) {
            names.push_back(kind);
        } else if (kind == "frame") {
            frames.emplace_back();
            lines >> frames.back().bb >> frames.back().rankdir;
            std::getline(lines, frames.back().caption);
        } else if (kind == "node") {
            int name;
            std::string classes, label, pos;
            lines >> name >> classes >> label >> pos;
            frames.back().classes[name] = classes;
            frames.back().labels[name] = label;
            frames.back().positions[name] = pos;
        } else {
            Edge edge;
            lines >> edge.tail >> edge.head >> edge.className >> edge.constraint;
            frames.back().edges.push_back(edge);
        }
    }
    return {names, frames};
}

// The caption's text of a frame: its two lines, with the <br/> between them.
std::string captionOf(const FrameRead& frame) {
    const std::size_t open = frame.caption.find("Step ");
    return frame.caption.substr(open, frame.caption.find("</td>") - open);
}

// Vertices as a caption names them after its name: all when there are at most whole, else the
// first `first` and how many more, or the first and the last `last`.
std::string captionList(std::string line, const std::vector<int>& vertices, std::size_t whole,
                        std::size_t first, std::size_t last) {
    if (vertices.empty()) {
        return line + " empty";
    }
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        if (vertices.size() > whole && k == first) {
            if (last == 0) {
                return line + " ... and " + std::to_string(vertices.size() - first) + " more";
            }
            line += " ...";
            k = vertices.size() - last;
        }
        line += " " + std::to_string(vertices[k]);
    }
    return line;
}

// What one frame must show, replayed from the trace of the search: its step, the queue after
// it, the vertex it took from the queue, those taken before it, and every vertex found by then
// with its distance and the vertex it was found from.
struct FrameExpected {
    std::string step;
    std::deque<int> queue;
    int current = -1;
    std::set<int> done;
    std::map<int, int> distance, from;
    std::set<int> fresh;                     // the vertices found in this step
    std::set<std::pair<int, int>> examined;  // the edges of the list scanned, lower end first
};

std::vector<FrameExpected> replayTrace(const std::string& out) {
    std::vector<FrameExpected> frames;
    FrameExpected state;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        int v, d;
        int consumed = 0;
        if (std::sscanf(line.c_str(), "Enqueue %d", &v) == 1) {
            state.step = "Enqueue " + std::to_string(v);
            state.queue.push_back(v);
            state.distance[v] = 0;
            state.fresh = {v};
            frames.push_back(state);
        } else if (std::sscanf(line.c_str(), "Dequeue  %d", &v) == 1) {
            if (state.current >= 0) {
                state.done.insert(state.current);
            }
            state.step = "Dequeue " + std::to_string(v);
            state.current = v;
            state.queue.pop_front();
            state.fresh.clear();
            state.examined.clear();
            frames.push_back(state);
        } else if (std::sscanf(line.c_str(), "getAdjVertices() find vertices adjacent to %d: %n",
                               &v, &consumed) == 1 &&
                   consumed > 0 && !frames.empty() && v == frames.back().current) {
            // The list scanned in the last frame's step: each of its edges examined then.
            std::istringstream list(line.substr(static_cast<std::size_t>(consumed)));
            for (int w; list >> w; list.ignore(1)) {
                frames.back().examined.insert({std::min(v, w), std::max(v, w)});
            }
            state = frames.back();
        } else if (std::sscanf(line.c_str(), "bfs(): Distance to %d = %d", &v, &d) == 2) {
            // Found while the last frame's vertex is scanned: part of that frame.
            FrameExpected& last = frames.back();
            last.queue.push_back(v);
            last.distance[v] = d;
            last.from[v] = last.current;
            last.fresh.insert(v);
            state = last;
        }
    }
    return frames;
}

TEST(Frames, ReadBackByGraphvizAgreeWithTheTraceStepByStepOnOneLayout) {
    std::mt19937 random(20261222);
    for (int round = 0; round < 30; ++round) {
        const RandomGraph graph(random, 16);
        SCOPED_TRACE("input:\n" + graph.input);
        const Outcome outcome = run({readFramesOf("--frames"), graph.input, graphviz});
        ASSERT_EQ(outcome.status, 0);
        ASSERT_EQ(outcome.err, "");
        const std::vector<FrameExpected> expected = replayTrace(outcome.out);
        const std::vector<int> from = dumpAfter(outcome.out, "The fromVertex[ ] array");
        const std::vector<int> distance = dumpAfter(outcome.out, "The distanceTo[ ] array");

        // The directory holds step-0000.dot and one frame more per Dequeue, nothing else.
        const auto read = framesRead(outcome.log);
        const std::vector<std::string>& names = read.first;
        const std::vector<FrameRead>& frames = read.second;
        ASSERT_EQ(frames.size(), expected.size());
        for (std::size_t k = 0; k < names.size(); ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "step-%04zu.dot", k);
            EXPECT_EQ(names[k], name);
        }
        ASSERT_EQ(names.size(), expected.size());

        for (std::size_t k = 0; k < frames.size(); ++k) {
            SCOPED_TRACE("frame " + std::to_string(k));
            const FrameRead& frame = frames[k];
            const FrameExpected& want = expected[k];
            // The caption: the step, then the queue, front first, its first dozen.
            EXPECT_EQ(captionOf(frame),
                      "Step " + std::to_string(k) + " of " + std::to_string(frames.size() - 1) +
                          ": " + want.step + "<br/>" +
                          captionList("queue:", {want.queue.begin(), want.queue.end()}, 12, 12, 0));

            ASSERT_EQ(frame.classes.size(), static_cast<std::size_t>(graph.n));
            for (int v = 0; v < graph.n; ++v) {
                SCOPED_TRACE("vertex " + std::to_string(v));
                const bool found = want.distance.count(v) != 0;
                const std::string state = !found                    ? "unseen"
                                          : v == want.current       ? "current"
                                          : want.done.count(v) != 0 ? "done"
                                                                    : "queued";
                // Found in this step; never found, once the search is over.
                const bool over = k + 1 == frames.size();
                EXPECT_EQ(frame.classes.at(v), (v == graph.root ? "root+" : "") + state +
                                                   (want.fresh.count(v) != 0 ? "+new" : "") +
                                                   (over && !found ? "+unreached" : ""));
                EXPECT_EQ(frame.labels.at(v),
                          std::to_string(v) +
                              (found ? "\\nd=" + std::to_string(want.distance.at(v)) : ""));
                // One layout: every vertex where the first frame has it, in the same box.
                EXPECT_EQ(frame.positions.at(v), frames[0].positions.at(v));
            }
            EXPECT_EQ(frame.bb, frames[0].bb);
            EXPECT_EQ(frame.rankdir, frames[0].rankdir);

            // Every edge once, the same in every frame; the tree's edges of the vertices found
            // by then, and only those, drawn as such, from the vertex found first; the tree to
            // come steers the layout all along, the other edges never.
            std::set<std::pair<int, int>> seen, tree;
            for (const Edge& edge : frame.edges) {
                SCOPED_TRACE("edge " + std::to_string(edge.tail) + " -- " +
                             std::to_string(edge.head));
                const std::pair<int, int> pair{std::min(edge.tail, edge.head),
                                               std::max(edge.tail, edge.head)};
                seen.insert(pair);
                const bool examined = want.examined.count(pair) != 0;
                std::string className = edge.className;
                if (examined) {
                    const std::size_t mark = className.find("examined");
                    EXPECT_NE(mark, std::string::npos) << "an edge of the list scanned unmarked";
                    if (mark != std::string::npos) {
                        className.erase(mark > 0 ? mark - 1 : 0, mark > 0 ? 9 : 8);
                    }
                }
                if (className == "tree") {
                    tree.insert({edge.tail, edge.head});
                } else {
                    EXPECT_EQ(className, examined ? "" : "-");
                }
                const bool treeToBe = from[edge.head] == edge.tail;
                EXPECT_NE(from[edge.tail], edge.head) << "a tree edge written the wrong way round";
                EXPECT_EQ(edge.constraint, treeToBe ? "-" : "false");
            }
            EXPECT_EQ(seen, graph.edges);
            EXPECT_EQ(frame.edges.size(), graph.edges.size()) << "an edge drawn twice";
            std::set<std::pair<int, int>> treeFound;
            for (const auto& found : want.from) {
                treeFound.insert({found.second, found.first});
            }
            EXPECT_EQ(tree, treeFound);
        }

        // The rows of the layout are those of the distances, in every frame alike.
        expectFrameRowsByDistance(frames[0], distance);
    }
}

// What the depth-first frames must show at the end of each step, from a search of its own, the
// recursive one of a textbook over lists built as the dialogue builds them: the path (the
// recursion's vertices, root first), the vertex found last (-1 once the search is over), the
// entry of the top's list that found it, and the vertices pushed by then.
struct DepthFrameExpected {
    std::vector<int> path;
    int next = -1, entry = -1;
    std::vector<int> pushed;
};

struct DepthSearch {
    std::vector<std::vector<int>> lists;
    std::vector<int> depth, from;
    std::vector<DepthFrameExpected> frames;

    DepthSearch(const RandomGraph& graph) : lists(graph.n), depth(graph.n, -1), from(graph.n, -1) {
        std::istringstream pairs(graph.input);
        int n, a, b;
        pairs >> n;
        while (pairs >> a >> b && a >= 0 && b >= 0) {
            if (a < n && b < n && a != b &&
                std::find(lists[a].begin(), lists[a].end(), b) == lists[a].end()) {
                lists[a].push_back(b);
                lists[b].push_back(a);
            }
        }
        std::vector<int> path, pushed;
        depth[graph.root] = 0;
        visit(graph.root, path, pushed);
        frames.push_back({{}, -1, -1, pushed});  // the last step ends with the path empty
    }

    void visit(int v, std::vector<int>& path, std::vector<int>& pushed) {
        path.push_back(v);
        pushed.push_back(v);
        for (std::size_t k = 0; k < lists[v].size(); ++k) {
            const int w = lists[v][k];
            if (depth[w] < 0) {
                depth[w] = depth[v] + 1;
                from[w] = v;
                frames.push_back({path, w, static_cast<int>(k), pushed});  // the step ends here
                visit(w, path, pushed);
            }
        }
        path.pop_back();
    }
};

// The depth-first frames: one per vertex the search pushes, each vertex unseen, on the path, on
// its top or done, new when pushed in the step or found at its end, with its depth once found;
// the path's edges very thick, the top's walked entries red, the tree's found edges thick; the
// caption the step and the path. They lie on the breadth-first rows, whose tree alone steers.
TEST(Frames, DepthFirstAgreeWithARecursiveSearchStepByStepOnTheBreadthFirstRows) {
    std::mt19937 random(20270104);
    for (int round = 0; round < 30; ++round) {
        const RandomGraph graph(random, 16);
        SCOPED_TRACE("input:\n" + graph.input);
        const Outcome outcome = run({readFramesOf("--dfs-frames"), graph.input, graphviz});
        ASSERT_EQ(outcome.status, 0);
        ASSERT_EQ(outcome.err, "");
        const DepthSearch search(graph);
        const std::vector<int> breadthFrom = dumpAfter(outcome.out, "The fromVertex[ ] array");
        const std::vector<int> distance = dumpAfter(outcome.out, "The distanceTo[ ] array");
        const auto read = framesRead(outcome.log);
        const std::vector<FrameRead>& frames = read.second;
        ASSERT_EQ(frames.size(), search.frames.size());
        ASSERT_EQ(read.first.size(), frames.size());
        for (std::size_t k = 0; k < frames.size(); ++k) {
            SCOPED_TRACE("frame " + std::to_string(k));
            const FrameRead& frame = frames[k];
            const DepthFrameExpected& want = search.frames[k];
            const auto on = [](const std::vector<int>& vertices, int v) {
                return std::find(vertices.begin(), vertices.end(), v) != vertices.end();
            };
            const int top = want.path.empty() ? -1 : want.path.back();
            EXPECT_EQ(captionOf(frame),
                      "Step " + std::to_string(k) + " of " + std::to_string(frames.size() - 1) +
                          ": " + std::to_string(want.pushed.back()) + " goes on the path<br/>" +
                          captionList("path:", want.path, 6, 1, 4));
            for (int v = 0; v < graph.n; ++v) {
                SCOPED_TRACE("vertex " + std::to_string(v));
                const bool found = on(want.pushed, v) || v == want.next;
                const bool fresh = v == want.pushed.back() || v == want.next;
                const std::string state = !found                               ? "unseen"
                                          : v == top                           ? "current"
                                          : on(want.path, v) || v == want.next ? "stacked"
                                                                               : "done";
                const bool over = k + 1 == frames.size();
                EXPECT_EQ(frame.classes.at(v), (v == graph.root ? "root+" : "") + state +
                                                   (state == "stacked" && fresh ? "+new" : "") +
                                                   (over && !found ? "+unreached" : ""));
                EXPECT_EQ(
                    frame.labels.at(v),
                    std::to_string(v) + (found ? "\\nd=" + std::to_string(search.depth[v]) : ""));
                EXPECT_EQ(frame.positions.at(v), frames[0].positions.at(v));
            }
            std::set<std::pair<int, int>> seen;
            for (const Edge& edge : frame.edges) {
                SCOPED_TRACE("edge " + std::to_string(edge.tail) + " -- " +
                             std::to_string(edge.head));
                const int u = edge.tail, v = edge.head;
                seen.insert({std::min(u, v), std::max(u, v)});
                const int child = search.from[v] == u ? v : search.from[u] == v ? u : -1;
                const bool walked =
                    top >= 0 && (u == top || v == top) &&
                    on({search.lists[top].begin(), search.lists[top].begin() + want.entry + 1},
                       u == top ? v : u);
                const std::string look =
                    child >= 0 && on(want.path, child) ? "tree+stack"
                    : walked                           ? (child >= 0 ? "tree+examined" : "examined")
                    : child >= 0 && (on(want.pushed, child) || child == want.next) ? "tree"
                                                                                   : "-";
                EXPECT_EQ(edge.className, look);
                // Written and steering as in the breadth-first frames.
                EXPECT_NE(breadthFrom[u], v) << "a tree edge written the wrong way round";
                EXPECT_EQ(edge.constraint, breadthFrom[v] == u ? "-" : "false");
            }
            EXPECT_EQ(seen, graph.edges);
        }
        expectFrameRowsByDistance(frames[0], distance);
    }
}

// The frames laid out by dot as xdot and read by gvpr: per frame, a line "caption BB LP LWIDTH"
// and one "line X WIDTH TEXT" per text that dot draws in the caption, X its left end (dot says
// so with a justification of -1), in points.
std::string readCaptionsOf(const std::string& option) {
    return "\"$PROGRAM\" " + option +
           " \"$WORK/f\" <\"$INPUT\" >/dev/null; status=$?; "
           "for frame in \"$WORK\"/f/step-*.dot; do \"$DOT\" -Txdot \"$frame\"; done | \"$GVPR\" '"
           "BEG_G { printf(\"caption %s %s %s\\n\", $G.bb, $G.lp, $G.lwidth); "
           "string ops[int]; int n = tokens($G._ldraw_, ops, \" \"); int i; "
           "for (i = 0; i < n; i++) { if (ops[i] == \"T\") { "
           "printf(\"line %s %s %s %s\\n\", ops[i + 1], ops[i + 3], ops[i + 4], ops[i + 6]); } } }"
           "' 2>/dev/null >\"$LOG\"; exit $status";
}

// The caption of every frame stays put and fits: each of its lines starts where it starts in the
// first frame, left-aligned, and lies inside the caption's box, which lies inside the drawing. A
// star's queue is as long as a queue gets; both searches' frames alike.
TEST(Frames, CaptionLinesStayPutAndFitInsideTheDrawing) {
    std::string star = "151\n";
    for (int v = 1; v <= 150; ++v) {
        star += "0 " + std::to_string(v) + "\n";
    }
    star += "-1 -1\n0\n";
    std::mt19937 random(20261223);
    std::vector<std::string> inputs = {star};
    for (int k = 0; k < 5; ++k) {
        inputs.push_back(RandomGraph(random, 40).input);
    }
    for (const std::string& input : inputs) {
        for (const bool depthFirst : {false, true}) {
            SCOPED_TRACE("input:\n" + input.substr(0, 200) + (depthFirst ? "depth-first" : ""));
            const Outcome outcome = run({readCaptionsOf(depthFirst ? "--dfs-frames" : "--frames"),
                                         input, graphviz, false, 120});
            ASSERT_EQ(outcome.status, 0);
            std::istringstream lines(outcome.log);
            std::string kind;
            double left = 0, right = 0, width = 0;
            std::vector<double> starts;
            int frame = -1, line = 0;
            while (lines >> kind) {
                if (kind == "caption") {
                    std::string bb, lp;
                    double inches;
                    lines >> bb >> lp >> inches;
                    double x0, y0, x1, y1, x, y;
                    ASSERT_EQ(std::sscanf(bb.c_str(), "%lf,%lf,%lf,%lf", &x0, &y0, &x1, &y1), 4);
                    ASSERT_EQ(std::sscanf(lp.c_str(), "%lf,%lf", &x, &y), 2);
                    left = x - inches * 36;
                    right = x + inches * 36;
                    width = x1;
                    EXPECT_GE(left, x0 - 0.5) << "the caption's box starts left of the drawing";
                    EXPECT_LE(right, x1 + 0.5) << "the caption's box ends right of the drawing";
                    ++frame;
                    line = 0;
                } else {
                    double x, textWidth;
                    int justification;
                    std::string first;
                    lines >> x >> justification >> textWidth >> first;
                    SCOPED_TRACE("frame " + std::to_string(frame) + ", line " + first);
                    if (line >= 2) {
                        // The legend's, under the caption: inside the drawing too.
                        EXPECT_GE(x, 0.0);
                        EXPECT_LE(x + textWidth, width + 0.5) << "cut off by the drawing";
                        ++line;
                        continue;
                    }
                    EXPECT_EQ(justification, -1) << "not left-aligned";
                    EXPECT_GE(x, left - 0.5);
                    EXPECT_LE(x + textWidth, right + 0.5) << "cut off by the caption's box";
                    EXPECT_LE(x + textWidth, width + 0.5) << "cut off by the drawing";
                    if (frame == 0) {
                        starts.push_back(x);
                    } else {
                        ASSERT_LT(static_cast<std::size_t>(line), starts.size());
                        EXPECT_EQ(x, starts[static_cast<std::size_t>(line)]) << "the line moves";
                    }
                    EXPECT_EQ(first, line == 0 ? "-Step" : depthFirst ? "-path:" : "-queue:");
                    ++line;
                }
            }
            EXPECT_EQ(starts.size(), 2u);
        }
    }
}

// What the frames of an option show, for their legend: per frame "frame LABEL", then "node
// CLASSES" and "edge CLASSES" ("-" for none); then, of its first and last frames laid out by dot,
// "box BB LP LWIDTH LHEIGHT" and "vertex X,Y WIDTH HEIGHT FONTSIZE" per vertex, in points and
// inches.
std::string readSlidesOf(const std::string& option) {
    return "\"$PROGRAM\" " + option +
           " \"$WORK/f\" <\"$INPUT\" >/dev/null; status=$?; { "
           "cat \"$WORK\"/f/step-*.dot | \"$GVPR\" '"
           "BEG_G { printf(\"frame %s\\n\", $G.label); } "
           "N { printf(\"node %s\\n\", $.class == \"\" ? \"-\" : gsub($.class, \" \", \"+\")); } "
           "E { printf(\"edge %s\\n\", $.class == \"\" ? \"-\" : gsub($.class, \" \", \"+\")); }'; "
           "for frame in \"$WORK\"/f/step-0000.dot $(ls \"$WORK\"/f/step-*.dot | tail -n 1); do "
           "\"$DOT\" \"$frame\" | \"$GVPR\" '"
           "BEG_G { printf(\"box %s %s %s %s\\n\", $G.bb, $G.lp, $G.lwidth, $G.lheight); } "
           "N { printf(\"vertex %s %s %s %s\\n\", $.pos, $.width, $.height, $.fontsize); }'; "
           "done; } 2>/dev/null >\"$LOG\"; exit $status";
}

// The legend's text for what an element of a frame shows, by its classes, in the frames of a
// breadth-first search or a depth-first one.
std::string legendText(const std::string& kind, const std::string& classes, bool depthFirst) {
    static const std::map<std::string, std::string> texts = {
        {"node unseen", "not found yet"},
        {"node queued", "in the queue"},
        {"node queued+new", "found in this step"},
        {"node stacked", "on the path"},
        {"node stacked+new", "found in this step"},
        {"node current", "taken from the queue, its list scanned"},
        {"depth node current", "on top of the path, its list walked"},
        {"node done", "done, its list scanned"},
        {"node unseen+unreached", "never reached"},
        {"edge -", "an edge"},
        {"edge tree", "an edge of the tree"},
        {"edge tree+stack", "an edge of the path"},
        {"edge tree+examined", "in the list scanned, of the tree"},
        {"edge examined", "in the list scanned, of no tree"},
        {"depth edge tree+examined", "walked by the top, of the tree"},
        {"depth edge examined", "walked by the top, of no tree"}};
    const std::string own = classes.rfind("root+", 0) == 0 ? classes.substr(5) : classes;
    auto text = texts.find("depth " + kind + " " + own);
    if (!depthFirst || text == texts.end()) {
        text = texts.find(kind + " " + own);
    }
    return text != texts.end() ? text->second : "no legend for " + kind + " " + classes;
}

// A maze of n by n cells, as a course draws one: the passages that a walk at random carves,
// going back only where it is walled in, so its ways are long.
std::vector<std::pair<int, int>> maze(int n, std::mt19937& random) {
    std::vector<std::pair<int, int>> passages;
    std::vector<bool> carved(static_cast<std::size_t>(n * n), false);
    std::vector<int> way = {0};
    carved[0] = true;
    while (!way.empty()) {
        const int v = way.back();
        std::vector<int> next;
        for (const int w : {v - n, v + n, v % n > 0 ? v - 1 : -1, v % n < n - 1 ? v + 1 : -1}) {
            if (w >= 0 && w < n * n && !carved[static_cast<std::size_t>(w)]) {
                next.push_back(w);
            }
        }
        if (next.empty()) {
            way.pop_back();
            continue;
        }
        const int w = next[random() % next.size()];
        carved[static_cast<std::size_t>(w)] = true;
        passages.push_back({v, w});
        way.push_back(w);
    }
    return passages;
}

// Every frame is a slide, of either search: laid out by dot, it is 16:9, and scaled to
// 1920x1080 what it draws (its vertices, and the caption and legend under them) spans at least
// 60% of the width and of the height, and every vertex's label is at least 16 px high; the
// legend names each look that some frame of the run shows, and no other. The graphs of a course:
// a triangle, a path (deep, laid across), a cycle, a star (wide), a grid, a binary tree, two
// components, a 6x6 maze, a network of 30 vertices and 120 edges, and the benchmark's largest.
TEST(Frames, EachFrameIsASlideWithLabelsARoomCanReadAndALegendOfItsLooks) {
    const auto pairs = [](int n, const std::vector<std::pair<int, int>>& edges, int root) {
        std::string input = std::to_string(n) + "\n";
        for (const auto& edge : edges) {
            input += std::to_string(edge.first) + " " + std::to_string(edge.second) + "\n";
        }
        return input + "-1 -1\n" + std::to_string(root) + "\n";
    };
    std::vector<std::pair<int, int>> path, cycle, star, grid, tree, network, largest;
    for (int v = 1; v < 10; ++v) {
        path.push_back({v - 1, v});
    }
    for (int v = 0; v < 12; ++v) {
        cycle.push_back({v, (v + 1) % 12});
    }
    for (int v = 1; v < 12; ++v) {
        star.push_back({0, v});
    }
    for (int v = 0; v < 16; ++v) {
        if (v % 4 < 3) {
            grid.push_back({v, v + 1});
        }
        if (v < 12) {
            grid.push_back({v, v + 4});
        }
    }
    for (int v = 1; v < 15; ++v) {
        tree.push_back({(v - 1) / 2, v});
    }
    std::mt19937 random(20261225);
    for (int v = 1; v < 30; ++v) {
        network.push_back({v, static_cast<int>(random() % static_cast<unsigned>(v))});
    }
    while (network.size() < 120) {
        network.push_back({static_cast<int>(random() % 30u), static_cast<int>(random() % 30u)});
    }
    // The benchmark's: a path through all 200, then ever longer jumps along it, 2000 edges.
    for (int gap = 1; largest.size() < 2000; ++gap) {
        for (int v = 0; v + gap < 200 && largest.size() < 2000; ++v) {
            largest.push_back({v, v + gap});
        }
    }
    const std::vector<std::pair<const char*, std::string>> graphs = {
        {"triangle", pairs(3, {{0, 1}, {1, 2}, {0, 2}}, 0)},
        {"path of 10", pairs(10, path, 0)},
        {"cycle of 12", pairs(12, cycle, 0)},
        {"star of 12", pairs(12, star, 0)},
        {"4x4 grid", pairs(16, grid, 0)},
        {"binary tree of 15", pairs(15, tree, 0)},
        {"two components", pairs(6, {{0, 1}, {1, 2}, {3, 4}, {4, 5}}, 0)},
        {"6x6 maze", pairs(36, maze(6, random), 0)},
        {"network of 30", pairs(30, network, 0)},
        {"the largest", pairs(200, largest, 0)}};
    for (const auto& graph : graphs) {
        for (const bool depthFirst : {false, true}) {
            SCOPED_TRACE(std::string(graph.first) + (depthFirst ? ", depth-first" : ""));
            const Outcome outcome = run({readSlidesOf(depthFirst ? "--dfs-frames" : "--frames"),
                                         graph.second, graphviz, false, 120});
            ASSERT_EQ(outcome.status, 0);
            std::istringstream lines(outcome.log);
            std::string kind;
            std::set<std::string> shown = {"the root"}, legend;
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            double left = 1e9, bottom = 1e9, right = -1e9, top = -1e9;
            std::vector<double> fontSizes;
            std::set<std::string> boxes;
            const auto span = [&](double x, double y, double halfWidth, double halfHeight) {
                left = std::min(left, x - halfWidth);
                right = std::max(right, x + halfWidth);
                bottom = std::min(bottom, y - halfHeight);
                top = std::max(top, y + halfHeight);
            };
            while (lines >> kind) {
                std::string rest;
                std::getline(lines, rest);
                std::istringstream fields(rest);
                if (kind == "frame") {
                    // Its legend's texts: a cell aligned left after each swatch.
                    const std::string cell = "<td align=\"left\" height=";
                    std::set<std::string> texts;
                    for (std::size_t at = rest.find(cell); at != std::string::npos;
                         at = rest.find(cell, at + 1)) {
                        const std::size_t start = rest.find('>', at) + 1;
                        EXPECT_TRUE(
                            texts.insert(rest.substr(start, rest.find('<', start) - start)).second)
                            << "said twice";
                    }
                    if (!legend.empty()) {
                        EXPECT_EQ(texts, legend) << "the legend changes from frame to frame";
                    }
                    legend = texts;
                } else if (kind == "node" || kind == "edge") {
                    std::string classes;
                    fields >> classes;
                    shown.insert(legendText(kind, classes, depthFirst));
                } else if (kind == "box") {
                    std::string bb, lp;
                    double width, height, x, y;
                    fields >> bb >> lp >> width >> height;
                    boxes.insert(bb);
                    ASSERT_EQ(std::sscanf(bb.c_str(), "%lf,%lf,%lf,%lf", &x0, &y0, &x1, &y1), 4);
                    ASSERT_EQ(std::sscanf(lp.c_str(), "%lf,%lf", &x, &y), 2);
                    span(x, y, width * 36, height * 36);
                } else {
                    std::string pos;
                    double width, height, fontSize;
                    fields >> pos >> width >> height >> fontSize;
                    double x, y;
                    ASSERT_EQ(std::sscanf(pos.c_str(), "%lf,%lf", &x, &y), 2);
                    span(x, y, width * 36, height * 36);
                    fontSizes.push_back(fontSize);
                }
            }
            EXPECT_EQ(legend, shown);
            ASSERT_FALSE(fontSizes.empty());
            EXPECT_EQ(boxes.size(), 1u) << "the first and last frames differ in size";
            // 16:9, for a slide of that shape that it fills: to a point, or for the path's
            // rows of one vertex each, which dot stretches a little less exactly, to 1.5%.
            const bool oneLine = std::string(graph.first) == "path of 10";
            EXPECT_NEAR((x1 - x0) * 9 / 16, y1 - y0, oneLine ? 0.015 * (y1 - y0) : 1.0)
                << "not 16:9";
            // Points to pixels, the frame scaled to fit 1920x1080 whole.
            const double scale = std::min(1920 / (x1 - x0), 1080 / (y1 - y0));
            EXPECT_GE((right - left) * scale, 0.6 * 1920) << "too narrow: a strip down the slide";
            EXPECT_GE((top - bottom) * scale, 0.6 * 1080) << "too low: a strip across the slide";
            EXPECT_GE(*std::min_element(fontSizes.begin(), fontSizes.end()) * scale, 16.0)
                << "labels too small for a room";
        }
    }
}

// What gvpr reads of the looks of every frame: "edge COLOR PENWIDTH" and "node CLASS FILLCOLOR
// FONTNAME", colours as #rrggbb, an edge's default black.
const std::string readLooks =
    "\"$PROGRAM\" --frames \"$WORK/f\" <\"$INPUT\" >/dev/null; status=$?; "
    "cat \"$WORK\"/f/step-*.dot | \"$GVPR\" '"
    "E { printf(\"edge %s %s\\n\", colorx($.color == \"\" ? \"black\" : $.color, \"RGB\"), "
    "$.penwidth); } "
    "N { printf(\"node %s %s %s\\n\", gsub($.class, \" \", \"+\"), "
    "colorx($.fillcolor == \"\" ? \"white\" : $.fillcolor, \"RGB\"), $.fontname); }"
    "' 2>/dev/null >\"$LOG\"; exit $status";

// The grey level of #rrggbb, 0 for black to 255 for white (a colour's average).
int greyLevel(const std::string& rgb) {
    unsigned r, g, b;
    return std::sscanf(rgb.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3 ? static_cast<int>(r + g + b) / 3
                                                                   : -1;
}

// A projector washes light colours out: every edge no lighter than gray55 and 1.5 points wide at
// the least; the queued fill no lighter than gray65, and plainly apart from white and from done;
// every label in a sans-serif font.
TEST(Frames, LooksStayVisibleOnAProjector) {
    // The README's ring of six with a chord and an edge apart: every look of a frame, each
    // state both new and not.
    const Outcome outcome =
        run({readLooks, "8\n0 1\n1 2\n2 3\n3 4\n4 5\n0 5\n1 4\n6 7\n-1 -1\n0\n", graphviz});
    ASSERT_EQ(outcome.status, 0);
    std::istringstream lines(outcome.log);
    std::string kind;
    std::map<std::string, std::set<int>> fills;  // by state
    int edges = 0;
    while (lines >> kind) {
        if (kind == "edge") {
            std::string color;
            double width;
            lines >> color >> width;
            ++edges;
            EXPECT_LE(greyLevel(color), greyLevel("#8c8c8c")) << color;
            EXPECT_GE(width, 1.5);
        } else {
            std::string classes, fill, font;
            lines >> classes >> fill >> font;
            EXPECT_EQ(font, "sans-serif");
            for (const char* state : {"unseen", "queued", "current", "done"}) {
                if (("+" + classes + "+").find("+" + std::string(state) + "+") !=
                    std::string::npos) {
                    fills[state].insert(greyLevel(fill));
                }
            }
        }
    }
    EXPECT_GT(edges, 0);
    ASSERT_EQ(fills["queued"].size(), 1u) << "queued and new queued filled alike";
    ASSERT_EQ(fills["done"].size(), 1u);
    const int queued = *fills["queued"].begin(), done = *fills["done"].begin();
    EXPECT_LE(queued, greyLevel("#a6a6a6"));
    EXPECT_GE(255 - queued, 60) << "the queued fill too near white";
    EXPECT_GE(queued - done, 60) << "the queued fill too near done";
}

// ---------------------------------------------------------------------------------------------
// Edges of use

// What is in pics/, the directory the drawings are written in, after the run: a line per entry,
// directories' entries included, sorted: a link and its target, a directory with its mode, a file
// with its mode and first line, anything else with its type.
const std::string listPictures =
    "; status=$?; cd \"$WORK/pics\" && find . -mindepth 1 | LC_ALL=C sort | "
    "while IFS= read -r f; do f=${f#./}; "
    "if [ -L \"$f\" ]; then printf '%s -> %s\\n' \"$f\" \"$(readlink \"$f\")\"; "
    "elif [ -d \"$f\" ]; then printf '%s/ %s\\n' \"$f\" \"$(stat -c %a \"$f\")\"; "
    "elif [ -f \"$f\" ]; then printf '%s %s %s\\n' \"$f\" \"$(stat -c %a \"$f\")\" "
    "\"$(head -n 1 \"$f\")\"; "
    "else printf '%s %s\\n' \"$f\" \"$(stat -c %F \"$f\")\"; fi; done >\"$LOG\"; "
    "exit $status";

// A row's script that exits with this status could not set its surroundings up here (mknod
// needs root): the row is skipped.
const int cannotSetUp = 77;

struct PictureCase {
    const char* name;
    std::string script;  // run in WORK, which holds the empty directory pics/ and the input
    std::string input;
    bool dialogueAsUsual;  // standard output, error and status as without --dot or --frames
    std::string err;       // standard error, after the dialogue's own
    int status;            // the exit status, unless the dialogue's own
    std::string pictures;  // what pics/ holds at the end
    std::string out = "";  // standard output, unless the dialogue's own
};

// How a run of one case goes for one option: a PictureCase without its name.
struct Run {
    std::string script;
    std::string input;
    bool dialogueAsUsual;
    std::string err;
    int status;
    std::string pictures;
    std::string out = "";
};

// A case, and how its run goes for each option it is a case of: --dot, --frames, --html.
struct PictureRow {
    const char* name;
    std::optional<Run> dot, frames, page;

    explicit PictureRow(const char* _name) : name(_name) {}

    PictureRow withDot(Run run) const { return with(&PictureRow::dot, std::move(run)); }
    PictureRow withFrames(Run run) const { return with(&PictureRow::frames, std::move(run)); }
    PictureRow withPage(Run run) const { return with(&PictureRow::page, std::move(run)); }

  private:
    PictureRow with(std::optional<Run> PictureRow::*option, Run run) const {
        PictureRow row = *this;
        row.*option = std::move(run);
        return row;
    }
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

class Destination : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Destination, IsWrittenOnlyWhenItShouldBeAndWhole) {
    const PictureCase& c = GetParam();
    const std::string setUp = "cd \"$WORK\" && mkdir pics && umask 022 && ";
    // Room for a Graphviz that hangs until it is given up.
    const Outcome outcome = run({setUp + c.script + listPictures, c.input, {}, false, 60});
    if (outcome.status == cannotSetUp) {
        GTEST_SKIP() << "cannot make the surroundings here (mknod needs root)";
    }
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

// A path of n vertices searched from 0, whose picture and frames are some kilobytes each.
std::string pathInput(int n) {
    std::string input = std::to_string(n) + "\n";
    for (int v = 0; v + 1 < n; ++v) {
        input += std::to_string(v) + " " + std::to_string(v + 1) + "\n";
    }
    return input + "-1 -1\n0\n1\n";
}
const std::string longPath = pathInput(30);

// The frames of the session in DIR (inside pics/): it reaches 0, 1 and 2, so four steps.
std::string framesIn(const std::string& dir, const std::string& mode = "644",
                     const std::string& dirMode = "755", int steps = 4) {
    std::string listing = dir + "/ " + dirMode + "\n";
    for (int step = 0; step < steps; ++step) {
        listing += dir + "/step-000" + std::to_string(step) + ".dot " + mode + " graph search {\n";
    }
    return listing;
}

// Sets up, as root, a directory like /tmp in pics/ (sticky, anyone may write in it, root's) and
// plants the link pics/tmp/NAME to TARGET there as the unprivileged user nobody would; or the
// same in a directory that is not sticky, or as the user's own link. Exits with cannotSetUp
// where that cannot be done (not root).
std::string planted(const std::string& name, const std::string& target,
                    const std::string& how = "sticky") {
    const std::string mode = how == "open" ? "0777" : "1777";
    return "{ [ \"$(id -u)\" = 0 ] || exit 77; } && mkdir -m " + mode + " pics/tmp && ln -s " +
           target + " pics/tmp/" + name +
           (how == "own" ? "" : " && chown -h nobody pics/tmp/" + name) + " && ";
}

// Runs the program as the unprivileged user nobody, from a WORK that nobody may enter; exits
// with cannotSetUp where that cannot be done (not root, or no setpriv).
const std::string asNobody =
    "{ [ \"$(id -u)\" = 0 ] && command -v setpriv >/dev/null || exit 77; } && "
    "chmod 755 \"$WORK\" && ";
const std::string nobodyRuns =
    "setpriv --reuid=nobody --regid=nogroup --clear-groups \"$PROGRAM\" ";

// As nobody, through nobody's own link NAME in a sticky directory that root owns, like /tmp,
// to pics/own/NAME in a directory of nobody's: the link is followed, since its owner is the
// one who follows it, whoever owns the directory.
std::string throughNobodysOwnLink(const std::string& name) {
    return asNobody + "mkdir -m 1777 pics/tmp && mkdir pics/own && chown nobody pics/own && " +
           "ln -s ../own/" + name + " pics/tmp/" + name + " && chown -h nobody pics/tmp/" + name +
           " && " + nobodyRuns;
}

// A UNIX socket bound at pics/s, left there once its maker has gone.
const std::string unixSocket =
    "perl -MIO::Socket::UNIX -e 'IO::Socket::UNIX->new(Local => \"pics/s\") or die' && ";

// Standard input as a file of pics/, its first line the vertex count.
const std::string inputInPics = "cp in pics/g.txt && ";

// A graph of 3000 vertices, most of them unreached, whose picture (some 180 KB) is more than a
// pipe holds.
const std::string largePicture = "3000\n0 1\n-1 -1\n0\n1\n";

// 200 vertices and as many edges, the first of them a path through all: a pair per line after
// the count, then the end of the pairs, the root 0 and a query.
std::string edgesInput(int edges) {
    std::string input = "200\n";
    int added = 0;
    for (int gap = 1; added < edges; ++gap) {
        for (int v = 0; v + gap < 200 && added < edges; ++v, ++added) {
            input += std::to_string(v) + " " + std::to_string(v + gap) + "\n";
        }
    }
    return input + "-1 -1\n0\n";
}

// A writing limit of 1 KiB for the program alone (sh counts in 512-byte blocks), as a shared
// server's quota sets one, its output through a pipe, which no limit applies to. A write past the
// limit raises SIGXFSZ, which would end the run, and fails with EFBIG.
std::string withFileSizeLimit(const std::string& options) {
    return "{ (ulimit -f 2 && exec \"$PROGRAM\" " + options +
           " <in); echo $? >\"$STATUS\"; } | cat && (exit \"$(cat \"$STATUS\")\")";
}

// The temporary file or directory that the program makes beside FILE or DIR is moved to
// $WORK/away, and a link to TARGET put in its place, by a library preloaded into the program, at
// the check before the dialogue (skip 0) or at the write after the search (skip 1). After the
// run, the planted link, whatever its random name, is listed as pics/planted.
std::string swappedFor(const std::string& target, int skip, const std::string& options) {
    return "GP_SHIM_SWAP_TO=" + target +
           " GP_SHIM_SWAP_AWAY=\"$WORK/away\" GP_SHIM_SWAP_SKIP=" + std::to_string(skip) +
           " LD_PRELOAD=\"$SHIM\" \"$PROGRAM\" " + options +
           " <in; status=$?; for l in pics/.*; do [ -L \"$l\" ] && mv \"$l\" pics/planted; done; "
           "(exit $status)";
}
// In a directory like /tmp in pics/, the link pics/tmp/NAME to /dev/null is planted by the
// preloaded library as the user nobody would, right after the write's look finds NAME free (the
// check's look before the dialogue passed over); as root, skipped otherwise.
std::string plantedAtTheLook(const std::string& name, const std::string& options) {
    return "{ [ \"$(id -u)\" = 0 ] || exit 77; } && mkdir -m 1777 pics/tmp && GP_SHIM_PLANT_NAME=" +
           name + " GP_SHIM_PLANT_TO=/dev/null GP_SHIM_PLANT_SKIP=1 LD_PRELOAD=\"$SHIM\" " +
           "\"$PROGRAM\" " + options + " <in";
}

// The same with the directory pics/private, which made sets up, moved itself into the temporary
// directory's place, as anyone who may write beside DIR could, right after the program made it
// (skip 0: at the check; 1: at the write). After the run, whatever stands under the temporary
// name is listed as pics/planted.
std::string directoryMovedIn(const std::string& made, int skip, const std::string& options) {
    return made +
           "GP_SHIM_SWAP_TO=pics/private GP_SHIM_SWAP_MOVES=1 GP_SHIM_SWAP_AWAY=\"$WORK/away\" "
           "GP_SHIM_SWAP_SKIP=" +
           std::to_string(skip) + " LD_PRELOAD=\"$SHIM\" \"$PROGRAM\" " + options +
           " <in; status=$?; for d in pics/.[!.]*; do [ -e \"$d\" ] && mv \"$d\" pics/planted; "
           "done; (exit $status)";
}
// ... the user's own (0700, holding secret.txt).
std::string directorySwappedIn(int skip, const std::string& options) {
    return directoryMovedIn(
        "mkdir -m 700 pics/private && echo secret >pics/private/secret.txt && "
        "chmod 600 pics/private/secret.txt && ",
        skip, options);
}

// Right before the program renames its temporary file or directory into place, the preloaded
// library moves it away and puts a file of nobody's there instead, whose text is "theirs", as
// anyone who may write beside FILE or DIR could; after the run, whatever stands under the
// temporary name is listed as pics/planted.
std::string swappedAtTheRename(const std::string& options) {
    return "GP_SHIM_SWAP_AT_RENAME=1 GP_SHIM_SWAP_AWAY=\"$WORK/away\" LD_PRELOAD=\"$SHIM\" "
           "\"$PROGRAM\" " +
           options +
           " <in; status=$?; for f in pics/.[!.]*; do [ -e \"$f\" ] && mv \"$f\" pics/planted; "
           "done; (exit $status)";
}

// What the link is planted to lead to: a file and a directory of the user's, not to be touched.
const std::string mineToSwapFor =
    "echo mine >pics/mine && chmod 600 pics/mine && mkdir pics/own && echo mine "
    ">pics/own/step-0000.dot && chmod 600 pics/own/step-0000.dot && ";
const std::string mineLeftAlone = "mine 600 mine\nown/ 755\nown/step-0000.dot 600 mine\n";

// A directory like /tmp in pics/, and in it NAME, which the user nobody planted there: a FIFO, or
// a file whose first line is "theirs" (as root, skipped otherwise).
std::string plantedByNobody(const std::string& name, const std::string& what) {
    return "{ [ \"$(id -u)\" = 0 ] || exit 77; } && mkdir -m 1777 pics/tmp && " +
           (what == "fifo" ? "mkfifo pics/tmp/" + name : "echo theirs >pics/tmp/" + name) +
           " && chown nobody pics/tmp/" + name + " && ";
}

// Runs the program with options while something is mounted at pics/WHERE (skipped where nothing
// can be), and unmounts it after.
std::string whileMounted(const std::string& mount, const std::string& where,
                         const std::string& options) {
    return "{ " + mount + " pics/" + where + " 2>/dev/null || exit 77; } && \"$PROGRAM\" " +
           options + " <in; status=$?; umount pics/" + where + "; (exit $status)";
}

// The failure of a FILE or DIR whose temporary file or directory was not what the program made.
std::string movedOrReplaced(const std::string& path) {
    return "graph-paths: cannot write '" + path +
           "': it was moved or replaced while it was written\n";
}

// Gives pics/ a default ACL, as a shared folder has: a new directory there gets 775 and a new file
// 664, whatever the umask (skipped where the file system has no ACLs).
const std::string withAcl =
    "{ setfacl -m d:u::rwx,d:g::rwx,d:o::rx pics 2>/dev/null || exit 77; } && umask 077 && ";

// Right before the program renames its drawing into place, another run's whole drawing takes the
// place of pics/NAME, whose text is "theirs": put beside it and renamed there, as that run would.
std::string anotherRunFirst(const std::string& name) {
    return "GP_SHIM_RUN_AT_RENAME='echo theirs >pics/" + name + ".other && mv pics/" + name +
           ".other pics/" + name + "' LD_PRELOAD=\"$SHIM\" ";
}

// The page of --html as it starts once written, and an old one that it replaces whole.
const std::string page = "p.html 644 <!DOCTYPE html>\n";
const std::string oldPage = "echo old >pics/p.html && chmod 600 pics/p.html && ";

// A directory bin/ in WORK that holds Graphviz's dot and neato, NAME among them a shell script
// with BODY instead, first on PATH for the program; REALDOT and REALNEATO name the real ones.
std::string withFake(const std::string& name, const std::string& body) {
    const std::string other = name == "dot" ? "neato" : "dot";
    return "mkdir \"$WORK/bin\" && ln -s \"$(command -v " + other + ")\" \"$WORK/bin/" + other +
           "\" && printf '#!/bin/sh\\n%s\\n' '" + body + "' >\"$WORK/bin/" + name +
           "\" && chmod +x \"$WORK/bin/" + name +
           "\" && export REALDOT=\"$(command -v dot)\" REALNEATO=\"$(command -v neato)\" && "
           "PATH=\"$WORK/bin:$PATH\" ";
}
const std::string failedPage = "graph-paths: cannot write 'pics/p.html': ";

// Stands before the program in a row's command to allow it 200 MB of memory; skips the row under
// the sanitizers, whose runtime alone wants more.
#ifdef GRAPH_PATHS_SANITIZE
const std::string memoryLimit = "exit 77; ";
#else
const std::string memoryLimit = "sh -c 'ulimit -v 200000 && exec \"$0\" \"$@\"' ";
#endif

// The run of a fake Graphviz program, dot or neato, whose BODY fails: named after the search
// with the reason why, the dialogue going on and the old page kept. launch stands before the
// program in its command.
Run failingGraphviz(const std::string& name, const std::string& body, const std::string& why,
                    const std::string& launch = "") {
    return Run{oldPage + withFake(name, body) + launch + "\"$PROGRAM\" --html pics/p.html <in",
               session,
               true,
               failedPage + name + " failed: " + why + "\n",
               1,
               "p.html 600 old\n"};
}

// Every case of a drawing's FILE or DIR, once: a row names the case and gives, for each of
// --dot, --frames and --html that it is a case of, how the run goes. Each option's suite takes
// its column (Dot/Destination for --dot, Frames/Destination, Page/Destination). The picture
// and the page are written once the search has run, whole, or in place where FILE is no regular
// file; the frames' DIR is new or empty, and put in place whole; the page is laid out by
// Graphviz, which may be missing or fail in every way.
std::vector<PictureRow> pictureRows() {
    return {
        PictureRow{"WrittenForANewFile"}
            .withDot(Run{"\"$PROGRAM\" --dot pics/p.dot <in", session, true, "", 0, written})
            .withPage(Run{"\"$PROGRAM\" --html pics/p.html <in", session, true, "", 0, page}),
        PictureRow{"WrittenWithTheJoinedSpelling"}
            .withDot(Run{"\"$PROGRAM\" --dot=pics/p.dot <in", session, true, "", 0, written})
            .withFrames(
                Run{"\"$PROGRAM\" --frames=pics/f <in", session, true, "", 0, framesIn("f")})
            .withPage(Run{"\"$PROGRAM\" --html=pics/p.html <in", session, true, "", 0, page}),
        PictureRow{"ReplacesAnOldFileWhole"}
            // Whole, in place of the old file, with the permissions the umask gives a new file.
            .withDot(Run{old + "umask 027 && \"$PROGRAM\" --dot pics/p.dot <in", session, true, "",
                         0, "p.dot 640 graph search {\n"})
            .withPage(Run{oldPage + "umask 027 && \"$PROGRAM\" --html pics/p.html <in", session,
                          true, "", 0, "p.html 640 <!DOCTYPE html>\n"}),
        PictureRow{"WrittenBeforeTheFirstQuery"}
            // Already there while the dialogue waits for its first query.
            .withDot(Run{"{ head -n 5 in; sleep 0.5; ls -A pics >pics/seen; tail -n +6 in; } | "
                         "\"$PROGRAM\" --dot pics/p.dot",
                         session, true, "", 0, written + "seen 644 p.dot\n"}),
        PictureRow{"LeftAsItWasWhenInputEndsBeforeTheSearch"}
            .withDot(Run{old + "\"$PROGRAM\" --dot pics/p.dot <in", "4\n0 1\n", true, "", 1,
                         "p.dot 600 old\n"})
            .withPage(Run{oldPage + "\"$PROGRAM\" --html pics/p.html <in", "4\n0 1\n", true, "", 1,
                          "p.html 600 old\n"}),
        PictureRow{"NotMadeWhenTheCountIsRefused"}
            .withDot(Run{"\"$PROGRAM\" --dot pics/p.dot <in", "-1\n", true, "", 1, ""})
            .withFrames(Run{"\"$PROGRAM\" --frames pics/f <in", "-1\n", true, "", 1, ""}),
        PictureRow{"LeftAsItWasWhenTheRootIsRefused"}.withDot(
            Run{old + "\"$PROGRAM\" --dot pics/p.dot <in", "4\n-1 -1\n4\n", true, "", 1,
                "p.dot 600 old\n"}),
        PictureRow{"ThroughALinkReplacesWhatItLeadsTo"}
            // A link is followed, relative to its own directory; what it leads to is replaced, and
            // the link stays, even where nothing stood yet.
            .withDot(
                Run{"mkdir pics/sub && echo old >pics/sub/t.dot && ln -s sub/t.dot pics/p.dot && "
                    "\"$PROGRAM\" --dot pics/p.dot <in",
                    session, true, "", 0,
                    "p.dot -> sub/t.dot\nsub/ 755\nsub/t.dot 644 graph search {\n"})
            .withFrames(
                Run{"mkdir pics/sub && ln -s sub pics/f && \"$PROGRAM\" --frames pics/f/ <in",
                    session, true, "", 0, "f -> sub\n" + framesIn("sub")}),
        PictureRow{"ThroughALinkToNothingYetMakesWhatItLeadsTo"}.withDot(Run{
            "mkdir pics/sub && ln -s sub/t.dot pics/p.dot && "
            "\"$PROGRAM\" --dot pics/p.dot <in",
            session, true, "", 0, "p.dot -> sub/t.dot\nsub/ 755\nsub/t.dot 644 graph search {\n"}),
        PictureRow{"IntoAFifoWhoseReaderComesLater"}
            // A FIFO is written in place; a reader that comes only later holds up nothing but the
            // picture itself: the dialogue reaches the search without one.
            .withDot(
                Run{"mkfifo pics/f && { \"$PROGRAM\" --dot pics/f <in & } && sleep 0.5 && "
                    "grep -c 'Path instance' \"$WORK/out\" >pics/seen; cat pics/f >pics/got; wait",
                    session, true, "", 0, "f fifo\ngot 644 graph search {\nseen 644 2\n"}),
        PictureRow{"IntoAPipe"}
            // A pipe, as /dev/fd/N, and a process substitution, the shell's form of it.
            .withDot(Run{"exec 4>&1 && { \"$PROGRAM\" --dot /dev/fd/3 <in 3>&1 >&4 4>&-; "
                         "echo $? >\"$STATUS\"; } | cat >pics/got; (exit \"$(cat \"$STATUS\")\")",
                         session, true, "", 0, "got 644 graph search {\n"}),
        PictureRow{"IntoAProcessSubstitution"}
            .withDot(Run{"bash -c '\"$PROGRAM\" --dot >(cat >pics/got) <in; status=$?; wait $!; "
                         "exit $status'",
                         session, true, "", 0, "got 644 graph search {\n"})
            .withPage(Run{"bash -c '\"$PROGRAM\" --html >(cat >pics/got) <in; status=$?; wait $!; "
                          "exit $status'",
                          session, true, "", 0, "got 644 <!DOCTYPE html>\n"}),
        PictureRow{"IntoADevice"}
            // A device is written in place, never replaced; one that fails to take it is named.
            .withDot(Run{"{ mknod pics/null c 1 3 2>/dev/null || exit 77; } && "
                         "\"$PROGRAM\" --dot pics/null <in",
                         session, true, "", 0, "null character special file\n"}),
        PictureRow{"IntoAFullDevice"}.withDot(
            Run{"{ mknod pics/full c 1 7 2>/dev/null || exit 77; } && "
                "\"$PROGRAM\" --dot pics/full <in",
                session, true, "graph-paths: cannot write 'pics/full': No space left on device\n",
                1, "full character special file\n"}),
        PictureRow{"InADirectoryThatIsNotThere"}  // Refused before the dialogue starts.
            .withDot(Run{"\"$PROGRAM\" --dot pics/none/p.dot <in", session, false,
                         "graph-paths: cannot write 'pics/none/p.dot': No such file or directory\n",
                         1, ""})
            .withFrames(Run{"\"$PROGRAM\" --frames pics/none/f <in", session, false,
                            "graph-paths: cannot write 'pics/none/f': No such file or directory\n",
                            1, ""})
            .withPage(
                Run{"\"$PROGRAM\" --html pics/none/p.html <in", session, false,
                    "graph-paths: cannot write 'pics/none/p.html': No such file or directory\n", 1,
                    ""}),
        PictureRow{"ThroughTheParentOfTheRoot"}
            // ".." of the root is the root; a relative path in a directory since removed leads
            // nowhere, and certainly not to the root.
            .withDot(Run{"\"$PROGRAM\" --dot \"/..$WORK/pics/p.dot\" <in", session, true, "", 0,
                         written}),
        PictureRow{"InAWorkingDirectoryRemoved"}.withDot(
            Run{"mkdir pics/gone && cd pics/gone && rmdir ../gone && "
                "\"$PROGRAM\" --dot p.dot <\"$INPUT\"",
                session, false, "graph-paths: cannot write 'p.dot': No such file or directory\n", 1,
                ""}),
        PictureRow{"UnderAFile"}.withDot(
            Run{"\"$PROGRAM\" --dot in/p.dot <in", session, false,
                "graph-paths: cannot write 'in/p.dot': Not a directory\n", 1, ""}),
        PictureRow{"InPlaceOfADirectory"}
            .withDot(Run{"mkdir pics/d && \"$PROGRAM\" --dot pics/d <in", session, false,
                         "graph-paths: cannot write 'pics/d': Is a directory\n", 1, "d/ 755\n"})
            // Refused before the dialogue, as a FILE of --dot is.
            .withPage(Run{"mkdir pics/d && \"$PROGRAM\" --html pics/d <in", session, false,
                          "graph-paths: cannot write 'pics/d': Is a directory\n", 1, "d/ 755\n"}),
        PictureRow{"WithATrailingSlashWhereNothingIs"}
            // A name that ends in a slash stands for a directory, even where none is yet.
            .withDot(Run{"\"$PROGRAM\" --dot pics/none/ <in", session, false,
                         "graph-paths: cannot write 'pics/none/': Is a directory\n", 1, ""})
            .withFrames(
                Run{"\"$PROGRAM\" --frames pics/f/ <in", session, true, "", 0, framesIn("f")})
            .withPage(Run{"\"$PROGRAM\" --html pics/none/ <in", session, false,
                          "graph-paths: cannot write 'pics/none/': Is a directory\n", 1, ""}),
        PictureRow{"InPlaceOfADirectoryWithATrailingSlash"}.withDot(
            Run{"mkdir pics/d && \"$PROGRAM\" --dot pics/d/ <in", session, false,
                "graph-paths: cannot write 'pics/d/': Is a directory\n", 1, "d/ 755\n"}),
        PictureRow{"InPlaceOfADirectoryMadeDuringTheDialogue"}
            // Fails once the search has run: named, and the dialogue goes on to its end, with
            // status 1; the old file, if any, stays as it was, and nothing is left beside it.
            .withDot(Run{"{ head -n 4 in; sleep 0.5; mkdir pics/p.dot; tail -n +5 in; } | "
                         "\"$PROGRAM\" --dot pics/p.dot",
                         session, true, "graph-paths: cannot write 'pics/p.dot': Is a directory\n",
                         1, "p.dot/ 755\n"}),
        PictureRow{"WithItsTemporaryFileSwappedAtTheCheck"}
            // The temporary file swapped for a link to a file of the user's: at the check, nothing
            // of it is used again; at the write, it is not put in place, and the file it was
            // swapped for is left alone, its permissions too.
            .withDot(Run{mineToSwapFor + swappedFor("mine", 0, "--dot pics/p.dot"), session, true,
                         "", 0, mineLeftAlone + written + "planted -> mine\n"}),
        PictureRow{"WithALinkPlantedBetweenTheLooks"}
            // A name found free at the write is made new beside its place and renamed onto it: a
            // link that nobody plants there right after the look (by the preloaded library, to
            // a device here) is replaced, never followed (as root, skipped otherwise).
            .withDot(Run{plantedAtTheLook("p.dot", "--dot pics/tmp/p.dot"), session, true, "", 0,
                         "tmp/ 1777\ntmp/p.dot 644 graph search {\n"})
            .withPage(Run{plantedAtTheLook("p.html", "--html pics/tmp/p.html"), session, true, "",
                          0, "tmp/ 1777\ntmp/p.html 644 <!DOCTYPE html>\n"}),
        PictureRow{"WithItsTemporaryOneSwappedAtTheRename"}
            // What is put in place is checked to be what was written: a swap right before the
            // rename is undone and named, and the old file stays.
            .withDot(Run{old + swappedAtTheRename("--dot pics/p.dot"), session, true,
                         "graph-paths: cannot write 'pics/p.dot': it was moved or replaced while "
                         "it was written\n",
                         1, "p.dot 600 old\nplanted 644 theirs\n"})
            .withFrames(Run{swappedAtTheRename("--frames pics/f"), session, true,
                            "graph-paths: cannot write 'pics/f': it was moved or replaced while "
                            "it was written\n",
                            1, "planted 644 theirs\n"})
            .withPage(Run{oldPage + swappedAtTheRename("--html pics/p.html"), session, true,
                          failedPage + "it was moved or replaced while it was written\n", 1,
                          "p.html 600 old\nplanted 644 theirs\n"}),
        PictureRow{"WithItsTemporaryOneSwappedAtTheRenameOfANewFile"}.withDot(
            Run{swappedAtTheRename("--dot pics/p.dot"), session, true,
                "graph-paths: cannot write 'pics/p.dot': it was moved or replaced while it was "
                "written\n",
                1, "planted 644 theirs\n"}),
        PictureRow{"WithItsTemporaryFileSwappedAtTheWrite"}
            .withDot(
                Run{old + mineToSwapFor + swappedFor("mine", 1, "--dot pics/p.dot"), session, true,
                    "graph-paths: cannot write 'pics/p.dot': it was moved or replaced while it was "
                    "written\n",
                    1, mineLeftAlone + "p.dot 600 old\nplanted -> mine\n"})
            .withPage(Run{oldPage + mineToSwapFor + swappedFor("mine", 1, "--html pics/p.html"),
                          session, true,
                          failedPage + "it was moved or replaced while it was written\n", 1,
                          mineLeftAlone + "p.html 600 old\nplanted -> mine\n"}),
        PictureRow{"IntoAFifoPlantedInAStickyDirectory"}
            // What someone else planted in a directory like /tmp, a FIFO to read the drawing from
            // or a file of theirs to have replaced, is refused.
            .withDot(Run{plantedByNobody("p.dot", "fifo") + "\"$PROGRAM\" --dot pics/tmp/p.dot <in",
                         session, false,
                         "graph-paths: cannot write 'pics/tmp/p.dot': Permission denied\n", 1,
                         "tmp/ 1777\ntmp/p.dot fifo\n"}),
        PictureRow{"OverAFilePlantedInAStickyDirectory"}.withDot(
            Run{plantedByNobody("p.dot", "file") + "\"$PROGRAM\" --dot pics/tmp/p.dot <in", session,
                false, "graph-paths: cannot write 'pics/tmp/p.dot': Permission denied\n", 1,
                "tmp/ 1777\ntmp/p.dot 644 theirs\n"}),
        PictureRow{"OverAFileOfRootsInAStickyDirectoryForNobody"}
            // What a rename may not replace is refused before the dialogue, not after the search: a
            // file of root's in a sticky directory, for nobody, and a file mounted where FILE is.
            .withDot(Run{asNobody +
                             "mkdir -m 1777 pics/tmp && echo roots >pics/tmp/p.dot && chmod 666 "
                             "pics/tmp/p.dot && " +
                             nobodyRuns + "--dot pics/tmp/p.dot <in",
                         session, false,
                         "graph-paths: cannot write 'pics/tmp/p.dot': Operation not permitted\n", 1,
                         "tmp/ 1777\ntmp/p.dot 666 roots\n"}),
        PictureRow{"OverABindMount"}.withDot(
            Run{"echo mine >pics/p.dot && " +
                    whileMounted("mount --bind pics/p.dot", "p.dot", "--dot pics/p.dot"),
                session, false, "graph-paths: cannot write 'pics/p.dot': Device or resource busy\n",
                1, "p.dot 644 mine\n"}),
        PictureRow{"TheFileStandardErrorGoesTo"}
            // Standard error's own file is refused: a later failure's line would be lost.
            .withDot(Run{"\"$PROGRAM\" --dot err <in", session, false,
                         "graph-paths: cannot write 'err': it is standard error\n", 1, ""}),
        PictureRow{"WithTheLongestName"}
            // A name as long as a name may be; ".." after a part that is not there, as the system
            // takes it.
            .withDot(Run{"\"$PROGRAM\" --dot pics/" + std::string(255, 'p') + " <in", session, true,
                         "", 0, std::string(255, 'p') + " 644 graph search {\n"}),
        PictureRow{"ThroughTheParentOfAPartNotThere"}.withDot(Run{
            "\"$PROGRAM\" --dot pics/none/../p.dot <in", session, false,
            "graph-paths: cannot write 'pics/none/../p.dot': No such file or directory\n", 1, ""}),
        PictureRow{"FailingPartWay"}
            .withDot(Run{old + withFileSizeLimit("--dot pics/p.dot"), longPath, true,
                         "graph-paths: cannot write 'pics/p.dot': File too large\n", 1,
                         "p.dot 600 old\n"})
            .withFrames(Run{withFileSizeLimit("--frames pics/f"), longPath, true,
                            "graph-paths: cannot write 'pics/f': File too large\n", 1, ""})
            .withPage(Run{oldPage + withFileSizeLimit("--html pics/p.html"), session, true,
                          failedPage + "File too large\n", 1, "p.html 600 old\n"}),
        PictureRow{"ThroughALinkPlantedInAStickyDirectoryToAFile"}
            // A link that someone else planted in a directory like /tmp is not followed, there or
            // on the way to FILE, before the dialogue or after it; the user's own link is, and so
            // is any link in a directory that is not sticky.
            .withDot(Run{"echo mine >pics/mine && " + planted("p.dot", "../mine") +
                             "\"$PROGRAM\" --dot pics/tmp/p.dot <in",
                         session, false,
                         "graph-paths: cannot write 'pics/tmp/p.dot': Permission denied\n", 1,
                         "mine 644 mine\ntmp/ 1777\ntmp/p.dot -> ../mine\n"}),
        PictureRow{"ThroughALinkPlantedInAStickyDirectoryToNothingYet"}.withDot(
            Run{planted("p.dot", "../new.dot") + "\"$PROGRAM\" --dot pics/tmp/p.dot <in", session,
                false, "graph-paths: cannot write 'pics/tmp/p.dot': Permission denied\n", 1,
                "tmp/ 1777\ntmp/p.dot -> ../new.dot\n"}),
        PictureRow{"ThroughALinkPlantedInAStickyDirectoryOnTheWay"}.withDot(
            Run{"mkdir pics/sub && " + planted("d", "../sub") +
                    "\"$PROGRAM\" --dot pics/tmp/d/p.dot <in",
                session, false, "graph-paths: cannot write 'pics/tmp/d/p.dot': Permission denied\n",
                1, "sub/ 755\ntmp/ 1777\ntmp/d -> ../sub\n"}),
        PictureRow{"ThroughALinkPlantedInAStickyDirectoryDuringTheDialogue"}.withDot(
            Run{"echo mine >pics/mine && { [ \"$(id -u)\" = 0 ] || exit 77; } && "
                "mkdir -m 1777 pics/tmp && { head -n 4 in; sleep 0.5; "
                "ln -s ../mine pics/tmp/p.dot; chown -h nobody pics/tmp/p.dot; tail -n +5 in; } | "
                "\"$PROGRAM\" --dot pics/tmp/p.dot",
                session, true, "graph-paths: cannot write 'pics/tmp/p.dot': Permission denied\n", 1,
                "mine 644 mine\ntmp/ 1777\ntmp/p.dot -> ../mine\n"}),
        PictureRow{"ThroughTheUsersOwnLinkInAStickyDirectory"}.withDot(Run{
            "echo mine >pics/mine && " + planted("p.dot", "../mine", "own") +
                "\"$PROGRAM\" --dot pics/tmp/p.dot <in",
            session, true, "", 0, "mine 644 graph search {\ntmp/ 1777\ntmp/p.dot -> ../mine\n"}),
        PictureRow{"ThroughNobodysOwnLinkInAStickyDirectoryOfRoots"}
            .withDot(Run{
                throughNobodysOwnLink("p.dot") + "--dot pics/tmp/p.dot <in", session, true, "", 0,
                "own/ 755\nown/p.dot 644 graph search {\ntmp/ 1777\ntmp/p.dot -> ../own/p.dot\n"})
            .withFrames(Run{throughNobodysOwnLink("f") + "--frames pics/tmp/f <in", session, true,
                            "", 0,
                            "own/ 755\n" + framesIn("own/f") + "tmp/ 1777\ntmp/f -> ../own/f\n"})
            .withPage(Run{throughNobodysOwnLink("p.html") + "--html pics/tmp/p.html <in", session,
                          true, "", 0,
                          "own/ 755\nown/p.html 644 <!DOCTYPE html>\ntmp/ 1777\ntmp/p.html -> "
                          "../own/p.html\n"}),
        PictureRow{"ThroughALinkOfAnotherUserInADirectoryNotSticky"}.withDot(
            // Nor where others may write and the directory is not sticky: it may have been put
            // there to steer the write as well.
            Run{"echo mine >pics/mine && " + planted("p.dot", "../mine", "open") +
                    "\"$PROGRAM\" --dot pics/tmp/p.dot <in",
                session, false, "graph-paths: cannot write 'pics/tmp/p.dot': Permission denied\n",
                1, "mine 644 mine\ntmp/ 777\ntmp/p.dot -> ../mine\n"}),
        PictureRow{"ThroughALinkPlantedInAGroupDirectoryDuringTheDialogue"}
            // Planted by another of the group while the dialogue waits, in a directory of the
            // group's that is not sticky: not followed either.
            .withDot(Run{"echo mine >pics/mine && { [ \"$(id -u)\" = 0 ] || exit 77; } && "
                         "mkdir -m 2775 pics/g && { head -n 4 in; sleep 0.5; "
                         "ln -s ../mine pics/g/p.dot; chown -h nobody pics/g/p.dot; tail -n +5 in; "
                         "} | \"$PROGRAM\" --dot pics/g/p.dot",
                         session, true,
                         "graph-paths: cannot write 'pics/g/p.dot': Permission denied\n", 1,
                         "g/ 2775\ng/p.dot -> ../mine\nmine 644 mine\n"}),
        PictureRow{"ThroughALinkPutInItsPlaceDuringTheDialogue"}
            // What was checked is what is written: a path that leads elsewhere by the time the
            // dialogue has run, through a link of anyone's, is refused, by name.
            .withDot(Run{"echo mine >pics/mine && { head -n 4 in; sleep 0.5; "
                         "ln -s mine pics/p.dot; tail -n +5 in; } | \"$PROGRAM\" --dot pics/p.dot",
                         session, true,
                         "graph-paths: cannot write 'pics/p.dot': it leads elsewhere than when the "
                         "run began\n",
                         1, "mine 644 mine\np.dot -> mine\n"})
            .withFrames(Run{"mkdir pics/own && { head -n 4 in; sleep 0.5; "
                            "ln -s own pics/f; tail -n +5 in; } | \"$PROGRAM\" --frames pics/f",
                            session, true,
                            "graph-paths: cannot write 'pics/f': it leads elsewhere than when the "
                            "run began\n",
                            1, "f -> own\nown/ 755\n"})
            .withPage(Run{"echo mine >pics/mine && { head -n 4 in; sleep 0.5; "
                          "ln -s mine pics/p.html; tail -n +5 in; } | "
                          "\"$PROGRAM\" --html pics/p.html",
                          session, true,
                          "graph-paths: cannot write 'pics/p.html': it leads elsewhere than when "
                          "the run began\n",
                          1, "mine 644 mine\np.html -> mine\n"}),
        PictureRow{"InADirectoryWithADefaultAcl"}
            // A shared folder's default ACL gives a new file and directory their permissions,
            // not the umask: so it does what is written there (skipped where the file system
            // has no ACLs).
            .withDot(Run{withAcl + "\"$PROGRAM\" --dot pics/p.dot <in", session, true, "", 0,
                         "p.dot 664 graph search {\n"})
            .withFrames(Run{withAcl + "\"$PROGRAM\" --frames pics/f <in", session, true, "", 0,
                            framesIn("f", "664", "775")})
            .withPage(Run{withAcl + "\"$PROGRAM\" --html pics/p.html <in", session, true, "", 0,
                          "p.html 664 <!DOCTYPE html>\n"}),
        PictureRow{"AfterAnotherRunPutItsOwnInPlaceFirst"}
            // Another run of the same drawing that finishes between this one's look and its
            // rename: each leaves a whole drawing in place, the last one's, and nothing hidden,
            // whether a file stood there before or not.
            .withDot(Run{anotherRunFirst("p.dot") + "\"$PROGRAM\" --dot pics/p.dot <in", session,
                         true, "", 0, written})
            .withPage(
                Run{oldPage + anotherRunFirst("p.html") + "\"$PROGRAM\" --html pics/p.html <in",
                    session, true, "", 0, page}),
        PictureRow{"IntoADeviceThatCannotBeOpened"}
            // A device that the write could not open, the terminal of a run that has none, is
            // refused before the dialogue.
            .withDot(Run{"setsid -w \"$PROGRAM\" --dot /dev/tty <in", session, false,
                         "graph-paths: cannot write '/dev/tty': No such device or address\n", 1,
                         ""}),
        PictureRow{"IntoAUnixSocket"}
            // A socket is no file to write: refused before the dialogue, as the write would be.
            .withDot(Run{unixSocket + "\"$PROGRAM\" --dot pics/s <in", session, false,
                         "graph-paths: cannot write 'pics/s': No such device or address\n", 1,
                         "s socket\n"})
            .withPage(Run{unixSocket + "\"$PROGRAM\" --html pics/s <in", session, false,
                          "graph-paths: cannot write 'pics/s': No such device or address\n", 1,
                          "s socket\n"}),
        PictureRow{"TheFileStandardInputReads"}
            // The file standard input reads is never written: the user's input would be lost.
            .withDot(Run{inputInPics + "\"$PROGRAM\" --dot pics/g.txt <pics/g.txt", session, false,
                         "graph-paths: cannot write 'pics/g.txt': it is standard input\n", 1,
                         "g.txt 644 4\n"})
            .withPage(Run{inputInPics + "\"$PROGRAM\" --html pics/g.txt <pics/g.txt", session,
                          false, "graph-paths: cannot write 'pics/g.txt': it is standard input\n",
                          1, "g.txt 644 4\n"}),
        PictureRow{"TheFileStandardInputReadsThroughALink"}.withDot(
            Run{inputInPics + "ln -s g.txt pics/p.dot && \"$PROGRAM\" --dot pics/p.dot <pics/g.txt",
                session, false, "graph-paths: cannot write 'pics/p.dot': it is standard input\n", 1,
                "g.txt 644 4\np.dot -> g.txt\n"}),
        PictureRow{"TheFifoStandardInputReads"}.withDot(Run{
            "mkfifo pics/f && { cat in >pics/f & } && \"$PROGRAM\" --dot pics/f <pics/f", session,
            false, "graph-paths: cannot write 'pics/f': it is standard input\n", 1, "f fifo\n"}),
        PictureRow{"IntoAFifoWhoseReaderLeavesEarly"}
            // A reader that leaves early is named, and ends nothing but the picture.
            .withDot(Run{"mkfifo pics/f && { head -c 10 pics/f >/dev/null & } && "
                         "\"$PROGRAM\" --dot pics/f <in; status=$?; wait; (exit $status)",
                         largePicture, true, "graph-paths: cannot write 'pics/f': Broken pipe\n", 1,
                         "f fifo\n"}),
        PictureRow{"IntoAFifoTheUserMayNotWrite"}
            // One the user may not write is refused before the dialogue, not after the search.
            .withDot(Run{asNobody + "mkfifo -m 0644 pics/f && " + nobodyRuns + "--dot pics/f <in",
                         session, false, "graph-paths: cannot write 'pics/f': Permission denied\n",
                         1, "f fifo\n"}),
        PictureRow{"OptionWithoutAFile"}
            .withDot(Run{"\"$PROGRAM\" --dot <in", session, false,
                         "graph-paths: option '--dot' needs a file name" + usageLine, 2, ""})
            .withPage(Run{"\"$PROGRAM\" --html <in", session, false,
                          "graph-paths: option '--html' needs a file name" + usageLine, 2, ""}),
        PictureRow{"OptionWithAnEmptyFile"}
            .withDot(
                Run{"\"$PROGRAM\" --dot '' <in", session, false,
                    "graph-paths: option '--dot' needs a file name, not an empty one" + usageLine,
                    2, ""})
            .withPage(
                Run{"\"$PROGRAM\" --html= <in", session, false,
                    "graph-paths: option '--html' needs a file name, not an empty one" + usageLine,
                    2, ""}),
        PictureRow{"JoinedOptionWithAnEmptyFile"}.withDot(Run{
            "\"$PROGRAM\" --dot= <in", session, false,
            "graph-paths: option '--dot' needs a file name, not an empty one" + usageLine, 2, ""}),
        PictureRow{"WithAnArgumentNotRecognized"}.withDot(
            Run{"\"$PROGRAM\" --dot pics/p.dot extra <in", session, false,
                "graph-paths: unrecognized argument 'extra'" + usageLine, 2, ""}),
        PictureRow{"NotMadeForVersion"}.withDot(Run{"\"$PROGRAM\" --dot pics/p.dot --version <in",
                                                    session, false, "", 0, "",
                                                    "graph-paths " GRAPH_PATHS_VERSION "\n"}),
        PictureRow{"WrittenForANewDirectory"}.withFrames(
            Run{"\"$PROGRAM\" --frames pics/f <in", session, true, "", 0, framesIn("f")}),
        PictureRow{"WrittenBesideThePicture"}.withFrames(
            Run{"\"$PROGRAM\" --frames pics/f --dot pics/p.dot <in", session, true, "", 0,
                framesIn("f") + written}),
        PictureRow{"ReplacesAnEmptyDirectory"}
            // In place of an empty directory, with the permissions the umask gives new ones.
            .withFrames(Run{"mkdir pics/f && chmod 700 pics/f && umask 027 && "
                            "\"$PROGRAM\" --frames pics/f <in",
                            session, true, "", 0, framesIn("f", "640", "750")}),
        PictureRow{"ThroughALinkPlantedInAStickyDirectory"}
            .withFrames(Run{"mkdir pics/sub && " + planted("f", "../sub") +
                                "\"$PROGRAM\" --frames pics/tmp/f <in",
                            session, false,
                            "graph-paths: cannot write 'pics/tmp/f': Permission denied\n", 1,
                            "sub/ 755\ntmp/ 1777\ntmp/f -> ../sub\n"})
            .withPage(Run{"echo mine >pics/mine && " + planted("p.html", "../mine") +
                              "\"$PROGRAM\" --html pics/tmp/p.html <in",
                          session, false,
                          "graph-paths: cannot write 'pics/tmp/p.html': Permission denied\n", 1,
                          "mine 644 mine\ntmp/ 1777\ntmp/p.html -> ../mine\n"}),
        PictureRow{"WithThePictureInside"}
            // The picture or the page where the frames go: refused before the dialogue, the clash
            // named, through a link too.
            .withFrames(
                Run{"mkdir pics/fr && \"$PROGRAM\" --dot pics/fr/pic.dot --frames pics/fr <in",
                    session, false,
                    "graph-paths: cannot write 'pics/fr': the picture 'pics/fr/pic.dot' would be "
                    "inside it\n",
                    1, "fr/ 755\n"}),
        PictureRow{"WithThePictureInsideThroughALink"}.withFrames(
            Run{"mkdir pics/fr && ln -s fr pics/l && "
                "\"$PROGRAM\" --frames pics/fr --dot pics/l/pic.dot <in",
                session, false,
                "graph-paths: cannot write 'pics/fr': the picture 'pics/l/pic.dot' would be "
                "inside it\n",
                1, "fr/ 755\nl -> fr\n"}),
        PictureRow{"InThePicturesPlace"}
            .withFrames(
                Run{"\"$PROGRAM\" --dot pics/x --frames pics/x <in", session, false,
                    "graph-paths: cannot write 'pics/x': the picture 'pics/x' would take its "
                    "place\n",
                    1, ""})
            .withPage(Run{"\"$PROGRAM\" --dot pics/p --html pics/p <in", session, false,
                          "graph-paths: cannot write 'pics/p': the picture 'pics/p' would take its "
                          "place\n",
                          1, ""}),
        PictureRow{"WithThePageInside"}.withFrames(
            Run{"\"$PROGRAM\" --html pics/fr/p.html --frames pics/fr <in", session, false,
                "graph-paths: cannot write 'pics/fr': the page 'pics/fr/p.html' would be "
                "inside it\n",
                1, ""}),
        PictureRow{"TooLargeToldAtTheCount"}
            // Too large a graph is told as soon as that is known: at the count, or at the edge that
            // passes the limit, and the dialogue goes on (its 16 MB here into /dev/null).
            .withFrames(
                Run{"{ head -n 1 in; sleep 0.5; cp \"$WORK/err\" pics/seen; tail -n +2 in; } | "
                    "\"$PROGRAM\" --frames pics/f",
                    "201\n0 1\n-1 -1\n0\n", true,
                    "graph-paths: cannot write 'pics/f': frames are drawn for at most 200 "
                    "vertices and 2000 edges\n",
                    1,
                    "seen 644 graph-paths: cannot write 'pics/f': frames are drawn for at most 200 "
                    "vertices and 2000 edges\n"}),
        PictureRow{"TooLargeToldAtTheEdgeThatPassesTheLimit"}.withFrames(
            Run{"{ head -n 2001 in; sleep 0.5; cp \"$WORK/err\" pics/before; head -n 2002 in | "
                "tail -n 1; sleep 0.5; cp \"$WORK/err\" pics/after; tail -n +2003 in; } | "
                "\"$PROGRAM\" --frames pics/f >/dev/null",
                edgesInput(2001), false,
                "graph-paths: cannot write 'pics/f': frames are drawn for at most 200 "
                "vertices and 2000 edges\n",
                1,
                "after 644 graph-paths: cannot write 'pics/f': frames are drawn for at most 200 "
                "vertices and 2000 edges\nbefore 644 \n"}),
        PictureRow{"NotMadeWhenInputEndsBeforeTheSearch"}.withFrames(
            Run{"\"$PROGRAM\" --frames pics/f <in", "4\n0 1\n", true, "", 1, ""}),
        PictureRow{"NotMadeWhenTheRootIsRefused"}.withFrames(
            Run{"\"$PROGRAM\" --frames pics/f <in", "4\n-1 -1\n4\n", true, "", 1, ""}),
        PictureRow{"InPlaceOfADirectoryThatHoldsAnything"}
            // Refused before the dialogue starts, and left as it was.
            .withFrames(
                Run{"mkdir pics/f && echo mine >pics/f/.x && \"$PROGRAM\" --frames pics/f <in",
                    session, false, "graph-paths: cannot write 'pics/f': Directory not empty\n", 1,
                    "f/ 755\nf/.x 644 mine\n"}),
        PictureRow{"InPlaceOfAFile"}.withFrames(
            Run{"echo mine >pics/f && \"$PROGRAM\" --frames pics/f <in", session, false,
                "graph-paths: cannot write 'pics/f': Not a directory\n", 1, "f 644 mine\n"}),
        PictureRow{"InPlaceOfADirectoryFilledDuringTheDialogue"}
            // Fails once the search has run: named, the dialogue goes on, status 1, and nothing of
            // the user's is emptied or removed, nor anything left beside it.
            .withFrames(Run{"mkdir pics/f && { head -n 4 in; sleep 0.5; echo mine >pics/f/x; "
                            "tail -n +5 in; } | \"$PROGRAM\" --frames pics/f",
                            session, true,
                            "graph-paths: cannot write 'pics/f': Directory not empty\n", 1,
                            "f/ 755\nf/x 644 mine\n"}),
        PictureRow{"WithADirectoryOfTheUsersMovedInAtTheCheck"}
            // A directory that is not the one the program made, the user's own moved in under its
            // name, is told apart (not empty, not as made), and nothing in it or of it is changed.
            .withFrames(Run{directorySwappedIn(0, "--frames pics/f"), session, false,
                            "graph-paths: cannot write 'pics/f': it was moved or replaced while it "
                            "was written\n",
                            1, "planted/ 700\nplanted/secret.txt 600 secret\n"}),
        PictureRow{"WithADirectoryOfTheUsersMovedInAtTheWrite"}.withFrames(
            Run{directorySwappedIn(1, "--frames pics/f"), session, true,
                "graph-paths: cannot write 'pics/f': it was moved or replaced while it was "
                "written\n",
                1, "planted/ 700\nplanted/secret.txt 600 secret\n"}),
        // Each check of what was made on its own: a directory moved in that differs from the one
        // made in one way alone, its mode, what it holds or its birth (where the file system
        // tells it), is told apart too.
        PictureRow{"WithAnEmptyDirectoryOfAnotherModeMovedIn"}.withFrames(
            Run{directoryMovedIn("mkdir -m 700 pics/private && ", 0, "--frames pics/f"), session,
                false, movedOrReplaced("pics/f"), 1, "planted/ 700\n"}),
        PictureRow{"WithANewDirectoryThatHoldsAFileMovedIn"}.withFrames(
            Run{directoryMovedIn("mkdir pics/private && echo x >pics/private/x && ", 0,
                                 "--frames pics/f"),
                session, false, movedOrReplaced("pics/f"), 1, "planted/ 755\nplanted/x 644 x\n"}),
        PictureRow{"WithAnOldEmptyDirectoryMovedIn"}.withFrames(
            Run{directoryMovedIn("mkdir pics/private && { [ \"$(stat -c %W pics/private)\" != 0 ] "
                                 "|| exit 77; } && sleep 2.5 && ",
                                 0, "--frames pics/f"),
                session, false, movedOrReplaced("pics/f"), 1, "planted/ 755\n"}),
        PictureRow{"WithALinkPutOnTheWayAfterItsWalk"}
            // A directory on the way swapped for a link between the walk of the path and its
            // opening, one part at a time: not followed.
            .withDot(Run{"mkdir pics/sub pics/other && GP_SHIM_RUN_AT_WALK='mv pics/sub "
                         "pics/sub.away && ln -s other pics/sub' GP_SHIM_RUN_AT_WALK_SKIP=1 "
                         "LD_PRELOAD=\"$SHIM\" \"$PROGRAM\" --dot pics/sub/p.dot <in",
                         session, true,
                         "graph-paths: cannot write 'pics/sub/p.dot': Not a directory\n", 1,
                         "other/ 755\nsub -> other\nsub.away/ 755\n"}),
        PictureRow{"WithItsTemporaryDirectorySwappedAtTheCheck"}
            // The temporary directory swapped for a link to a directory of the user's: refused, and
            // the directory it was swapped for left alone, its files and their permissions too.
            .withFrames(
                Run{mineToSwapFor + swappedFor("own", 0, "--frames pics/f"), session, false,
                    "graph-paths: cannot write 'pics/f': it was moved or replaced while it was "
                    "written\n",
                    1, mineLeftAlone + "planted -> own\n"}),
        PictureRow{"WithItsTemporaryDirectorySwappedAtTheWrite"}.withFrames(
            Run{mineToSwapFor + swappedFor("own", 1, "--frames pics/f"), session, true,
                "graph-paths: cannot write 'pics/f': it was moved or replaced while it was "
                "written\n",
                1, mineLeftAlone + "planted -> own\n"}),
        PictureRow{"OverAnEmptyDirectoryOfRootsInAStickyDirectoryForNobody"}
            // What a rename may not replace is refused before the dialogue: an empty directory of
            // root's in a sticky directory, for nobody, and a directory mounted on.
            .withFrames(Run{asNobody + "mkdir -m 1777 pics/tmp && mkdir pics/tmp/f && " +
                                nobodyRuns + "--frames pics/tmp/f <in",
                            session, false,
                            "graph-paths: cannot write 'pics/tmp/f': Operation not permitted\n", 1,
                            "tmp/ 1777\ntmp/f/ 755\n"}),
        PictureRow{"OverAMountPoint"}.withFrames(
            Run{"mkdir pics/f && " +
                    whileMounted("mount -t tmpfs -o mode=755 none", "f", "--frames pics/f"),
                session, false, "graph-paths: cannot write 'pics/f': Device or resource busy\n", 1,
                "f/ 755\n"}),
        PictureRow{"InADirectoryOfAGroup"}
            // In a directory whose files take its group, as a course's shared folder, the frames'
            // directory keeps that group and the setgid bit, and so do its files.
            .withFrames(Run{
                "mkdir pics/g && chgrp nogroup pics/g && chmod 2775 pics/g && "
                "\"$PROGRAM\" --frames pics/g/f <in; status=$?; echo \"$(stat -c '%a %G' "
                "pics/g/f) $(stat -c %G pics/g/f/step-0000.dot)\" >pics/seen; (exit $status)",
                session, true, "", 0,
                "g/ 2775\n" + framesIn("g/f", "644", "2755") + "seen 644 2755 nogroup nogroup\n"}),
        PictureRow{"InPlaceOfTheWorkingDirectory"}
            // The working directory is never replaced, nor the user's shell left in one removed.
            .withFrames(Run{
                "mkdir pics/e && cd pics/e && \"$PROGRAM\" --frames . <../../in", session, false,
                "graph-paths: cannot write '.': it is the working directory\n", 1, "e/ 755\n"}),
        PictureRow{"InPlaceOfTheWorkingDirectoryByAnotherName"}
            // Known by its device and inode, whatever name leads to it: here a bind mount
            // (skipped where nothing can be mounted).
            .withFrames(Run{"mkdir -p pics/real/d pics/alias && "
                            "{ mount --bind pics/real pics/alias 2>/dev/null || exit 77; } && "
                            "(cd pics/real/d && \"$PROGRAM\" --frames ../../alias/d <../../../in); "
                            "status=$?; umount pics/alias; (exit $status)",
                            session, false,
                            "graph-paths: cannot write '../../alias/d': it is the working "
                            "directory\n",
                            1, "alias/ 755\nreal/ 755\nreal/d/ 755\n"}),
        PictureRow{"NoneForMoreThan200Vertices"}
            // Too large a graph to follow gets no frames, and one line.
            .withFrames(Run{"\"$PROGRAM\" --frames pics/f <in", "201\n0 1\n-1 -1\n0\n", true,
                            "graph-paths: cannot write 'pics/f': frames are drawn for at most 200 "
                            "vertices and 2000 edges\n",
                            1, ""})
            .withPage(
                Run{"\"$PROGRAM\" --html pics/p.html <in", "201\n0 1\n-1 -1\n0\n", true,
                    "graph-paths: cannot write 'pics/p.html': a page is drawn for at most 200 "
                    "vertices and 2000 edges\n",
                    1, ""}),
        // The depth-first frames: the session's search reaches 3 vertices, so 3 steps, written by
        // the same means as the breadth-first frames and kept apart from them.
        PictureRow{"DepthFirstBesideTheBreadthFirst"}.withFrames(
            Run{"\"$PROGRAM\" --dfs-frames pics/d --frames pics/f <in", session, true, "", 0,
                framesIn("d", "644", "755", 3) + framesIn("f")}),
        PictureRow{"DepthFirstInTheBreadthFirstsPlace"}.withFrames(
            Run{"\"$PROGRAM\" --frames pics/x --dfs-frames=pics/x <in", session, false,
                "graph-paths: cannot write 'pics/x': the frames 'pics/x' would take its place\n", 1,
                ""}),
        PictureRow{"DepthFirstInsideTheBreadthFirst"}.withFrames(
            Run{"\"$PROGRAM\" --frames pics/f --dfs-frames pics/f/d <in", session, false,
                "graph-paths: cannot write 'pics/f': the depth-first frames 'pics/f/d' would be "
                "inside it\n",
                1, ""}),
        PictureRow{"BreadthFirstInsideTheDepthFirst"}.withFrames(
            Run{"\"$PROGRAM\" --frames pics/d/f --dfs-frames pics/d <in", session, false,
                "graph-paths: cannot write 'pics/d': the frames 'pics/d/f' would be inside it\n", 1,
                ""}),
        PictureRow{"NeitherForMoreThan200Vertices"}.withFrames(Run{
            "\"$PROGRAM\" --frames pics/f --dfs-frames pics/d <in", "201\n0 1\n-1 -1\n0\n", true,
            "graph-paths: cannot write 'pics/f': frames are drawn for at most 200 vertices and "
            "2000 edges\ngraph-paths: cannot write 'pics/d': frames are drawn for at most 200 "
            "vertices and 2000 edges\n",
            1, ""}),
        PictureRow{"DepthFirstOptionWithoutADirectory"}.withFrames(
            Run{"\"$PROGRAM\" --dfs-frames <in", session, false,
                "graph-paths: option '--dfs-frames' needs a directory name" + usageLine, 2, ""}),
        PictureRow{"OptionWithoutADirectory"}.withFrames(
            Run{"\"$PROGRAM\" --frames <in", session, false,
                "graph-paths: option '--frames' needs a directory name" + usageLine, 2, ""}),
        PictureRow{"OptionWithAnEmptyDirectory"}.withFrames(Run{
            "\"$PROGRAM\" --frames '' <in", session, false,
            "graph-paths: option '--frames' needs a directory name, not an empty one" + usageLine,
            2, ""}),
        PictureRow{"JoinedOptionWithAnEmptyDirectory"}.withFrames(Run{
            "\"$PROGRAM\" --frames= <in", session, false,
            "graph-paths: option '--frames' needs a directory name, not an empty one" + usageLine,
            2, ""}),
        PictureRow{"WrittenBesideThePictureAndTheFrames"}.withPage(
            Run{"\"$PROGRAM\" --html pics/p.html --frames pics/f --dot pics/p.dot <in", session,
                true, "", 0, framesIn("f") + written + page}),
        PictureRow{"GraphvizReadsTheDrawingAndKeepsItsChatter"}
            // Graphviz is given the drawing alone, and what it says goes nowhere but a failure's
            // line; it is waited for, and no child is left once the page is written.
            .withPage(
                Run{withFake("dot",
                             "echo Warning: chatter >&2; tee \"$WORK/pics/seen\" | \"$REALDOT\" "
                             "\"$@\"") +
                        "\"$PROGRAM\" --html pics/p.html <in",
                    session, true, "", 0, page + "seen 644 graph search {\n"}),
        PictureRow{"GraphvizChatteringBeforeItsDrawing"}
            // More than a pipe holds, said before the drawing: read while the drawing is.
            .withPage(
                Run{withFake("dot", "head -c 300000 /dev/zero >&2; exec \"$REALDOT\" \"$@\"") +
                        "\"$PROGRAM\" --html pics/p.html <in",
                    session, true, "", 0, page}),
        PictureRow{"NoChildLeftOnceThePageIsWritten"}.withPage(
            Run{"mkfifo \"$WORK/feed\" && { \"$PROGRAM\" --html pics/p.html <\"$WORK/feed\" & "
                "prog=$!; { cat in; sleep 0.5; ps -o pid= --ppid $prog | wc -l | "
                "tr -d ' ' >pics/children; } >\"$WORK/feed\"; wait $prog; }",
                session, true, "", 0, "children 644 0\n" + page}),
        PictureRow{"RefusedWithoutDot"}  // Graphviz not there: refused before the dialogue.
            .withPage(
                Run{"mkdir \"$WORK/bin\" && ln -s \"$(command -v neato)\" \"$WORK/bin/neato\" && "
                    "PATH=\"$WORK/bin\" \"$PROGRAM\" --html pics/p.html <in",
                    session, false, failedPage + "Graphviz's dot was not found\n", 1, ""}),
        PictureRow{"RefusedWithoutNeato"}.withPage(
            Run{"mkdir \"$WORK/bin\" && ln -s \"$(command -v dot)\" \"$WORK/bin/dot\" && "
                "PATH=\"$WORK/bin\" \"$PROGRAM\" --html pics/p.html <in",
                session, false, failedPage + "Graphviz's neato was not found\n", 1, ""}),
        PictureRow{"DotFailing"}
            // Graphviz failing: named after the search, the dialogue goes on, the old file stays.
            .withPage(failingGraphviz("dot",
                                      "echo Error: no layout today >&2; echo more >&2; exit 3",
                                      "Error: no layout today")),
        PictureRow{"DotFailingSilently"}.withPage(
            failingGraphviz("dot", "exit 4", "exit status 4")),
        PictureRow{"DotFailingWhereChildrenAreReapedUnasked"}
            // Whoever started the program had the system reap its children: dot's status is
            // still known.
            .withPage(failingGraphviz("dot", "exit 4", "exit status 4",
                                      "perl -e '$SIG{CHLD} = \"IGNORE\"; exec @ARGV' ")),
        PictureRow{"DotKilled"}.withPage(failingGraphviz("dot", "kill -9 $$", "ended by signal 9")),
        PictureRow{"DotWritingNoSvg"}.withPage(
            failingGraphviz("dot", "cat >/dev/null; echo no drawing", "it wrote no SVG")),
        PictureRow{"NeatoFailing"}.withPage(failingGraphviz("neato", "exit 5", "exit status 5")),
        PictureRow{"DotWritingAScript"}
            // A drawing that could run anything in a browser is refused, in any spelling.
            .withPage(failingGraphviz(
                "dot", "\"$REALDOT\" \"$@\" | sed \"s|</svg>|<SCRIPT>alert(1)</SCRIPT></svg>|\"",
                "its drawing holds a script")),
        PictureRow{"NeatoWritingAHandler"}.withPage(failingGraphviz(
            "neato", "\"$REALNEATO\" \"$@\" | sed \"s|<g id=|<g onLoad =alert(1) id=|\"",
            "its drawing holds a script")),
        PictureRow{"DotWritingAnAddressThatRuns"}.withPage(failingGraphviz(
            "dot", "\"$REALDOT\" \"$@\" | sed \"s|</svg>|<a href=JavaScript:alert(1)/></svg>|\"",
            "its drawing holds a script")),
        // Only shapes and text pass, whatever else is spelt how: a handler with no blank
        // before it, an animation, an image, a link by an encoded javascript: address, an
        // element of HTML that refreshes the tab, a style.
        PictureRow{"DotWritingAHandlerWithNoBlankBeforeIt"}.withPage(
            failingGraphviz("dot",
                            "\"$REALDOT\" \"$@\" | sed \"s|<g id=\\\"graph0\\\"|<g "
                            "id=\\\"graph0\\\"onclick=alert(1)|\"",
                            "its drawing holds a script")),
        PictureRow{"DotWritingAnAnimation"}.withPage(failingGraphviz(
            "dot",
            "\"$REALDOT\" \"$@\" | sed \"s|</svg>|<animate onbegin=alert(1) dur=1s/></svg>|\"",
            "its drawing holds more than shapes and text")),
        PictureRow{"DotWritingAnImage"}.withPage(failingGraphviz(
            "dot", "\"$REALDOT\" \"$@\" | sed \"s|</svg>|<image/onerror=alert(1)></svg>|\"",
            "its drawing holds more than shapes and text")),
        PictureRow{"NeatoWritingAnEncodedAddress"}.withPage(
            failingGraphviz("neato",
                            "\"$REALNEATO\" \"$@\" | sed \"s|</svg>|<a "
                            "href=\\\"javascript\\&#58;alert(1)\\\"></a></svg>|\"",
                            "its drawing holds more than shapes and text")),
        PictureRow{"DotWritingARefreshOfTheTab"}.withPage(
            failingGraphviz("dot",
                            "\"$REALDOT\" \"$@\" | sed \"s|</svg>|<p><meta "
                            "http-equiv=\\\"refresh\\\" content=\\\"2\\\"></svg>|\"",
                            "its drawing holds more than shapes and text")),
        PictureRow{"DotWritingAStyle"}.withPage(failingGraphviz(
            "dot", "\"$REALDOT\" \"$@\" | sed \"s|</svg>|<style>g{fill:url(x)}</style></svg>|\"",
            "its drawing holds more than shapes and text")),
        // Nor anything that a browser reads otherwise than the page writer would: a comment
        // that a browser ends at once, or one inside a title (each once crashed or looped the
        // writer), a vertical tab for a blank, a value that ends the other layout's script.
        PictureRow{"DotWritingACommentThatEndsAtOnce"}.withPage(failingGraphviz(
            "dot", "\"$REALDOT\" \"$@\" | sed \"s|</svg>|<!--><path a=\x01--></svg>|\"",
            "its drawing holds more than shapes and text")),
        PictureRow{"NeatoWritingACommentInATitle"}.withPage(failingGraphviz(
            "neato",
            "\"$REALNEATO\" \"$@\" | sed \"s|</svg>|<title><!--</title><path fill=\x01--></svg>|\"",
            "its drawing holds more than shapes and text")),
        PictureRow{"DotWritingAVerticalTabInATag"}.withPage(failingGraphviz(
            "dot",
            "\"$REALDOT\" \"$@\" | sed \"s|<g id=|<g\vfill=\\\" onclick=alert(1) x=\\\" id=|\"",
            "its drawing holds more than shapes and text")),
        PictureRow{"DotWritingTheEndOfAScriptInAValue"}.withPage(
            failingGraphviz("dot",
                            "\"$REALDOT\" \"$@\" | sed \"s|<g id=\\\"graph0\\\"|<g "
                            "id=\\\"</script><p>\\\"|\"",
                            "its drawing holds more than shapes and text")),
        PictureRow{"DotFailingAfterItsDrawing"}
            // A drawing written and then a failure is a failure.
            .withPage(failingGraphviz("dot", "\"$REALDOT\" \"$@\"; exit 1", "exit status 1")),
        PictureRow{"DotInterruptingItsGroup"}
            // Graphviz runs in a process group of its own: a dot that interrupts its whole group
            // interrupts itself alone, and is named.
            .withPage(failingGraphviz("dot", "kill -INT 0", "ended by signal 2")),
        PictureRow{"DotChatteringWithoutEnd"}
            // Of what it says on its standard error, the first line is kept and the rest dropped,
            // however much it is: 300 MB here, in a run allowed 200 MB of memory (the sanitizers
            // want more than that: skipped there).
            .withPage(failingGraphviz(
                "dot", "echo Error: no layout today >&2; head -c 300000000 /dev/zero >&2; exit 3",
                "Error: no layout today", memoryLimit)),
        PictureRow{"NeatoDrawingWithoutEnd"}
            // A drawing that never ends is cut off where no page's is that large, in a run
            // allowed 200 MB of memory: the page alone is lost, not the dialogue.
            .withPage(failingGraphviz("neato", "echo \"<svg\"; exec cat /dev/zero",
                                      "its drawing is too large", memoryLimit)),
        PictureRow{"WithCtrlCHeldByItsStarter"}
            // A signal that the program's starter holds stays held while Graphviz runs.
            .withPage(
                Run{withFake("dot", "kill -INT $PPID; exec \"$REALDOT\" \"$@\"") +
                        "perl -MPOSIX -e 'sigprocmask(SIG_BLOCK, POSIX::SigSet->new(SIGINT)) or "
                        "die; exec @ARGV' \"$PROGRAM\" --html pics/p.html <in",
                    session, true, "", 0, page}),
        PictureRow{"GraphvizEndingAfterItClosesItsPipes"}
            // A Graphviz that closes both its pipes and ends a little later is waited for, not
            // taken for one that hangs.
            .withPage(Run{withFake("dot", "\"$REALDOT\" \"$@\"; exec >&- 2>&-; sleep 0.5; exit 0") +
                              "\"$PROGRAM\" --html pics/p.html <in",
                          session, true, "", 0, page}),
        PictureRow{"NoGrandchildLeft"}  // A child of Graphviz's own does not outlive it.
            .withPage(
                Run{withFake("dot",
                             "sleep 30 </dev/null >/dev/null 2>&1 & echo $! >\"$WORK/grandchild\"; "
                             "exec \"$REALDOT\" \"$@\"") +
                        "\"$PROGRAM\" --html pics/p.html <in; status=$?; "
                        "case \"$(ps -o stat= -p \"$(cat \"$WORK/grandchild\")\")\" in \"\"|Z*) ;; "
                        "*) echo left >pics/left;; esac; (exit $status)",
                    session, true, "", 0, page}),
        PictureRow{"NoDaemonLeft"}  // Nor one that left Graphviz's group for a session of its own.
            .withPage(
                Run{withFake("dot",
                             "setsid sleep 30 </dev/null >/dev/null 2>&1 & echo $! "
                             ">\"$WORK/daemon\"; exec \"$REALDOT\" \"$@\"") +
                        "\"$PROGRAM\" --html pics/p.html <in; status=$?; "
                        "case \"$(ps -o stat= -p \"$(cat \"$WORK/daemon\")\")\" in \"\"|Z*) ;; "
                        "*) echo left >pics/left;; esac; (exit $status)",
                    session, true, "", 0, page}),
        PictureRow{"DotHanging"}
            // A Graphviz that does not finish, running or stopped, is given up after a time, and
            // named; the dialogue goes on.
            .withPage(
                failingGraphviz("dot", "exec sleep 1000", "it did not finish within 20 seconds")),
        PictureRow{"NeatoStopped"}.withPage(
            failingGraphviz("neato", "kill -STOP $$", "it did not finish within 20 seconds")),
        PictureRow{"GraphvizLeavingAHelperThatHoldsItsPipes"}
            // Killed with the group once Graphviz has ended, although it holds Graphviz's pipes
            // open: the run does not wait for it.
            .withPage(Run{
                withFake("neato", "\"$REALNEATO\" \"$@\"; sleep 1000 & echo $! >\"$WORK/helper\"") +
                    "\"$PROGRAM\" --html pics/p.html <in; status=$?; "
                    "case \"$(ps -o stat= -p \"$(cat \"$WORK/helper\")\")\" in \"\"|Z*) ;; "
                    "*) echo left >pics/left;; esac; (exit $status)",
                session, true, "", 0, page})};
}

// The column of an option, as its suite's cases.
std::vector<PictureCase> casesOf(std::optional<Run> PictureRow::*option) {
    std::vector<PictureCase> cases;
    for (const PictureRow& row : pictureRows()) {
        if (const std::optional<Run>& run = row.*option) {
            cases.push_back(PictureCase{row.name, run->script, run->input, run->dialogueAsUsual,
                                        run->err, run->status, run->pictures, run->out});
        }
    }
    return cases;
}
const auto caseName = [](const ::testing::TestParamInfo<PictureCase>& info) {
    return std::string(info.param.name);
};
INSTANTIATE_TEST_SUITE_P(Dot, Destination, ::testing::ValuesIn(casesOf(&PictureRow::dot)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Frames, Destination, ::testing::ValuesIn(casesOf(&PictureRow::frames)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Page, Destination, ::testing::ValuesIn(casesOf(&PictureRow::page)),
                         caseName);

// A signal that ends the run while Graphviz lays the page out ends Graphviz first, and waits
// for it: no child outlives the run, nothing temporary is left, the old page stays, and the run
// ends by that signal. The fake dot sends it, then waits for a long time.
// Every signal that ends a run by default and that another process may send.
const int endingSignals[] = {SIGHUP,  SIGINT,   SIGQUIT,      SIGUSR1,   SIGUSR2, SIGPIPE,
                             SIGALRM, SIGTERM,  SIGXCPU,      SIGVTALRM, SIGPROF, SIGIO,
                             SIGPWR,  SIGRTMIN, SIGRTMIN + 1, SIGRTMAX};

TEST(Page, ASignalWhileGraphvizRunsLeavesNoChildAndNothingTemporary) {
    for (const int signal : endingSignals) {
        SCOPED_TRACE("signal " + std::to_string(signal));
        const std::string body =
            "echo $$ >\"$WORK/dot.pid\"; kill -" + std::to_string(signal) + " $PPID; exec sleep 20";
        const Outcome outcome =
            run({"cd \"$WORK\" && mkdir pics && " + oldPage + withFake("dot", body) +
                     "\"$PROGRAM\" --html pics/p.html <in; status=$?; "
                     "if kill -0 \"$(cat \"$WORK/dot.pid\")\" 2>/dev/null; then "
                     "echo left >pics/child; fi; (exit $status)" +
                     listPictures,
                 session,
                 {},
                 false,
                 10});
        EXPECT_EQ(outcome.status, 128 + signal);
        EXPECT_EQ(outcome.log, "p.html 600 old\n");
    }
}

// SIGKILL, which no program can catch, takes Graphviz with the program all the same: the fake
// dot kills the program, then waits for a long time, and is gone within a second.
TEST(Page, AKilledRunTakesGraphvizWithIt) {
    const std::string body = "echo $$ >\"$WORK/dot.pid\"; kill -9 $PPID; exec sleep 20";
    // Gone, or a zombie for init to reap.
    const std::string running =
        "case \"$(ps -o stat= -p \"$(cat \"$WORK/dot.pid\")\")\" in \"\"|Z*) false;; esac";
    const Outcome outcome =
        run({"cd \"$WORK\" && mkdir pics && " + oldPage + withFake("dot", body) +
                 "\"$PROGRAM\" --html pics/p.html <in; status=$?; "
                 "for t in 1 2 3 4 5 6 7 8 9 10; do " +
                 running +
                 " || break; sleep 0.1; done; "
                 "if " +
                 running + "; then echo left >pics/child; fi; (exit $status)" + listPictures,
             session,
             {},
             false,
             10});
    EXPECT_EQ(outcome.status, 128 + SIGKILL);
    EXPECT_EQ(outcome.log, "p.html 600 old\n");
}

// A Ctrl-C that reaches the program and Graphviz at once, as a terminal's reaches every process
// of its group, ends the run as Ctrl-C does, with no failure of Graphviz named first. The fake dot
// keeps the program busy reading a megabyte, so that the signal comes while it is held, then
// interrupts both.
TEST(Page, ACtrlCThatEndsGraphvizTooNamesNoFailure) {
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Outcome outcome =
            run({"cd \"$WORK\" && mkdir pics && " + oldPage +
                     withFake("dot", "head -c 1000000 /dev/zero; kill -INT $PPID $$") +
                     "\"$PROGRAM\" --html pics/p.html <in" + listPictures,
                 session,
                 {},
                 false,
                 10});
        EXPECT_EQ(outcome.status, 128 + SIGINT);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.log, "p.html 600 old\n");
    }
}

// A page written in place waits for its reader, as any writer does, and a Ctrl-C still ends the
// run then, as it ends one that waits for its input: into a FIFO that nobody opens, and into a
// pipe whose reader took a byte and reads no more. The Ctrl-C comes once the program waits in the
// write, by what the system says it waits for; the pipe's reader stays, so that only the signal
// can end the run.
TEST(Page, AWriteThatWaitsForItsReaderEndsAtCtrlC) {
    for (const char* into : {"pics/f", "/dev/fd/3"}) {
        SCOPED_TRACE(into);
        const Outcome outcome =
            run({"cd \"$WORK\" && mkdir pics && mkfifo pics/f || exit 1; "
                 "{ { perl -e '$SIG{INT} = \"DEFAULT\"; open(F, \">pid\"); print F $$; close F; "
                 "exec @ARGV' \"$PROGRAM\" --html " +
                     std::string(into) +
                     " <in 3>&1 >/dev/null; echo $? >status; } | "
                     "{ head -c 1 >/dev/null; sleep 20; }; } >/dev/null 2>&1 & "
                     "for wait in $(seq 200); do "
                     "case \"$(cat /proc/\"$(cat pid 2>/dev/null)\"/wchan 2>/dev/null)\" in "
                     "wait_for_partner|*pipe_write) break;; esac; sleep 0.05; done; "
                     "kill -INT \"$(cat pid)\"; "
                     "for wait in $(seq 200); do [ -s status ] && break; sleep 0.05; done; "
                     "cat status >\"$LOG\"",
                 session,
                 {},
                 false,
                 15});
        EXPECT_EQ(outcome.log, std::to_string(128 + SIGINT) + "\n");
    }
}

// Out of descriptors at any call of the write, the frames' check of what it made among them: the
// run names that, or writes them whole, and leaves nothing behind, for every limit on
// descriptors from the fewest a program starts with to more than the run needs.
TEST(Frames, OutOfDescriptorsAnywhereIsNamedAndLeavesNothing) {
#ifdef GRAPH_PATHS_SANITIZE
    // UndefinedBehaviorSanitizer looks at an object's type through a pipe of its own, and takes
    // an object it cannot look at for a bad one.
    GTEST_SKIP() << "the sanitizers' runtime wants descriptors of its own";
#endif
    const Outcome outcome =
        run({"cd \"$WORK\" && mkdir pics && for n in 5 6 7 8 9 10 11 12; do "
             "prlimit --nofile=$n \"$PROGRAM\" --frames pics/f$n <in >/dev/null 2>err; "
             "echo \"$n $? $(cat err)\"; done >\"$LOG\"; ls -A pics | grep '^\\.' >>\"$LOG\"; "
             "exit 0",
             session});
    std::istringstream lines(outcome.log);
    int named = 0, written = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string n = line.substr(0, line.find(' '));
        if (line == n + " 1 graph-paths: cannot write 'pics/f" + n + "': Too many open files") {
            ++named;
        } else if (line == n + " 0 ") {
            ++written;
        } else {
            ADD_FAILURE() << line;
        }
    }
    EXPECT_GT(named, 0);
    EXPECT_GT(written, 0);
}

// A signal ignored while a drawing is written (SIGPIPE, SIGXFSZ) is the run's as before once it
// is written, in place or whole: a reader of the dialogue that leaves after the drawing still ends
// the run by SIGPIPE, as it does one that draws nothing.
TEST(Drawings, LeaveTheSignalsAsTheyWereOnceWritten) {
    for (const std::string& drawing :
         {std::string(), std::string("--dot pics/p.dot"), std::string("--dot /dev/null")}) {
        SCOPED_TRACE(drawing);
        const Outcome outcome =
            run({"cd \"$WORK\" && mkdir pics && { { head -n 5 in; sleep 1.5; tail -n +6 in; } | "
                 "\"$PROGRAM\" " +
                     drawing + "; echo $? >\"$LOG\"; } | timeout 0.5 cat >/dev/null; sleep 1.5",
                 session});
        EXPECT_EQ(outcome.log, std::to_string(128 + SIGPIPE) + "\n");
        EXPECT_EQ(outcome.err, "");
    }
}

// The largest graph that gets frames, and the smallest that does not, by its edges: a path
// through all 200 vertices and more edges up to 2000 (then one more), every vertex reached.
TEST(Frames, DrawnUpTo200VerticesAnd2000Edges) {
    for (const int edges : {2000, 2001}) {
        SCOPED_TRACE(std::to_string(edges) + " edges");
        const std::string input = edgesInput(edges);
        const Outcome outcome =
            run({"cd \"$WORK\" && \"$PROGRAM\" --frames f <in >/dev/null; status=$?; "
                 "ls f 2>/dev/null | wc -l >\"$LOG\"; exit $status",
                 input});
        const bool drawn = edges <= 2000;
        EXPECT_EQ(outcome.err, drawn ? ""
                                     : "graph-paths: cannot write 'f': frames are drawn for at "
                                       "most 200 vertices and 2000 edges\n");
        EXPECT_EQ(outcome.status, drawn ? 0 : 1);
        EXPECT_EQ(outcome.log, drawn ? "201\n" : "0\n");
    }
}

// A FILE that is standard output itself gets the picture through standard output, in its place
// in the dialogue, before the first query; the dialogue loses nothing, in a regular file too.
TEST(Picture, IntoStandardOutputItselfInItsPlaceInTheDialogue) {
    const Outcome plain =
        run({"\"$PROGRAM\" --dot \"$WORK/p.dot\" <\"$INPUT\"; "
             "cat \"$WORK/p.dot\" >\"$LOG\"",
             session});
    const std::size_t queries = plain.out.find("\nWhich vertex");
    const std::string expected =
        plain.out.substr(0, queries) + plain.log + plain.out.substr(queries);
    for (const char* script :
         {"\"$PROGRAM\" --dot /dev/stdout <\"$INPUT\"", "\"$PROGRAM\" --dot /dev/fd/1 <\"$INPUT\"",
          "\"$PROGRAM\" --dot \"$WORK/out\" <\"$INPUT\"",
          "\"$PROGRAM\" --dot /dev/stdout <\"$INPUT\" | cat"}) {
        SCOPED_TRACE(script);
        const Outcome outcome = run({script, session});
        EXPECT_EQ(outcome.out, expected);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.status, 0);
    }
}

// A signal that ends the run while the drawings are written leaves nothing half-made or
// temporary behind, and the run ends as that signal does.
TEST(Drawings, ASignalWhileTheyAreWrittenLeavesNothingTemporary) {
    for (const int signal : endingSignals) {
        for (const char* option : {"--dot pics/p.dot", "--frames pics/f"}) {
            SCOPED_TRACE(std::string(option) + ", signal " + std::to_string(signal));
            const Outcome outcome =
                run({"cd \"$WORK\" && mkdir pics && GP_SHIM_SIGNAL_ON_FILE_WRITE=" +
                         std::to_string(signal) + " LD_PRELOAD=\"$SHIM\" \"$PROGRAM\" " + option +
                         " <in" + listPictures,
                     session});
            EXPECT_EQ(outcome.status, 128 + signal);
            // Nothing beside or instead, or whole.
            const std::string whole = option[2] == 'd' ? written : framesIn("f");
            EXPECT_TRUE(outcome.log.empty() || outcome.log == whole) << outcome.log;
        }
    }
}

}  // namespace
