// Runs the built program as a process, in surroundings a shell script sets up, and collects what
// it leaves: shared by the tests of the program as a process.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

inline std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// How a run is launched. The script is run by sh, with PROGRAM naming the program, INPUT a file
// that holds the input, SHIM the library of tests/io_shim.cpp, LOG a file for its log or any
// other text the test reads back, STATUS one for a status to pass on, and WORK the directory of
// all of them, removed after the run.
struct Launch {
    std::string script;
    std::string input;
    std::vector<std::string> environment = {};  // NAME=value, added to the test's own
    bool closedPipe = false;                    // standard output is a pipe whose reader is gone
    int seconds = 30;                           // a run still going after this does not stop
    bool silentInput = false;  // standard input is a pipe that stays open and brings nothing
};

struct Outcome {
    std::string out, err, log;
    int status;  // the exit status, or 128 + the signal that ended it, as a shell gives it
};

// Output larger than this means a run that does not stop; it is ended there rather than left
// to fill the disk until a time-out.
const off_t outputCap = 16 << 20;

inline Outcome run(const Launch& setup) {
    // In TMPDIR, or /tmp where it is not set.
    std::string dir = (std::filesystem::temp_directory_path() / "graph-paths-test.XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed in " << dir;
        return {"", "", "", -1};
    }
    const std::string work = dir;
    writeFile(work + "/in", setup.input);

    std::vector<std::string> variables = {"PROGRAM=" PROGRAM_PATH,      "SHIM=" SHIM_PATH,
                                          "INPUT=" + work + "/in",      "LOG=" + work + "/log",
                                          "STATUS=" + work + "/status", "WORK=" + work};
#ifdef GRAPH_PATHS_SANITIZE
    // AddressSanitizer wants its runtime first among the libraries; the shim comes before it.
    variables.push_back("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=1");
#endif
    variables.insert(variables.end(), setup.environment.begin(), setup.environment.end());
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.push_back(*e);
    }
    for (std::string& v : variables) {
        env.push_back(v.data());
    }
    env.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The write end stays open here, unused, until the run is over.
    int silence[2] = {-1, -1};
    if (setup.silentInput) {
        if (pipe2(silence, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe failed";
        }
        posix_spawn_file_actions_adddup2(&files, silence[0], 0);
    } else {
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    }
    int pipeEnds[2] = {-1, -1};
    if (setup.closedPipe) {
        if (pipe(pipeEnds) != 0) {
            ADD_FAILURE() << "pipe failed";
        }
        close(pipeEnds[0]);
        posix_spawn_file_actions_adddup2(&files, pipeEnds[1], 1);
        posix_spawn_file_actions_addclose(&files, pipeEnds[1]);
    } else {
        posix_spawn_file_actions_addopen(&files, 1, (work + "/out").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    posix_spawn_file_actions_addopen(&files, 2, (work + "/err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Its own process group, so that a run that does not stop is ended whole; and SIGPIPE at its
    // default, as a shell gives it, whatever the test runner does with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::string script = setup.script;
    char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), script.data(), nullptr};
    pid_t pid;
    const int spawned = posix_spawn(&pid, "/bin/sh", &files, &attributes, argv, env.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (setup.closedPipe) {
        close(pipeEnds[1]);
    }
    if (setup.silentInput) {
        close(silence[0]);
    }
    Outcome outcome{"", "", "", -1};
    if (spawned != 0) {
        close(silence[1]);
        ADD_FAILURE() << "cannot start sh";
        return outcome;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(setup.seconds);
    int wait = 0;
    for (;;) {
        if (waitpid(pid, &wait, WNOHANG) == pid) {
            break;
        }
        struct stat out;
        const bool tooLong = std::chrono::steady_clock::now() > deadline;
        const bool tooMuch = stat((work + "/out").c_str(), &out) == 0 && out.st_size > outputCap;
        if (tooLong || tooMuch) {
            kill(-pid, SIGKILL);
            waitpid(pid, &wait, 0);
            ADD_FAILURE() << "the run did not stop: "
                          << (tooLong
                                  ? "still running after " + std::to_string(setup.seconds) + " s"
                                  : std::string("more than 16 MiB of output"));
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    close(silence[1]);
    outcome.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
    outcome.out = readFile(work + "/out");
    outcome.err = readFile(work + "/err");
    outcome.log = readFile(work + "/log");
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    return outcome;
}
