// The whole dialogue driven in-process: hostile tokens at every kind of prompt, the vertex limit
// it is given, a session whose input is cut short or fails at every byte, whose output fails at
// every line, and whose every allocation fails in turn.
#define GRAPH_PATHS_NO_MAIN
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "../main.cpp"
#include "streams.h"

namespace {

struct Outcome {
    std::string out, err;
    int status;
};

// Runs the dialogue on the given buffers as its three standard streams; answers its status.
int runDialogueOn(std::streambuf* input, std::streambuf* output, std::streambuf* errors,
                  int vertexLimit = maxVertexCount) {
    DialogueStreams streams(input, output, errors);
    return runDialogue(vertexLimit);
}

// Runs the dialogue with the buffer as its standard input, as the program runs it on its own.
Outcome dialogue(std::streambuf* input, int vertexLimit = maxVertexCount) {
    CappedOutput out, err;
    const int status = runDialogueOn(input, &out, &err, vertexLimit);
    return {out.str(), err.str(), status};
}

Outcome dialogue(const std::string& input, int vertexLimit = maxVertexCount) {
    std::stringbuf buffer(input, std::ios::in);
    return dialogue(&buffer, vertexLimit);
}

// ---------------------------------------------------------------------------------------------
// Hostile tokens

// The texts that the cases below end with, for a graph whose ids run from 0 to upper.
std::string entryText(int upper) {
    return "NOTE: All vertex IDs must be from zero to " + std::to_string(upper) +
           " (inclusive)\n"
           "Enter pairs of ids, or any negative pair of values when done entering pairs\n"
           "Example: : 0 1 1 2 2 3 3 4 4 5 0 5 -1 -1 \n"
           "\nEnter 2 vertex IDs (an edge pair), each between 0 and " +
           std::to_string(upper) + " (separated by a space, then return): ";
}
const std::string refusedCount =
    "Number of nodes must be between 0 and 10000000 (inclusive). Abort.\n";
const std::string retry = "That's not an integer - please try again: ";
const std::string rootPrompt =
    "\nReady to perform bfs (Breadth) search\n"
    "which vertex between 0 and 2(inclusive) would you like to study ?  (ex: 0)";
std::string refusedRoot(const std::string& root) {
    return "Building Path Object to study vertex # " + root +
           "\n Using Breadth-First-Serach... \n"
           "DepthFirstPaths constructor: vertex " +
           root + " is out of bounds 0, 2. Abort.\n";
}
const std::string refusedRootError =
    "DepthFirstPaths constructor: root vertex is out of range. Abort.\n";
const std::string queryPrompt =
    "\nWhich vertex would you like to test against 0,  between 0 and 2 (enter a space, then "
    "return): ";
std::string yes(int x, int distance) {
    return "Yes there is a path from 0 to " + std::to_string(x) + ".\nVertex " + std::to_string(x) +
           " is reached most directly from vertex 0 at a distance of " + std::to_string(distance) +
           ".\n";
}
std::string no(const std::string& x) {
    return "NO.  There is NO path from 0 to " + x + ".\n";
}
std::string outOfRange(const std::string& x) {
    return "hasPathTo(): vertex " + x + " is out of bounds 0, 2. Abort.\n" + no(x);
}

// Where a hostile token is typed: the input that leads to that prompt, in a graph of the
// vertices 0, 1, 2 with the one edge 0-1 and the root 0.
enum Phase { atCount, atEdge, atRoot, atQuery };
const char* const leadIn[] = {"", "3\n", "3\n0 1\n-1 -1\n", "3\n0 1\n-1 -1\n0\n"};

struct HostileCase {
    const char* name;
    Phase phase;
    std::string typed;  // what follows the lead-in; the input ends after it
    std::string tail;   // what the dialogue writes after the lead-in's output
    int status;
    std::string err = "";
};

// Names the case in test reports instead of dumping its bytes.
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileToken : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileToken, GetsItsExactAnswer) {
    const HostileCase& c = GetParam();
    // The lead-in's own output is checked by the transcripts; cut off at end of input, it ends
    // with the line end that finished its waiting prompt.
    const Outcome lead = dialogue(leadIn[c.phase]);
    ASSERT_EQ(lead.out.back(), '\n');
    const std::string leadOut = lead.out.substr(0, lead.out.size() - 1);

    const Outcome run = dialogue(leadIn[c.phase] + c.typed);
    EXPECT_EQ(run.out, leadOut + c.tail);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
}

const std::string manyDigits(1000000, '7');
std::string highBytes() {
    std::string bytes;
    for (int b = 0x80; b <= 0xFF; ++b) {
        bytes += static_cast<char>(b);
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogue, HostileToken,
    ::testing::Values(
        // The count: only a plain int from 0 to the limit is taken; a failed read gives 0.
        HostileCase{"CountWithPlusSign", atCount, "+5\n", entryText(4) + "\n", 1},
        HostileCase{"CountMinusZero", atCount, "-0\n", entryText(-1) + "\n", 1},
        HostileCase{"CountThenNegativeId", atCount, "5-3\n", entryText(4) + "\n", 1},
        HostileCase{"CountWithFraction", atCount, "1.5\n", entryText(0) + retry + "\n", 1},
        HostileCase{"CountMinusOne", atCount, "-1\n", refusedCount, 1},
        HostileCase{"CountJustPastTheLimit", atCount, "10000001\n", refusedCount, 1},
        HostileCase{"CountIntMax", atCount, "2147483647\n", refusedCount, 1},
        HostileCase{"CountPastIntMax", atCount, "2147483648\n", refusedCount, 1},
        HostileCase{"CountIntMin", atCount, "-2147483648\n", refusedCount, 1},
        HostileCase{"CountPastIntMin", atCount, "-2147483649\n", refusedCount, 1},
        // Read as a wider integer and narrowed, these would pass for 1 and 0.
        HostileCase{"CountPastUintMax", atCount, "4294967297\n", refusedCount, 1},
        HostileCase{"CountTwoToThe32", atCount, "4294967296\n", refusedCount, 1},
        HostileCase{"CountMillionDigits", atCount, manyDigits + "\n", refusedCount, 1},
        HostileCase{"CountNulBytes", atCount, std::string("\0\0\n", 3),
                    entryText(-1) + retry + "\n", 1},
        // An edge id too large for an int is retried with the rest of its line thrown away:
        // the 1 behind it is lost, so 2 and -1 make the next pair, which ends the entry.
        HostileCase{"EdgeIdPastIntMax", atEdge, "99999999999 1\n2\n-1\n", retry + rootPrompt + "\n",
                    1},
        HostileCase{"EdgeIdLoneMinus", atEdge, "- 1\n2\n-1\n", retry + rootPrompt + "\n", 1},
        // The root is read once with no retry: one that is no vertex is refused, a clamped
        // value like any other.
        HostileCase{"RootNegative", atRoot, "-3\n", refusedRoot("-3"), 1, refusedRootError},
        HostileCase{"RootEqualToTheCount", atRoot, "3\n", refusedRoot("3"), 1, refusedRootError},
        HostileCase{"RootPastIntMax", atRoot, "99999999999\n", refusedRoot("2147483647"), 1,
                    refusedRootError},
        HostileCase{"RootPastIntMin", atRoot, "-99999999999\n", refusedRoot("-2147483648"), 1,
                    refusedRootError},
        // Queries: whatever is no int costs one retry and the rest of its line.
        HostileCase{"QueryWithPlusSign", atQuery, "+1\n", yes(1, 1) + queryPrompt + "\n", 0},
        HostileCase{"QueryMinusZero", atQuery, "-0\n", yes(0, 0) + queryPrompt + "\n", 0},
        HostileCase{"QueryDifference", atQuery, "5-3\n",
                    outOfRange("5") + queryPrompt + outOfRange("-3") + queryPrompt + "\n", 0},
        HostileCase{"QueryFraction", atQuery, "1.5\n", yes(1, 1) + queryPrompt + retry + "\n", 0},
        HostileCase{"QueryHex", atQuery, "0x10\n", yes(0, 0) + queryPrompt + retry + "\n", 0},
        HostileCase{"QueryIntMax", atQuery, "2147483647\n",
                    outOfRange("2147483647") + queryPrompt + "\n", 0},
        HostileCase{"QueryIntMin", atQuery, "-2147483648\n",
                    outOfRange("-2147483648") + queryPrompt + "\n", 0},
        HostileCase{"QueryPastIntMax", atQuery, "2147483648 2\n1\n",
                    retry + yes(1, 1) + queryPrompt + "\n", 0},
        HostileCase{"QueryPastIntMin", atQuery, "-2147483649 2\n1\n",
                    retry + yes(1, 1) + queryPrompt + "\n", 0},
        HostileCase{"QueryPastUintMax", atQuery, "4294967297 2\n2\n",
                    retry + no("2") + queryPrompt + "\n", 0},
        HostileCase{"QueryLoneMinus", atQuery, "-\n1\n", retry + yes(1, 1) + queryPrompt + "\n", 0},
        HostileCase{"QueryMillionDigits", atQuery, manyDigits + " 2\n1\n",
                    retry + yes(1, 1) + queryPrompt + "\n", 0},
        HostileCase{"QueryNulBytes", atQuery, std::string("\0\0 2\n1\n", 7),
                    retry + yes(1, 1) + queryPrompt + "\n", 0},
        HostileCase{"QueryHighBytes", atQuery, highBytes() + " 2\n1\n",
                    retry + yes(1, 1) + queryPrompt + "\n", 0},
        HostileCase{"QueryCrlfLineEnds", atQuery, "1\r\n2\r\n",
                    yes(1, 1) + queryPrompt + no("2") + queryPrompt + "\n", 0},
        HostileCase{"QueryTabs", atQuery, "\t1\t\t2\t\n",
                    yes(1, 1) + queryPrompt + no("2") + queryPrompt + "\n", 0},
        HostileCase{"QueryWithoutLineEnd", atQuery, "\n\n  1", yes(1, 1) + queryPrompt + "\n", 0}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// End of input at every byte

std::string sampleSession() {
    std::ifstream file(TRANSCRIPTS_DIR "/session.in", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Hands its text to the dialogue one line at a time and notes how much the dialogue had written
// each time it asked for more: that is the session's output while it waits at a prompt.
class LineByLine : public std::streambuf {
  public:
    LineByLine(std::string text, const CappedOutput& out) : text_(std::move(text)), out_(out) {}
    // waits()[i]: the length of the output when the dialogue asked for input beyond line i.
    const std::vector<std::size_t>& waits() const { return waits_; }

  protected:
    int_type underflow() override {
        waits_.push_back(out_.str().size());
        if (next_ == text_.size()) {
            return traits_type::eof();
        }
        std::size_t end = text_.find('\n', next_);
        end = end == std::string::npos ? text_.size() : end + 1;
        line_ = text_.substr(next_, end - next_);
        next_ = end;
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(line_[0]);
    }

  private:
    std::string text_;
    const CappedOutput& out_;
    std::string line_;
    std::size_t next_ = 0;
    std::vector<std::size_t> waits_;
};

TEST(EndOfInput, EveryCutOfASessionEndsAtOnceWithThePhasesStatus) {
    const std::string input = sampleSession();
    ASSERT_FALSE(input.empty());
    // The root stands alone on the line after the pair that ends the edges.
    const std::size_t rootEnd = input.find("-1 -1\n") + 7;
    ASSERT_EQ(input.substr(rootEnd - 1, 2), "0\n");

    // What the whole session has written each time it waits for its next line.
    CappedOutput out, err;
    std::vector<std::size_t> waits;
    {
        LineByLine lines(input, out);
        DialogueStreams streams(&lines, &out, &err);
        ASSERT_EQ(runDialogue(), 0);
        waits = lines.waits();
    }
    const std::string whole = out.str();

    std::size_t linesDone = 0;
    for (std::size_t cut = 0; cut <= input.size(); ++cut) {
        SCOPED_TRACE("input cut after " + std::to_string(cut) + " bytes");
        const Outcome run = dialogue(input.substr(0, cut));
        EXPECT_EQ(run.status, cut >= rootEnd ? 0 : 1);
        ASSERT_FALSE(run.out.empty());
        EXPECT_EQ(run.out.back(), '\n');
        EXPECT_EQ(run.err, "");
        if (cut == 0 || input[cut - 1] == '\n') {
            ASSERT_LT(linesDone, waits.size());
            EXPECT_EQ(run.out, whole.substr(0, waits[linesDone]) + "\n");
            ++linesDone;
        }
    }
}

// The vertex limit the dialogue is given is the one it enforces and names.
TEST(Dialogue, EnforcesTheVertexLimitItIsGiven) {
    const std::string refused = "Number of nodes must be between 0 and 64 (inclusive). Abort.\n";
    const Outcome above = dialogue("65\n", 64);
    EXPECT_EQ(above.out.substr(above.out.size() - refused.size()), refused);
    EXPECT_EQ(above.status, 1);
    const Outcome at = dialogue("64\n", 64);
    EXPECT_NE(at.out.find("NOTE: All vertex IDs must be from zero to 63 (inclusive)\n"),
              std::string::npos);
    EXPECT_EQ(at.out.find("Abort."), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Failures of the surroundings

// Hands over its text, then fails to read as the program's own buffer over file descriptor 0
// does: it keeps the error and answers the end of input.
class FailingInput : public SystemBuffer {
  public:
    explicit FailingInput(std::string text) : SystemBuffer(-1), text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

  protected:
    int_type underflow() override {
        error = EIO;
        return traits_type::eof();
    }

  private:
    std::string text_;
};

// A read error between two tokens ends the run where the end of input would have ended it. (One
// inside a token ends it at once: the token may not be whole.)
TEST(ReadError, EveryCutOfASessionEndsAsAtEndOfInputButNamedAndWithStatus1) {
    const std::string input = sampleSession();
    for (std::size_t cut = 0; cut <= input.size(); ++cut) {
        if (cut > 0 && !std::isspace(static_cast<unsigned char>(input[cut - 1]))) {
            continue;
        }
        SCOPED_TRACE("read error after " + std::to_string(cut) + " bytes");
        FailingInput failing(input.substr(0, cut));
        const Outcome run = dialogue(&failing);
        EXPECT_EQ(run.out, dialogue(input.substr(0, cut)).out);
        EXPECT_EQ(run.err, "graph-paths: cannot read standard input: Input/output error\n");
        EXPECT_EQ(run.status, 1);
    }
}

// Takes the first limit bytes of output, then fails: short writes, failed flushes.
class FailingOutput : public std::streambuf {
  public:
    explicit FailingOutput(std::size_t limit) : limit_(limit) {}
    const std::string& str() const { return text_; }

  protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        const char one = traits_type::to_char_type(c);
        return xsputn(&one, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const std::size_t taken = std::min(static_cast<std::size_t>(n), limit_ - text_.size());
        text_.append(s, taken);
        return static_cast<std::streamsize>(taken);
    }
    int sync() override { return text_.size() < limit_ ? 0 : -1; }

  private:
    std::size_t limit_;
    std::string text_;
};

TEST(WriteError, OutputLostAtAnyPointEndsTheRunNamedAndWithStatus1) {
    const std::string input = sampleSession();
    const std::string whole = dialogue(input).out;
    for (std::size_t limit = 0; limit < whole.size(); ++limit) {
        // Every line end, and a byte now and then inside a line.
        if (limit > 0 && whole[limit - 1] != '\n' && limit % 61 != 0) {
            continue;
        }
        SCOPED_TRACE("output lost after " + std::to_string(limit) + " bytes");
        std::stringbuf in(input, std::ios::in);
        FailingOutput out(limit);
        CappedOutput err;
        const int status = runDialogueOn(&in, &out, &err);
        EXPECT_EQ(out.str(), whole.substr(0, limit));
        EXPECT_EQ(err.str(), "graph-paths: cannot write standard output\n");
        EXPECT_EQ(status, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Out of memory: this test program's operator new fails on demand, and counts what is live.

long allocationsBeforeFailure = -1;  // the allocation that fails, counted down; -1 for none
long liveAllocations = 0;

void* allocate(std::size_t size) {
    if (allocationsBeforeFailure > 0 && --allocationsBeforeFailure == 0) {
        throw std::bad_alloc();
    }
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    ++liveAllocations;
    return p;
}

void release(void* p) noexcept {
    if (p != nullptr) {
        --liveAllocations;
        std::free(p);
    }
}

// Takes any output, keeps the first bytes of it and allocates nothing.
class FixedOutput : public std::streambuf {
  public:
    std::string str() const { return std::string(text_, length_); }

  protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n && length_ < sizeof text_; ++i) {
            text_[length_++] = s[i];
        }
        return n;
    }
    int_type overflow(int_type c) override {
        const char one = traits_type::to_char_type(c);
        xsputn(&one, 1);
        return traits_type::not_eof(c);
    }

  private:
    char text_[256];
    std::size_t length_ = 0;
};

TEST(OutOfMemory, EveryAllocationThatFailsEndsTheRunInOrder) {
    const std::string input = sampleSession();
    ASSERT_EQ(dialogue(input).status, 0);  // the library's own first-use allocations are done
    long failing = 1;
    for (;; ++failing) {
        SCOPED_TRACE("allocation " + std::to_string(failing) + " fails");
        std::stringbuf in(input, std::ios::in);
        LineCounter out;
        FixedOutput err;
        int status;
        long liveBefore, liveAfter;
        bool failed;
        {
            DialogueStreams streams(&in, &out, &err);
            liveBefore = liveAllocations;
            allocationsBeforeFailure = failing;
            status = runDialogue();
            failed = allocationsBeforeFailure == 0;
            allocationsBeforeFailure = -1;
            liveAfter = liveAllocations;
        }
        if (!failed) {
            // The session makes fewer allocations than that: every one has failed once.
            EXPECT_EQ(status, 0);
            break;
        }
        EXPECT_EQ(status, 1);
        EXPECT_EQ(err.str(), "graph-paths: out of memory\n");
        EXPECT_EQ(liveAfter, liveBefore) << "what was built is not all freed";
    }
    // The graph's heads and entries, the search's arrays and its queue.
    EXPECT_GT(failing, 10);
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
