// The whole dialogue driven in-process: hostile tokens at every kind of prompt, and a session
// whose input is cut short at every byte.
#define GRAPH_PATHS_NO_MAIN
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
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

// Runs the dialogue with the buffer as its standard input, as the program runs it on its own.
Outcome dialogue(std::streambuf* input) {
    std::ostringstream out, err;
    int status;
    {
        DialogueStreams streams(input, out.rdbuf(), err.rdbuf());
        status = runDialogue();
    }
    return {out.str(), err.str(), status};
}

Outcome dialogue(const std::string& input) {
    std::stringbuf buffer(input, std::ios::in);
    return dialogue(&buffer);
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
        HostileCase{"CountIntMax", atCount, "2147483647\n", refusedCount, 1},
        HostileCase{"CountPastIntMax", atCount, "2147483648\n", refusedCount, 1},
        HostileCase{"CountIntMin", atCount, "-2147483648\n", refusedCount, 1},
        HostileCase{"CountPastIntMin", atCount, "-2147483649\n", refusedCount, 1},
        HostileCase{"CountMillionDigits", atCount, manyDigits + "\n", refusedCount, 1},
        HostileCase{"CountNulBytes", atCount, std::string("\0\0\n", 3),
                    entryText(-1) + retry + "\n", 1},
        // An edge id too large for an int is retried with the rest of its line thrown away:
        // the 1 behind it is lost, so 2 and -1 make the next pair, which ends the entry.
        HostileCase{"EdgeIdPastIntMax", atEdge, "99999999999 1\n2\n-1\n", retry + rootPrompt + "\n",
                    1},
        HostileCase{"EdgeIdLoneMinus", atEdge, "- 1\n2\n-1\n", retry + rootPrompt + "\n", 1},
        // The root is read once with no retry: a clamped value is refused like any other.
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
    LineByLine(std::string text, const std::ostringstream& out)
        : text_(std::move(text)), out_(out) {}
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
    const std::ostringstream& out_;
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
    std::ostringstream out, err;
    std::vector<std::size_t> waits;
    {
        LineByLine lines(input, out);
        DialogueStreams streams(&lines, out.rdbuf(), err.rdbuf());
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

}  // namespace
