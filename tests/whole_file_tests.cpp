// The library of files written whole, on its own: the walk of a path, a file replaced whole or
// left as it was, one written in place, a directory put in place whole, and the failures named.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../lib/whole_file.h"

namespace {

// A directory of the test's own, removed with what it holds.
struct Scratch {
    std::string top;
    Scratch() {
        char name[] = "/tmp/whole-file.XXXXXX";
        top = ::mkdtemp(name) != nullptr ? whole::resolvePath(name).path : "";
    }
    ~Scratch() { std::filesystem::remove_all(top); }
    std::string at(const std::string& name) const { return top + "/" + name; }
};

std::string contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a directory holds, by name, hidden names too.
std::string listing(const std::string& dir) {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names += entry.path().filename().string() + " ";
    }
    return names;
}

// Writes text to fd; answers the errno of a failed write, or 0.
int writeText(int fd, const std::string& text) {
    return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : errno;
}

const auto noStandardOutput = [] { ADD_FAILURE() << "written to standard output"; };

}  // namespace

TEST(WholeFile, FailuresAreNamedByOneTable) {
    EXPECT_FALSE(whole::Failure());
    EXPECT_FALSE(whole::Failure::of(0));
    EXPECT_TRUE(whole::Failure::of(ENOSPC));
    EXPECT_EQ(whole::Failure::of(ENOSPC).message(), std::strerror(ENOSPC));
    EXPECT_EQ(whole::Failure().message(), "");
    EXPECT_EQ(whole::Failure(whole::Failure::movedMeanwhile).message(),
              "it was moved or replaced while it was written");
    EXPECT_EQ(whole::Failure(whole::Failure::isWorkingDirectory).message(),
              "it is the working directory");
    EXPECT_EQ(whole::Failure(whole::Failure::holdsWorkingDirectory).message(),
              "the working directory is inside it");
    EXPECT_EQ(whole::Failure(whole::Failure::standardInput).message(), "it is standard input");
    EXPECT_EQ(whole::Failure(whole::Failure::standardError).message(), "it is standard error");
}

TEST(WholeFile, AFileIsReplacedWholeOrLeftAsItWas) {
    const Scratch scratch;
    const std::string path = scratch.at("f.txt");
    const whole::File file(path);
    // New: made with the umask's permissions.
    const mode_t mask = ::umask(027);
    EXPECT_FALSE(file.check());
    EXPECT_EQ(listing(scratch.top), "");  // the check leaves nothing
    EXPECT_FALSE(file.write([](int fd) { return writeText(fd, "one\n"); }, noStandardOutput));
    ::umask(mask);
    struct stat made;
    ASSERT_EQ(::stat(path.c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0640u);
    EXPECT_EQ(contents(path), "one\n");
    // A write that fails part-way: named, the old file as it was, nothing temporary left.
    const whole::Failure failed = file.write(
        [](int fd) {
            writeText(fd, "half");
            return EIO;
        },
        noStandardOutput);
    EXPECT_EQ(failed.message(), std::strerror(EIO));
    EXPECT_EQ(contents(path), "one\n");
    EXPECT_EQ(listing(scratch.top), "f.txt ");
    // A directory, a missing parent and a trailing slash are refused.
    ASSERT_EQ(::mkdir(scratch.at("d").c_str(), 0755), 0);
    EXPECT_EQ(whole::File(scratch.at("d")).check().error(), EISDIR);
    EXPECT_EQ(whole::File(scratch.at("none/f")).check().error(), ENOENT);
    EXPECT_EQ(whole::File(scratch.at("new/")).check().error(), EISDIR);
}

TEST(WholeFile, AFifoIsWrittenInPlaceAndStandardOutputIsTheCallers) {
    const Scratch scratch;
    const std::string fifo = scratch.at("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_FALSE(whole::File(fifo).write([](int fd) { return writeText(fd, "in place"); },
                                         noStandardOutput));
    char got[16] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 8);
    EXPECT_STREQ(got, "in place");
    ::close(reader);
    EXPECT_EQ(listing(scratch.top), "fifo ");
    // The file that standard output is open on is handed to the caller.
    const int saved = ::dup(1);
    const std::string out = scratch.at("out");
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ::dup2(fd, 1);
    bool handed = false;
    const whole::Failure failure = whole::File(out).write(
        [](int) {
            ADD_FAILURE() << "standard output's file replaced";
            return 0;
        },
        [&] { handed = true; });
    ::dup2(saved, 1);
    ::close(saved);
    ::close(fd);
    EXPECT_FALSE(failure);
    EXPECT_TRUE(handed);
}

TEST(WholeFile, ADirectoryIsPutInPlaceWholeOrNotAtAll) {
    const Scratch scratch;
    const std::string path = scratch.at("frames");
    const whole::Directory directory(path);
    EXPECT_FALSE(directory.check());
    EXPECT_EQ(listing(scratch.top), "");
    const auto fill = [](int count, int failAt) {
        return [=](const auto& file) {
            for (int k = 0; k < count; ++k) {
                if (!file(std::to_string(k) + ".txt",
                          [&](int fd) { return k == failAt ? ENOSPC : writeText(fd, "x"); })) {
                    return;
                }
            }
        };
    };
    EXPECT_FALSE(directory.write(fill(3, -1)));
    EXPECT_EQ(listing(path).size(), std::string("0.txt 1.txt 2.txt ").size());
    // Not empty any more: refused, and left as it is.
    EXPECT_EQ(directory.check().error(), ENOTEMPTY);
    EXPECT_EQ(directory.write(fill(1, -1)).error(), ENOTEMPTY);
    // A file that fails: nothing put in place, nothing temporary left.
    const whole::Directory other(scratch.at("other"));
    EXPECT_EQ(other.write(fill(3, 1)).error(), ENOSPC);
    EXPECT_EQ(listing(scratch.top), "frames ");
    // The working directory, and one that holds it, are refused.
    const std::string here = whole::workingDirectory();
    ASSERT_EQ(::mkdir(scratch.at("w").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(scratch.at("w/in").c_str(), 0755), 0);
    ASSERT_EQ(::chdir(scratch.at("w/in").c_str()), 0);
    EXPECT_EQ(whole::Directory(".").check().cause(), whole::Failure::isWorkingDirectory);
    EXPECT_EQ(whole::Directory("..").check().cause(), whole::Failure::holdsWorkingDirectory);
    ASSERT_EQ(::chdir(here.c_str()), 0);
}

// What resolvePath makes of paths through links, "." and "..", parts not there yet and chains
// of links, in a directory of its own: each row a path and what it stands for (below the
// directory), or the error.
TEST(WholeFile, ResolvePathFollowsEveryLinkOnTheWay) {
    char name[] = "/tmp/graph-paths-resolve.XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    // The directory itself, its own links followed (TMPDIR may be one).
    const std::string top = whole::resolvePath(name).path;
    ASSERT_EQ(::mkdir((top + "/d").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("d", (top + "/toD").c_str()), 0);
    ASSERT_EQ(::symlink(".././d/", (top + "/d/up").c_str()), 0);
    ASSERT_EQ(::symlink((top + "/d").c_str(), (top + "/absolute").c_str()), 0);
    ASSERT_EQ(::symlink("nothing/yet", (top + "/dangling").c_str()), 0);
    ASSERT_EQ(::symlink("loop", (top + "/loop").c_str()), 0);
    std::ofstream(top + "/file") << "a file\n";
    const struct {
        std::string path, stands;  // stands for top + stands, or is refused with error
        int error;
    } rows[] = {
        {"/d", "/d", 0},
        {"/toD", "/d", 0},
        {"/toD/", "/d", 0},
        {"/toD/f.dot", "/d/f.dot", 0},
        {"//toD/./f.dot", "/d/f.dot", 0},
        {"/d/up/up/f.dot", "/d/f.dot", 0},
        {"/toD/../toD/f.dot", "/d/f.dot", 0},
        {"/absolute/f.dot", "/d/f.dot", 0},
        {"/dangling", "/nothing/yet", 0},
        {"/new/../d", "", ENOENT},
        {"/d/up/../new/../d", "", ENOENT},
        {"/file/../d", "", ENOTDIR},
        {"/loop", "", ELOOP},
        {"/loop/f.dot", "", ELOOP},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        const whole::Resolved resolved = whole::resolvePath(top + row.path);
        EXPECT_EQ(resolved.error, row.error);
        EXPECT_EQ(resolved.path, row.error == 0 ? top + row.stands : "");
    }
    // A relative path starts in the working directory; "/" is itself.
    EXPECT_EQ(whole::resolvePath(".").path, whole::resolvePath(whole::workingDirectory()).path);
    EXPECT_EQ(whole::resolvePath("/").path, "/");
    EXPECT_EQ(whole::resolvePath("/..").path, "/");
    std::filesystem::remove_all(top);
}
