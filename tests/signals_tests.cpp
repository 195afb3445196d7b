// The library of the signals that end a run, on its own: which they are, held while a mask lives
// and ignored while an action does, and each put back after.
#include <gtest/gtest.h>

#include "../lib/signals.h"

TEST(Signals, EndingAreThoseAnotherProcessSendsToEndARun) {
    const sigset_t ending = signals::endingSignals();
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGUSR1, SIGALRM, SIGPWR,
                             SIGRTMIN, SIGRTMIN + 3, SIGRTMAX}) {
        EXPECT_EQ(sigismember(&ending, signal), 1) << signal;
    }
    // Not those the system raises for a fault of the process, which no mask may hold back, nor
    // SIGXFSZ, ignored instead, nor those that do not end a run.
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGKILL, SIGSTOP, SIGXFSZ,
                             SIGCHLD, SIGWINCH, SIGCONT}) {
        EXPECT_EQ(sigismember(&ending, signal), 0) << signal;
    }
}

TEST(Signals, AreHeldAndIgnoredWhileTheyLiveAndPutBackAfter) {
    sigset_t before, during, after;
    sigprocmask(SIG_BLOCK, nullptr, &before);
    struct sigaction pipeBefore, pipeDuring, pipeAfter;
    sigaction(SIGPIPE, nullptr, &pipeBefore);
    {
        const signals::SignalsHeld held;
        const signals::SignalIgnored ignored(SIGPIPE);
        sigprocmask(SIG_BLOCK, nullptr, &during);
        sigaction(SIGPIPE, nullptr, &pipeDuring);
        EXPECT_EQ(sigismember(&during, SIGINT), 1);
        EXPECT_EQ(sigismember(&during, SIGRTMAX), 1);
        EXPECT_EQ(pipeDuring.sa_handler, SIG_IGN);
        EXPECT_EQ(sigismember(&held.before(), SIGINT), sigismember(&before, SIGINT));
    }
    sigprocmask(SIG_BLOCK, nullptr, &after);
    sigaction(SIGPIPE, nullptr, &pipeAfter);
    for (int signal = 1; signal < NSIG; ++signal) {
        EXPECT_EQ(sigismember(&after, signal), sigismember(&before, signal)) << signal;
    }
    EXPECT_EQ(pipeAfter.sa_handler, pipeBefore.sa_handler);
}
