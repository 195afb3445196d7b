// signals.h: the signals that end a run, held back or ignored for a while.
//
// A header-only library of POSIX and the C++ standard library alone, shared by the libraries
// beside it: the list of the signals that end a process by default and that another process may
// send (endingSignals), a mask that holds them back while something must not be cut short
// (SignalsHeld), and one signal ignored for a while (SignalIgnored). Each puts back what it
// changed when it goes.
//
// Contents:
//   endingSignals   the signals that end a run
//   SignalsHeld     those held back while it lives
//   SignalIgnored   one ignored while it lives

#ifndef SIGNALS_H
#define SIGNALS_H

#include <signal.h>
#include <unistd.h>

namespace signals {

// The signals that end a run by default and that a write holds back: every one whose default
// action ends a process and that another process may send (Ctrl-C, Ctrl-\\, SIGTERM, SIGHUP,
// the timers' and the user's, the real-time ones), but for those the system raises for a fault
// of the process itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT), which no
// mask may hold back, and SIGXFSZ, which a write past a size limit raises and is ignored while
// a file is written (SignalIgnored).
inline sigset_t endingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                             SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR
#ifdef SIGSTKFLT
                             ,
                             SIGSTKFLT
#endif
         }) {
        sigaddset(&signals, signal);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        sigaddset(&signals, signal);
    }
    return signals;
}

// Holds back the signals that end a run (endingSignals) while files are written under a
// temporary name. One that comes meanwhile still ends the run as it always does, but only when
// the destructor runs, once the temporary file has been put in place or removed: so no signal
// leaves one behind. A SIGPIPE that the process raised itself, writing to a reader gone (a
// failure named as such), is no signal of anyone's and is dropped then. Declared before the file
// it guards, so that it outlives it.
class SignalsHeld {
  private:
    sigset_t previous;  // the mask to go back to: the caller's

  public:
    SignalsHeld() {
        const sigset_t held = endingSignals();
        sigprocmask(SIG_BLOCK, &held, &previous);
    }
    ~SignalsHeld() {
        sigset_t pending, brokenPipe;
        sigemptyset(&brokenPipe);
        sigaddset(&brokenPipe, SIGPIPE);
        bool sent = false;  // a SIGPIPE from another process, to be taken as it would have been
        if (sigismember(&previous, SIGPIPE) == 0 && sigpending(&pending) == 0 &&
            sigismember(&pending, SIGPIPE) == 1) {
            siginfo_t info;
            const timespec now = {0, 0};
            sent = sigtimedwait(&brokenPipe, &info, &now) == SIGPIPE &&
                   !(info.si_code == SI_USER && info.si_pid == ::getpid());
        }
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        if (sent) {
            ::raise(SIGPIPE);
        }
    }
    // A copy would put the old mask back twice.
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

    // The signals that were held before, by whoever started the program: those stay held.
    const sigset_t& before() const { return previous; }
};

// Ignores a signal while it lives, and puts its action back after: SIGPIPE while a drawing goes
// to a reader that may leave, so that the write fails with EPIPE, and SIGXFSZ while a file is
// written, so that a limit on the size of files fails the write with EFBIG. Either is then a
// failure to name, not the end of the run.
class SignalIgnored {
  private:
    int signal;                 // the signal ignored
    struct sigaction previous;  // its action before

  public:
    explicit SignalIgnored(int _signal) : signal(_signal) {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigaction(signal, &ignore, &previous);
    }
    ~SignalIgnored() { sigaction(signal, &previous, nullptr); }
    // A copy would put the old action back twice.
    SignalIgnored(const SignalIgnored&) = delete;
    SignalIgnored& operator=(const SignalIgnored&) = delete;
};

}  // namespace signals

#endif  // SIGNALS_H
