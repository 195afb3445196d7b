// child_process.h: a program run as a child process, held at arm's length.
//
// A header-only library of POSIX and the C++ standard library alone, which knows nothing of the
// program it runs. The child runs in a process group of its own, with the caller's signal mask,
// its standard input, output and error on pipes of its own; it is given its input, its output
// and the start of its error are collected, and it is always waited for, its whole family killed
// once it has ended or when it is given up (its group, and every process of its own that left the
// group, which the caller takes in as their subreaper), so that no way out of the caller leaves
// it or a child of its own behind. A child that does not end within the time the caller gives it
// is given up. The signals that end the caller are caught while it runs, so that the caller ends
// it first. Linux's: its subreapers and /proc.
//
// Contents:
//   onPath          where a command is found on PATH
//   caughtSignal, SignalsCaught   the signals caught while a child runs
//   ChildProcess    the child, its pipes, and the wait for it

#ifndef CHILD_PROCESS_H
#define CHILD_PROCESS_H

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

extern char** environ;  // what a child is started with: the caller's own environment

namespace child {

// Where a command called name is found on PATH, as a shell finds it: the first executable
// regular file of that name in PATH's directories, an empty one standing for the working
// directory. Empty if there is none.
inline std::string onPath(const char* name) {
    const char* variable = std::getenv("PATH");
    const std::string directories = variable != nullptr ? variable : "/usr/bin:/bin";
    for (std::size_t start = 0;;) {
        const std::size_t colon = directories.find(':', start);
        const std::string directory = directories.substr(start, colon - start);
        const std::string file = (directory.empty() ? "." : directory) + "/" + name;
        struct stat program;
        if (::stat(file.c_str(), &program) == 0 && S_ISREG(program.st_mode) &&
            ::faccessat(AT_FDCWD, file.c_str(), X_OK, AT_EACCESS) == 0) {
            return file;
        }
        if (colon == std::string::npos) {
            return "";
        }
        start = colon + 1;
    }
}

// The signal that came while a child ran, of those SignalsCaught catches; 0 while none has.
inline volatile std::sig_atomic_t caughtSignal = 0;
// A SIGPIPE that the process raised itself, writing to a child that has stopped reading, is no
// signal of anyone's: a failure the child's status tells.
extern "C" inline void child_process_catch_signal(int signal, siginfo_t* info, void*) {
    if (signal != SIGPIPE || info->si_code != SI_USER || info->si_pid != ::getpid()) {
        caughtSignal = signal;
    }
}

// Catches the signals that end the run (ending, as the caller names them) and puts SIGCHLD at
// its default while a child runs: a signal must first end the child, which must never outlive
// the run; a child that stops reading its input is a failure to name, not the end of the run, so
// the SIGPIPE that the process raises itself then is dropped (and SIGPIPE ignored, where the
// caller does not name it); and a SIGCHLD ignored by whoever started the program would have the
// system reap the child, its status unknown. A signal that ends the run and was ignored before
// stays ignored. The caller holds the signals around all of it, and they come through only while
// the child is waited for (waitingMask), so the caller knows where one can come. The destructor
// puts everything back.
class SignalsCaught {
  private:
    sigset_t ending;                         // the signals caught
    std::vector<int> signals;                // those, SIGPIPE and SIGCHLD
    std::vector<struct sigaction> previous;  // each one's action before

  public:
    explicit SignalsCaught(const sigset_t& _ending) : ending(_ending) {
        caughtSignal = 0;
        for (int signal = 1; signal < NSIG; ++signal) {
            if (sigismember(&ending, signal) == 1 || signal == SIGPIPE || signal == SIGCHLD) {
                signals.push_back(signal);
            }
        }
        previous.resize(signals.size());
        for (std::size_t k = 0; k < signals.size(); ++k) {
            sigaction(signals[k], nullptr, &previous[k]);
            struct sigaction action = {};
            if (signals[k] == SIGCHLD) {
                action.sa_handler = SIG_DFL;
            } else if (previous[k].sa_handler == SIG_IGN ||
                       (signals[k] == SIGPIPE && sigismember(&ending, SIGPIPE) != 1)) {
                action.sa_handler = SIG_IGN;
            } else {
                action.sa_sigaction = child_process_catch_signal;
                action.sa_flags = SA_SIGINFO;
            }
            sigfillset(&action.sa_mask);
            sigaction(signals[k], &action, nullptr);
        }
    }
    ~SignalsCaught() {
        for (std::size_t k = 0; k < signals.size(); ++k) {
            sigaction(signals[k], &previous[k], nullptr);
        }
    }
    // A copy would put the old actions back twice.
    SignalsCaught(const SignalsCaught&) = delete;
    SignalsCaught& operator=(const SignalsCaught&) = delete;

    // The signal mask to wait with: the one in force, less the signals caught that the caller,
    // whose mask was callers, left free. One the caller held stays held, as it would be anywhere
    // else in the run.
    sigset_t waitingMask(const sigset_t& callers) const {
        sigset_t mask;
        sigprocmask(SIG_BLOCK, nullptr, &mask);
        for (int signal = 1; signal < NSIG; ++signal) {
            if (sigismember(&ending, signal) == 1 && sigismember(&callers, signal) == 0) {
                sigdelset(&mask, signal);
            }
        }
        return mask;
    }
};

// The caller's children now, by their ids, as /proc tells them: each process whose parent it is.
inline std::vector<pid_t> childrenOfCaller() {
    std::vector<pid_t> children;
    DIR* processes = ::opendir("/proc");
    if (processes == nullptr) {
        return children;
    }
    const pid_t caller = ::getpid();
    while (const dirent* entry = ::readdir(processes)) {
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9') {
            continue;
        }
        // "PID (NAME) STATE PPID ...", where NAME may hold anything, a ")" too: read after the
        // last. Read with read(2), which fails quietly for a process gone meanwhile (ESRCH).
        const std::string path = std::string("/proc/") + entry->d_name + "/stat";
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        char text[512];
        ssize_t got;
        while ((got = ::read(fd, text, sizeof text)) < 0 && errno == EINTR) {
        }
        ::close(fd);
        if (got <= 0) {
            continue;
        }
        const std::string line(text, static_cast<std::size_t>(got));
        const std::size_t name = line.rfind(')');
        if (name != std::string::npos && line.size() > name + 4 &&
            std::atol(line.c_str() + name + 4) == static_cast<long>(caller)) {
            children.push_back(static_cast<pid_t>(std::atol(entry->d_name)));
        }
    }
    ::closedir(processes);
    return children;
}

// A program run as a child process, in a process group of its own, with pipes to its standard
// input, output and error. It is always waited for, and its whole family is killed once it has
// ended or when it is given up: the destructor kills one that is still running and waits for it,
// so no way out of the run leaves it or a child of its own behind. A Ctrl-C at the terminal
// reaches the program alone, which then ends the child. Copying is disabled, as a copy would
// wait twice.
class ChildProcess {
  private:
    pid_t pid = -1;  // the child, and its process group; -1 once waited for, or not started
    int status = 0;  // how it ended, as waitpid(2) says, once waited for
    struct Pipe {
        int read = -1;   // its end to read from
        int write = -1;  // its end to write to
    };
    Pipe toInput;                   // to the child's standard input
    Pipe fromOutput;                // from its standard output
    Pipe fromErrors;                // from its standard error
    int error = 0;                  // errno of a call that failed in starting it; 0 if none did
    bool overflowed = false;        // whether it wrote more output than communicate was to keep
    bool late = false;              // whether it did not end within the time communicate gave it
    int wasSubreaper = 0;           // whether the caller took in its orphans before; -1 if unknown
    std::vector<pid_t> callersOwn;  // the caller's children before, which are not the child's

    static void closeEnd(int& end) {
        if (end >= 0) {
            ::close(end);
            end = -1;
        }
    }

    // In the child, right after fork(2), with nothing but calls that are safe there: dies with
    // the caller, even by SIGKILL, which no handler sees; runs in a group of its own, with the
    // caller's mask (callers), SIGPIPE and SIGXFSZ as they always are (the caller may ignore them
    // for itself), its standard input, output and error on the pipes; runs program. If it cannot,
    // it writes the errno to told and ends.
    [[noreturn]] void startChild(const char* program, char* const* argv, const sigset_t& callers,
                                 pid_t parent, int told) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(127);  // the caller is gone already
        }
        ::setpgid(0, 0);
        struct sigaction byDefault = {};
        byDefault.sa_handler = SIG_DFL;
        for (const int signal : {SIGPIPE, SIGXFSZ}) {
            ::sigaction(signal, &byDefault, nullptr);
        }
        ::sigprocmask(SIG_SETMASK, &callers, nullptr);
        if (::dup2(toInput.read, 0) >= 0 && ::dup2(fromOutput.write, 1) >= 0 &&
            ::dup2(fromErrors.write, 2) >= 0) {
            ::execve(program, argv, environ);
        }
        const int cause = errno;
        ssize_t written;
        while ((written = ::write(told, &cause, sizeof cause)) < 0 && errno == EINTR) {
        }
        ::_exit(127);
    }

    // Kills what is left of the child's group, then waits for the child; sets its status. Then
    // kills and waits for each process of the child's family that left its group (a daemon that
    // called setsid(2), say), which came to the caller when its parent ended, until none is
    // left: each one's own children come in turn as it ends.
    void reap() {
        ::kill(-pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
        for (int round = 0; round < 1000; ++round) {
            bool found = false;
            for (const pid_t other : childrenOfCaller()) {
                if (std::find(callersOwn.begin(), callersOwn.end(), other) == callersOwn.end()) {
                    found = true;
                    ::kill(other, SIGKILL);
                    int ended;
                    while (::waitpid(other, &ended, 0) < 0 && errno == EINTR) {
                    }
                }
            }
            if (!found) {
                break;
            }
        }
    }

  public:
    // The most of the child's standard error kept: its first line, which names its failure, up
    // to this many bytes. The rest is read and dropped, however much it says.
    static constexpr std::size_t errorKept = 4096;

    // Starts program with the arguments given, holding the signals that callers holds, as it
    // would have started with from the caller; failure() says why it could not be.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const sigset_t& callers) {
        for (Pipe* pipe : {&toInput, &fromOutput, &fromErrors}) {
            int ends[2];
            if (::pipe2(ends, O_CLOEXEC) != 0) {
                error = errno;
                return;
            }
            *pipe = {ends[0], ends[1]};
        }
        std::vector<char*> argv;
        std::vector<std::string> words = arguments;
        for (std::string& word : words) {
            argv.push_back(&word[0]);
        }
        argv.push_back(nullptr);
        // Where the child says why it could not run program: closed unsaid once it does.
        int told[2];
        if (::pipe2(told, O_CLOEXEC) != 0) {
            error = errno;
            return;
        }
        // What leaves the child's group is still the caller's to end: its orphans come to the
        // caller, not to init.
        if (::prctl(PR_GET_CHILD_SUBREAPER, &wasSubreaper) != 0) {
            wasSubreaper = -1;
        }
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        callersOwn = childrenOfCaller();
        const pid_t parent = ::getpid();
        pid = ::fork();
        if (pid == 0) {
            startChild(program.c_str(), argv.data(), callers, parent, told[1]);
        }
        ::close(told[1]);
        if (pid < 0) {
            error = errno;
        } else {
            // Its own group from the start, whichever of the two runs first.
            ::setpgid(pid, pid);
            int cause = 0;
            ssize_t got;
            while ((got = ::read(told[0], &cause, sizeof cause)) < 0 && errno == EINTR) {
            }
            if (got == static_cast<ssize_t>(sizeof cause)) {
                error = cause;
                while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                }
                pid = -1;
            }
        }
        ::close(told[0]);
        // The child's ends are the child's alone; ours never block, so that one loop serves all.
        closeEnd(toInput.read);
        closeEnd(fromOutput.write);
        closeEnd(fromErrors.write);
        for (const int end : {toInput.write, fromOutput.read, fromErrors.read}) {
            if (end >= 0) {
                ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
            }
        }
    }
    ~ChildProcess() {
        for (Pipe* pipe : {&toInput, &fromOutput, &fromErrors}) {
            closeEnd(pipe->read);
            closeEnd(pipe->write);
        }
        if (pid > 0) {
            reap();
        }
        if (wasSubreaper == 0) {
            ::prctl(PR_SET_CHILD_SUBREAPER, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int failure() const { return error; }
    bool outputTooLarge() const { return overflowed; }
    bool tooLate() const { return late; }

    // Gives the child input, collects its output and the start of its error (errorKept) until
    // it closes them, and waits for it to end, waiting with the signal mask waiting; answers how
    // it ended, as waitpid(2) says, or -1 when a signal caught (SignalsCaught) came first, or was
    // pending when it ended, or the wait failed (failure() says why): the child is then killed
    // and waited for by the destructor. So a Ctrl-C that ends the child as well is never taken
    // for the child's failure. Output past most bytes is -1 too, and outputTooLarge() says so:
    // what a child writes is kept within what the caller can hold; so is a child that has not
    // ended after seconds (0 for no end), stopped or not, and tooLate() says so.
    int communicate(const std::string& input, std::string& output, std::string& errors,
                    const sigset_t& waiting,
                    std::size_t most = std::numeric_limits<std::size_t>::max(), int seconds = 0) {
        timespec deadline;
        ::clock_gettime(CLOCK_MONOTONIC, &deadline);
        deadline.tv_sec += seconds;
        const auto overdue = [&] {
            timespec now;
            ::clock_gettime(CLOCK_MONOTONIC, &now);
            late =
                seconds > 0 && (now.tv_sec > deadline.tv_sec ||
                                (now.tv_sec == deadline.tv_sec && now.tv_nsec >= deadline.tv_nsec));
            return late;
        };
        std::size_t given = 0;
        int& in = toInput.write;
        int& out = fromOutput.read;
        int& err = fromErrors.read;
        if (input.empty()) {
            closeEnd(in);
        }
        // Reads what end holds now, once: answers whether it read anything; closes it at its end
        // or on an error; sets overflowed past most bytes of output.
        const auto take = [&](int& end) {
            char buffer[1 << 14];
            const ssize_t got = ::read(end, buffer, sizeof buffer);
            if (got > 0 && end == out) {
                if (static_cast<std::size_t>(got) > most - output.size()) {
                    overflowed = true;
                    return false;
                }
                output.append(buffer, static_cast<std::size_t>(got));
            } else if (got > 0 && errors.size() < errorKept &&
                       errors.find('\n') == std::string::npos) {
                errors.append(buffer,
                              std::min(static_cast<std::size_t>(got), errorKept - errors.size()));
            } else if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
                closeEnd(end);
            }
            return got > 0;
        };
        // Whether the child has ended, seen but not reaped, so that its group is still its own.
        const auto ended = [&] {
            siginfo_t info = {};
            return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) ==
                       0 &&
                   info.si_pid == pid;
        };
        // Until its pipes close, or it has ended: what a child of its own holds open is not
        // waited for. Whether it has ended is looked at after every call, and every 20 ms while
        // its pipes are quiet.
        const timespec tick = {0, 20 * 1000 * 1000};
        while (out >= 0 || err >= 0 || in >= 0) {
            if (overdue()) {
                return -1;  // killed on the way out
            }
            pollfd ready[3];
            nfds_t count = 0;
            for (const int end : {in, out, err}) {
                if (end >= 0) {
                    ready[count++] = {end, static_cast<short>(end == in ? POLLOUT : POLLIN), 0};
                }
            }
            if (::ppoll(ready, count, &tick, &waiting) < 0) {
                if (caughtSignal != 0 || errno != EINTR) {
                    error = caughtSignal != 0 ? 0 : errno;
                    return -1;
                }
                continue;  // a signal that is not caught, such as SIGCHLD: wait again
            }
            for (nfds_t k = 0; k < count; ++k) {
                if (ready[k].revents == 0) {
                    continue;
                }
                if (ready[k].fd == in) {
                    const ssize_t sent = ::write(in, input.data() + given, input.size() - given);
                    if (sent > 0) {
                        given += static_cast<std::size_t>(sent);
                    }
                    // All given, or not read any more: its status will tell why.
                    if (given == input.size() || (sent < 0 && errno != EAGAIN && errno != EINTR)) {
                        closeEnd(in);
                    }
                    continue;
                }
                take(ready[k].fd == out ? out : err);
                if (overflowed) {
                    return -1;  // more than the caller holds: killed on the way out
                }
            }
            if (ended()) {
                // What it wrote before it ended is in its pipes still, a pipe's worth at most
                // (1 MiB): taken, and no more.
                for (int* end : {&out, &err}) {
                    for (int reads = 0; reads < 64 && *end >= 0 && take(*end); ++reads) {
                    }
                }
                if (overflowed) {
                    return -1;
                }
                break;
            }
        }
        // Output closed, or it has ended. Waited for in short naps, so that a signal
        // still comes through meanwhile; seen to have ended but not yet reaped, so that its group
        // is still its own when what is left of it is killed.
        for (;;) {
            if (overdue()) {
                return -1;
            }
            siginfo_t ended = {};
            const int waited =
                ::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT);
            if (waited < 0 && errno != EINTR) {
                pid = -1;  // not ours to wait for any more
                return status;
            }
            // A signal held while the child's end was seen, such as the Ctrl-C that ended it
            // too, is taken now, before anything is made of how it ended.
            const timespec nap = {0, waited == 0 && ended.si_pid == pid ? 0 : 10 * 1000 * 1000};
            if (::ppoll(nullptr, 0, &nap, &waiting) < 0 && caughtSignal != 0) {
                return -1;
            }
            if (waited == 0 && ended.si_pid == pid) {
                reap();
                return status;
            }
        }
    }
};

}  // namespace child

#endif  // CHILD_PROCESS_H
