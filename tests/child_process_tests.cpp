// The library of child processes, on its own: a child given its input and heard out, its
// failures told apart, its standard error kept to its start, its group killed once it has ended,
// and a signal that comes while it runs ending it first.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <sstream>
#include <string>

#include "../lib/child_process.h"

namespace {

// What a run of sh -c SCRIPT made of input: how it ended, its output and its error.
struct Ran {
    int status;
    std::string output, errors;
    bool tooLate;
};
Ran run(const std::string& script, const std::string& input = "", int seconds = 0) {
    sigset_t none, callers;
    sigemptyset(&none);
    sigprocmask(SIG_BLOCK, nullptr, &callers);
    const child::SignalsCaught caught(none);
    child::ChildProcess process(child::onPath("sh"), {"sh", "-c", script}, callers);
    EXPECT_EQ(process.failure(), 0);
    Ran ran;
    ran.status = process.communicate(input, ran.output, ran.errors, caught.waitingMask(callers),
                                     std::numeric_limits<std::size_t>::max(), seconds);
    ran.tooLate = process.tooLate();
    return ran;
}

}  // namespace

TEST(ChildProcess, IsFoundOnPathAsAShellFindsIt) {
    EXPECT_EQ(child::onPath("sh").back(), 'h');
    EXPECT_EQ(child::onPath("no-such-program-anywhere"), "");
}

TEST(ChildProcess, IsGivenItsInputAndHeardOut) {
    // More than a pipe holds, both ways at once.
    const std::string input(1 << 20, 'x');
    const Ran ran = run("cat; echo said >&2", input);
    EXPECT_TRUE(WIFEXITED(ran.status) && WEXITSTATUS(ran.status) == 0);
    EXPECT_EQ(ran.output, input);
    EXPECT_EQ(ran.errors, "said\n");
}

TEST(ChildProcess, EndsAsItEndsWithOnlyTheStartOfItsErrorKept) {
    const Ran failed = run("echo first >&2; echo second >&2; exit 3");
    EXPECT_TRUE(WIFEXITED(failed.status) && WEXITSTATUS(failed.status) == 3);
    EXPECT_EQ(failed.errors.substr(0, failed.errors.find('\n')), "first");
    const Ran endless = run("head -c 10000000 /dev/zero >&2");
    EXPECT_LE(endless.errors.size(), child::ChildProcess::errorKept);
    const Ran killed = run("kill -9 $$");
    EXPECT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == 9);
    // One whose own child holds its pipes is not waited for past its end.
    const Ran helped = run("sleep 1000 & exit 5");
    EXPECT_TRUE(WIFEXITED(helped.status) && WEXITSTATUS(helped.status) == 5);
    // One that closes its pipes and ends later is waited for.
    const Ran late = run("exec >&- 2>&-; sleep 0.3; exit 4");
    EXPECT_TRUE(WIFEXITED(late.status) && WEXITSTATUS(late.status) == 4);
}

TEST(ChildProcess, WritesNoMoreOutputThanTheCallerKeeps) {
    sigset_t none, callers;
    sigemptyset(&none);
    sigprocmask(SIG_BLOCK, nullptr, &callers);
    const child::SignalsCaught caught(none);
    child::ChildProcess process(child::onPath("sh"), {"sh", "-c", "exec cat /dev/zero"}, callers);
    std::string output, errors;
    EXPECT_EQ(process.communicate("", output, errors, caught.waitingMask(callers), 100000), -1);
    EXPECT_TRUE(process.outputTooLarge());
    EXPECT_LE(output.size(), 100000u);
}

// Whether the process pid has ended: gone, or a zombie for its parent to reap.
bool hasEnded(pid_t pid) {
    if (::kill(pid, 0) != 0) {
        return true;
    }
    std::string state;
    if (FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r")) {
        char line[256] = {};
        if (std::fgets(line, sizeof line, stat) != nullptr) {
            state = line;
        }
        std::fclose(stat);
    }
    return state.find(") Z") != std::string::npos;
}

// No process of the child's own outlives it: one in its group, one that left the group for a
// session of its own, and one that a process of such a session started in turn; each script
// prints the pids to look for.
TEST(ChildProcess, LeavesNoChildOfItsOwnBehind) {
    for (const char* script :
         {"sleep 30 </dev/null >/dev/null 2>&1 & echo $!",
          "setsid sleep 30 </dev/null >/dev/null 2>&1 & echo $!",
          "setsid sh -c 'sleep 30 </dev/null >/dev/null 2>&1 & echo $!; echo $$; exec sleep 30' "
          "</dev/null 2>/dev/null & sleep 0.5"}) {
        SCOPED_TRACE(script);
        const Ran ran = run(script);
        std::istringstream pids(ran.output);
        int count = 0;
        for (pid_t left; pids >> left; ++count) {
            for (int tries = 0; !hasEnded(left); ++tries) {
                ASSERT_LT(tries, 100) << left << " still runs";
                ::usleep(10000);
            }
        }
        EXPECT_GE(count, 1);
    }
}

// One that does not end in the time it is given, running or stopped, is given up and killed.
TEST(ChildProcess, IsGivenUpWhenItTakesTooLong) {
    for (const char* script : {"echo started; exec sleep 30", "echo started; kill -STOP $$"}) {
        SCOPED_TRACE(script);
        const auto start = std::chrono::steady_clock::now();
        const Ran ran = run(script, "", 1);
        EXPECT_EQ(ran.status, -1);
        EXPECT_TRUE(ran.tooLate);
        EXPECT_EQ(ran.output, "started\n");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    }
    EXPECT_FALSE(run("exit 0", "", 1).tooLate);
}

TEST(ChildProcess, ASignalCaughtWhileItRunsEndsItFirst) {
    sigset_t ending, callers, held;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    sigprocmask(SIG_BLOCK, &ending, &callers);
    {
        const child::SignalsCaught caught(ending);
        child::ChildProcess process(child::onPath("sh"),
                                    {"sh", "-c", "kill -TERM $PPID; exec sleep 20"}, callers);
        std::string output, errors;
        EXPECT_EQ(process.communicate("", output, errors, caught.waitingMask(callers)), -1);
        EXPECT_EQ(child::caughtSignal, SIGTERM);
    }  // the child is killed and waited for here
    sigprocmask(SIG_SETMASK, &callers, nullptr);
    sigprocmask(SIG_BLOCK, nullptr, &held);
    EXPECT_EQ(sigismember(&held, SIGTERM), 0);
}
