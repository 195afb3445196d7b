// The built program run as a process, in the surroundings a script or a terminal gives it:
// input and output that fail in every way they can, a closed pipe, a memory limit, the command
// line, and the write calls that carry its output, each line in one write as soon as it ends.
#include <signal.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "launch.h"

namespace {

const std::string sessionIn = readFile(TRANSCRIPTS_DIR "/session.in");
const std::string sessionOut = readFile(TRANSCRIPTS_DIR "/session.out");

// The session's output while it waits at its count-th edge prompt, finished with a line end:
// what it writes when its input ends there, as the end-of-input tests check byte for byte.
std::string waitingAtEdgePrompt(int count) {
    const std::string prompt = "(separated by a space, then return): ";
    std::size_t end = 0;
    for (int i = 0; i < count; ++i) {
        end = sessionOut.find(prompt, end) + prompt.size();
    }
    return sessionOut.substr(0, end) + "\n";
}

// Where the first query prompt begins in the session's output: everything before it is graph
// entry and search.
std::size_t searchEnd() {
    return sessionOut.find("\nWhich vertex would you like to test against");
}

// The input "n, no edge, the root 0" and what the dialogue writes for it up to the search.
const std::string greeting =
    "Undirected Graphs - Paths BREADTH-First-Search (Solution) \n"
    " How many nodes do you want in your graph(ex: 6)? ";
std::string withoutEdgesInput(int n) {
    return std::to_string(n) + "\n-1 -1\n0\n";
}
std::string withoutEdgesUpToTheSearch(int n) {
    const std::string upper = std::to_string(n - 1);
    return greeting + "NOTE: All vertex IDs must be from zero to " + upper +
           " (inclusive)\n"
           "Enter pairs of ids, or any negative pair of values when done entering pairs\n"
           "Example: : 0 1 1 2 2 3 3 4 4 5 0 5 -1 -1 \n"
           "\nEnter 2 vertex IDs (an edge pair), each between 0 and " +
           upper +
           " (separated by a space, then return): \n"
           "Ready to perform bfs (Breadth) search\n"
           "which vertex between 0 and " +
           upper +
           "(inclusive) would you like to study ?  (ex: 0)Building Path Object to study vertex "
           "# 0\n"
           " Using Breadth-First-Serach... \n";
}

// The whole output of that input followed by the query 1: the search from 0 reaches 0 alone,
// and each of the two dumps is one line of about 4n bytes.
std::string withoutEdgesOutput(int n) {
    std::string fromVertex, distanceTo = "0, ";
    for (int i = 0; i < n; ++i) {
        fromVertex += "-1, ";
        distanceTo += i > 0 ? "-1, " : "";
    }
    const std::string prompt = "\nWhich vertex would you like to test against 0,  between 0 and " +
                               std::to_string(n - 1) + " (enter a space, then return): ";
    return withoutEdgesUpToTheSearch(n) +
           "Enqueue 0\nDequeue  0\ngetAdjVertices() find vertices adjacent to 0: \n"
           "\nThe fromVertex[ ] array data member of the Path instance contains: \n" +
           fromVertex +
           "\n"
           "\nThe distanceTo[ ] array data member of the Path instance contains: \n" +
           distanceTo + "\n" + prompt + "NO.  There is NO path from 0 to 1.\n" + prompt + "\n";
}

// ---------------------------------------------------------------------------------------------
// Failing surroundings: each ends the run with status 1 and one line on standard error naming
// it, and standard output keeps what the dialogue wrote before.

struct Surroundings {
    const char* name;
    Launch launch;
    std::string out;  // standard output, exactly
    std::string err;
    int status;
    // A limit of memory or stack, which the sanitizers' shadow memory and frames do not fit.
    bool limitsMemory = false;
};

void PrintTo(const Surroundings& s, std::ostream* os) {
    *os << s.name;
}

void expectOutcome(const Surroundings& s) {
#ifdef GRAPH_PATHS_SANITIZE
    if (s.limitsMemory) {
        GTEST_SKIP() << "the sanitizers need more memory and stack than the limit allows";
    }
#endif
    const Outcome outcome = run(s.launch);
    EXPECT_EQ(outcome.out, s.out);
    EXPECT_EQ(outcome.err, s.err);
    EXPECT_EQ(outcome.status, s.status);
}

class FailingSurroundings : public ::testing::TestWithParam<Surroundings> {};

TEST_P(FailingSurroundings, EndTheRunWithTheirNamedLine) {
    expectOutcome(GetParam());
}

const std::string cannotRead = "graph-paths: cannot read standard input: ";
const std::string cannotWrite = "graph-paths: cannot write standard output: ";
// Within the edges: "6\n0 1\n0 2\n" and the first id of the next pair, read at the third edge
// prompt.
const std::size_t inEdges = 11;

std::vector<Surroundings> surroundings() {
    const std::size_t afterSearch = searchEnd();
    // The list heads fit the limit below, the search's arrays do not.
    const std::string hugeGraph = withoutEdgesInput(10000000);
    return {
        {"InputIsADirectory",
         {"exec \"$PROGRAM\" </", ""},
         greeting + "\n",
         cannotRead + "Is a directory\n",
         1},
        {"InputClosed",
         {"exec \"$PROGRAM\" <&-", ""},
         greeting + "\n",
         cannotRead + "Bad file descriptor\n",
         1},
        {"ReadErrorInTheQueries",
         {"LD_PRELOAD=\"$SHIM\" exec \"$PROGRAM\" <\"$INPUT\"",
          sessionIn,
          {"GP_SHIM_READ_FAIL_AFTER=" + std::to_string(sessionIn.size())}},
         sessionOut,
         cannotRead + "Input/output error\n",
         1},
        {"ReadErrorInTheEdges",
         {"LD_PRELOAD=\"$SHIM\" exec \"$PROGRAM\" <\"$INPUT\"",
          sessionIn,
          {"GP_SHIM_READ_FAIL_AFTER=" + std::to_string(inEdges)}},
         waitingAtEdgePrompt(3),
         cannotRead + "Input/output error\n",
         1},
        // A limit on the size of files (a shared server's quota) is a failure to name, not a
        // signal that ends the run unsaid.
        {"OutputPastAFileSizeLimit",
         {"ulimit -f 2 && exec \"$PROGRAM\" <\"$INPUT\" >\"$WORK/out.txt\"", sessionIn},
         "",
         cannotWrite + "File too large\n",
         1},
        {"OutputToAFullDevice",
         {"exec \"$PROGRAM\" <\"$INPUT\" >/dev/full", sessionIn},
         "",
         cannotWrite + "No space left on device\n",
         1},
        {"OutputFailingAfterTheSearch",
         {"LD_PRELOAD=\"$SHIM\" exec \"$PROGRAM\" <\"$INPUT\"",
          sessionIn,
          {"GP_SHIM_WRITE_FAIL_AFTER=" + std::to_string(afterSearch)}},
         sessionOut.substr(0, afterSearch),
         cannotWrite + "No space left on device\n",
         1},
        // Every write fails and the input never ends: the lost output alone must stop the run.
        {"EndlessInputToAFullDevice",
         {"yes 0 | \"$PROGRAM\" >/dev/full", "", {}, false, 5},
         "",
         cannotWrite + "No space left on device\n",
         1},
        // Nothing is typed: the prompt, lost, must not wait for an answer.
        {"OutputLostWhileInputStaysSilent",
         {"exec \"$PROGRAM\" >/dev/full", "", {}, false, 1, true},
         "",
         cannotWrite + "No space left on device\n",
         1},
        // A file system that reports a lost write only when the file is closed.
        {"CloseOfStandardOutputFails",
         {"LD_PRELOAD=\"$SHIM\" exec \"$PROGRAM\" <\"$INPUT\"",
          sessionIn,
          {"GP_SHIM_CLOSE_FAIL=1"}},
         sessionOut,
         cannotWrite + "Input/output error\n",
         1},
        // Output lost once is named once, however it shows.
        {"CloseFailsAfterAFailedWrite",
         {"LD_PRELOAD=\"$SHIM\" exec \"$PROGRAM\" <\"$INPUT\"",
          sessionIn,
          {"GP_SHIM_CLOSE_FAIL=1", "GP_SHIM_WRITE_FAIL_AFTER=" + std::to_string(afterSearch)}},
         sessionOut.substr(0, afterSearch),
         cannotWrite + "No space left on device\n",
         1},
        {"MemoryLimit",
         {"ulimit -v 150000 && exec \"$PROGRAM\" <\"$INPUT\"", hugeGraph},
         withoutEdgesUpToTheSearch(10000000),
         "graph-paths: out of memory\n",
         1,
         true},
    };
}

std::string nameOf(const ::testing::TestParamInfo<Surroundings>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Process, FailingSurroundings, ::testing::ValuesIn(surroundings()), nameOf);

// ---------------------------------------------------------------------------------------------
// Odd but healthy surroundings: descriptors left non-blocking, a slow writer, a late reader, a
// small stack, reads and writes in pieces. None is a failure: the run is the one that ordinary
// surroundings give, every byte of it.

class HealthySurroundings : public ::testing::TestWithParam<Surroundings> {};

TEST_P(HealthySurroundings, GiveTheOrdinaryRun) {
    expectOutcome(GetParam());
}

// A graph whose dumps are lines longer than standard output's 64 KiB buffer.
const int wideGraph = 20000;

std::vector<Surroundings> healthySurroundings() {
    const std::string wideIn = withoutEdgesInput(wideGraph) + "1\n";
    const std::string wideOut = withoutEdgesOutput(wideGraph);
    // The session with its one non-integer query turned into a byte above 0x7F that begins a
    // read, as a terminal hands over a line: a character, not the end of input.
    std::string highByteIn = sessionIn;
    highByteIn.replace(highByteIn.find("\nx\n"), 3, "\n\xff\n");
    const std::string shim = "LD_PRELOAD=\"$SHIM\" ";
    return {
        {"InputNonBlockingWithASlowWriter",
         {"{ sleep 0.2; head -c 12 \"$INPUT\"; sleep 0.2; tail -c +13 \"$INPUT\"; } | " + shim +
              "GP_SHIM_NONBLOCK=0 \"$PROGRAM\"",
          sessionIn},
         sessionOut,
         "",
         0},
        // The reader comes only when the output has long filled the pipe.
        // A writer that answers each prompt only once it is shown, as a person or an expect-style
        // script does: the program must wait for its input to be readable, or both wait for ever.
        {"InputNonBlockingWithAWriterThatWaitsForEachPrompt",
         // The output is there before the writer first looks at it, whichever shell runs first.
         {"mkfifo \"$WORK/q\" && : >\"$WORK/o\" || exit 1; { " + shim +
              "GP_SHIM_NONBLOCK=0 \"$PROGRAM\" <\"$WORK/q\" >\"$WORK/o\"; echo $? >\"$STATUS\"; } &"
              "exec 3>\"$WORK/q\"; shown=0; "
              "while IFS= read -r answer; do "
              "  while size=$(wc -c <\"$WORK/o\"); "
              "        [ \"$size\" -le \"$shown\" ] || [ -z \"$(tail -c 1 \"$WORK/o\")\" ]; do "
              "    sleep 0.01; done; "
              "  shown=$size; printf '%s\\n' \"$answer\" >&3; "
              "done <\"$INPUT\"; exec 3>&-; wait; cat \"$WORK/o\"; exit \"$(cat \"$STATUS\")\"",
          sessionIn,
          {},
          false,
          10},
         sessionOut,
         "",
         0},
        // Each wait for a descriptor to be ready interrupted once by a signal, and waited again.
        {"InputWaitInterruptedBySignals",
         {"{ sleep 0.2; head -c 12 \"$INPUT\"; sleep 0.2; tail -c +13 \"$INPUT\"; } | " + shim +
              "GP_SHIM_NONBLOCK=0 GP_SHIM_EINTR=1 \"$PROGRAM\"",
          sessionIn},
         sessionOut,
         "",
         0},
        {"OutputWaitInterruptedBySignals",
         {"{ " + shim +
              "GP_SHIM_NONBLOCK=1 GP_SHIM_EINTR=1 \"$PROGRAM\" <\"$INPUT\"; echo $? >\"$STATUS\"; "
              "} | "
              "{ sleep 0.3; cat; }; exit \"$(cat \"$STATUS\")\"",
          wideIn},
         wideOut,
         "",
         0},
        {"OutputNonBlockingWithALateReader",
         {"{ " + shim +
              "GP_SHIM_NONBLOCK=1 \"$PROGRAM\" <\"$INPUT\"; echo $? >\"$STATUS\"; } | "
              "{ sleep 0.3; cat; }; exit \"$(cat \"$STATUS\")\"",
          wideIn},
         wideOut,
         "",
         0},
        {"LinesLongerThanTheOutputBuffer",
         {"exec \"$PROGRAM\" <\"$INPUT\"", wideIn},
         wideOut,
         "",
         0},
        {"LongLinesInPartialAndInterruptedWrites",
         {shim + "exec \"$PROGRAM\" <\"$INPUT\"",
          wideIn,
          {"GP_SHIM_WRITE_MAX=4093", "GP_SHIM_EINTR=1"}},
         wideOut,
         "",
         0},
        {"HighByteBeginningARead",
         {shim + "exec \"$PROGRAM\" <\"$INPUT\"", highByteIn, {"GP_SHIM_READ_LINES=1"}},
         sessionOut,
         "",
         0},
        {"StackOf64KiB",
         {"ulimit -s 64 && exec \"$PROGRAM\" <\"$INPUT\"", sessionIn},
         sessionOut,
         "",
         0,
         true},
    };
}

INSTANTIATE_TEST_SUITE_P(Process, HealthySurroundings, ::testing::ValuesIn(healthySurroundings()),
                         nameOf);

// A closed pipe ends the program as it ends every filter: by SIGPIPE, with nothing said.
TEST(Process, AClosedPipeEndsTheRunBySigpipe) {
    Launch setup{"exec \"$PROGRAM\" <\"$INPUT\"", sessionIn};
    setup.closedPipe = true;
    const Outcome outcome = run(setup);
    EXPECT_EQ(outcome.status, 128 + SIGPIPE);
    EXPECT_EQ(outcome.err, "");
}

// A pipe that takes one byte per write, and reads and writes interrupted every other call: the
// same bytes arrive, and the run ends as usual.
TEST(Process, PartialAndInterruptedCallsLoseNothing) {
    for (const char* limit : {"GP_SHIM_WRITE_MAX=1", "GP_SHIM_WRITE_MAX=7"}) {
        SCOPED_TRACE(limit);
        const Outcome outcome = run({"LD_PRELOAD=\"$SHIM\" exec \"$PROGRAM\" <\"$INPUT\"",
                                     sessionIn,
                                     {limit, "GP_SHIM_EINTR=1", "GP_SHIM_READ_LINES=1"}});
        EXPECT_EQ(outcome.out, sessionOut);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.status, 0);
    }
}

// ---------------------------------------------------------------------------------------------
// The write calls: every line end is a flush, so a reader sees each line the moment it is done,
// and the program makes no more write calls than that.

// The texts that begin with a newline of their own, an empty line or the end of an answered
// prompt, which is no line end of the program's and needs no flush; and the greeting's own.
const char* const afterPlainNewline[] = {
    "Enter 2 vertex IDs", "Adjacencies:",   "Ready to perform", "The fromVertex",
    "The distanceTo",     "Which vertex w", " How many nodes",
};

void expectAWritePerLineEnd(const std::string& input) {
    // A terminal hands over one line per read, so a prompt's write is followed by a read.
    const Outcome outcome =
        run({"GP_SHIM_LOG=\"$LOG\" LD_PRELOAD=\"$SHIM\" exec \"$PROGRAM\" <\"$INPUT\"",
             input,
             {"GP_SHIM_READ_LINES=1"}});
    ASSERT_EQ(outcome.err, "");
    // Where each write ended in the output, and whether a read came next.
    std::vector<std::size_t> ends;
    std::vector<bool> readNext;
    std::istringstream log(outcome.log);
    std::string event;
    std::size_t at = 0;
    while (log >> event) {
        if (event == "w") {
            std::size_t bytes;
            log >> bytes;
            at += bytes;
            ends.push_back(at);
            readNext.push_back(false);
        } else if (!readNext.empty()) {
            readNext.back() = true;
        }
    }
    ASSERT_EQ(at, outcome.out.size()) << "the log does not account for every byte";
    std::size_t lines = 0;
    for (std::size_t i = 0; i < outcome.out.size(); ++i) {
        lines += outcome.out[i] == '\n';
    }
    EXPECT_LE(ends.size(), lines) << "more write calls than lines";

    std::size_t nextEnd = 0;
    for (std::size_t i = 0; i < outcome.out.size(); ++i) {
        while (nextEnd < ends.size() && ends[nextEnd] <= i) {
            ++nextEnd;
        }
        if (outcome.out[i] != '\n') {
            continue;
        }
        bool plain = false;
        for (const char* text : afterPlainNewline) {
            plain = plain || outcome.out.compare(i + 1, std::strlen(text), text) == 0;
        }
        if (!plain) {
            ASSERT_TRUE(nextEnd < ends.size() && ends[nextEnd] == i + 1)
                << "no flush at the line end at byte " << i << ", after: "
                << outcome.out.substr(outcome.out.rfind('\n', i - 1) + 1,
                                      i - outcome.out.rfind('\n', i - 1));
        }
    }
    for (std::size_t w = 0; w < ends.size(); ++w) {
        const bool lineEnd = outcome.out[ends[w] - 1] == '\n';
        EXPECT_TRUE(lineEnd || readNext[w])
            << "a write that ends neither a line nor a prompt, at byte " << ends[w];
    }
}

TEST(Writes, OneWritePerLineEndInTheSession) {
    expectAWritePerLineEnd(sessionIn);
}

// The dumps of a 5000-vertex graph are lines of 20,000 bytes, longer than the buffer a line is
// put together in: each still leaves in one write.
TEST(Writes, OneWriteForALineLongerThanTheLineBuffer) {
    expectAWritePerLineEnd("5000\n-1 -1\n0\n4999\n");
}

// ---------------------------------------------------------------------------------------------
// The command line

TEST(CommandLine, AnswersHelpAndVersionAndRefusesAnythingElse) {
    // --help wins over --version, in either order.
    for (const char* arguments : {"--help", "--version --help", "--help --version"}) {
        SCOPED_TRACE(arguments);
        const Outcome help = run({std::string("exec \"$PROGRAM\" ") + arguments, ""});
        EXPECT_EQ(
            help.out.rfind("Usage: graph-paths [--dot FILE] [--frames DIR] [--dfs-frames DIR] "
                           "[--html FILE]\n                   [--help | --version]\n",
                           0),
            0u)
            << help.out;
        EXPECT_NE(help.out.find("Exit status:"), std::string::npos);
        EXPECT_EQ(help.out.substr(help.out.size() - 20), "See graph-paths(1).\n");
        EXPECT_EQ(help.err, "");
        EXPECT_EQ(help.status, 0);
    }

    const Outcome version = run({"exec \"$PROGRAM\" --version", ""});
    EXPECT_EQ(version.out, "graph-paths " GRAPH_PATHS_VERSION "\n");
    EXPECT_EQ(version.err, "");
    EXPECT_EQ(version.status, 0);

    // An argument not recognized wins over all the others, wherever it stands; the first such
    // is named.
    struct Refused {
        const char* arguments;
        const char* named;
    };
    for (const Refused& r :
         {Refused{"-h", "-h"}, Refused{"--verbose", "--verbose"}, Refused{"5", "5"},
          Refused{"''", ""}, Refused{"--", "--"}, Refused{"--help extra", "extra"},
          Refused{"extra --help", "extra"}, Refused{"--version one two", "one"}}) {
        SCOPED_TRACE(r.arguments);
        const Outcome bad = run({std::string("exec \"$PROGRAM\" ") + r.arguments, "3\n"});
        EXPECT_EQ(bad.out, "");
        EXPECT_EQ(bad.err, std::string("graph-paths: unrecognized argument '") + r.named +
                               "'\nTry 'graph-paths --help' for more information.\n");
        EXPECT_EQ(bad.status, 2);
    }

    const Outcome lost = run({"exec \"$PROGRAM\" --help >/dev/full", ""});
    EXPECT_EQ(lost.err, cannotWrite + "No space left on device\n");
    EXPECT_EQ(lost.status, 1);

    // Standard output is closed and checked after --help and --version too; after a bad
    // argument, which writes nothing there, a failed close is no failure of the run's.
    for (const char* arguments : {"--help", "--version"}) {
        SCOPED_TRACE(arguments);
        const Outcome closing =
            run({std::string("LD_PRELOAD=\"$SHIM\" exec \"$PROGRAM\" ") + arguments,
                 "",
                 {"GP_SHIM_CLOSE_FAIL=1"}});
        EXPECT_NE(closing.out, "");
        EXPECT_EQ(closing.err, cannotWrite + "Input/output error\n");
        EXPECT_EQ(closing.status, 1);
    }
    const Outcome refused =
        run({"LD_PRELOAD=\"$SHIM\" exec \"$PROGRAM\" --bad", "", {"GP_SHIM_CLOSE_FAIL=1"}});
    EXPECT_EQ(refused.err,
              "graph-paths: unrecognized argument '--bad'\n"
              "Try 'graph-paths --help' for more information.\n");
    EXPECT_EQ(refused.status, 2);
}

}  // namespace
