// graph-paths: paths in an undirected graph, shown step by step at the console.
//
// The user gives the number of vertices, then edges as pairs of vertex ids; the program keeps one
// adjacency list per vertex, reports bad pairs in one line each and prints every list after each
// pair. A pair holding a negative id ends the entry of edges. The user then names a root, and the
// program runs a breadth-first search from it, tracing every step, prints for every vertex the
// vertex it was reached from and its distance from the root, and answers, query after query,
// whether a path leads from the root to a vertex and at what distance. The run ends at the end of
// standard input, when the vertex count or the root is refused, or when standard output fails.
// Everything goes to standard output; only the text of a refused root goes to standard error.

#include <charconv>
#include <iostream>
#include <limits>
#include <queue>
#include <stdexcept>
#include <vector>

// Writes one line of values, each followed by a two-character separator, to standard output.
// The adjacency lists are printed after every pair and the two dumps hold one value per vertex,
// so these lines are nearly all of the output: they are formatted into a buffer of the writer's
// own and inserted whole, once when the buffer fills and once at the line end, because
// inserting value by value would cost several times the one write that sends a line.
class LineWriter {
  private:
    char buffer[8192];   // the part of the line not yet inserted
    char* end = buffer;  // where the next character goes
    static const int maxDigits = std::numeric_limits<int>::digits10 + 2;  // "-2147483648"

    void insert() {
        std::cout.write(buffer, end - buffer);
        end = buffer;
    }

  public:
    LineWriter() = default;
    // end points into the writer's own buffer, which a copy would go on writing into.
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Adds value in decimal, then separator (", " or ": "). The buffer always keeps room for
    // the newline that ends the line.
    void add(int value, const char (&separator)[3]) {
        if (buffer + sizeof buffer - end < maxDigits + 3) {
            insert();
        }
        end = std::to_chars(end, end + maxDigits, value).ptr;
        *end++ = separator[0];
        *end++ = separator[1];
    }

    // Ends the line: a newline, then the flush of every line end.
    void endLine() {
        *end++ = '\n';
        insert();
        std::cout.flush();
    }
};

// Finishes the one-line report of a vertex id outside 0 ... count - 1. The operation that met the
// id has written its label and the id; it gives up after the report.
void finishRangeReport(int count) {
    std::cout << " is out of bounds 0, " << count - 1 << ". Abort." << std::endl;
}

// ============================================================================================
// The graph: one adjacency list per vertex
// ============================================================================================

// One entry of an adjacency list.
struct Node {
    int id;      // the adjacent vertex
    Node* next;  // the following entry of the same list; null at the tail

    explicit Node(int _id) : id(_id), next(nullptr) {}
};

// An undirected graph over the vertex ids 0 ... vertexCount() - 1, held as one singly linked list
// of neighbours per vertex, in the order their edges were added. Adding an edge walks both lists
// (duplicate check, then append at the tail), so it costs O(degree); handing out a list costs one
// walk for its trace line.
class Graph {
  private:
    Node** adj;           // adj[v]: the head of v's list, null while v has no neighbour
    int p_edgeCount = 0;  // edges that addEdge really added; a repeated pair is not counted
    int p_vertexCount;    // fixed at construction

    bool isVertex(int vid) const { return vid >= 0 && vid < vertexCount(); }

    // Adds the ids of a list to the line, each followed by ", ", and ends the line.
    static void writeList(LineWriter& line, const Node* vList) {
        for (const Node* tv = vList; tv != nullptr; tv = tv->next) {
            line.add(tv->id, ", ");
        }
        line.endLine();
    }

  public:
    explicit Graph(int N) : adj(new Node*[N]()), p_vertexCount(N) {}

    // N vertices and the E pairs (edges[2i], edges[2i + 1]), added one by one as addEdge does.
    Graph(int N, int E, int* edges) : Graph(N) {
        const int* pair = edges;
        for (int i = 0; i < E; ++i, pair += 2) {
            addEdge(pair[0], pair[1]);
        }
    }

    ~Graph() {
        for (int i = 0; i < p_vertexCount; ++i) {
            Node* temp = adj[i];
            while (temp != nullptr) {
                Node* next = temp->next;
                delete temp;
                temp = next;
            }
        }
        delete[] adj;
    }

    // A graph owns its entries; a copy would free them a second time.
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    int vertexCount() const { return p_vertexCount; }
    int edgeCount() const { return p_edgeCount; }

    // Adds the undirected edge va-vb, or writes one line saying why not.
    void addEdge(int va, int vb) {
        if (!isVertex(va) || !isVertex(vb)) {
            std::cout << "AddEdge: edge " << va << ", " << vb << "is out of bounds 0, "
                      << vertexCount() - 1 << ". Abort." << std::endl;
            return;
        }
        if (va == vb) {
            std::cout << "AddEdge: edge " << va << ", " << vb
                      << "is a self-referencing loop. Abort." << std::endl;
            return;
        }
        const bool addedForward = addAdj(va, vb);
        const bool addedBackward = addAdj(vb, va);
        if (addedForward || addedBackward) {
            ++p_edgeCount;
        }
    }

    // Appends vb to va's list unless it stands there already; answers whether it was appended.
    // New entries go to the tail, so a list keeps the order in which its edges were entered,
    // and that order is the order in which the searches meet a vertex's neighbours.
    bool addAdj(int va, int vb) {
        if (!isVertex(va) || !isVertex(vb)) {
            std::cout << "addAdj: edge " << va << ", " << vb;
            finishRangeReport(vertexCount());
            return false;
        }
        if (adj[va] == nullptr) {
            adj[va] = new Node(vb);
            return true;
        }
        for (Node* temp = adj[va];; temp = temp->next) {
            if (temp->id == vb) {
                std::cout << "addAdj(): duplicate adjacency " << vb << " already exists for " << va
                          << ". Ignorning add for " << vb << std::endl;
                return false;
            }
            if (temp->next == nullptr) {
                temp->next = new Node(vb);
                return true;
            }
        }
    }

    // The head of vid's list (null when it is empty or vid is no vertex), lent to the caller to
    // walk through next; it neither changes nor frees it.
    Node* getAdjVertices(int vid) const {
        const bool debug = true;  // the searches show their progress through this trace line
        if (debug) {
            std::cout << "getAdjVertices() find vertices adjacent to " << vid << ": ";
        }
        if (!isVertex(vid)) {
            std::cout << "getAdjVertices: vertex " << vid;
            finishRangeReport(vertexCount());
            return nullptr;
        }
        if (debug) {
            LineWriter line;
            writeList(line, adj[vid]);
        }
        return adj[vid];
    }

    // The number of vid's neighbours; 0 after the report of a bad id.
    int degree(int vid) const {
        if (!isVertex(vid)) {
            std::cout << "degree(): vertex " << vid;
            finishRangeReport(vertexCount());
            return 0;
        }
        int count = 0;
        for (const Node* tv = adj[vid]; tv != nullptr; tv = tv->next) {
            ++count;
        }
        return count;
    }

    // Writes every vertex with its list, a line each, under a heading.
    void printAdj() const {
        std::cout << "\nAdjacencies: All Vertices and their respective adj lists:" << std::endl;
        LineWriter line;
        for (int i = 0; i < vertexCount(); ++i) {
            line.add(i, ": ");
            writeList(line, adj[i]);
        }
    }
};

// ============================================================================================
// The search: paths from one root
// ============================================================================================

// The result of one search of a Graph from a root, breadth-first or depth-first: for every vertex,
// whether the search reached it, from which vertex and at what distance. Building it costs
// O(N + E) plus its trace and its two dumps; each query then costs O(1) and never touches the
// graph again.
class Paths {
  private:
    int rootVid;       // the root of the search
    int N;             // the graph's vertex count when the search ran
    bool* wasVisited;  // wasVisited[v]: the search reached v, the root included
    int* fromVertex;   // fromVertex[v]: the vertex v was reached from; -1 if none
    int* distanceTo;   // distanceTo[v]: edges from the root to v along the search; -1 if unreached

    bool isVertex(int vid) const { return vid >= 0 && vid < N; }

    // Writes every entry of an N-entry array, each followed by ", ", and ends the line.
    void writeArray(const int* values) const {
        LineWriter line;
        for (int i = 0; i < N; ++i) {
            line.add(values[i], ", ");
        }
        line.endLine();
    }

  public:
    // Searches g from vid, breadth-first or depth-first, and writes the resulting arrays. A root
    // that is no vertex of g is reported and refused with std::invalid_argument before anything
    // is allocated. The graph is only read, and not kept.
    Paths(Graph* g, int vid, bool doBreadthFirstSearch)
        : rootVid(vid),
          N(g->vertexCount()),
          wasVisited(nullptr),
          fromVertex(nullptr),
          distanceTo(nullptr) {
        if (!isVertex(vid)) {
            std::cout << "DepthFirstPaths constructor: vertex " << vid;
            finishRangeReport(N);
            throw std::invalid_argument(
                "DepthFirstPaths constructor: root vertex is out of range. Abort.");
        }
        wasVisited = new bool[N];
        fromVertex = new int[N];
        distanceTo = new int[N];
        for (int i = 0; i < N; ++i) {
            wasVisited[i] = false;
            fromVertex[i] = -1;
            distanceTo[i] = -1;
        }
        if (doBreadthFirstSearch) {
            bfs(g, rootVid);
        } else {
            distanceTo[rootVid] = 0;
            dfs(g, rootVid);
        }
        std::cout << "\nThe fromVertex[ ] array data member of the Path instance contains: "
                  << std::endl;
        writeArray(fromVertex);
        std::cout << "\nThe distanceTo[ ] array data member of the Path instance contains: "
                  << std::endl;
        writeArray(distanceTo);
    }

    ~Paths() {
        delete[] wasVisited;
        delete[] fromVertex;
        delete[] distanceTo;
    }

    // A search result owns its arrays; a copy would free them a second time.
    Paths(const Paths&) = delete;
    Paths& operator=(const Paths&) = delete;

    // Breadth-first search from rootVid, which the constructor has checked. A vertex is marked
    // when it is queued, so each reachable vertex is queued, taken and given its distance once.
    // When several vertices at distance d - 1 neighbour v, v is reached from the one taken from
    // the queue first; neighbours are queued in list order, the order their edges were entered.
    void bfs(Graph* g, int rootVid) {
        const bool debug = true;  // trace every step of the search
        std::queue<int> q;
        q.push(rootVid);
        if (debug) {
            std::cout << "Enqueue " << rootVid << std::endl;
        }
        wasVisited[rootVid] = true;
        distanceTo[rootVid] = 0;
        while (!q.empty()) {
            const int frontVid = q.front();
            q.pop();
            if (debug) {
                std::cout << "Dequeue  " << frontVid << std::endl;
            }
            const Node* vList = g->getAdjVertices(frontVid);
            for (const Node* tv = vList; tv != nullptr; tv = tv->next) {
                if (wasVisited[tv->id]) {
                    continue;
                }
                wasVisited[tv->id] = true;
                q.push(tv->id);
                fromVertex[tv->id] = frontVid;
                distanceTo[tv->id] = distanceTo[frontVid] + 1;
                if (debug) {
                    std::cout << "bfs(): Distance to " << tv->id << " = " << distanceTo[tv->id]
                              << std::endl;
                }
            }
        }
    }

    // Depth-first search from vid, whose distanceTo the caller has set. It goes as deep as it can
    // along each vertex's list, in list order, before it takes the next neighbour, and a
    // neighbour is skipped if the search reached it deeper down meanwhile. The pending part of
    // each list on the current path is kept on an explicit stack rather than the call stack, so a
    // path of millions of vertices needs no deep recursion.
    void dfs(Graph* g, int vid) {
        if (!isVertex(vid)) {
            std::cout << "dfs(): vertex " << vid;
            finishRangeReport(N);
            return;
        }
        struct Frame {
            int vid;         // a vertex on the current path
            const Node* tv;  // the next entry of its list to look at
        };
        std::vector<Frame> path;
        wasVisited[vid] = true;
        path.push_back({vid, g->getAdjVertices(vid)});
        while (!path.empty()) {
            Frame& top = path.back();
            while (top.tv != nullptr && wasVisited[top.tv->id]) {
                top.tv = top.tv->next;
            }
            if (top.tv == nullptr) {
                path.pop_back();
                continue;
            }
            const int next = top.tv->id;
            top.tv = top.tv->next;
            distanceTo[next] = distanceTo[top.vid] + 1;
            fromVertex[next] = top.vid;
            wasVisited[next] = true;
            path.push_back({next, g->getAdjVertices(next)});
        }
    }

    // Whether the search reached vb; false after the report of a bad id.
    bool hasPathTo(int vb) const {
        if (!isVertex(vb)) {
            std::cout << "hasPathTo(): vertex " << vb;
            finishRangeReport(N);
            return false;
        }
        return wasVisited[vb];
    }

    // The vertex vid was reached from; -1 for the root, an unreached vertex, or after the report
    // of a bad id.
    int getFromVertex(int vid) const {
        if (!isVertex(vid)) {
            std::cout << "getFromVertex(): vertex " << vid;
            finishRangeReport(N);
            return -1;
        }
        return fromVertex[vid];
    }

    // The distance from the root to vid along the search; -1 for an unreached vertex, or after
    // the report of a bad id.
    int getDistanceTo(int vid) const {
        if (!isVertex(vid)) {
            std::cout << "getDistanceTo(): vertex " << vid;
            finishRangeReport(N);
            return -1;
        }
        return distanceTo[vid];
    }
};

// ============================================================================================
// The dialogue
// ============================================================================================

// The largest vertex count the dialogue accepts. Such a graph takes about 80 MB of list heads,
// its search about 90 MB more, and each of the search's two dumps is a line of some 40 MB.
const int maxVertexCount = 10000000;

// Thrown by a read when the dialogue cannot go on: standard input has ended or cannot be read, or
// standard output has failed. It unwinds to the top of the dialogue, so the graph and the search
// result are destroyed as usual on the way.
struct DialogueStopped {};

// Reads one int with the standard extraction, which skips white space and leaves the stream
// failed on anything that is not an int. A read that fails at the end of input can never succeed,
// and a run whose output is lost must not go on as if it were seen; both stop the dialogue here,
// so that no retry loops without end.
void extractInteger(int& num) {
    if (!std::cout) {
        throw DialogueStopped{};
    }
    std::cin >> num;
    if (std::cin.fail() && (std::cin.eof() || std::cin.bad())) {
        throw DialogueStopped{};
    }
}

// The next integer on standard input. Anything else is thrown away with the rest of its line and
// asked for again, so one mistyped token costs one retry prompt, not one per character.
int getIntegerInput() {
    int num;
    extractInteger(num);
    while (std::cin.fail()) {
        std::cin.clear();
        std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        std::cout << "That's not an integer - please try again: ";
        extractInteger(num);
    }
    return num;
}

// The whole dialogue, from the greeting to the end of the run; answers the exit status. It ends
// with 0 only when input runs out in the query loop, the normal end of a scripted session, and
// with 1 when it was cut short, a count or root was refused, or output failed.
int runDialogue(int vertexLimit = maxVertexCount) {
    bool querying = false;  // whether the query loop, where input may end normally, was reached
    try {
        std::cout << "Undirected Graphs - Paths BREADTH-First-Search (Solution) \n";
        int N = 5;
        std::cout << " How many nodes do you want in your graph(ex: 6)? ";
        extractInteger(N);  // a non-integer leaves N at 0, an integer too large for an int clamps
        if (N < 0 || N > vertexLimit) {
            std::cout << "Number of nodes must be between 0 and " << vertexLimit
                      << " (inclusive). Abort." << std::endl;
            return 1;
        }
        std::cout << "NOTE: All vertex IDs must be from zero to " << N - 1 << " (inclusive)"
                  << std::endl;
        Graph g(N);

        std::cout << "Enter pairs of ids, or any negative pair of values when done entering pairs"
                  << std::endl;
        std::cout << "Example: : 0 1 1 2 2 3 3 4 4 5 0 5 -1 -1 " << std::endl;
        for (;;) {
            std::cout << "\nEnter 2 vertex IDs (an edge pair), each between 0 and " << N - 1
                      << " (separated by a space, then return): ";
            const int x = getIntegerInput();
            const int y = getIntegerInput();
            if (x < 0 || y < 0) {
                break;
            }
            g.addEdge(x, y);
            g.printAdj();
        }

        int vRoot = -1;
        std::cout << "\nReady to perform bfs (Breadth) search" << std::endl;
        std::cout << "which vertex between 0 and " << N - 1
                  << "(inclusive) would you like to study ?  (ex: 0)";
        extractInteger(vRoot);  // a non-integer gives 0; the first query read clears the failure
        std::cout << "Building Path Object to study vertex # " << vRoot << std::endl;
        const bool doBreadthFirst = true;
        std::cout << " Using Breadth-First-Serach... " << std::endl;
        Paths p(&g, vRoot, doBreadthFirst);

        querying = true;
        for (;;) {
            std::cout << "\nWhich vertex would you like to test against " << vRoot
                      << ",  between 0 and " << N - 1 << " (enter a space, then return): ";
            const int x = getIntegerInput();
            if (p.hasPathTo(x)) {
                std::cout << "Yes there is a path from " << vRoot << " to " << x << "."
                          << std::endl;
                std::cout << "Vertex " << x << " is reached most directly from vertex " << vRoot
                          << " at a distance of " << p.getDistanceTo(x) << "." << std::endl;
            } else {
                std::cout << "NO.  There is NO path from " << vRoot << " to " << x << "."
                          << std::endl;
            }
        }
    } catch (const DialogueStopped&) {
        std::cout << std::endl;  // finishes the prompt line that was waiting for input
        return querying && std::cout ? 0 : 1;
    } catch (const std::invalid_argument& refusedRoot) {
        std::cerr << refusedRoot.what() << '\n';
        return 1;
    }
}

// Tests and the fuzzer include this file and drive runDialogue on streams of their own.
#ifndef GRAPH_PATHS_NO_MAIN
int main() {
    // Standard output gets a buffer of its own instead of writing through C's stdio, so that a
    // line goes out in one write when its line end flushes it, not in one write per piece.
    std::ios::sync_with_stdio(false);
    return runDialogue();
}
#endif
