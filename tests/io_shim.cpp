// A library preloaded (LD_PRELOAD) into the program under test to play the surroundings that are
// hard to make for real: a pipe that takes a few bytes per call, calls interrupted by a signal,
// a disk that fills up, a device that fails to read, a terminal that hands over one line per
// read, descriptors left non-blocking by an earlier program, a file system that reports a lost
// write only at close, a signal that comes while a file is written. It changes read(2) on
// standard input, write(2) and close(2) on standard output, poll(2), and write(2) on the files
// the program makes, as the variables below ask, and can log every read and write of standard
// input and output, so that a test sees where each write began and ended.
//
//   GP_SHIM_WRITE_MAX=N         each write takes at most N bytes
//   GP_SHIM_EINTR=1             every other read, write and poll fails with EINTR before it is
//                               tried
//   GP_SHIM_WRITE_FAIL_AFTER=N  writes fail with ENOSPC once N bytes have been written
//   GP_SHIM_READ_FAIL_AFTER=N   reads fail with EIO once N bytes have been read
//   GP_SHIM_READ_LINES=1        each read hands over at most one line, as a terminal does
//   GP_SHIM_LOG=FILE            appends "w N" for every write of N bytes and "r" for every read
//   GP_SHIM_NONBLOCK=FDS        sets O_NONBLOCK on each descriptor named (0, 1 or 01) at start
//   GP_SHIM_CLOSE_FAIL=1        close(1) closes standard output, then fails with EIO
//   GP_SHIM_SIGNAL_ON_FILE_WRITE=N  the first write to a descriptor above 2 (a file the program
//                               made) has signal N sent to the program first, by a process of
//                               its own
//   GP_SHIM_SWAP_TO=TARGET      right after the program makes a hidden file or directory with
//   GP_SHIM_SWAP_AWAY=PATH      openat(2) or mkdirat(2) (a temporary one), moves it to PATH and
//   GP_SHIM_SWAP_SKIP=N         puts a link to TARGET in its place, as anyone who may write in
//                               its directory could; once, passing over the first N made
//   GP_SHIM_SWAP_MOVES=1        ... or moves TARGET itself into its place, instead of a link
//   GP_SHIM_SWAP_AT_RENAME=1    ... or, right before the program renames a hidden file into
//                               place, moves it to GP_SHIM_SWAP_AWAY and puts a file of the user
//                               nobody's in its place, whose text is "theirs"
//   GP_SHIM_RUN_AT_RENAME=CMD   ... or runs the shell command CMD there, once, as another run
//                               that puts its own drawing in place first would
//   GP_SHIM_RUN_AT_WALK=CMD     right before the program opens the root to walk a path from it,
//   GP_SHIM_RUN_AT_WALK_SKIP=N  runs the shell command CMD, once, passing over the first N walks
//   GP_SHIM_PLANT_NAME=NAME     right after the program looks for NAME in a directory with
//   GP_SHIM_PLANT_TO=TARGET     fstatat(2) and finds nothing there, puts a link to TARGET in its
//   GP_SHIM_PLANT_SKIP=N        place, owned by the user nobody, as anyone who may write in the
//                               directory could; once, passing over the first N such looks
// The shim defines read and write itself; with _FORTIFY_SOURCE, glibc's headers define them too,
// inline, which clang refuses as a redefinition.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using ReadCall = ssize_t (*)(int, void*, size_t);
using WriteCall = ssize_t (*)(int, const void*, size_t);
using CloseCall = int (*)(int);
using PollCall = int (*)(pollfd*, nfds_t, int);
using OpenatCall = int (*)(int, const char*, int, ...);
using MkdiratCall = int (*)(int, const char*, mode_t);
using FstatatCall = int (*)(int, const char*, struct stat*, int);
using RenameatCall = int (*)(int, const char*, int, const char*);
using Renameat2Call = int (*)(int, const char*, int, const char*, unsigned);

long setting(const char* name, long otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::atol(value) : otherwise;
}

struct Shim {
    ReadCall realRead = reinterpret_cast<ReadCall>(dlsym(RTLD_NEXT, "read"));
    WriteCall realWrite = reinterpret_cast<WriteCall>(dlsym(RTLD_NEXT, "write"));
    CloseCall realClose = reinterpret_cast<CloseCall>(dlsym(RTLD_NEXT, "close"));
    PollCall realPoll = reinterpret_cast<PollCall>(dlsym(RTLD_NEXT, "poll"));
    OpenatCall realOpenat = reinterpret_cast<OpenatCall>(dlsym(RTLD_NEXT, "openat"));
    MkdiratCall realMkdirat = reinterpret_cast<MkdiratCall>(dlsym(RTLD_NEXT, "mkdirat"));
    FstatatCall realFstatat = reinterpret_cast<FstatatCall>(dlsym(RTLD_NEXT, "fstatat"));
    RenameatCall realRenameat = reinterpret_cast<RenameatCall>(dlsym(RTLD_NEXT, "renameat"));
    Renameat2Call realRenameat2 = reinterpret_cast<Renameat2Call>(dlsym(RTLD_NEXT, "renameat2"));
    long writeMax = setting("GP_SHIM_WRITE_MAX", 0);
    bool interrupt = setting("GP_SHIM_EINTR", 0) != 0;
    long writeFailAfter = setting("GP_SHIM_WRITE_FAIL_AFTER", -1);
    long readFailAfter = setting("GP_SHIM_READ_FAIL_AFTER", -1);
    bool readLines = setting("GP_SHIM_READ_LINES", 0) != 0;
    bool closeFails = setting("GP_SHIM_CLOSE_FAIL", 0) != 0;
    int signalOnFileWrite = static_cast<int>(setting("GP_SHIM_SIGNAL_ON_FILE_WRITE", 0));
    const char* swapTo = std::getenv("GP_SHIM_SWAP_TO");
    const char* swapAway = std::getenv("GP_SHIM_SWAP_AWAY");
    long swapSkip = setting("GP_SHIM_SWAP_SKIP", 0);
    bool swapMoves = setting("GP_SHIM_SWAP_MOVES", 0) != 0;
    bool swapAtRename = setting("GP_SHIM_SWAP_AT_RENAME", 0) != 0;
    const char* runAtRename = std::getenv("GP_SHIM_RUN_AT_RENAME");
    const char* runAtWalk = std::getenv("GP_SHIM_RUN_AT_WALK");
    long walkSkip = setting("GP_SHIM_RUN_AT_WALK_SKIP", 0);
    const char* plantName = std::getenv("GP_SHIM_PLANT_NAME");
    const char* plantTo = std::getenv("GP_SHIM_PLANT_TO");
    long plantSkip = setting("GP_SHIM_PLANT_SKIP", 0);
    int log = -1;
    long bytesWritten = 0, bytesRead = 0;
    bool interruptNext = true;

    Shim() {
        if (const char* path = std::getenv("GP_SHIM_LOG")) {
            log = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        }
        if (const char* fds = std::getenv("GP_SHIM_NONBLOCK")) {
            for (const char* fd = fds; *fd == '0' || *fd == '1'; ++fd) {
                const int descriptor = *fd - '0';
                fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
            }
        }
    }

    // Before a rename of name in dir: swaps a hidden one for a file of nobody's, once.
    void beforeRenaming(int dir, const char* name) {
        if (runAtRename != nullptr && name[0] == '.') {
            const char* command = runAtRename;
            runAtRename = nullptr;
            if (std::system(command) != 0) {
                std::abort();  // the test's set-up failed
            }
        }
        if (!swapAtRename || swapAway == nullptr || name[0] != '.') {
            return;
        }
        swapAtRename = false;
        realRenameat(dir, name, AT_FDCWD, swapAway);
        const int fd = realOpenat(dir, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            realWrite(fd, "theirs\n", 7);
            fchown(fd, 65534, 65534);
            realClose(fd);
        }
    }

    // Right before a walk of a path from the root: runs the command asked for, once.
    void beforeWalking() {
        if (runAtWalk == nullptr || walkSkip-- != 0) {
            return;
        }
        const char* command = runAtWalk;
        runAtWalk = nullptr;
        if (std::system(command) != 0) {
            std::abort();  // the test's set-up failed
        }
    }

    // After a look for name in dir that found nothing: plants the link asked for, once.
    void afterLooking(int dir, const char* name) {
        if (plantName == nullptr || plantTo == nullptr || std::strcmp(name, plantName) != 0 ||
            plantSkip-- != 0) {
            return;
        }
        if (symlinkat(plantTo, dir, name) == 0) {
            fchownat(dir, name, 65534, 65534, AT_SYMLINK_NOFOLLOW);
        }
        plantName = nullptr;
    }

    void note(const char* event, long bytes) {
        if (log < 0) {
            return;
        }
        char line[32];
        const int length = bytes < 0 ? std::snprintf(line, sizeof line, "%s\n", event)
                                     : std::snprintf(line, sizeof line, "%s %ld\n", event, bytes);
        realWrite(log, line, static_cast<size_t>(length));
    }

    // Whether this call is one of the interrupted ones.
    bool interrupted() {
        if (!interrupt) {
            return false;
        }
        interruptNext = !interruptNext;
        return !interruptNext;
    }

    ssize_t onRead(int fd, void* buffer, size_t count) {
        if (interrupted()) {
            errno = EINTR;
            return -1;
        }
        note("r", -1);
        if (readFailAfter >= 0) {
            if (bytesRead >= readFailAfter) {
                errno = EIO;
                return -1;
            }
            count = std::min(count, static_cast<size_t>(readFailAfter - bytesRead));
        }
        ssize_t got;
        if (readLines) {
            // Byte by byte up to the end of the line, as a terminal in canonical mode gives it.
            char* next = static_cast<char*>(buffer);
            got = 0;
            while (static_cast<size_t>(got) < count) {
                const ssize_t one = realRead(fd, next + got, 1);
                if (one <= 0) {
                    if (got == 0) {
                        got = one;
                    }
                    break;
                }
                if (next[got++] == '\n') {
                    break;
                }
            }
        } else {
            got = realRead(fd, buffer, count);
        }
        if (got > 0) {
            bytesRead += got;
        }
        return got;
    }

    ssize_t onWrite(int fd, const void* buffer, size_t count) {
        if (interrupted()) {
            errno = EINTR;
            return -1;
        }
        if (writeMax > 0) {
            count = std::min(count, static_cast<size_t>(writeMax));
        }
        if (writeFailAfter >= 0) {
            if (bytesWritten >= writeFailAfter) {
                errno = ENOSPC;
                return -1;
            }
            count = std::min(count, static_cast<size_t>(writeFailAfter - bytesWritten));
        }
        const ssize_t put = realWrite(fd, buffer, count);
        if (put > 0) {
            bytesWritten += put;
            note("w", put);
        }
        return put;
    }

    ssize_t onFileWrite(int fd, const void* buffer, size_t count) {
        if (signalOnFileWrite != 0) {
            const int signal = signalOnFileWrite;
            signalOnFileWrite = 0;
            // Sent by another process, as a user's kill or a terminal's key sends it.
            const pid_t program = getpid();
            const pid_t sender = fork();
            if (sender == 0) {
                kill(program, signal);
                _exit(0);
            }
            if (sender > 0) {
                while (waitpid(sender, nullptr, 0) < 0 && errno == EINTR) {
                }
            }
        }
        return realWrite(fd, buffer, count);
    }

    // After the program made name in the directory dir: if it is a hidden one, the one to swap,
    // moves it away and plants the link in its place.
    void afterMaking(int dir, const char* name) {
        const char* base = std::strrchr(name, '/');
        base = base != nullptr ? base + 1 : name;
        if (swapTo == nullptr || swapAway == nullptr || base[0] != '.' || swapSkip-- != 0) {
            return;
        }
        renameat(dir, name, AT_FDCWD, swapAway);
        if (swapMoves) {
            renameat(AT_FDCWD, swapTo, dir, name);
        } else {
            symlinkat(swapTo, dir, name);
        }
    }

    int onClose(int fd) {
        const int closed = realClose(fd);
        if (closed == 0 && closeFails) {
            errno = EIO;
            return -1;
        }
        return closed;
    }

    int onPoll(pollfd* fds, nfds_t count, int timeout) {
        if (interrupted()) {
            errno = EINTR;
            return -1;
        }
        return realPoll(fds, count, timeout);
    }
};

Shim& shim() {
    static Shim instance;
    return instance;
}

// Set up at load, before the program's first call: a descriptor is non-blocking from the start.
const Shim& loaded = shim();

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t count) {
    return fd == 0 ? shim().onRead(fd, buffer, count) : shim().realRead(fd, buffer, count);
}

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
    return fd == 1  ? shim().onWrite(fd, buffer, count)
           : fd > 2 ? shim().onFileWrite(fd, buffer, count)
                    : shim().realWrite(fd, buffer, count);
}

extern "C" int close(int fd) {
    return fd == 1 ? shim().onClose(fd) : shim().realClose(fd);
}

// The program's walk of a path starts by opening the root so.
extern "C" int open(const char* name, int flags, ...) {
    mode_t mode = 0;
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, int));
        va_end(rest);
    }
    // Not through shim() for any other name: setting the shim up opens files itself.
    using OpenCall = int (*)(const char*, int, ...);
    static const OpenCall realOpen = reinterpret_cast<OpenCall>(dlsym(RTLD_NEXT, "open"));
    if (std::strcmp(name, "/") == 0 && (flags & O_PATH) != 0) {
        shim().beforeWalking();
    }
    return realOpen(name, flags, mode);
}
extern "C" int open64(const char* name, int flags, ...) __attribute__((alias("open")));

extern "C" int openat(int dir, const char* name, int flags, ...) {
    mode_t mode = 0;
    if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
        va_list rest;
        va_start(rest, flags);
        mode = static_cast<mode_t>(va_arg(rest, int));
        va_end(rest);
    }
    const int fd = shim().realOpenat(dir, name, flags, mode);
    if (fd >= 0 && (flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL)) {
        shim().afterMaking(dir, name);
    }
    return fd;
}

// The same call, by the name that a build with 64-bit file offsets gives it.
extern "C" int openat64(int dir, const char* name, int flags, ...) __attribute__((alias("openat")));

extern "C" int mkdirat(int dir, const char* name, mode_t mode) {
    const int made = shim().realMkdirat(dir, name, mode);
    if (made == 0) {
        shim().afterMaking(dir, name);
    }
    return made;
}

extern "C" int fstatat(int dir, const char* name, struct stat* about, int flags) {
    const int looked = shim().realFstatat(dir, name, about, flags);
    if (looked != 0 && errno == ENOENT) {
        shim().afterLooking(dir, name);
        errno = ENOENT;
    }
    return looked;
}

extern "C" int renameat(int dir, const char* name, int to, const char* newName) {
    shim().beforeRenaming(dir, name);
    return shim().realRenameat(dir, name, to, newName);
}

extern "C" int renameat2(int dir, const char* name, int to, const char* newName, unsigned flags) {
    shim().beforeRenaming(dir, name);
    return shim().realRenameat2(dir, name, to, newName, flags);
}

extern "C" int poll(pollfd* fds, nfds_t count, int timeout) {
    return shim().onPoll(fds, count, timeout);
}
