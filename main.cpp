// graph-paths: paths in an undirected graph, shown step by step at the console.
//
// The user gives the number of vertices, then edges as pairs of vertex ids; the program keeps one
// adjacency list per vertex, reports bad pairs in one line each and prints every list after each
// pair. A pair holding a negative id ends the entry of edges. The user then names a root, and the
// program runs a breadth-first search from it, tracing every step, prints for every vertex the
// vertex it was reached from and its distance from the root, and answers, query after query,
// whether a path leads from the root to a vertex and at what distance. The run ends at the end of
// standard input, when the vertex count or the root is refused, or when its surroundings fail
// (input unreadable, output lost, memory short). Standard output carries the dialogue alone;
// standard error gets only the text of a refused root and one line naming such a failure. With
// --dot FILE the program also writes a picture of the graph and its search to FILE, in
// Graphviz's DOT language, once the search has run.

#include <poll.h>      // poll(2), to wait for a descriptor that is not ready
#include <sys/stat.h>  // umask(2) and fchmod(2), for the picture file's permissions
#include <unistd.h>    // read(2) and write(2) on standard input and output, and on the picture

#include <cerrno>
#include <cstdio>   // rename(), which puts the picture in place
#include <cstdlib>  // mkstemp(), which makes the picture's temporary file safely
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <new>
#include <queue>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#ifndef GRAPH_PATHS_VERSION
#define GRAPH_PATHS_VERSION "unknown"  // CMake sets it from the version in project()
#endif

// ============================================================================================
// Output and input
// ============================================================================================
//
// The dialogue's line ends (std::endl, or a LineWriter's endLine) flush, so each finished line
// leaves in one write call, as soon as it is done; that call is the floor of the program's cost.
// Two kinds of newline are no such line end: the greeting's, which goes out with the prompt that
// follows it, and a newline at the head of a text, which opens an empty line. Standard output
// and input go through small buffers of the program's own, straight over file descriptors 1
// and 0, instead of the standard file buffers, whose layers cost far more per flushed line; the
// lines printed by the thousand (the adjacency lists, the search's trace and its two dumps) are
// put together whole by a LineWriter and handed over in one call. The rare lines (prompts,
// diagnostics) keep the plain stream insertions.

// A stream buffer over a file descriptor. It keeps the reason the system gave when a call on it
// failed, so that the run can name it on the way out, and waits out a descriptor that is not
// ready: a terminal or pipe left non-blocking by an earlier program makes read(2) and write(2)
// fail with EAGAIN instead of waiting, and that is no failure.
class SystemBuffer : public std::streambuf {
  protected:
    int fd;         // the file descriptor read or written
    int error = 0;  // errno of the first call that failed; 0 while none has

    // Called after a read or write on fd answered -1: whether to try the call again. An
    // interrupted call is tried again at once, one on a descriptor that is not ready once it is
    // (for events POLLIN or POLLOUT); any other error is kept and ends the tries. Cold, so that
    // the write of every line is not made to carry it inline.
    [[gnu::cold]] bool retryAfter(short events) {
        const int cause = errno;
        if (cause == EINTR) {
            return true;
        }
        if (cause == EAGAIN || cause == EWOULDBLOCK) {
            pollfd ready = {fd, events, 0};
            while (::poll(&ready, 1, -1) < 0) {
                if (errno != EINTR) {
                    error = errno;
                    return false;
                }
            }
            return true;
        }
        error = cause;
        return false;
    }

  public:
    explicit SystemBuffer(int _fd) : fd(_fd) {}
    // A copy would be a second buffer over the same descriptor, holding the same pending bytes.
    SystemBuffer(const SystemBuffer&) = delete;
    SystemBuffer& operator=(const SystemBuffer&) = delete;

    int failure() const { return error; }
};

// Standard output: collects what the stream writes and sends it with write(2) when the stream
// flushes (at every line end and before every read) or when the buffer is full, so a line
// longer than the buffer leaves in pieces of its size. A failed write makes the flush fail, so
// the stream goes bad; the buffer then drops all further output, which nobody would see.
class OutputBuffer : public SystemBuffer {
  private:
    char buffer[1 << 16];  // output not yet written

    // Writes out the buffer, resuming after a partial write, an interrupted call or a wait.
    bool drain() {
        const char* next = pbase();
        while (error == 0 && next < pptr()) {
            const ssize_t written = ::write(fd, next, static_cast<std::size_t>(pptr() - next));
            if (written > 0) {
                next += written;
            } else if (written == 0) {
                error = EIO;  // the system gave no reason
            } else if (!retryAfter(POLLOUT)) {
                break;
            }
        }
        setp(buffer, buffer + sizeof buffer);
        return error == 0;
    }

  protected:
    int_type overflow(int_type c) override {
        if (!drain()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    // A line nearly always fits what is left of the buffer: then it is one copy.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        if (n <= epptr() - pptr()) {
            std::memcpy(pptr(), s, static_cast<std::size_t>(n));
            pbump(static_cast<int>(n));
            return n;
        }
        return std::streambuf::xsputn(s, n);
    }

    int sync() override { return drain() ? 0 : -1; }

  public:
    explicit OutputBuffer(int _fd) : SystemBuffer(_fd) { setp(buffer, buffer + sizeof buffer); }
};

// Standard input: fills the stream's buffer with read(2). A failed read is kept and looks like
// the end of input to the stream, which then stops asking; the dialogue tells the two apart by
// asking the buffer (readFailed below). No exception leaves the buffer: whether a stream catches
// one, and where, differs from one C++ library to another.
class InputBuffer : public SystemBuffer {
  private:
    char buffer[1 << 16];  // input read but not yet taken

  protected:
    int_type underflow() override {
        while (error == 0) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got > 0) {
                setg(buffer, buffer, buffer + got);
                // As an int_type: a byte of 0xFF is a character, not the end of input.
                return traits_type::to_int_type(buffer[0]);
            }
            if (got == 0 || !retryAfter(POLLIN)) {
                break;
            }
        }
        return traits_type::eof();
    }

  public:
    explicit InputBuffer(int _fd) : SystemBuffer(_fd) {}
};

// The errno kept by the stream's buffer when it is one of the program's own and a call on it
// failed; 0 otherwise.
int systemFailure(const std::ios& stream) {
    const auto* buffer = dynamic_cast<const SystemBuffer*>(stream.rdbuf());
    return buffer != nullptr ? buffer->failure() : 0;
}

// Whether standard input has failed to read: its buffer kept an error, or the stream went bad.
bool readFailed() {
    return std::cin.bad() || systemFailure(std::cin) != 0;
}

// The decimal text of every number below 1000, left-aligned, and its length: most numbers the
// program writes are vertex ids and distances, and these take one table look-up each.
struct SmallDecimals {
    struct Entry {
        char text[3];  // the digits, then zeros
        char length;   // how many of them belong to the number
    };
    Entry entries[1000];
    constexpr SmallDecimals() : entries() {
        for (int i = 0; i < 1000; ++i) {
            const char digits[3] = {static_cast<char>('0' + i / 100),
                                    static_cast<char>('0' + i / 10 % 10),
                                    static_cast<char>('0' + i % 10)};
            const int length = i >= 100 ? 3 : i >= 10 ? 2 : 1;
            for (int k = 0; k < length; ++k) {
                entries[i].text[k] = digits[3 - length + k];
            }
            for (int k = length; k < 3; ++k) {
                entries[i].text[k] = '0';
            }
            entries[i].length = static_cast<char>(length);
        }
    }
};
constexpr SmallDecimals smallDecimals;

// The most characters writeDecimal writes ("-2147483648"), and the most it may write beyond
// them: a number below 1000 is copied as three characters whatever its length.
const int maxDecimalLength = std::numeric_limits<int>::digits10 + 2;
const int maxDecimalOvershoot = 2;

// Writes value in plain decimal at out, as std::to_chars does, and answers the end of the
// number. A number below 1000 comes whole from the table; a larger one is written from the
// right, three digits at a time, into a scratch of its own first.
inline char* writeDecimal(char* out, int value) {
    // The magnitude in unsigned arithmetic, where the negation of INT_MIN is defined.
    unsigned magnitude = static_cast<unsigned>(value);
    if (value < 0) {
        *out++ = '-';
        magnitude = 0u - magnitude;
    }
    if (magnitude < 1000) {
        const SmallDecimals::Entry& e = smallDecimals.entries[magnitude];
        std::memcpy(out, e.text, 3);
        return out + e.length;
    }
    char digits[maxDecimalLength];
    char* first = digits + sizeof digits;
    while (magnitude >= 1000) {
        const unsigned group = magnitude % 1000;
        magnitude /= 1000;
        first -= 3;
        first[0] = static_cast<char>('0' + group / 100);
        first[1] = static_cast<char>('0' + group / 10 % 10);
        first[2] = static_cast<char>('0' + group % 10);
    }
    const SmallDecimals::Entry& e = smallDecimals.entries[magnitude];
    first -= e.length;
    std::memcpy(first, e.text, static_cast<std::size_t>(e.length));
    const std::size_t length = static_cast<std::size_t>(digits + sizeof digits - first);
    std::memcpy(out, first, length);
    return out + length;
}

// Puts one line of output together in a buffer of its own and hands it to standard output's
// buffer in one call when the line ends (and in pieces of the buffer's size when the line is
// longer), then flushes: the same bytes and the same flush as inserting the pieces one by one
// and ending with std::endl, with none of the stream's checks per piece.
class LineWriter {
  private:
    // The longest piece one call adds, overshoot included.
    static const int maxPiece = 64;
    static_assert(maxDecimalLength + maxDecimalOvershoot <= maxPiece, "a number is a piece");

    char buffer[8192];   // the part of the line not yet handed over
    char* end = buffer;  // where the next character goes

    // Hands the collected characters to standard output, as a failed insertion would, leaving
    // the stream bad if its buffer refuses them.
    void handOver() {
        if (std::cout.good()) {
            const std::streamsize length = end - buffer;
            if (std::cout.rdbuf()->sputn(buffer, length) != length) {
                std::cout.setstate(std::ios::badbit);
            }
        }
        end = buffer;
    }

    // Makes room for one more piece, and always for the newline that ends the line.
    void makeRoom() {
        if (end > buffer + sizeof buffer - maxPiece - 1) {
            handOver();
        }
    }

  public:
    // Not defaulted: a LineWriter() of a defaulted constructor would clear the whole buffer.
    LineWriter() {}
    // end points into the writer's own buffer, which a copy would go on writing into.
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    LineWriter& number(int value) {
        makeRoom();
        end = writeDecimal(end, value);
        return *this;
    }

    template <std::size_t size>
    LineWriter& text(const char (&piece)[size]) {
        static_assert(size - 1 <= maxPiece, "a piece of text is short");
        makeRoom();
        std::memcpy(end, piece, size - 1);
        end += size - 1;
        return *this;
    }

    // Ends the line: a newline, then the flush of every line end.
    void endLine() {
        *end++ = '\n';
        handOver();
        if (std::cout.good() && std::cout.rdbuf()->pubsync() == -1) {
            std::cout.setstate(std::ios::badbit);
        }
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
            line.number(tv->id).text(", ");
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
        static const char trace[] = "getAdjVertices() find vertices adjacent to ";
        if (!isVertex(vid)) {
            if (debug) {
                std::cout << trace << vid << ": ";
            }
            std::cout << "getAdjVertices: vertex " << vid;
            finishRangeReport(vertexCount());
            return nullptr;
        }
        if (debug) {
            LineWriter line;
            line.text(trace).number(vid).text(": ");
            writeList(line, adj[vid]);
        }
        return adj[vid];
    }

    // The head of vid's list, as getAdjVertices lends it but with no trace line: for what the
    // program writes beside the dialogue. Null when the list is empty or vid is no vertex.
    const Node* adjacentTo(int vid) const { return isVertex(vid) ? adj[vid] : nullptr; }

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
            line.number(i).text(": ");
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

    void release() {
        delete[] wasVisited;
        delete[] fromVertex;
        delete[] distanceTo;
    }

    // Writes every entry of an N-entry array, each followed by ", ", and ends the line.
    void writeArray(const int* values) const {
        LineWriter line;
        for (int i = 0; i < N; ++i) {
            line.number(values[i]).text(", ");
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
        // A constructor that throws gets no destructor call: whatever fails in here (an
        // allocation of the arrays or of the search's queue or stack) frees the arrays first.
        try {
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
        } catch (...) {
            release();
            throw;
        }
        std::cout << "\nThe fromVertex[ ] array data member of the Path instance contains: "
                  << std::endl;
        writeArray(fromVertex);
        std::cout << "\nThe distanceTo[ ] array data member of the Path instance contains: "
                  << std::endl;
        writeArray(distanceTo);
    }

    ~Paths() { release(); }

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
            LineWriter().text("Enqueue ").number(rootVid).endLine();
        }
        wasVisited[rootVid] = true;
        distanceTo[rootVid] = 0;
        while (!q.empty()) {
            const int frontVid = q.front();
            q.pop();
            if (debug) {
                LineWriter().text("Dequeue  ").number(frontVid).endLine();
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
                    LineWriter()
                        .text("bfs(): Distance to ")
                        .number(tv->id)
                        .text(" = ")
                        .number(distanceTo[tv->id])
                        .endLine();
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

// The largest vertex count the dialogue accepts. A graph takes a list head (a pointer) per
// vertex, its search a bool and two ints more, and each of the search's two dumps is a line of
// some four bytes per vertex.
const int maxVertexCount = 10000000;

// Thrown by a read when the dialogue cannot go on: standard input has ended or cannot be read, or
// standard output has failed. It unwinds to the top of the dialogue, so the graph and the search
// result are destroyed as usual on the way.
struct DialogueStopped {};

// Reads one int with the standard extraction, which skips white space and leaves the stream
// failed on anything that is not an int. A run whose output is lost must not wait for an answer
// nobody was asked for, so the prompt is flushed first and lost output stops the dialogue before
// it reads. A read that fails at the end of input can never succeed, so that stops it too, and
// no retry loops without end; so does a read error, even inside a token, which may not be whole.
void extractInteger(int& num) {
    if (!std::cout.flush()) {
        throw DialogueStopped{};
    }
    std::cin >> num;
    if ((std::cin.fail() && std::cin.eof()) || readFailed()) {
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

// Writes "graph-paths: WHAT" to standard error in one piece, followed by the system's reason for
// the error cause, if there is one (cause is not 0).
void reportFailure(const std::string& what, int cause) {
    std::string line = "graph-paths: " + what;
    if (cause != 0) {
        line += std::string(": ") + std::strerror(cause);
    }
    std::cerr << line + '\n' << std::flush;
}

// The same for a failure of the stream, with the reason its buffer kept when it is one of the
// program's own.
void reportFailure(const char* what, const std::ios& stream) {
    reportFailure(what, systemFailure(stream));
}

// --------------------------------------------------------------------------------------------
// The picture of the search, for --dot FILE

// Writes the graph and the result of the search from vRoot in Graphviz's DOT language, O(N + E):
// one node per vertex in id order, labelled with its id and, once reached, its distance; then
// every edge once, as its lower end's list holds it. The search tree's edges run from
// fromVertex[v] to v, so that dot puts every vertex on the row of its distance with the root at
// the top; the other edges do not steer the layout and are drawn fainter. The classes root,
// unreached and tree say what is what, in the SVG too. Nothing depends on time or place.
void writePicture(std::ostream& dot, const Graph& g, const Paths& p, int vRoot) {
    dot << "graph search {\n"
           "  node [shape=circle];\n";
    for (int v = 0; v < g.vertexCount(); ++v) {
        dot << "  " << v;
        if (v == vRoot) {
            dot << " [class=\"root\", shape=doublecircle, label=\"" << v << "\\nd=0\"];\n";
        } else if (p.hasPathTo(v)) {
            dot << " [label=\"" << v << "\\nd=" << p.getDistanceTo(v) << "\"];\n";
        } else {
            dot << " [class=\"unreached\", color=gray60, fontcolor=gray60, label=\"" << v
                << "\"];\n";
        }
    }
    for (int u = 0; u < g.vertexCount(); ++u) {
        for (const Node* tv = g.adjacentTo(u); tv != nullptr; tv = tv->next) {
            const int v = tv->id;
            if (v < u) {
                continue;  // written from v's list
            }
            if (p.getFromVertex(v) == u) {
                dot << "  " << u << " -- " << v << " [class=\"tree\", style=bold];\n";
            } else if (p.getFromVertex(u) == v) {
                dot << "  " << v << " -- " << u << " [class=\"tree\", style=bold];\n";
            } else {
                dot << "  " << u << " -- " << v << " [constraint=false, color=gray70];\n";
            }
        }
    }
    dot << "}\n";
}

// A file that replaces the one at path whole, or not at all: it is written under a name of its
// own beside path, made safely (mkstemp), and takes path's place only when it is complete, so a
// reader sees the old file or the new one, never half of one. Until then the destructor
// removes it, so a run cut short leaves nothing behind.
class ReplacingFile {
  private:
    std::string path;       // the file to replace
    std::string temporary;  // the file being written, beside it; empty once there is none
    int fd;                 // open on temporary; -1 once closed, or if it could not be made
    int error = 0;          // errno of the first call that failed; 0 while none has

  public:
    explicit ReplacingFile(const std::string& _path) : path(_path) {
        const std::size_t slash = path.rfind('/');
        const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
        temporary = path.substr(0, base) + "." + path.substr(base) + ".XXXXXX";
        fd = ::mkstemp(&temporary[0]);
        if (fd < 0) {
            error = errno;
            temporary.clear();  // nothing was made, and nothing is to be removed
            return;
        }
        // The permissions of a file newly made at path, not mkstemp's 0600.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(fd, 0666 & ~mask) != 0) {
            error = errno;
        }
    }
    // A copy would remove the same file a second time.
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    ~ReplacingFile() {
        if (fd >= 0) {
            ::close(fd);
        }
        if (!temporary.empty()) {
            ::unlink(temporary.c_str());
        }
    }

    int descriptor() const { return fd; }
    int failure() const { return error; }

    // Puts the written file in path's place, unless a call on it failed (failure() says why),
    // in which case path stays as it was.
    void replace(int writeError) {
        if (error == 0) {
            error = writeError;
        }
        const int closed = ::close(fd);
        fd = -1;
        if (error == 0 && closed != 0) {
            error = errno;
        }
        if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
            error = errno;
        }
        if (error == 0) {
            temporary.clear();
        }
    }
};

// Reports that path cannot be written, for the reason cause.
void reportUnwritable(const std::string& path, int cause) {
    reportFailure("cannot write '" + path + "'", cause);
}

// Whether a file can be made beside path, tried by making one and removing it again: a picture
// that cannot be written is better refused before the dialogue than after it.
bool pictureCanBeWritten(const std::string& path) {
    const ReplacingFile trial(path);
    if (trial.failure() != 0) {
        reportUnwritable(path, trial.failure());
    }
    return trial.failure() == 0;
}

// Writes the picture of the search to path, replacing the file there; answers whether it did,
// after reporting why not.
bool writePictureFile(const std::string& path, const Graph& g, const Paths& p, int vRoot) {
    ReplacingFile file(path);
    if (file.failure() == 0) {
        // On the heap, not the stack: the buffer is 64 KiB.
        std::unique_ptr<OutputBuffer> buffer(new OutputBuffer(file.descriptor()));
        std::ostream dot(buffer.get());
        writePicture(dot, g, p, vRoot);
        dot.flush();
        file.replace(buffer->failure() != 0 ? buffer->failure() : dot ? 0 : EIO);
    }
    if (file.failure() != 0) {
        reportUnwritable(path, file.failure());
    }
    return file.failure() == 0;
}

// The exit status of a run that has ended with status: a failed read or a lost output met on
// the way is named on standard error and makes it 1, since such a run did not end as it should.
int finish(int status) {
    if (readFailed()) {
        reportFailure("cannot read standard input", std::cin);
        return 1;
    }
    if (!std::cout) {
        reportFailure("cannot write standard output", std::cout);
        return 1;
    }
    return status;
}

// The whole dialogue, from the greeting to the end of the run; answers the exit status. It ends
// with 0 only when input runs out in the query loop, the normal end of a scripted session, and
// with 1 when it was cut short, a count or root was refused, or its surroundings failed. With a
// picture path, the picture of the search is written there once the search has run.
int runDialogue(int vertexLimit = maxVertexCount, const std::string& picture = std::string()) {
    bool querying = false;     // whether the query loop, where input may end normally, was reached
    bool pictureLost = false;  // whether the picture could not be written
    try {
        std::cout << "Undirected Graphs - Paths BREADTH-First-Search (Solution) \n";
        int N = 5;
        std::cout << " How many nodes do you want in your graph(ex: 6)? ";
        extractInteger(N);  // a non-integer leaves N at 0, an integer too large for an int clamps
        if (N < 0 || N > vertexLimit) {
            std::cout << "Number of nodes must be between 0 and " << vertexLimit
                      << " (inclusive). Abort." << std::endl;
            return finish(1);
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
        if (!picture.empty()) {
            pictureLost = !writePictureFile(picture, g, p, vRoot);
        }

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
        return finish(querying && !pictureLost ? 0 : 1);
    } catch (const std::invalid_argument& refusedRoot) {
        std::cerr << refusedRoot.what() << '\n';
        return finish(1);
    } catch (const std::bad_alloc&) {
        // What is on standard output stays as it is; the objects built so far are gone by now.
        std::cerr << "graph-paths: out of memory\n" << std::flush;
        return 1;
    }
}

// The text of --help.
const char usage[] =
    "Usage: graph-paths [--dot FILE] [--help | --version]\n"
    "Shows paths in an undirected graph, step by step: builds the graph from typed edges,\n"
    "runs a traced breadth-first search from a chosen root and answers path queries.\n"
    "\n"
    "With no argument it runs the dialogue on standard input and output: the number of\n"
    "vertices, then edges as pairs of vertex ids ending with a pair that holds a negative id,\n"
    "then the root, then one vertex per query until input ends. Ids are separated by any\n"
    "white space.\n"
    "\n"
    "  --dot FILE, --dot=FILE\n"
    "             also write the graph and its breadth-first tree to FILE for Graphviz, once\n"
    "             the search has run (dot -Tsvg FILE -o search.svg draws it)\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "An argument not recognized is refused, wherever it stands; otherwise --help wins over\n"
    "--version, and either over the dialogue.\n"
    "\n"
    "Exit status: 0 when input ends at a query; 1 when it ends earlier, the number of\n"
    "vertices or the root is refused, input, output or memory fails, or FILE cannot be\n"
    "written; 2 for a bad argument.\n"
    "\n"
    "See graph-paths(1).\n";

// What the command line asks for.
struct Arguments {
    bool help = false;
    bool version = false;
    std::string picture;  // the FILE of --dot; empty without it
};

// Reports a bad command line on standard error, nothing on standard output; answers status 2.
int refuseArguments(const std::string& problem) {
    std::cerr << "graph-paths: " + problem + "\nTry 'graph-paths --help' for more information.\n"
              << std::flush;
    return 2;
}

// Reads the arguments into arguments; answers 0, or 2 once the first bad one is reported. --dot
// takes the next argument as its FILE, whatever it is; a later --dot wins over an earlier one.
int readArguments(int argc, char** argv, Arguments& arguments) {
    const std::string dotEquals = "--dot=";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help") {
            arguments.help = true;
        } else if (argument == "--version") {
            arguments.version = true;
        } else if (argument == "--dot" || argument.compare(0, dotEquals.size(), dotEquals) == 0) {
            const bool joined = argument != "--dot";
            if (!joined && i + 1 == argc) {
                return refuseArguments("option '--dot' needs a file name");
            }
            arguments.picture = joined ? argument.substr(dotEquals.size()) : argv[++i];
            if (arguments.picture.empty()) {
                return refuseArguments("option '--dot' needs a file name, not an empty one");
            }
        } else {
            return refuseArguments("unrecognized argument '" + argument + "'");
        }
    }
    return 0;
}

// Runs what the command line asks for and answers the exit status: --help or --version, or the
// dialogue, whose picture file is tried first.
int runCommandLine(int argc, char** argv) {
    Arguments arguments;
    if (readArguments(argc, argv, arguments) != 0) {
        return 2;
    }
    if (arguments.help || arguments.version) {
        if (arguments.help) {
            std::cout << usage << std::flush;
        } else {
            std::cout << "graph-paths " GRAPH_PATHS_VERSION << std::endl;
        }
        return finish(0);
    }
    if (!arguments.picture.empty() && !pictureCanBeWritten(arguments.picture)) {
        return 1;
    }
    return runDialogue(maxVertexCount, arguments.picture);
}

// Tests and the fuzzer include this file and drive runDialogue on streams of their own.
#ifndef GRAPH_PATHS_NO_MAIN
int main(int argc, char** argv) {
    // Static, not on the stack: their 128 KiB would take most of a small stack.
    static InputBuffer input(0);
    static OutputBuffer output(1);
    std::streambuf* const standardInput = std::cin.rdbuf(&input);
    std::streambuf* const standardOutput = std::cout.rdbuf(&output);
    const int status = runCommandLine(argc, argv);
    // The library flushes the standard streams once more at exit, when these buffers are gone.
    std::cin.rdbuf(standardInput);
    std::cout.rdbuf(standardOutput);
    return status;
}
#endif
