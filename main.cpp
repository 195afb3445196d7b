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
// --dot FILE the program also writes a picture of the graph and its search to FILE, with
// --frames DIR one picture per step of the search into DIR (with --dfs-frames DIR, of the
// program's depth-first search from the same root), all in Graphviz's DOT language, and with
// --html FILE a web page to step through the search, laid out by Graphviz, once the search has
// run.
//
// The parts, in reading order; each calls only the parts above it:
//   Limits, looks and options   maxVertexCount, maxFramedVertices and maxFramedEdges, the Look of
//                               each state a drawing shows, the options Graphviz is run with and
//                               the bounds it is held to
//   Output and input            the stream buffers over descriptors 1 and 0, reportFailure,
//                               writeDecimal and LineWriter
//   The graph                   Node and Graph: one adjacency list per vertex
//   The search                  Paths: bfs and dfs from a root, their trace, dumps and queries
//   The drawing                 TextWriter, SearchSteps (a search step by step, breadth-first
//                               or depth-first), DrawnState, RowsShape (which way the rows go),
//                               FrameExtras (a frame's label, legend and box) and drawSearch,
//                               the one drawing of every picture
//   The drawings' files         writeFile and writeFrames, through lib/whole_file.h
//   Graphviz                    whyNotOurDrawing and layOut, through lib/child_process.h and
//                               lib/markup.h
//   The page                    writeLayout, writePage (the template from page/ filled in) and
//                               writePageFile
//   The drawings asked for      Drawings, drawingsCanBeWritten and writeDrawings
//   The dialogue                getIntegerInput and runDialogue
//   The command line and main   readArguments, runCommandLine and main
// The dialogue's own texts are marked "exact" where they stand: odd spellings and blanks
// included, scripts compare them byte for byte.

#include <poll.h>      // poll(2), to wait for a descriptor that is not ready
#include <signal.h>    // raise(3), for a signal that came while Graphviz ran
#include <sys/wait.h>  // WIFEXITED and the rest, for how Graphviz ended
#include <unistd.h>    // read(2), write(2) and close(2) on standard input and output

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <new>
#include <queue>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>  // std::pair, for where a drawing's edge starts and ends
#include <vector>

#include "lib/child_process.h"  // Graphviz, run as a child for the page's layouts
#include "lib/markup.h"         // what Graphviz drew, read once as a browser reads it
#include "lib/signals.h"        // the signals held while Graphviz runs
#include "lib/whole_file.h"     // the drawings' files and directory, written whole

#ifndef GRAPH_PATHS_VERSION
#define GRAPH_PATHS_VERSION "unknown"  // CMake sets it from the version in project()
#endif

// ============================================================================================
// Limits, looks and options
// ============================================================================================
//
// What a reader may look for first, in one place: how large a graph the dialogue takes and how
// large one is drawn step by step, how the drawings show each state of the search, and how
// Graphviz lays the page out.

// The largest vertex count the dialogue accepts. A graph takes a list head (a pointer) per
// vertex, its search a bool and two ints more, and each of the search's two dumps is a line of
// some four bytes per vertex.
const int maxVertexCount = 10000000;

// The largest graph that is drawn step by step, in frames or on a page: more would be more than
// a person can follow, and more than Graphviz lays out in the time an animation is worth.
const int maxFramedVertices = 200;
const int maxFramedEdges = 2000;

// How a vertex or an edge is drawn: the classes that name what it is (empty for none) and the
// attributes that show it in a plain PNG or GIF, with no style sheet. The frames colour the
// vertices as textbooks do: white and dashed not yet found, grey waiting in the queue, black
// done, and the vertex being scanned gold with a thick red outline; the vertices found in a step
// get a thick blue outline in it, the edges of the scanned vertex's list turn red, and at the
// end the vertices never found take the picture's unreached look. Every line and fill is dark
// and wide enough to stay visible on a washed-out projector, every label in a sans-serif font.
struct Look {
    const char* className;
    const char* attributes;
    const char* swatch;  // the frames' legend shows it so: a cell of a Graphviz HTML-like label
    const char* legend;  // and says this of it; empty for a look the frames never use
};
// Each Look that the drawing names, from the table of the looks (page/looks.txt), where the
// page's style and legend come from too.
#include "looks.inc"

// How Graphviz lays the page out: neato by the graph's shape, with room for every edge (each drawn
// at least as long as a vertex is wide) and its first edge level, so that a grid has its axes,
// and dot by rows, one per distance (laid across, left to right, for rows that would stand taller
// than wide: see RowsShape).
const std::vector<std::string> neatoOptions = {"-Tsvg", "-Goverlap=false", "-Gsep=+30", "-Elen=1.5",
                                               "-Gnormalize=true"};
const std::vector<std::string> dotOptions = {"-Tsvg", "-Granksep=0.85", "-Gnodesep=0.8"};
// What a layout's SVG may hold to be put into the page: the elements and attributes of the
// shapes and text that Graphviz draws, and nothing else, in one <svg>; a title or a description
// holds text alone.
const markup::Policy drawingPolicy = {"svg",
                                      {"svg", "g", "title", "desc", "ellipse", "circle", "polygon",
                                       "path", "text", "tspan", "polyline", "line", "rect"},
                                      {"id",
                                       "class",
                                       "transform",
                                       "viewbox",
                                       "width",
                                       "height",
                                       "xmlns",
                                       "xmlns:xlink",
                                       "version",
                                       "preserveaspectratio",
                                       "fill",
                                       "fill-opacity",
                                       "stroke",
                                       "stroke-width",
                                       "stroke-dasharray",
                                       "stroke-opacity",
                                       "stroke-linecap",
                                       "stroke-linejoin",
                                       "stroke-miterlimit",
                                       "opacity",
                                       "points",
                                       "cx",
                                       "cy",
                                       "rx",
                                       "ry",
                                       "r",
                                       "x",
                                       "y",
                                       "x1",
                                       "y1",
                                       "x2",
                                       "y2",
                                       "d",
                                       "text-anchor",
                                       "font-family",
                                       "font-size",
                                       "font-weight",
                                       "font-style",
                                       "text-decoration",
                                       "baseline-shift",
                                       "dominant-baseline"},
                                      {"title", "desc"}};

// The most of a layout's SVG that is taken: some six times the largest page's layout (620 KB), so
// that a Graphviz that writes without end ends the page alone, not the dialogue for want of memory.
const std::size_t maxLayoutBytes = 4 << 20;
// The most time a layout is given, stopped or not: some sixty times what the largest page takes
// (0.3 s), so that a Graphviz that hangs ends the page alone, not the dialogue.
const int maxLayoutSeconds = 20;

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

    std::ostream& out;   // where the line goes: standard output, or a collector of the trace
    char buffer[8192];   // the part of the line not yet handed over
    char* end = buffer;  // where the next character goes

    // Hands the collected characters to out, as a failed insertion would, leaving the stream bad
    // if its buffer refuses them.
    void handOver() {
        if (out.good()) {
            const std::streamsize length = end - buffer;
            if (out.rdbuf()->sputn(buffer, length) != length) {
                out.setstate(std::ios::badbit);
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
    explicit LineWriter(std::ostream& _out = std::cout) : out(_out) {}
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
        if (out.good() && out.rdbuf()->pubsync() == -1) {
            out.setstate(std::ios::badbit);
        }
    }
};

// Finishes the one-line report of a vertex id outside 0 ... count - 1, on out (standard output,
// or the collector a search prints to). The operation that met the id has written its label and
// the id; it gives up after the report.
void finishRangeReport(int count, std::ostream& out = std::cout) {
    out << " is out of bounds 0, " << count - 1 << ". Abort." << std::endl;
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
            // exact: no blank between vb and "is"; the dialogue's texts are compared to the byte.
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
                // exact: "Ignorning", spelt so.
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
    // walk through next; it neither changes nor frees it. Its trace line goes to out: standard
    // output, or the collector of the search that asks.
    Node* getAdjVertices(int vid, std::ostream& out = std::cout) const {
        const bool debug = true;  // the searches show their progress through this trace line
        static const char trace[] = "getAdjVertices() find vertices adjacent to ";
        if (!isVertex(vid)) {
            if (debug) {
                out << trace << vid << ": ";
            }
            out << "getAdjVertices: vertex " << vid;
            finishRangeReport(vertexCount(), out);
            return nullptr;
        }
        if (debug) {
            LineWriter line(out);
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
    std::ostream& out;  // where the search prints: standard output, or a collector for the page
    int rootVid;        // the root of the search
    int N;              // the graph's vertex count when the search ran
    bool* wasVisited;   // wasVisited[v]: the search reached v, the root included
    int* fromVertex;    // fromVertex[v]: the vertex v was reached from; -1 if none
    int* distanceTo;    // distanceTo[v]: edges from the root to v along the search; -1 if unreached

    bool isVertex(int vid) const { return vid >= 0 && vid < N; }

    void release() {
        delete[] wasVisited;
        delete[] fromVertex;
        delete[] distanceTo;
    }

    // Writes every entry of an N-entry array, each followed by ", ", and ends the line.
    void writeArray(const int* values) const {
        LineWriter line(out);
        for (int i = 0; i < N; ++i) {
            line.number(values[i]).text(", ");
        }
        line.endLine();
    }

  public:
    // Searches g from vid, breadth-first or depth-first, and writes the resulting arrays, with
    // the trace, to _out. A root that is no vertex of g is reported and refused with
    // std::invalid_argument before anything is allocated. The graph is only read, and not kept.
    Paths(Graph* g, int vid, bool doBreadthFirstSearch, std::ostream& _out = std::cout)
        : out(_out),
          rootVid(vid),
          N(g->vertexCount()),
          wasVisited(nullptr),
          fromVertex(nullptr),
          distanceTo(nullptr) {
        if (!isVertex(vid)) {
            // exact: "DepthFirstPaths", whichever search the run asked for.
            out << "DepthFirstPaths constructor: vertex " << vid;
            finishRangeReport(N, out);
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
        out << "\nThe fromVertex[ ] array data member of the Path instance contains: " << std::endl;
        writeArray(fromVertex);
        out << "\nThe distanceTo[ ] array data member of the Path instance contains: " << std::endl;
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
    // The trace's texts are exact (two blanks after "Dequeue"). The page shows this code, and
    // marks the lines that each move runs by their "page:" tags, which it does not show.
    // page: bfs
    void bfs(Graph* g, int rootVid) {
        const bool debug = true;  // trace every step of the search
        std::queue<int> q;
        q.push(rootVid);  // page: push-root
        if (debug) {
            LineWriter(out).text("Enqueue ").number(rootVid).endLine();  // page: trace-root
        }
        wasVisited[rootVid] = true;  // page: visit-root
        distanceTo[rootVid] = 0;     // page: root-distance
        while (!q.empty()) {
            const int frontVid = q.front();  // page: front
            q.pop();                         // page: pop
            if (debug) {
                LineWriter(out).text("Dequeue  ").number(frontVid).endLine();  // page: trace-front
            }
            const Node* vList = g->getAdjVertices(frontVid, out);  // page: fetch-list
            for (const Node* tv = vList; tv != nullptr; tv = tv->next) {
                if (wasVisited[tv->id]) {  // page: visited-test
                    continue;              // page: skip
                }
                wasVisited[tv->id] = true;                      // page: visit
                q.push(tv->id);                                 // page: push
                fromVertex[tv->id] = frontVid;                  // page: from
                distanceTo[tv->id] = distanceTo[frontVid] + 1;  // page: distance
                if (debug) {
                    LineWriter(out)
                        .text("bfs(): Distance to ")  // page: trace-distance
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
    // neighbour is skipped if the search reached it deeper down meanwhile. The path of the search
    // is kept on an explicit stack rather than the call stack, each vertex on it with the next
    // entry of its list to look at, so a path of millions of vertices needs no deep recursion.
    // The page shows this code too, and marks its lines by their tags as for bfs.
    // page: dfs
    void dfs(Graph* g, int vid) {
        if (!isVertex(vid)) {
            out << "dfs(): vertex " << vid;
            finishRangeReport(N, out);
            return;
        }
        struct Frame {
            int vid;         // a vertex on the path of the search
            const Node* tv;  // the next entry of its list to look at
        };
        std::vector<Frame> path;
        wasVisited[vid] = true;                              // page: visit-root
        path.push_back({vid, g->getAdjVertices(vid, out)});  // page: push-root
        while (!path.empty()) {
            Frame& top = path.back();  // page: top
            if (top.tv == nullptr) {   // page: list-done
                path.pop_back();       // page: pop
                continue;              // page: back
            }
            const int next = top.tv->id;  // page: entry
            top.tv = top.tv->next;        // page: next-entry
            if (wasVisited[next]) {       // page: visited-test
                continue;                 // page: skip
            }
            distanceTo[next] = distanceTo[top.vid] + 1;            // page: distance
            fromVertex[next] = top.vid;                            // page: from
            wasVisited[next] = true;                               // page: visit
            path.push_back({next, g->getAdjVertices(next, out)});  // page: push
        }
    }

    // Whether the search reached vb; false after the report of a bad id.
    bool hasPathTo(int vb) const {
        if (!isVertex(vb)) {
            out << "hasPathTo(): vertex " << vb;
            finishRangeReport(N, out);
            return false;
        }
        return wasVisited[vb];
    }

    // The vertex vid was reached from; -1 for the root, an unreached vertex, or after the report
    // of a bad id.
    int getFromVertex(int vid) const {
        if (!isVertex(vid)) {
            out << "getFromVertex(): vertex " << vid;
            finishRangeReport(N, out);
            return -1;
        }
        return fromVertex[vid];
    }

    // The distance from the root to vid along the search; -1 for an unreached vertex, or after
    // the report of a bad id.
    int getDistanceTo(int vid) const {
        if (!isVertex(vid)) {
            out << "getDistanceTo(): vertex " << vid;
            finishRangeReport(N, out);
            return -1;
        }
        return distanceTo[vid];
    }
};

// ============================================================================================
// The drawing: the graph and its search in Graphviz's DOT language
// ============================================================================================
//
// --dot FILE draws the graph and the result of its search in Graphviz's DOT language; --frames
// DIR draws the same graph once per step of the search, for an animation, and --dfs-frames DIR
// once per step of the program's depth-first search, on the same rows; --html FILE makes one
// web page that steps through the search, from the same drawing laid out by Graphviz. All are
// one drawing in different states (drawSearch), laid out alike: every vertex a circle of one
// fixed size, the tree's edges running from fromVertex[v] to v so that dot puts each reached
// vertex on the row of its distance with the root on top, the other edges left out of the
// layout, and the vertices the search does not reach on a row of their own below all the
// others. Nothing that changes from one step to the next (fill, outline, labels, the caption's
// text) moves or resizes anything, so the frames of a run stack into an animation that does not
// jump, and the page changes only classes. The files are written whole or not at all, through
// no link that someone else planted, and a signal that comes meanwhile leaves nothing half-made
// behind, nor a Graphviz still running.

// Hands the text of a drawing to a stream buffer piece by piece, numbers in plain decimal. The
// buffer keeps any failure of its own; a drawing is checked once, when it is complete.
class TextWriter {
  private:
    std::streambuf& out;  // where the drawing goes

  public:
    explicit TextWriter(std::streambuf& _out) : out(_out) {}

    TextWriter& text(const char* piece) {
        out.sputn(piece, static_cast<std::streamsize>(std::strlen(piece)));
        return *this;
    }

    TextWriter& text(const std::string& piece) { return text(piece.data(), piece.size()); }

    // The length bytes from piece on: a part of a longer text, written without a copy.
    TextWriter& text(const char* piece, std::size_t length) {
        out.sputn(piece, static_cast<std::streamsize>(length));
        return *this;
    }

    TextWriter& number(int value) {
        char digits[maxDecimalLength + maxDecimalOvershoot];
        out.sputn(digits, writeDecimal(digits, value) - digits);
        return *this;
    }

    // A length in inches, given in hundredths: 75 is "0.75".
    TextWriter& inches(int hundredths) {
        number(hundredths / 100).text(".");
        return text(hundredths % 100 < 10 ? "0" : "").number(hundredths % 100);
    }
};

// A search replayed step by step from its result, as the frames show it: how many steps it
// takes and, at the end of each, how every vertex and edge looks and what the caption says. Each
// search answers from its own arrays, in O(N + E), without a second search.
class SearchSteps {
  public:
    virtual ~SearchSteps() = default;

    // The result the steps replay: its tree, and the distances its labels show.
    virtual const Paths& result() const = 0;

    virtual int count() const = 0;

    // Whether step s is the last: the search is over at its end.
    bool isLast(int step) const { return step == count() - 1; }

    // Whether v had been found by the end of step s.
    virtual bool found(int step, int v) const = 0;

    // How v, found by the end of step s, looks then.
    virtual const Look& foundLook(int step, int v) const = 0;

    // How the edge u-v looks at the end of step s: child is the end reached from the other along
    // the result's tree, -1 for an edge of no tree.
    virtual const Look& edgeLook(int step, int u, int v, int child) const = 0;

    // The caption's first line, the step of all the steps and what it does ("Step 2 of 6:
    // Dequeue 1"), and its second, what waits at its end ("queue: 5 2 4").
    virtual std::string stepLine(int step) const = 0;
    virtual std::string waitingLine(int step) const = 0;

  protected:
    // "Step 2 of 6: " and what the step does to v.
    std::string stepOf(int step, const char* what, int v, const char* after) const {
        return "Step " + std::to_string(step) + " of " + std::to_string(count() - 1) + ": " + what +
               std::to_string(v) + after;
    }
};

// Vertices in a caption, after their name: all of them when there are at most `whole`, else
// the first `first` and how many more, or the first and the last `last`, as the page names
// them; "empty" for none.
std::string captionList(const char* name, const std::vector<int>& vertices, std::size_t whole,
                        std::size_t first, std::size_t last) {
    std::string line = name;
    if (vertices.empty()) {
        return line + " empty";
    }
    const bool cut = vertices.size() > whole;
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        if (cut && k == first) {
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

// Breadth-first search replayed. Step 0 is the trace's Enqueue of the root; step s >= 1 is its
// s-th Dequeue, once that vertex's list has been scanned and its new neighbours queued. The
// search queued v while it scanned u exactly when fromVertex[v] is u, and in the order of u's
// list, so one walk of the lists in queue order gives the queue order back.
class BreadthFirstSteps : public SearchSteps {
  private:
    const Paths& p;
    std::vector<int> order;     // the vertices reached, in the order the search queued them
    std::vector<int> position;  // position[v]: v's place in order; -1 if the search never came
    std::vector<int> queued;    // queued[s]: how many vertices were queued by the end of step s

  public:
    BreadthFirstSteps(const Graph& g, const Paths& _p, int vRoot)
        : p(_p), position(static_cast<std::size_t>(g.vertexCount()), -1) {
        order.push_back(vRoot);
        position[vRoot] = 0;
        queued.push_back(1);
        for (std::size_t k = 0; k < order.size(); ++k) {
            const int u = order[k];
            for (const Node* tv = g.adjacentTo(u); tv != nullptr; tv = tv->next) {
                if (p.getFromVertex(tv->id) == u) {
                    position[tv->id] = static_cast<int>(order.size());
                    order.push_back(tv->id);
                }
            }
            queued.push_back(static_cast<int>(order.size()));
        }
    }

    const Paths& result() const override { return p; }

    // The steps: the root's Enqueue and one Dequeue per vertex reached.
    int count() const override { return static_cast<int>(queued.size()); }

    // The vertex that step s names: the root queued in step 0, the vertex taken from the queue
    // in any other.
    int named(int step) const { return order[static_cast<std::size_t>(step > 0 ? step - 1 : 0)]; }

    // The vertex whose list step s scans; -1 in step 0, which scans none.
    int scanned(int step) const { return step > 0 ? named(step) : -1; }

    // The queue at the end of step s, front first: the queued vertices not yet taken.
    std::vector<int> queueAfter(int step) const {
        return std::vector<int>(order.begin() + step, order.begin() + queued[step]);
    }

    // Found means queued.
    bool found(int step, int v) const override {
        return position[v] >= 0 && position[v] < queued[static_cast<std::size_t>(step)];
    }

    // Taken from the queue before step s (done) or in it (current); else waiting in the queue,
    // new if queued in step s itself: the root in step 0, the scanned vertex's new neighbours in
    // any other.
    const Look& foundLook(int step, int v) const override {
        return position[v] < step - 1             ? frameDone
               : position[v] == step - 1          ? frameCurrent
               : step == 0 || !found(step - 1, v) ? frameQueuedNew
                                                  : frameQueued;
    }

    // The scanned vertex's list holds exactly its edges, each examined in this step.
    const Look& edgeLook(int step, int u, int v, int child) const override {
        const bool examined = step > 0 && (u == scanned(step) || v == scanned(step));
        if (child < 0) {
            return examined ? otherEdgeExamined : plainEdge;
        }
        if (!found(step, child)) {
            return plainEdge;
        }
        return examined ? treeEdgeExamined : treeEdge;
    }

    std::string stepLine(int step) const override {
        return stepOf(step, step == 0 ? "Enqueue " : "Dequeue ", named(step), "");
    }

    // The queue's first dozen, as the page's step line has them.
    std::string waitingLine(int step) const override {
        return captionList("queue:", queueAfter(step), 12, 12, 0);
    }
};

// Depth-first search replayed, as the page counts its steps: step s pushes the s-th vertex onto
// the path (step 0 the root) and walks on until the search finds the next one, or, in the last,
// until the path is empty. The search found v from u exactly when fromVertex[v] is u, at v's
// first entry in u's list, and it pushes vertices in the preorder of its tree with each vertex's
// children in list order; so at the end of step s the next vertex is found, the path runs from
// the root to its parent, and every vertex pushed that is not on it is done.
class DepthFirstSteps : public SearchSteps {
  private:
    const Paths& p;
    const Graph& g;
    std::vector<int> order;     // the vertices in the order they were pushed
    std::vector<int> position;  // position[v]: v's place in order; -1 if the search never came
    std::vector<int> foundAt;   // foundAt[v]: the entry of fromVertex[v]'s list that found v
    std::vector<int> subtree;   // subtree[v]: how many vertices v's subtree holds, v included

    // The vertex found at the end of step s; -1 at the end of the last.
    int next(int step) const {
        return isLast(step) ? -1 : order[static_cast<std::size_t>(step) + 1];
    }

    // The vertex on top of the path at the end of step s; -1 when the path is empty.
    int top(int step) const { return next(step) >= 0 ? p.getFromVertex(next(step)) : -1; }

    // Whether v is on the path at the end of step s: top itself or below it, an ancestor.
    bool onPath(int step, int v) const {
        const int t = top(step);
        return t >= 0 && position[v] >= 0 && position[v] <= position[t] &&
               position[t] < position[v] + subtree[v];
    }

    // Whether the edge from top to w is one its list has walked by the end of step s.
    bool walked(int step, int w) const {
        const int t = top(step);
        int k = 0;
        for (const Node* tv = g.adjacentTo(t); k <= foundAt[next(step)]; tv = tv->next, ++k) {
            if (tv->id == w) {
                return true;
            }
        }
        return false;
    }

  public:
    DepthFirstSteps(const Graph& _g, const Paths& dfs, int vRoot)
        : p(dfs),
          g(_g),
          position(static_cast<std::size_t>(g.vertexCount()), -1),
          foundAt(static_cast<std::size_t>(g.vertexCount()), -1),
          subtree(static_cast<std::size_t>(g.vertexCount()), 1) {
        std::vector<std::vector<int>> children(static_cast<std::size_t>(g.vertexCount()));
        for (int u = 0; u < g.vertexCount(); ++u) {
            int k = 0;
            for (const Node* tv = g.adjacentTo(u); tv != nullptr; tv = tv->next, ++k) {
                if (p.getFromVertex(tv->id) == u) {
                    foundAt[tv->id] = k;
                    children[u].push_back(tv->id);
                }
            }
        }
        // The preorder, with a stack of its own: a path of 200 needs no deep recursion.
        std::vector<int> pending = {vRoot};
        while (!pending.empty()) {
            const int u = pending.back();
            pending.pop_back();
            position[u] = static_cast<int>(order.size());
            order.push_back(u);
            pending.insert(pending.end(), children[u].rbegin(), children[u].rend());
        }
        for (std::size_t k = order.size(); k-- > 1;) {
            subtree[p.getFromVertex(order[k])] += subtree[order[k]];
        }
    }

    const Paths& result() const override { return p; }

    // One step per vertex pushed.
    int count() const override { return static_cast<int>(order.size()); }

    // Pushed by then, or found in the step's last move.
    bool found(int step, int v) const override {
        return position[v] >= 0 && position[v] <= step + (isLast(step) ? 0 : 1);
    }

    // Off the path again (done), its top (its list being walked), or on it below the top; new
    // if pushed in step s or found at its end.
    const Look& foundLook(int step, int v) const override {
        if (v != next(step) && !onPath(step, v)) {
            return frameDone;
        }
        if (v == top(step)) {
            return frameTop;
        }
        return position[v] >= step ? frameStackedNew : frameStacked;
    }

    // The edges of the path very thick, those its top has walked red, the tree's thick.
    const Look& edgeLook(int step, int u, int v, int child) const override {
        if (child >= 0 && onPath(step, child)) {
            return treeEdgeOnPath;
        }
        const int t = top(step);
        const bool examined = t >= 0 && (u == t || v == t) && walked(step, u == t ? v : u);
        if (child < 0) {
            return examined ? otherEdgeWalked : plainEdge;
        }
        if (!found(step, child)) {
            return plainEdge;
        }
        return examined ? treeEdgeWalked : treeEdge;
    }

    std::string stepLine(int step) const override {
        return stepOf(step, "", order[static_cast<std::size_t>(step)], " goes on the path");
    }

    // The path, root first: a deep one by its root and its top four, as the page has it.
    std::string waitingLine(int step) const override {
        std::vector<int> path;
        for (int v = top(step); v >= 0; v = p.getFromVertex(v)) {
            path.push_back(v);
        }
        std::reverse(path.begin(), path.end());
        return captionList("path:", path, 6, 1, 4);
    }
};

// The end of the edge u-v that p's search reached from the other, along its tree; -1 for an edge
// of no tree.
int treeChild(const Paths& p, int u, int v) {
    return p.getFromVertex(v) == u ? v : p.getFromVertex(u) == v ? u : -1;
}

// One state of the drawing: step `step` of steps, or the whole result when steps is null; with
// ids on its vertices (vV) and edges (eA-B, lower end first) for a page's script to find them.
struct DrawnState {
    const SearchSteps* steps;
    int step;
    bool ids;

    // The result drawn: the steps', or the picture's p.
    const Paths& result(const Paths& p) const { return steps != nullptr ? steps->result() : p; }

    bool found(const Paths& p, int v) const {
        return steps != nullptr ? steps->found(step, v) : p.hasPathTo(v);
    }

    // How v is drawn in this state, found by then or not.
    const Look& lookOf(int v, bool found) const {
        if (steps == nullptr) {
            return found ? pictureReached : pictureUnreached;
        }
        if (!found) {
            return steps->isLast(step) ? frameUnreached : frameUnseen;
        }
        return steps->foundLook(step, v);
    }

    // How the edge u-v is drawn in this state: child is the end reached from the other along
    // the tree drawn, -1 for an edge of no tree.
    const Look& edgeLookOf(int u, int v, int child) const {
        if (steps == nullptr) {
            return child < 0 ? plainEdge : treeEdge;
        }
        return steps->edgeLook(step, u, v, child);
    }
};

// The number of characters that n takes in decimal.
int decimalLength(int n) {
    char digits[maxDecimalLength + maxDecimalOvershoot];
    return static_cast<int>(writeDecimal(digits, n) - digits);
}

// The part of an element's line that names it: its id when the state gives ids, then its
// classes, each followed by ", ".
void writeNaming(TextWriter& dot, const DrawnState& state, const char* id, int a, int b,
                 const char* classes) {
    if (state.ids) {
        dot.text("id=\"").text(id).number(a);
        if (b >= 0) {
            dot.text("-").number(b);
        }
        dot.text("\", ");
    }
    if (classes[0] != '\0') {
        dot.text("class=\"").text(classes).text("\", ");
    }
}

// A vertex's line: its id, its classes (root first), its label (the id, and "d=" its distance
// once it has been found) and its look.
void writeVertex(TextWriter& dot, const DrawnState& state, int v, bool isRoot, const Look& look,
                 int distance) {
    dot.text("  ").number(v).text(" [");
    if (isRoot) {
        const std::string classes = std::string(rootRing.className) +
                                    (look.className[0] != '\0' ? " " : "") + look.className;
        writeNaming(dot, state, "v", v, -1, classes.c_str());
        dot.text(rootRing.attributes).text(", ");
    } else {
        writeNaming(dot, state, "v", v, -1, look.className);
    }
    dot.text("label=\"").number(v);
    if (distance >= 0) {
        dot.text("\\nd=").number(distance);
    }
    dot.text(look.attributes[0] != '\0' ? "\", " : "\"").text(look.attributes).text("];\n");
}

// An edge's line, from tail to head; one that does not steer the rows says so.
void writeEdge(TextWriter& dot, const DrawnState& state, int tail, int head, const Look& look,
               bool steers) {
    dot.text("  ").number(tail).text(" -- ").number(head).text(" [");
    writeNaming(dot, state, "e", std::min(tail, head), std::max(tail, head), look.className);
    dot.text(steers ? "" : "constraint=false, ").text(look.attributes).text("];\n");
}

// The width of every vertex's circle, in hundredths of an inch: enough for the longest label
// the graph can have, its id or "d=" and the farthest distance of each result drawn, in the
// labels' 18-point type.
int vertexWidth(const Graph& g, const Paths& p, const Paths& other) {
    int farthest = 0;
    for (int v = 0; v < g.vertexCount(); ++v) {
        farthest = std::max(farthest, std::max(p.getDistanceTo(v), other.getDistanceTo(v)));
    }
    const int longestLabel =
        std::max(decimalLength(g.vertexCount() - 1), 2 + decimalLength(farthest));
    return std::max(75, 20 + 16 * longestLabel);
}

int vertexWidth(const Graph& g, const Paths& p) {
    return vertexWidth(g, p, p);
}

// How the rows by distance of a drawing by dot stack, guessed from their vertices of the width
// given: how wide the widest row and how deep all the rows are, with the gaps between vertices and
// rows, in hundredths of an inch; the vertices never reached are a row of their own. Rows that
// would stand taller than wide are laid across, left to right, to suit a screen or a slide. O(N).
struct RowsShape {
    long long wide = 0;  // the widest row
    long long deep = 0;  // all of them
    int rows = 0;        // how many there are

    RowsShape(const Graph& g, const Paths& p, int width, int vertexGap = 25, int rowGap = 50) {
        std::vector<int> perRow(static_cast<std::size_t>(g.vertexCount()) + 1, 0);
        for (int v = 0; v < g.vertexCount(); ++v) {
            // The vertices never reached take row N, past any distance.
            const int row = p.hasPathTo(v) ? p.getDistanceTo(v) : g.vertexCount();
            rows += perRow[static_cast<std::size_t>(row)]++ == 0;
        }
        wide = static_cast<long long>(*std::max_element(perRow.begin(), perRow.end())) *
               (width + vertexGap);
        deep = static_cast<long long>(rows) * (width + rowGap);
    }

    bool across() const { return wide < deep; }
};

// The frames' gaps, in hundredths of an inch: between the vertices of a row, dot's own, and
// between rows dot's own at most, less for rows laid across that would be wider than 24 inches
// (where 18-point labels are 20 px high on a slide 1920 px wide), down to an eighth of an inch.
// The widest frame whose labels keep 16 px is 30 inches: so 31 rows of circles 0.84 wide fit,
// the rows of a 6x6 maze or a path of 31.
const int frameVertexGap = 25;
const int frameRowGapMost = 50, frameRowGapLeast = 12;
const int frameRowsAcross = 2400;

// The frames' caption and legend, in the labels' 18-point type: the caption's height in points,
// room for its two lines, the looks in a row of the legend, and a row's height, above the root's
// ring and a line of text, so that the label's height does not hang on the fonts installed.
const int captionHeight = 48;
const std::size_t legendColumns = 3;
const int legendRowPoints = 24;

// What the frames of a run draw besides the graph, alike in all of them, so that they stack into
// one animation of one size, a slide's: the caption's width, the way the rows go, the box the
// graph fills, and the legend.
struct FrameExtras {
    int captionPoints = 0;            // the caption's width, room for its longest line
    bool across = false;              // rows by distance laid left to right, not top to bottom
    int rowGap = frameRowGapMost;     // the gap between rows, in hundredths of an inch
    int width = 0, height = 0;        // the graph's box, in hundredths of an inch: the label
                                      // under it, the frame is 16:9
    std::vector<const Look*> legend;  // the looks the frames use, in the table's order, one for
                                      // each legend text
};

// The caption's width in points, fixed for all the frames of a run so that a long queue or path
// moves nothing: room for the longest line of any step, at a character's widest for digits and
// blanks.
int captionWidth(const SearchSteps& steps) {
    std::size_t longest = 0;
    for (int step = 0; step < steps.count(); ++step) {
        longest = std::max(longest,
                           std::max(steps.stepLine(step).size(), steps.waitingLine(step).size()));
    }
    return 13 * static_cast<int>(longest) + 16;
}

// The frames' extras for the steps of a search drawn on p's rows, O(S (N + E)) for its S steps:
// the rows as RowsShape lays them, a legend of what some frame shows, and a box for the graph
// that makes each frame 16:9.
FrameExtras frameExtras(const Graph& g, const Paths& p, const SearchSteps& steps) {
    FrameExtras extras;
    extras.captionPoints = captionWidth(steps);
    // Laid across as the page's rows are; then sized with the frames' own gaps.
    const int width = vertexWidth(g, p, steps.result());
    const RowsShape asThePage(g, p, width);
    extras.across = asThePage.across();
    if (extras.across) {
        extras.rowGap =
            std::clamp(frameRowsAcross / asThePage.rows - width, frameRowGapLeast, frameRowGapMost);
    }
    const RowsShape shape(g, p, width, frameVertexGap, extras.rowGap);

    std::vector<bool> used(sizeof allLooks / sizeof allLooks[0], false);
    const auto use = [&](const Look& look) {
        for (std::size_t k = 0; k < used.size(); ++k) {
            used[k] = used[k] || allLooks[k] == &look;
        }
    };
    use(rootRing);
    const Paths& drawn = steps.result();
    for (int step = 0; step < steps.count(); ++step) {
        const DrawnState state{&steps, step, false};
        for (int u = 0; u < g.vertexCount(); ++u) {
            use(state.lookOf(u, state.found(p, u)));
            for (const Node* tv = g.adjacentTo(u); tv != nullptr; tv = tv->next) {
                const int v = tv->id;
                use(state.edgeLookOf(u, v, treeChild(drawn, u, v)));
            }
        }
    }
    for (std::size_t k = 0; k < used.size(); ++k) {
        const bool said = std::any_of(extras.legend.begin(), extras.legend.end(), [&](auto look) {
            return std::strcmp(look->legend, allLooks[k]->legend) == 0;
        });
        if (used[k] && allLooks[k]->legend[0] != '\0' && !said) {
            extras.legend.push_back(allLooks[k]);
        }
    }
    // dot stretches the graph to fill the box asked (ratio=fill), then adds the label below: the
    // box is as wide as the graph's rows and the legend need, at least a slide's at 150 dots per
    // inch, and as high as leaves the label its room in 16:9. A graph whose rows would stand
    // higher than the box makes it wider, to keep 16:9.
    const long long legendRows =
        static_cast<long long>((extras.legend.size() + legendColumns - 1) / legendColumns);
    // The label: the caption, the legend's rows with their spacing, and the gap of 8 that dot
    // leaves above it, in points, then in hundredths of an inch.
    const long long labelHeight =
        (captionHeight + 6 + legendRows * (legendRowPoints + 6) + 8) * 100 / 72;
    const long long graphWide = extras.across ? shape.deep : shape.wide;
    const long long graphHigh = extras.across ? shape.wide : shape.deep;
    // At least 7.2 inches high, for which dot draws the whole frame 12.8 by 7.2 inches (size
    // scales it down to fit the box): at 150 dots per inch, a slide's 1920x1080.
    const long long boxWidth =
        std::max({(720 + labelHeight) * 16 / 9, graphWide, (graphHigh + labelHeight) * 16 / 9});
    extras.width = static_cast<int>(boxWidth);
    extras.height = static_cast<int>(boxWidth * 9 / 16 - labelHeight);
    return extras;
}

// The label under a frame: the caption of step s, its number of all the steps and what it does
// ("Step 3 of 6: Dequeue 5"), then what waits at its end, the queue or the path, both lines at
// the left of a box of fixed width so that neither moves from one frame to the next; and under
// it the legend, three looks to a row.
void writeFrameLabel(TextWriter& dot, const SearchSteps& steps, int step,
                     const FrameExtras& extras) {
    dot.text("  label=<<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr><td>");
    dot.text("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" fixedsize=\"true\" width=\"")
        .number(extras.captionPoints)
        .text("\" height=\"")
        .number(captionHeight)
        .text("\"><tr><td align=\"left\" balign=\"left\">");
    dot.text(steps.stepLine(step)).text("<br/>").text(steps.waitingLine(step));
    dot.text("</td></tr></table></td></tr>");
    dot.text("<tr><td><table border=\"0\" cellpadding=\"0\" cellspacing=\"6\">");
    for (std::size_t k = 0; k < extras.legend.size(); ++k) {
        dot.text(k % legendColumns == 0 ? "<tr>" : "").text(extras.legend[k]->swatch);
        dot.text("<td align=\"left\" height=\"")
            .number(legendRowPoints)
            .text("\">")
            .text(extras.legend[k]->legend)
            .text("</td>");
        dot.text(k % legendColumns == legendColumns - 1 || k + 1 == extras.legend.size() ? "</tr>"
                                                                                         : "");
    }
    dot.text("</table></td></tr></table>>;\n");
}

// Draws the graph and a search from vRoot in the state given, O(N + E): the vertices in id
// order, every edge once as its lower end's list holds it, the vertices the search does not
// reach on the last row (rank=sink: theirs alone), and for a frame (extras not null) its label,
// the way of its rows and a slide's shape. The rows are p's, by distance: p's tree edges run
// from fromVertex[v] to v and steer the layout, found yet or not, the others never
// (constraint=false); the looks and labels are those of the state's result, p's or another
// search's from the same root. Every vertex is a circle wide enough for the longest label the
// graph can have, so a label that grows moves nothing. Nothing depends on time or place.
void drawSearch(TextWriter& dot, const Graph& g, const Paths& p, int vRoot, const DrawnState& state,
                const FrameExtras* extras) {
    const Paths& drawn = state.result(p);
    dot.text("graph search {\n  graph [fontname=\"sans-serif\"");
    if (extras != nullptr) {
        dot.text(", fontsize=18").text(extras->across ? ", rankdir=LR" : "").text(", nodesep=");
        dot.inches(frameVertexGap).text(", ranksep=").inches(extras->rowGap);
        dot.text(", ratio=fill, size=\"").inches(extras->width).text(",");
        dot.inches(extras->height).text("\"");
    }
    dot.text("];\n  node [shape=circle, fixedsize=true, width=")
        .inches(vertexWidth(g, p, drawn))
        .text(", fontname=\"sans-serif\", fontsize=18, penwidth=1.5];\n  edge [penwidth=1.5];\n");
    if (extras != nullptr && state.steps != nullptr) {
        writeFrameLabel(dot, *state.steps, state.step, *extras);
    }
    bool unreached = false;
    for (int v = 0; v < g.vertexCount(); ++v) {
        const bool found = state.found(p, v);
        writeVertex(dot, state, v, v == vRoot, state.lookOf(v, found),
                    found ? drawn.getDistanceTo(v) : -1);
        unreached = unreached || !p.hasPathTo(v);
    }
    for (int u = 0; u < g.vertexCount(); ++u) {
        for (const Node* tv = g.adjacentTo(u); tv != nullptr; tv = tv->next) {
            const int v = tv->id;
            if (v < u) {
                continue;  // written from v's list
            }
            // In p's tree for the layout, in the drawn one for the look.
            const int child = treeChild(p, u, v);
            writeEdge(dot, state, child < 0 ? u : u + v - child, child < 0 ? v : child,
                      state.edgeLookOf(u, v, treeChild(drawn, u, v)), child >= 0);
        }
    }
    if (unreached) {
        dot.text("  {rank=sink;");
        for (int v = 0; v < g.vertexCount(); ++v) {
            if (!p.hasPathTo(v)) {
                dot.text(" ").number(v).text(";");
            }
        }
        dot.text("}\n");
    }
    dot.text("}\n");
}

// ============================================================================================
// The drawings' files: the picture, the frames and the page, written whole
// ============================================================================================
//
// lib/whole_file.h walks each path and writes it whole, or not at all; this part hands it what
// to write and names what failed.

// Whether a graph of this many vertices and edges is too large to be drawn step by step.
bool tooLargeToStep(int vertices, int edges) {
    return vertices > maxFramedVertices || edges > maxFramedEdges;
}

// Answers whether a drawing could be written to path (reason is empty); if not, reports why.
bool writtenOrReported(const std::string& path, const std::string& reason) {
    if (!reason.empty()) {
        reportFailure("cannot write '" + path + "': " + reason, 0);
    }
    return reason.empty();
}

// The same for a failure of a file or directory written whole.
bool writtenOrReported(const std::string& path, whole::Failure failure) {
    return writtenOrReported(path, failure.message());
}

// Writes a drawing to the open descriptor fd through a buffer of its own; answers the errno of
// the first failed write, or 0.
template <typename Draw>
int writeDrawing(int fd, const Draw& draw) {
    // On the heap, not the stack: the buffer is 64 KiB.
    std::unique_ptr<OutputBuffer> buffer(new OutputBuffer(fd));
    TextWriter out(*buffer);
    draw(out);
    return buffer->pubsync() == 0 ? 0 : buffer->failure();
}

// Writes what draw makes to the file path, whole or in place, or through standard output when
// path is its file, if path still leads where it was checked to; answers whether it did, after
// reporting why not.
template <typename Draw>
bool writeFile(const std::string& path, const whole::Found& checked, const Draw& draw) {
    const whole::Failure failure =
        whole::File(path).write([&](int fd) { return writeDrawing(fd, draw); },
                                [&] {
                                    // A failure here is standard output's, and named as such when
                                    // the dialogue goes on.
                                    TextWriter out(*std::cout.rdbuf());
                                    draw(out);
                                    std::cout.flush();
                                },
                                checked);
    return writtenOrReported(path, failure);
}

// Writes the frames of a search to dir, step-0000.dot for its first step and one more for each
// step after it, all laid out alike on p's rows, if dir still leads where it was checked to;
// answers whether it did, after reporting why not.
bool writeFrames(const std::string& dir, const whole::Found& checked, const Graph& g,
                 const Paths& p, int vRoot, const SearchSteps& steps) {
    const FrameExtras extras = frameExtras(g, p, steps);
    const whole::Failure failure = whole::Directory(dir).write(
        [&](const auto& file) {
            for (int step = 0; step < steps.count(); ++step) {
                char name[] = "step-0000.dot";
                for (int k = 8, rest = step; k >= 5; --k, rest /= 10) {
                    name[k] = static_cast<char>('0' + rest % 10);
                }
                const bool wrote = file(name, [&](int fd) {
                    return writeDrawing(fd, [&](TextWriter& out) {
                        drawSearch(out, g, p, vRoot, DrawnState{&steps, step, false}, &extras);
                    });
                });
                if (!wrote) {
                    return;
                }
            }
        },
        checked);
    return writtenOrReported(dir, failure);
}

// ============================================================================================
// Graphviz, run as a child to lay out the page's drawing
// ============================================================================================
//
// lib/child_process.h runs it, held at arm's length; this part gives it the drawing and takes
// nothing of what it drew that could run in a browser.

// Graphviz's two layout programs, found on PATH before the dialogue.
struct Graphviz {
    std::string dot;    // lays the drawing out by rows, one per distance
    std::string neato;  // lays it out by the graph's own shape
};

// What a Graphviz program made of a drawing: its SVG, read once, or why it made none. (The page's
// Layout, in page/layout.js, is the geometry of what it shows.)
struct GraphvizLayout {
    std::string svg;          // the SVG document, from its <svg> element on
    markup::Reading reading;  // its tags, as a browser reads them
    std::string failure;      // "dot failed: REASON"; empty if it did not
    int signal = 0;           // a signal that came meanwhile and ends the run; 0 if none did
};

// Why an SVG that Graphviz drew, as read, is no drawing of ours to put into the page; empty if it
// is one. Only the shapes and text that Graphviz draws pass (drawingPolicy), in the one spelling
// that every browser reads alike: a script, a handler of an event, a javascript: address, and
// anything else (an image, an animation, a link, a style, an element of HTML, markup a browser
// could read otherwise) are refused, since a browser that opens the page from disk, or the SVG it
// saves, may run them.
std::string whyNotOurDrawing(const markup::Reading& reading) {
    switch (reading.verdict) {
        case markup::Verdict::passes:
            return "";
        case markup::Verdict::runs:
            return "its drawing holds a script";
        case markup::Verdict::refused:
            break;
    }
    return "its drawing holds more than shapes and text";
}

// Lays the drawing out with the program (dot or neato, as named) and answers its SVG. What the
// program says on its standard error is kept out of the run's, but for the first line of a
// failure, which names it; its standard input is the drawing, never the run's. The signals that
// end a run are held (held), and come through while it runs only where the caller left them free.
GraphvizLayout layOut(const std::string& program, const char* name, const std::string& drawing,
                      const std::vector<std::string>& options, const signals::SignalsHeld& held) {
    GraphvizLayout layout;
    const auto failed = [&](const std::string& reason) {
        layout.failure = std::string(name) + " failed: " + reason;
        return layout;
    };
    std::vector<std::string> arguments = {name};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::string output, errors;
    const child::SignalsCaught caught(signals::endingSignals());
    child::ChildProcess child(program, arguments, held.before());
    if (child.failure() != 0) {
        return failed(std::strerror(child.failure()));
    }
    const int status = child.communicate(drawing, output, errors, caught.waitingMask(held.before()),
                                         maxLayoutBytes, maxLayoutSeconds);
    if (child.outputTooLarge()) {
        return failed("its drawing is too large");
    }
    if (child.tooLate()) {
        return failed("it did not finish within " + std::to_string(maxLayoutSeconds) + " seconds");
    }
    if (status < 0) {
        // The child is killed and waited for on the way out.
        layout.signal = child::caughtSignal;
        return layout.signal != 0 ? layout : failed(std::strerror(child.failure()));
    }
    const std::size_t svg = output.find("<svg");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && svg != std::string::npos) {
        layout.svg = output.substr(svg);
        // The page runs only its own scripts, but a browser that opens it from disk may not
        // hold it to that: a drawing that could run anything is no drawing of ours.
        layout.reading = markup::read(layout.svg, drawingPolicy);
        const std::string refused = whyNotOurDrawing(layout.reading);
        return refused.empty() ? layout : failed(refused);
    }
    const std::string said = errors.substr(0, errors.find('\n'));
    return failed(!said.empty()              ? said
                  : WIFSIGNALED(status)      ? "ended by signal " + std::to_string(WTERMSIG(status))
                  : WEXITSTATUS(status) != 0 ? "exit status " + std::to_string(WEXITSTATUS(status))
                                             : "it wrote no SVG");
}

// ============================================================================================
// The page: the search to step through in a browser
// ============================================================================================

// The page's HTML with its style and script inlined, put into the program by the build from
// page/page.html, page/page.css and page/page.js: pageTemplate.
#include "page.inc"

// What the program's own searches print from the root: the dialogue's breadth-first search, and
// the depth-first one the page shows beside it.
struct Printed {
    std::string breadthFirst;
    std::string depthFirst;
};

// The trace of the breadth-first search, its own lines as it printed them, one element per step,
// for the page seen without its script (which makes its own, line by line, and so finds this in a
// <noscript> that it reads as text alone): the root's Enqueue, then each Dequeue with the lines
// after it, up to the arrays.
void writeTrace(TextWriter& out, const std::string& printed) {
    int step = 0;
    for (std::size_t at = 0; at < printed.size();) {
        std::size_t end = printed.find('\n', at);
        end = end == std::string::npos ? printed.size() : end;
        const std::string line = printed.substr(at, end - at);
        at = end + 1;
        if (line.empty()) {
            break;  // the arrays come next
        }
        if (line.compare(0, 8, "Enqueue ") == 0 || line.compare(0, 9, "Dequeue  ") == 0) {
            out.text(step > 0 ? "</div>\n" : "").text("<div class=\"step\" data-step=\"");
            out.number(step++).text("\">");
        }
        out.text("<div>");
        for (const char c : line) {
            const char one[] = {c, '\0'};
            out.text(c == '<' ? "&lt;" : c == '&' ? "&amp;" : one);
        }
        out.text("</div>");
    }
    out.text(step > 0 ? "</div>\n" : "");
}

// The rows of the fromVertex, distanceTo and wasVisited table, one per vertex in id order, with
// the values the search ends with. Each element names its role, which a table laid out as rows
// of grids would otherwise lose in some browsers.
void writeArrays(TextWriter& out, const Paths& p, int n) {
    for (int v = 0; v < n; ++v) {
        out.text("<tr role=\"row\"><th scope=\"row\" role=\"rowheader\">").number(v).text("</th>");
        out.text("<td role=\"cell\">").number(p.getFromVertex(v)).text("</td>");
        out.text("<td role=\"cell\">").number(p.getDistanceTo(v)).text("</td>");
        out.text("<td role=\"cell\">").text(p.hasPathTo(v) ? "true" : "false");
        out.text("</td></tr>\n");
    }
}

// What the program prints for a search of g from vRoot, breadth-first or depth-first: its trace,
// then the two arrays, as the dialogue would, printed by the search itself into a collector of its
// own, whatever state standard output is in.
std::string searchOutput(const Graph& g, int vRoot, bool breadthFirst) {
    std::ostringstream printed;
    // Paths only reads the graph it is given.
    const Paths search(const_cast<Graph*>(&g), vRoot, breadthFirst, printed);
    return printed.str();
}

// text as a JSON string, which a page's script element may hold: "<" written as \u003c, so that
// no "</script>" ends the element.
void writeJsonString(TextWriter& out, const std::string& text) {
    out.text("\"");
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out.text(c == '"' ? "\\\"" : "\\\\");
        } else if (c == '\n') {
            out.text("\\n");
        } else if (c == '<' || static_cast<unsigned char>(c) < 0x20) {
            static const char hex[] = "0123456789abcdef";
            const char escaped[] = {'\\', 'u', '0', '0', hex[(c >> 4) & 15], hex[c & 15], '\0'};
            out.text(escaped);
        } else {
            const char one[] = {c, '\0'};
            out.text(one);
        }
    }
    out.text("\"");
}

// The search for the page's script to replay, from any root: the dialogue's root, whether the
// rows by distance lie across (as dot laid them), every adjacency list, in the order the program
// printed it, and what the program's own depth-first search prints from that root, to check the
// page's replay of it against (the breadth-first search's is the dialogue's own, and the trace's
// shown without scripts). O(N + E); each move of a search is worked out from these.
void writeSearchData(TextWriter& out, const Graph& g, int vRoot, bool across,
                     const Printed& printed) {
    out.text("{\"root\":").number(vRoot).text(",\"across\":").text(across ? "true" : "false");
    out.text(",\"depthFirst\":");
    writeJsonString(out, printed.depthFirst);
    out.text(",\"lists\":[");
    for (int v = 0; v < g.vertexCount(); ++v) {
        out.text(v > 0 ? ",[" : "[");
        for (const Node* tv = g.adjacentTo(v); tv != nullptr; tv = tv->next) {
            out.text(tv != g.adjacentTo(v) ? "," : "").number(tv->id);
        }
        out.text("]");
    }
    out.text("]}");
}

// The shapes of the vertices and edges, and the attributes of theirs that the page's style sheet
// sets at every move for every look: Graphviz's own values, for the last step, would only be
// parsed and styled for nothing.
const char* const restyledElements[] = {"ellipse", "path", "text"};
const char* const restyledAttributes[] = {"fill", "stroke", "stroke-width", "stroke-dasharray",
                                          "font-family"};

// Writes a drawing that Graphviz made (and whyNotOurDrawing passed) into the page, tag by tag as
// it was read, without its comments and its <title> elements, each with the line end after it,
// and without the restyled attributes of its shapes: a third of its bytes and of its elements on
// a large graph, which a browser would parse and style for nothing, since the page names each
// vertex and edge itself and gives each its looks. An edge's group that holds its one outline
// alone, as Graphviz draws every edge, is written as that outline with the group's attributes (its
// id and class): 2,000 elements fewer on the largest graph. What is written holds no comment and no
// "<" but its tags'. O(length of the SVG).
void writeLayout(TextWriter& out, const GraphvizLayout& layout) {
    const std::string& svg = layout.svg;
    const std::vector<markup::Tag>& tags = layout.reading.tags;
    const auto named = [&svg](markup::Span name, const char* word) {
        return markup::spells(svg, name, word);
    };
    const auto startOf = [&](const markup::Tag& tag, const char* name) {
        return tag.kind == markup::Tag::start && named(tag.name, name);
    };
    const auto restyled = [&](const markup::Attribute& attribute) {
        return std::any_of(std::begin(restyledAttributes), std::end(restyledAttributes),
                           [&](const char* name) { return named(attribute.name, name); });
    };
    // Writes the tag's attributes, each after a blank, but the restyled ones.
    const auto writeAttributes = [&](const markup::Tag& tag) {
        for (std::size_t k = 0; k < tag.attributeCount; ++k) {
            const markup::Attribute& attribute = layout.reading.attribute(tag, k);
            if (!restyled(attribute)) {
                out.text(" ").text(svg.data() + attribute.whole.at, attribute.whole.size);
            }
        }
    };
    // The index of the outline of the edge whose group is tags[group]; 0 unless the group is an
    // edge's, holding one outline and, besides, only what is not written (titles, comments).
    const auto edgeOutline = [&](std::size_t group) -> std::size_t {
        const markup::Tag& tag = tags[group];
        bool isEdge = false;
        for (std::size_t k = 0; k < tag.attributeCount; ++k) {
            const markup::Attribute& attribute = layout.reading.attribute(tag, k);
            isEdge = isEdge || (named(attribute.name, "class") && attribute.value.size >= 4 &&
                                svg.compare(attribute.value.at, 4, "edge") == 0);
        }
        std::size_t outline = 0;
        for (std::size_t t = group + 1; isEdge && t < tag.closedBy; t = tags[t].closedBy + 1) {
            if (startOf(tags[t], "path") && tags[t].selfClosing && outline == 0) {
                outline = t;
            } else if (!startOf(tags[t], "title") && tags[t].kind != markup::Tag::comment) {
                return 0;
            }
        }
        if (!isEdge || outline == 0) {
            return 0;
        }
        // The group's attributes and the outline's that are written go into one tag: none may be
        // given twice.
        for (std::size_t k = 0; k < tag.attributeCount; ++k) {
            const markup::Attribute& one = layout.reading.attribute(tag, k);
            for (std::size_t j = 0; j < tags[outline].attributeCount && !restyled(one); ++j) {
                const markup::Attribute& other = layout.reading.attribute(tags[outline], j);
                if (markup::sameNames(svg, other.name, one.name)) {
                    return 0;
                }
            }
        }
        return outline;
    };
    const auto afterLineEnd = [&svg](std::size_t at) {
        return at < svg.size() && svg[at] == '\n' ? at + 1 : at;
    };
    std::size_t from = 0;  // written up to here
    for (std::size_t t = 0; t < tags.size(); ++t) {
        const markup::Tag& tag = tags[t];
        std::size_t outline = 0;
        if (tag.kind == markup::Tag::comment || startOf(tag, "title")) {
            out.text(svg.data() + from, tag.whole.at - from);
            t = tag.closedBy;
            from = afterLineEnd(tags[t].whole.end());
        } else if (startOf(tag, "g") && (outline = edgeOutline(t)) != 0) {
            out.text(svg.data() + from, tag.whole.at - from).text("<path");
            writeAttributes(tag);
            writeAttributes(tags[outline]);
            out.text("/>");
            t = tag.closedBy;
            from = tags[t].whole.end();
        } else if (tag.kind == markup::Tag::start &&
                   std::any_of(std::begin(restyledElements), std::end(restyledElements),
                               [&](const char* name) { return named(tag.name, name); })) {
            out.text(svg.data() + from, tag.name.end() - from);
            writeAttributes(tag);
            out.text(tag.selfClosing ? "/>" : ">");
            from = tag.whole.end();
        }
    }
    out.text(svg.data() + from, svg.size() - from);
}

// Writes the page: the template with each of its places (<!--@NAME@-->) filled in; across says
// whether dot laid the rows across.
void writePage(TextWriter& out, const Graph& g, const Paths& p, int vRoot,
               const GraphvizLayout& shape, const GraphvizLayout& rows, bool across,
               const Printed& printed) {
    const char* rest = pageTemplate;
    while (const char* place = std::strstr(rest, "<!--@")) {
        out.text(rest, static_cast<std::size_t>(place - rest));
        const char* name = place + 5;
        const char* end = std::strstr(name, "@-->");
        const std::string which(name, end);
        if (which == "ROOT") {
            out.number(vRoot);
        } else if (which == "SHAPE") {
            writeLayout(out, shape);
        } else if (which == "ROWS") {
            // Into a script's text: writeLayout writes no "<" but its tags' and no comment, so
            // nothing ends or escapes it early.
            writeLayout(out, rows);
        } else if (which == "TRACE") {
            writeTrace(out, printed.breadthFirst);
        } else if (which == "ARRAYS") {
            writeArrays(out, p, g.vertexCount());
        } else if (which == "DATA") {
            writeSearchData(out, g, vRoot, across, printed);
        }
        rest = end + 4;
    }
    out.text(rest);
}

// Writes the page of the search to path, once Graphviz has laid its drawing out twice; answers
// whether it did, after reporting why not. A signal that comes while Graphviz runs ends the run,
// once the child is gone, and nothing is written.
bool writePageFile(const std::string& path, const whole::Found& checked, const Graph& g,
                   const Paths& p, int vRoot, const SearchSteps& steps, const Graphviz& graphviz) {
    std::stringbuf drawn;
    TextWriter drawing(drawn);
    drawSearch(drawing, g, p, vRoot, DrawnState{&steps, steps.count() - 1, true}, nullptr);
    const Printed printed = {searchOutput(g, vRoot, true), searchOutput(g, vRoot, false)};
    // A signal that came while Graphviz ran, raised again once held has let the signals through,
    // so that it ends the run as it always does: declared first, it goes last.
    struct RaisedLast {
        int signal = 0;
        ~RaisedLast() {
            if (signal != 0) {
                ::raise(signal);
            }
        }
    } ending;
    std::vector<std::string> rowOptions = dotOptions;
    const bool across = RowsShape(g, p, vertexWidth(g, p)).across();
    if (across) {
        // Across, a row's vertices stand one above another: as far apart as a vertex is wide at
        // least, so that an edge between two of them is as long as a vertex is wide.
        std::stringbuf gap;
        TextWriter(gap).text("-Gnodesep=").inches(std::max(80, vertexWidth(g, p)));
        rowOptions.push_back("-Grankdir=LR");
        rowOptions.push_back(gap.str());
    }
    GraphvizLayout shape, rows;
    {
        // Held while Graphviz runs, so that one comes only while it is waited for; let go before
        // the page is written, so that a write that waits for its reader still ends at Ctrl-C.
        const signals::SignalsHeld held;
        shape = layOut(graphviz.neato, "neato", drawn.str(), neatoOptions, held);
        if (shape.failure.empty() && shape.signal == 0) {
            rows = layOut(graphviz.dot, "dot", drawn.str(), rowOptions, held);
        }
    }
    for (const GraphvizLayout* layout : {&shape, &rows}) {
        if (layout->signal != 0) {
            ending.signal = layout->signal;
            return false;
        }
        if (!layout->failure.empty()) {
            return writtenOrReported(path, layout->failure);
        }
    }
    return writeFile(path, checked, [&](TextWriter& out) {
        writePage(out, g, p, vRoot, shape, rows, across, printed);
    });
}

// ============================================================================================
// The drawings a run is asked for
// ============================================================================================

// The drawings: a picture file, a directory of frames, a page, any of them or none (an empty
// path).
struct Drawings {
    std::string picture;      // the FILE of --dot
    std::string frames;       // the DIR of --frames
    std::string depthFrames;  // the DIR of --dfs-frames
    std::string page;         // the FILE of --html
    Graphviz graphviz;        // the programs that lay the page out, once found
    // Where each path led when it was checked, before the dialogue: where its write must go.
    whole::Found pictureFound, framesFound, depthFramesFound, pageFound;

    // Whether a drawing of every step is asked for, which a large graph does not get.
    bool stepByStep() const { return !frames.empty() || !depthFrames.empty() || !page.empty(); }
};

// Reports, for each drawing of every step asked for, that a graph as large as this gets none.
void reportTooLargeToStep(const Drawings& drawings) {
    const std::string limit = " drawn for at most " + std::to_string(maxFramedVertices) +
                              " vertices and " + std::to_string(maxFramedEdges) + " edges";
    for (const std::string* frames : {&drawings.frames, &drawings.depthFrames}) {
        if (!frames->empty()) {
            writtenOrReported(*frames, "frames are" + limit);
        }
    }
    if (!drawings.page.empty()) {
        writtenOrReported(drawings.page, "a page is" + limit);
    }
}

// Why one drawing would clash with another, which is a directory when isDirectory: in its
// place, or inside it; empty if they are apart. Paths that cannot be followed are left to the
// checks of each drawing.
std::string clash(const std::string& one, const std::string& another, bool isDirectory) {
    const whole::Resolved a = whole::resolvePath(one), b = whole::resolvePath(another);
    if (a.error != 0 || b.error != 0) {
        return "";
    }
    if (a.path == b.path) {
        return "would take its place";
    }
    const std::string inside = b.path == "/" ? "/" : b.path + "/";
    return isDirectory && a.path.compare(0, inside.size(), inside) == 0 ? "would be inside it" : "";
}

// Whether every drawing asked for can be written, found out before the dialogue: none in
// another's place or inside a directory of frames, each of them writable, and Graphviz there
// for the page. Reports the first reason why not.
bool drawingsCanBeWritten(Drawings& drawings) {
    const struct {
        const std::string& one;
        const char* what;
        const std::string& another;
        bool isDirectory;
    } pairs[] = {{drawings.picture, "the picture", drawings.frames, true},
                 {drawings.page, "the page", drawings.frames, true},
                 {drawings.picture, "the picture", drawings.depthFrames, true},
                 {drawings.page, "the page", drawings.depthFrames, true},
                 {drawings.frames, "the frames", drawings.depthFrames, true},
                 {drawings.depthFrames, "the depth-first frames", drawings.frames, true},
                 {drawings.picture, "the picture", drawings.page, false}};
    for (const auto& pair : pairs) {
        if (!pair.one.empty() && !pair.another.empty()) {
            const std::string why = clash(pair.one, pair.another, pair.isDirectory);
            if (!why.empty()) {
                return writtenOrReported(pair.another,
                                         std::string(pair.what) + " '" + pair.one + "' " + why);
            }
        }
    }
    if (!drawings.page.empty()) {
        drawings.graphviz = {child::onPath("dot"), child::onPath("neato")};
        for (const auto& tool : {std::make_pair(&drawings.graphviz.dot, "dot"),
                                 std::make_pair(&drawings.graphviz.neato, "neato")}) {
            if (tool.first->empty()) {
                return writtenOrReported(
                    drawings.page, std::string("Graphviz's ") + tool.second + " was not found");
            }
        }
    }
    return (drawings.picture.empty() ||
            writtenOrReported(drawings.picture,
                              whole::File(drawings.picture).check(&drawings.pictureFound))) &&
           (drawings.frames.empty() ||
            writtenOrReported(drawings.frames,
                              whole::Directory(drawings.frames).check(&drawings.framesFound))) &&
           (drawings.depthFrames.empty() ||
            writtenOrReported(
                drawings.depthFrames,
                whole::Directory(drawings.depthFrames).check(&drawings.depthFramesFound))) &&
           (drawings.page.empty() ||
            writtenOrReported(drawings.page,
                              whole::File(drawings.page).check(&drawings.pageFound)));
}

// Writes every drawing asked for, once the search from vRoot has run; answers whether all were
// written. A graph too large to draw step by step, which the dialogue has reported as soon as it
// was known, gets no frames and no page.
bool writeDrawings(const Drawings& drawings, const Graph& g, const Paths& p, int vRoot) {
    bool written = true;
    if (!drawings.picture.empty()) {
        written = writeFile(drawings.picture, drawings.pictureFound, [&](TextWriter& out) {
            drawSearch(out, g, p, vRoot, DrawnState{nullptr, 0, false}, nullptr);
        });
    }
    if (!drawings.stepByStep()) {
        return written;
    }
    if (tooLargeToStep(g.vertexCount(), g.edgeCount())) {
        return false;
    }
    const BreadthFirstSteps steps(g, p, vRoot);
    if (!drawings.frames.empty()) {
        written = writeFrames(drawings.frames, drawings.framesFound, g, p, vRoot, steps) && written;
    }
    if (!drawings.depthFrames.empty()) {
        // The program's own depth-first search from the same root, its trace kept aside.
        std::ostringstream trace;
        const Paths depthFirst(const_cast<Graph*>(&g), vRoot, false, trace);
        written = writeFrames(drawings.depthFrames, drawings.depthFramesFound, g, p, vRoot,
                              DepthFirstSteps(g, depthFirst, vRoot)) &&
                  written;
    }
    if (!drawings.page.empty()) {
        written = writePageFile(drawings.page, drawings.pageFound, g, p, vRoot, steps,
                                drawings.graphviz) &&
                  written;
    }
    return written;
}

// ============================================================================================
// The dialogue
// ============================================================================================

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
// with 1 when it was cut short, a count or root was refused, or its surroundings failed. The
// drawings asked for are written once the search has run, before the first query.
int runDialogue(int vertexLimit = maxVertexCount, const Drawings& drawings = Drawings()) {
    bool querying = false;     // whether the query loop, where input may end normally, was reached
    bool pictureLost = false;  // whether a drawing could not be written
    // A graph too large to be drawn step by step is told as soon as that is known, once; its
    // drawings, not made, are lost when writeDrawings answers.
    bool toldTooLarge = false;
    const auto checkStepLimit = [&](int vertices, int edges) {
        if (!toldTooLarge && drawings.stepByStep() && tooLargeToStep(vertices, edges)) {
            toldTooLarge = true;
            reportTooLargeToStep(drawings);
        }
    };
    try {
        // exact: every text of the dialogue below, blanks and spellings included (the blank
        // before a newline, "Example: :", no blank before "(inclusive)", "Serach", two blanks
        // after "NO." and after ","): scripts compare the transcript byte for byte.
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
        checkStepLimit(N, 0);
        Graph g(N);

        std::cout << "Enter pairs of ids, or any negative pair of values when done entering pairs"
                  << std::endl;
        std::cout << "Example: : 0 1 1 2 2 3 3 4 4 5 0 5 -1 -1 " << std::endl;  // exact
        for (;;) {
            std::cout << "\nEnter 2 vertex IDs (an edge pair), each between 0 and " << N - 1
                      << " (separated by a space, then return): ";
            const int x = getIntegerInput();
            const int y = getIntegerInput();
            if (x < 0 || y < 0) {
                break;
            }
            g.addEdge(x, y);
            checkStepLimit(N, g.edgeCount());
            g.printAdj();
        }

        int vRoot = -1;
        std::cout << "\nReady to perform bfs (Breadth) search" << std::endl;
        std::cout << "which vertex between 0 and " << N - 1
                  << "(inclusive) would you like to study ?  (ex: 0)";  // exact
        extractInteger(vRoot);  // a non-integer gives 0; the first query read clears the failure
        std::cout << "Building Path Object to study vertex # " << vRoot << std::endl;
        const bool doBreadthFirst = true;
        std::cout << " Using Breadth-First-Serach... " << std::endl;  // exact: "Serach"
        Paths p(&g, vRoot, doBreadthFirst);
        pictureLost = !writeDrawings(drawings, g, p, vRoot);

        querying = true;
        for (;;) {
            std::cout << "\nWhich vertex would you like to test against " << vRoot
                      << ",  between 0 and " << N - 1
                      << " (enter a space, then return): ";  // exact
            const int x = getIntegerInput();
            if (p.hasPathTo(x)) {
                std::cout << "Yes there is a path from " << vRoot << " to " << x << "."
                          << std::endl;
                std::cout << "Vertex " << x << " is reached most directly from vertex " << vRoot
                          << " at a distance of " << p.getDistanceTo(x) << "." << std::endl;
            } else {
                std::cout << "NO.  There is NO path from " << vRoot << " to " << x << "."
                          << std::endl;  // exact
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

// ============================================================================================
// The command line and main
// ============================================================================================

// The text of --help.
const char usage[] =
    "Usage: graph-paths [--dot FILE] [--frames DIR] [--dfs-frames DIR] [--html FILE]\n"
    "                   [--help | --version]\n"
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
    "             the search has run (dot -Tsvg FILE -o search.svg draws it); a FIFO, a\n"
    "             pipe or a device is written in place, a regular file replaced whole\n"
    "  --frames DIR, --frames=DIR\n"
    "             also write DIR, new or empty, with one picture of the search per step\n"
    "             (step-0000.dot, step-0001.dot, ...), all on one layout, for an animation;\n"
    "             for graphs of at most 200 vertices and 2000 edges\n"
    "  --dfs-frames DIR, --dfs-frames=DIR\n"
    "             the same for the program's depth-first search from the same root, one\n"
    "             picture per vertex it puts on its path, on the breadth-first rows\n"
    "  --html FILE, --html=FILE\n"
    "             also write FILE, one web page that steps through the search: the drawing,\n"
    "             the queue, the trace and the two arrays at each step, and the path to a\n"
    "             vertex clicked; it opens offline in a browser, and needs Graphviz's dot\n"
    "             and neato on PATH to be made; for the same graphs as --frames\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "An argument not recognized is refused, wherever it stands; otherwise --help wins over\n"
    "--version, and either over the dialogue.\n"
    "\n"
    "Exit status: 0 when input ends at a query; 1 when it ends earlier, the number of\n"
    "vertices or the root is refused, input, output or memory fails, or a FILE or DIR\n"
    "cannot be written; 2 for a bad argument.\n"
    "\n"
    "See graph-paths(1).\n";

// What the command line asks for.
struct Arguments {
    bool help = false;
    bool version = false;
    Drawings drawings;  // the FILEs of --dot and --html and the DIR of --frames; empty without
};

// Reports a bad command line on standard error, nothing on standard output; answers status 2.
int refuseArguments(const std::string& problem) {
    std::cerr << "graph-paths: " + problem + "\nTry 'graph-paths --help' for more information.\n"
              << std::flush;
    return 2;
}

// What takeOption made of an argument.
enum class Taken { no, yes, refused };

// Whether argv[i] is the option --NAME, alone or joined to its value (--NAME=VALUE); if so, puts
// its value in value: the part after "=", or the next argument, whatever it is, and moves i past
// what it took. A missing or empty value is reported, and refused.
Taken takeOption(const std::string& name, const char* what, int argc, char** argv, int& i,
                 std::string& value) {
    const std::string option = "--" + name, joined = option + "=";
    const std::string argument = argv[i];
    if (argument != option && argument.compare(0, joined.size(), joined) != 0) {
        return Taken::no;
    }
    if (argument == option && i + 1 == argc) {
        refuseArguments("option '" + option + "' needs " + what);
        return Taken::refused;
    }
    value = argument == option ? argv[++i] : argument.substr(joined.size());
    if (value.empty()) {
        refuseArguments("option '" + option + "' needs " + what + ", not an empty one");
        return Taken::refused;
    }
    return Taken::yes;
}

// Reads the arguments into arguments; answers 0, or 2 once the first bad one is reported. --dot,
// --frames and --html take the next argument as their value, whatever it is; a later one wins over
// an earlier one.
int readArguments(int argc, char** argv, Arguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help") {
            arguments.help = true;
            continue;
        }
        if (argument == "--version") {
            arguments.version = true;
            continue;
        }
        Taken taken = takeOption("dot", "a file name", argc, argv, i, arguments.drawings.picture);
        if (taken == Taken::no) {
            taken =
                takeOption("frames", "a directory name", argc, argv, i, arguments.drawings.frames);
        }
        if (taken == Taken::no) {
            taken = takeOption("dfs-frames", "a directory name", argc, argv, i,
                               arguments.drawings.depthFrames);
        }
        if (taken == Taken::no) {
            taken = takeOption("html", "a file name", argc, argv, i, arguments.drawings.page);
        }
        if (taken == Taken::refused) {
            return 2;
        }
        if (taken == Taken::no) {
            return refuseArguments("unrecognized argument '" + argument + "'");
        }
    }
    return 0;
}

// Runs what the command line asks for and answers the exit status: --help or --version, or the
// dialogue, whose drawings are tried first.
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
    if (!drawingsCanBeWritten(arguments.drawings)) {
        return 1;
    }
    return runDialogue(maxVertexCount, arguments.drawings);
}

// Closes standard output at the end of a run that wrote to it, as the last check of that output:
// some file systems (NFS, a full quota) report a failed write only then. Such a failure is named
// like any other, unless output failed before and was named then; answers the exit status.
int closeStandardOutput(int status) {
    if (::close(1) != 0 && std::cout.good()) {
        reportFailure("cannot write standard output", errno);
        return 1;
    }
    return status;
}

// Tests and the fuzzer include this file and drive runDialogue on streams of their own.
#ifndef GRAPH_PATHS_NO_MAIN
int main(int argc, char** argv) {
    // A limit on the size of files fails a write with EFBIG, which is named as any failure of
    // output is, instead of ending the run by SIGXFSZ with nothing said.
    ::signal(SIGXFSZ, SIG_IGN);
    // Static, not on the stack: their 128 KiB would take most of a small stack.
    static InputBuffer input(0);
    static OutputBuffer output(1);
    std::streambuf* const standardInput = std::cin.rdbuf(&input);
    std::streambuf* const standardOutput = std::cout.rdbuf(&output);
    int status = runCommandLine(argc, argv);
    // A bad command line writes nothing to standard output.
    if (status != 2) {
        status = closeStandardOutput(status);
    }
    // The library flushes the standard streams once more at exit, when these buffers are gone.
    std::cin.rdbuf(standardInput);
    std::cout.rdbuf(standardOutput);
    return status;
}
#endif
