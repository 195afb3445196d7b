// whole_file.h: files and directories written whole, or not at all, held by their descriptors.
//
// A header-only library of POSIX and the C++ standard library alone (with signals.h beside it),
// which knows nothing of what is written. A File is a path that the user gave for a file: a regular
// file there, or none yet, is replaced whole by a file written beside it and renamed into place; a
// FIFO, a pipe, a terminal or a device is written in place. A Directory is a path for a directory
// that is filled with new files and renamed into place whole. Each has check(), to tell before any
// work is done whether write() will succeed, and write(), given a callback that writes to a
// descriptor. Every path is walked from the root, one part at a time, with no link followed but
// those the user may rely on, and every call after the walk is made relative to the directory held,
// so no name on the way can be swapped under the writer; what was made is checked by its inode
// before it is renamed or removed. Ctrl-C, SIGTERM and SIGHUP are held while anything temporary
// exists, SIGPIPE and SIGXFSZ ignored while a descriptor is written, so that no signal leaves a
// temporary file behind and a reader gone or a size limit is a failure to name. Every failure is a
// Failure, whose message() is the one text for it.
//
// Contents:
//   Failure                       why a write failed, and its message
//   resolvePath, placeOf          the walk of a path, and the directory that holds its end
//   Descriptor                    a file descriptor owned
//   ReplacingFile, ReplacingDirectory   what is written under a temporary name beside its place
//   File, Directory               a path given by the user: check() and write()

#ifndef WHOLE_FILE_H
#define WHOLE_FILE_H

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>  // renameat2
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "signals.h"  // the signals held or ignored while a file is written

namespace whole {

// Why a file or directory could not be written: the system's errno, or a cause of the
// library's own. Converts to true when something failed.
class Failure {
  public:
    enum Cause {
        none,                   // nothing failed
        system,                 // a call failed: error() is its errno
        movedMeanwhile,         // what was made or checked is not what stands there now
        ledElsewhere,           // the path leads elsewhere than when it was checked
        isWorkingDirectory,     // a directory's path is the working directory
        holdsWorkingDirectory,  // ... or one that holds it
        standardInput,          // a file's path is what standard input reads
        standardError,          // ... or standard error's own regular file
    };

  private:
    Cause cause_ = none;  // what failed
    int error_ = 0;       // the errno, when cause_ is system

  public:
    Failure() = default;
    Failure(Cause cause) : cause_(cause) {}  // NOLINT: a cause is a failure

    // The failure of a call that set errno to error; none for 0.
    static Failure of(int error) {
        Failure failure(error != 0 ? system : none);
        failure.error_ = error;
        return failure;
    }

    explicit operator bool() const { return cause_ != none; }
    Cause cause() const { return cause_; }
    int error() const { return error_; }

    // Its text: the system's for an errno, the library's own otherwise; empty for none.
    std::string message() const {
        static const struct {
            Cause cause;
            const char* text;
        } messages[] = {
            {none, ""},
            {movedMeanwhile, "it was moved or replaced while it was written"},
            {ledElsewhere, "it leads elsewhere than when the run began"},
            {isWorkingDirectory, "it is the working directory"},
            {holdsWorkingDirectory, "the working directory is inside it"},
            {standardInput, "it is standard input"},
            {standardError, "it is standard error"},
        };
        for (const auto& message : messages) {
            if (message.cause == cause_) {
                return message.text;
            }
        }
        return std::strerror(error_);
    }
};

// The directory the program runs in; empty if it cannot be told (errno says why).
inline std::string workingDirectory() {
    std::vector<char> name(256);
    while (::getcwd(name.data(), name.size()) == nullptr) {
        if (errno != ERANGE) {
            return "";
        }
        name.resize(name.size() * 2);
    }
    return name.data();
}

// Pushes the parts of path between its slashes onto parts, so that its first part is on top.
inline void pushParts(std::vector<std::string>& parts, const std::string& path) {
    std::size_t end = path.size();
    while (end > 0) {
        const std::size_t slash = path.rfind('/', end - 1);
        const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
        if (end > start) {
            parts.push_back(path.substr(start, end - start));
        }
        if (slash == std::string::npos) {
            break;
        }
        end = slash;
    }
}

// Whether entry, which stands in the directory dir, belongs to someone else there: dir is sticky
// and anyone may write in it (/tmp, say), and entry belongs neither to the one who runs the
// program nor to the directory's owner. Someone else may then have planted it there to steer a
// write: a link, to have the user overwrite a file of theirs; a FIFO, to read what is written or
// to hold the run up; a file, to have it replaced. These are the system's own rules (Linux's
// fs.protected_symlinks, protected_fifos and protected_regular), applied here whatever they are
// set to.
inline bool plantedByAnother(const struct stat& dir, const struct stat& entry) {
    const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
    return shared && entry.st_uid != ::geteuid() && entry.st_uid != dir.st_uid;
}

// Whether entry, which stands in the directory dir, may have been put there by someone else to
// steer what the program does: others than its owner may write in dir (its group, or anyone,
// sticky or not), and entry belongs neither to the one who runs the program nor to the
// directory's owner. A link or a FIFO of theirs is not followed or opened there, as
// plantedByAnother has it for /tmp.
inline bool putThereByAnother(const struct stat& dir, const struct stat& entry) {
    return (dir.st_mode & (S_IWGRP | S_IWOTH)) != 0 && entry.st_uid != ::geteuid() &&
           entry.st_uid != dir.st_uid;
}

// Whether a link, whose lstat(2) is link, may be followed out of the directory dir: not if
// someone else may have put it there (putThereByAnother), since the program follows links itself.
inline bool mayFollow(const std::string& dir, const struct stat& link) {
    struct stat directory;
    if (::stat(dir.empty() ? "/" : dir.c_str(), &directory) != 0) {
        return true;  // gone meanwhile: the calls that follow fail as the system says
    }
    return !putThereByAnother(directory, link);
}

// Where a path led when it was checked, to know at the write whether it still leads there: the
// path followed, the directory that holds its end, and what stood there (nothing, or a file).
struct Found {
    bool known = false;  // whether anything was found: false before a check
    std::string path;    // the path followed (resolvePath)
    dev_t dirDevice = 0;
    ino_t dirInode = 0;
    bool standing = false;  // whether anything stood there
    dev_t device = 0;
    ino_t inode = 0;

    // Whether the path leads where it led when other was found: the same path to the same
    // directory (what stands at its end aside).
    bool samePlaceAs(const Found& other) const {
        return path == other.path && dirDevice == other.dirDevice && dirInode == other.dirInode;
    }
};

// What a path given by the user stands for: an absolute path with every symbolic link on the way
// followed (a link's target taken relative to the link's own directory) and no "." or "..", a
// part that is not there yet kept as it is written. So a link is what leads to the file that
// gets replaced, and stays a link. A link that mayFollow refuses gives EACCES, a chain of more
// than 40 links ELOOP, ".." after a part that is not there ENOENT and after one that is no
// directory ENOTDIR, as the system would; a part that cannot be looked at otherwise is left to
// the calls made on the path, which fail as the system says.
struct Resolved {
    std::string path;  // the path followed; empty when refused
    int error;         // why it was refused; 0 if it was not
};
inline Resolved resolvePath(const std::string& path) {
    std::string walked;  // the part walked, absolute, with no link in it; "" for the root
    if (path[0] != '/') {
        walked = workingDirectory();
        if (walked.empty()) {
            return {"", errno != 0 ? errno : ENOENT};  // no telling where a relative path leads
        }
        if (walked == "/") {
            walked.clear();
        }
    }
    std::vector<std::string> parts;  // what is left to walk, its first part last
    pushParts(parts, path);
    int links = 0;
    int last = 0;  // why the last part walked is no directory to go up from: 0 if it is one
    while (!parts.empty()) {
        const std::string part = parts.back();
        parts.pop_back();
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            if (last != 0) {
                return {"", last};
            }
            // walked holds no link, so its parent is the part before its last slash; the root's
            // is the root.
            const std::size_t slash = walked.rfind('/');
            walked.erase(slash == std::string::npos ? 0 : slash);
            continue;
        }
        const std::string next = walked + "/" + part;
        struct stat link;
        if (::lstat(next.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            last = ::stat(next.c_str(), &link) != 0 ? ENOENT : S_ISDIR(link.st_mode) ? 0 : ENOTDIR;
            walked = next;
            continue;
        }
        if (++links > 40) {
            return {"", ELOOP};
        }
        if (!mayFollow(walked, link)) {
            return {"", EACCES};
        }
        // The system's own links (/proc/self) give no size: the text is read until it fits.
        std::string target(std::max<std::size_t>(static_cast<std::size_t>(link.st_size), 255) + 1,
                           '\0');
        ssize_t length;
        while ((length = ::readlink(next.c_str(), &target[0], target.size())) > 0 &&
               static_cast<std::size_t>(length) >= target.size()) {
            target.resize(target.size() * 2);
        }
        if (length <= 0) {
            walked = next;  // gone meanwhile: left to the calls that follow
            continue;
        }
        target.resize(static_cast<std::size_t>(length));
        if (target[0] == '/') {
            walked.clear();
        }
        pushParts(parts, target);
    }
    return {walked.empty() ? "/" : walked, 0};
}

// A file descriptor of the program's own, closed when its owner goes. A copy would close it
// twice; a move hands it over.
class Descriptor {
  private:
    int fd;  // -1 once closed, or if the call that made it failed

  public:
    explicit Descriptor(int _fd = -1) : fd(_fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd(other.fd) { other.fd = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd, other.fd);
        return *this;
    }

    int get() const { return fd; }
    bool isOpen() const { return fd >= 0; }

    // Hands the descriptor over to another owner, which closes it.
    int release() {
        const int given = fd;
        fd = -1;
        return given;
    }

    // Closes it now; answers close(2)'s answer, 0 if it was not open.
    int close() {
        const int closed = fd >= 0 ? ::close(fd) : 0;
        fd = -1;
        return closed;
    }
};

// Where a path that resolvePath has followed leads, held open: the directory that holds its last
// part, opened one part at a time from the root without following any link, and that part's
// name. A link that someone puts on the way after the walk fails the opening; and every call
// after it is made relative to the directory held, so no name on the way can be swapped under
// the program.
struct Place {
    Descriptor dir;     // the directory that holds the last part; not open if error is not 0
    struct stat about;  // what the directory is: its owner and mode
    std::string name;   // the last part; empty for the root
    int error = 0;      // why the path leads to no directory; 0 if it does
};
inline Place placeOf(const std::string& resolved) {
    Place place;
    std::vector<std::string> parts;
    pushParts(parts, resolved);
    int next = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (;;) {
        // errno is taken before the directory held so far is closed.
        place.error = next < 0 ? errno : 0;
        place.dir = Descriptor(next);
        if (!place.dir.isOpen() || parts.size() <= 1) {
            break;
        }
        next = ::openat(place.dir.get(), parts.back().c_str(),
                        O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        parts.pop_back();
    }
    if (place.error == 0 && ::fstat(place.dir.get(), &place.about) != 0) {
        place.error = errno;
    }
    if (place.error != 0) {
        place.dir.close();
        return place;
    }
    place.name = parts.empty() ? "" : parts.back();
    return place;
}

// Whether two stat(2)s describe the same file.
inline bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Whether name in the directory dir is still the file made, which stat(2) described as made:
// not moved away, nor anything else put in its place.
inline bool stillThere(int dir, const std::string& name, const struct stat& made) {
    struct stat now;
    return ::fstatat(dir, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(now, made);
}

// Why entry, which stands at place, cannot be replaced by a rename(2); 0 if it can. In a sticky
// directory only the entry's owner, the directory's or root may, and nothing takes the place of
// a mount point (a directory or file mounted there, a bind mount too).
inline int whyNotReplaceable(const Place& place, const struct stat& entry) {
    const uid_t user = ::geteuid();
    if ((place.about.st_mode & S_ISVTX) != 0 && user != 0 && entry.st_uid != user &&
        place.about.st_uid != user) {
        return EPERM;
    }
    if (entry.st_dev != place.about.st_dev) {
        return EBUSY;
    }
#ifdef STATX_ATTR_MOUNT_ROOT
    struct statx mount;
    if (::statx(place.dir.get(), place.name.c_str(), AT_SYMLINK_NOFOLLOW, 0, &mount) == 0 &&
        (mount.stx_attributes_mask & mount.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0) {
        return EBUSY;
    }
#endif
    return 0;
}

// A new name for a temporary file or directory beside name: hidden, name's own (cut short so
// that the whole stays within the system's limit on a name) and six characters drawn at random,
// so that nobody can make it first on purpose; made with O_EXCL, tried again if taken.
inline std::string temporaryBeside(const std::string& name) {
    const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char random[6];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // No randomness to be had: a clock's nanoseconds and the process will do, O_EXCL stays.
        timespec now;
        ::clock_gettime(CLOCK_REALTIME, &now);
        unsigned long long mixed =
            static_cast<unsigned long long>(now.tv_nsec) * 6364136223846793005ULL +
            static_cast<unsigned long long>(::getpid());
        for (unsigned char& byte : random) {
            byte = static_cast<unsigned char>(mixed >> 56);
            mixed = mixed * 6364136223846793005ULL + 1442695040888963407ULL;
        }
    }
    std::string made = "." + name.substr(0, NAME_MAX - 8) + ".";
    for (const unsigned char byte : random) {
        made += letters[byte % (sizeof letters - 1)];
    }
    return made;
}

// The permissions that a file or directory newly made with mode in the directory dir gets: those
// that dir's default ACL allows, where it has one, as the system gives them (the umask plays no
// part then); mode less the umask otherwise.
inline mode_t madeWith(int dir, mode_t mode) {
    // The ACL as the system keeps it: a version, then entries of a tag, permissions and an id,
    // little-endian.
    unsigned char acl[4 + 8 * 64];
    const std::string path = "/proc/self/fd/" + std::to_string(dir);
    const ssize_t size = ::getxattr(path.c_str(), "system.posix_acl_default", acl, sizeof acl);
    if (size < 4 + 8) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mode & ~mask;
    }
    int owner = 0, group = 0, mask = -1, others = 0;
    for (ssize_t at = 4; at + 8 <= size; at += 8) {
        const int tag = acl[at] | acl[at + 1] << 8;
        const int allowed = (acl[at + 2] | acl[at + 3] << 8) & 7;
        owner = tag == 0x01 ? allowed : owner;    // the file's owner
        group = tag == 0x04 ? allowed : group;    // the file's group
        mask = tag == 0x10 ? allowed : mask;      // the most that any group or other user gets
        others = tag == 0x20 ? allowed : others;  // everyone else
    }
    return mode & (~static_cast<mode_t>(0777) |
                   static_cast<mode_t>(owner << 6 | (mask >= 0 ? mask : group) << 3 | others));
}

// Renames temporary, which stands beside place and is the file or directory that stat(2)
// described as made, onto place's name, in a way that nobody who may write beside it can steer:
// what stood there is exchanged with it in one step (renameat2's RENAME_EXCHANGE), or, where
// nothing stood, it is renamed there only if nothing does yet; what then stands under place's
// name is checked to be what was made. If it is not (someone put a file of theirs under the
// temporary name just before), the exchange is undone, or what was renamed is renamed back, and
// the failure named: nothing but what was made is ever left in place. What stood there before,
// then under the temporary name, is removed, as a rename would have replaced it, even if it was
// put there after the look (another run's drawing, say: the look is made again where what stands
// changed before the rename); a directory that holds anything by then goes back, and the failure
// is named. Where the file system cannot exchange, a plain rename is checked alike, and named if
// it was steered. temporary is cleared once there is nothing of the writer's left under it to
// remove.
inline Failure putInPlace(const Place& place, std::string& temporary, const struct stat& made) {
    const int dir = place.dir.get();
    const char* const name = place.name.c_str();
    if (!stillThere(dir, temporary, made)) {
        return Failure::movedMeanwhile;
    }
    // What stands there may change between the look and the rename, as when another run puts
    // its own drawing in place first: then it is looked at again.
    int how = 0;
    for (int tries = 0;; ++tries) {
        struct stat stood;
        how = ::fstatat(dir, name, &stood, AT_SYMLINK_NOFOLLOW) == 0 ? RENAME_EXCHANGE
                                                                     : RENAME_NOREPLACE;
        if (::renameat2(dir, temporary.c_str(), dir, name, static_cast<unsigned>(how)) == 0) {
            break;
        }
        const bool changed = how == RENAME_EXCHANGE ? errno == ENOENT : errno == EEXIST;
        if (changed && tries < 10) {
            continue;
        }
        if (errno != EINVAL && errno != ENOSYS) {
            return Failure::of(errno);
        }
        how = 0;  // a file system that cannot exchange
        if (::renameat(dir, temporary.c_str(), dir, name) != 0) {
            return Failure::of(errno);
        }
        break;
    }
    if (!stillThere(dir, place.name, made)) {
        if (how == RENAME_EXCHANGE) {
            ::renameat2(dir, temporary.c_str(), dir, name, RENAME_EXCHANGE);
        } else if (how == RENAME_NOREPLACE) {
            ::renameat2(dir, name, dir, temporary.c_str(), RENAME_NOREPLACE);
        }
        temporary.clear();  // what stands under it is not the writer's
        return Failure::movedMeanwhile;
    }
    // What the exchange took from place's name stands under the temporary one now: whatever it
    // is (the file that stood there at the look, or one put there since), a rename would have
    // replaced it, and so it is removed.
    struct stat stood;
    if (how == RENAME_EXCHANGE &&
        ::fstatat(dir, temporary.c_str(), &stood, AT_SYMLINK_NOFOLLOW) == 0 &&
        ::unlinkat(dir, temporary.c_str(), S_ISDIR(stood.st_mode) ? AT_REMOVEDIR : 0) != 0 &&
        S_ISDIR(stood.st_mode)) {
        // A directory that was filled meanwhile is no place for ours, as a plain rename would
        // have refused it: it goes back, and ours is removed.
        const int cause = errno;
        ::renameat2(dir, temporary.c_str(), dir, name, RENAME_EXCHANGE);
        if (!stillThere(dir, temporary, made)) {
            temporary.clear();
        }
        return Failure::of(cause);
    }
    temporary.clear();
    return Failure();
}

// A file that replaces the one at place whole, or not at all: it is written under a name of its
// own beside it, made there with O_EXCL and held by its descriptor, and takes place's name only
// when it is complete, so a reader sees the old file or the new one, never half of one. Until
// then the destructor removes it, so a run cut short leaves nothing behind. Its name is used
// only to put it in place or remove it, each time right after checking that the name still
// holds the file made: someone who may write in the directory could have moved it away.
class ReplacingFile {
  private:
    const Place& place;     // where the file goes
    std::string temporary;  // the file being written, in place.dir; empty once there is none
    Descriptor fd;          // open on it
    struct stat made;       // what it is, to know it again by its name
    Failure error;          // the first call that failed; none while none has

  public:
    explicit ReplacingFile(const Place& _place) : place(_place) {
        for (int tries = 0; tries < 100 && !fd.isOpen(); ++tries) {
            temporary = temporaryBeside(place.name);
            fd = Descriptor(::openat(place.dir.get(), temporary.c_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (!fd.isOpen() && errno != EEXIST) {
                break;
            }
        }
        if (!fd.isOpen()) {
            error = Failure::of(errno);
            temporary.clear();  // nothing was made, and nothing is to be removed
            return;
        }
        // The permissions of a file newly made at place, not 0600.
        if (::fstat(fd.get(), &made) != 0 ||
            ::fchmod(fd.get(), madeWith(place.dir.get(), 0666)) != 0) {
            error = Failure::of(errno);
        }
    }
    // A copy would remove the same file a second time.
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    ~ReplacingFile() {
        fd.close();
        if (!temporary.empty() && stillThere(place.dir.get(), temporary, made)) {
            ::unlinkat(place.dir.get(), temporary.c_str(), 0);
        }
    }

    int descriptor() const { return fd.get(); }
    Failure failure() const { return error; }

    // Puts the written file in place, unless a call on it failed (failure() says why), in which
    // case what stands there stays as it was.
    void replace(Failure writeError) {
        if (!error) {
            error = writeError;
        }
        if (fd.close() != 0 && !error) {
            error = Failure::of(errno);
        }
        if (!error) {
            error = putInPlace(place, temporary, made);
        }
    }
};

// Why the directory name in dir (no link followed) is not empty: ENOTEMPTY if it holds anything,
// the errno of a call that failed; 0 if it is empty. It is read through a descriptor of its own.
inline int whyNotEmpty(int dir, const std::string& name) {
    Descriptor opened(::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    DIR* entries = opened.isOpen() ? ::fdopendir(opened.get()) : nullptr;
    if (entries == nullptr) {
        return errno;
    }
    opened.release();  // closedir closes it
    int error = 0;
    for (const dirent* named = ::readdir(entries); named != nullptr && error == 0;
         named = ::readdir(entries)) {
        error = std::strcmp(named->d_name, ".") == 0 || std::strcmp(named->d_name, "..") == 0
                    ? 0
                    : ENOTEMPTY;
    }
    ::closedir(entries);
    return error;
}

// Why the directory open at dir is not one just made with mode, at or after the time before: -1
// if it is another, which is not the user's own, with that mode and nothing in it, and born then
// where the file system tells when a file was born (within a second: its clock is coarse); the
// errno of a call of the check that failed (out of descriptors, say); 0 if it is the one made.
// Its count of links is no part of it: one that holds a directory holds something, and some file
// systems (btrfs) count a directory's links otherwise.
inline int whyNotAsMade(int dir, mode_t mode, const timespec& before) {
    struct stat about;
    if (::fstat(dir, &about) != 0) {
        return errno;
    }
    if (about.st_uid != ::geteuid() || (about.st_mode & 07777) != mode) {
        return -1;
    }
#ifdef STATX_BTIME
    struct statx born;
    if (::statx(dir, "", AT_EMPTY_PATH, STATX_BTIME, &born) == 0 &&
        (born.stx_mask & STATX_BTIME) != 0 && born.stx_btime.tv_sec < before.tv_sec - 1) {
        return -1;
    }
#endif
    const int empty = whyNotEmpty(dir, ".");
    return empty == ENOTEMPTY ? -1 : empty;
}

// A directory that takes the place of the one at place whole, or not at all: its files are
// written into a new directory made beside it and held by its descriptor, which is renamed onto
// place's name only when it is complete. rename(2) puts a directory only where nothing stands or
// an empty directory does, so nothing of the user's is ever emptied or removed. Until then the
// destructor removes what was written, so a run cut short leaves nothing behind. As for a file,
// its name is used only to put it in place or remove it, each time right after checking it.
class ReplacingDirectory {
  private:
    const Place& place;              // where the directory goes
    std::string temporary;           // the directory being written; empty once there is none
    Descriptor dir;                  // open on it
    struct stat made;                // what it is, to know it again by its name
    std::vector<std::string> files;  // the files made in it, to remove if it is not put in place
    Failure error;                   // the first call that failed; none while none has

  public:
    explicit ReplacingDirectory(const Place& _place) : place(_place) {
        // Made with the permissions of a directory newly made at place, so that nothing is
        // chmodded after: in a directory whose files take its group (setgid), mkdir(2) gives it
        // the setgid bit too, as mkdir(1) keeps it.
        const mode_t mode = madeWith(place.dir.get(), 0777) | (place.about.st_mode & S_ISGID);
        timespec before;
        ::clock_gettime(CLOCK_REALTIME, &before);
        int madeOrNot = -1;
        for (int tries = 0; tries < 100 && madeOrNot != 0; ++tries) {
            temporary = temporaryBeside(place.name);
            madeOrNot = ::mkdirat(place.dir.get(), temporary.c_str(), 0777);
            if (madeOrNot != 0 && errno != EEXIST) {
                break;
            }
        }
        if (madeOrNot != 0) {
            error = Failure::of(errno);
            temporary.clear();
            return;
        }
        // Made, but anyone who may write beside it could move it away before it is opened and
        // put another in its place: what is opened, not through a link, must be shown to be
        // what was made before anything in it or of it is changed.
        dir = Descriptor(::openat(place.dir.get(), temporary.c_str(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // A call that fails for want of descriptors or memory says nothing of what stands there.
        const bool wanting =
            !dir.isOpen() && (errno == EMFILE || errno == ENFILE || errno == ENOMEM);
        int why = wanting ? errno : !dir.isOpen() ? -1 : whyNotAsMade(dir.get(), mode, before);
        if (why == 0 && ::fstat(dir.get(), &made) != 0) {
            why = errno;
        }
        if (why < 0) {
            error = Failure::movedMeanwhile;
            dir.close();
            temporary.clear();  // nothing of the program's own is there to remove
        } else if (why > 0) {
            // Named as what it is; and what was made, as far as it was shown to be, is removed by
            // the destructor, which removes only an empty directory.
            error = Failure::of(why);
            const bool known = dir.isOpen()
                                   ? ::fstat(dir.get(), &made) == 0
                                   : ::fstatat(place.dir.get(), temporary.c_str(), &made,
                                               AT_SYMLINK_NOFOLLOW) == 0 &&
                                         S_ISDIR(made.st_mode) && made.st_uid == ::geteuid();
            dir.close();
            if (!known) {
                temporary.clear();
            }
        }
    }
    // A copy would remove the same files a second time.
    ReplacingDirectory(const ReplacingDirectory&) = delete;
    ReplacingDirectory& operator=(const ReplacingDirectory&) = delete;

    ~ReplacingDirectory() {
        if (temporary.empty()) {
            return;
        }
        for (const std::string& file : files) {
            ::unlinkat(dir.get(), file.c_str(), 0);
        }
        if (stillThere(place.dir.get(), temporary, made)) {
            ::unlinkat(place.dir.get(), temporary.c_str(), AT_REMOVEDIR);
        }
    }

    Failure failure() const { return error; }

    // Keeps cause as the failure, unless an earlier one is kept already.
    void fail(Failure cause) {
        if (!error) {
            error = cause;
        }
    }

    // Makes a new file called name in the directory; answers its descriptor, for the caller to
    // own, or -1.
    int create(const std::string& name) {
        const int fd = ::openat(dir.get(), name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            fail(Failure::of(errno));
        } else {
            files.push_back(name);
        }
        return fd;
    }

    // Puts the directory in place, unless a call failed, in which case what stands there stays
    // as it was.
    void replace() {
        if (!error) {
            error = putInPlace(place, temporary, made);
        }
    }
};

// Whether the file that stat(2) describes as file is the one that descriptor fd is open on.
inline bool isOpenOn(const struct stat& file, int fd) {
    struct stat open;
    return ::fstat(fd, &open) == 0 && sameFile(open, file);
}

// Calls write(fd) with SIGXFSZ ignored, and SIGPIPE ignored too where it is not held
// (signals::SignalsHeld tells the SIGPIPE of a write from another's there), so that a reader gone
// or a limit on the size of files fails the write (EPIPE, EFBIG) instead of ending the run; answers
// its failure.
template <typename Write>
Failure writeIgnoringSignals(int fd, const Write& write) {
    const signals::SignalIgnored tooLarge(SIGXFSZ);
    sigset_t mask;
    sigprocmask(SIG_BLOCK, nullptr, &mask);
    if (sigismember(&mask, SIGPIPE) == 1) {
        return Failure::of(write(fd));
    }
    const signals::SignalIgnored readerGone(SIGPIPE);
    return Failure::of(write(fd));
}

// A file given by its path, written whole or in place. A regular file, or one not there yet, is
// replaced whole; anything else that is no directory (a FIFO, a pipe, a terminal, a device,
// /dev/fd/N) is opened and written in place, as the user means it, and never replaced or
// removed. Links are followed (resolvePath), and what they lead to is treated alike; a link that
// only the system can follow, such as /dev/fd/N, which leads to "pipe:[...]", is opened by the
// user's own name. The file that standard output is open on (/dev/stdout, say) is the caller's
// to write, through standard output itself in its place: replaced, or written through a
// descriptor of its own from its start, a regular file would lose what standard output holds.
// The file that standard input reads is refused, as is standard error's own file and anything
// someone else planted in /tmp: writing these would lose the user's own file or hand the text to
// another. check() tells, without blocking and without writing into a device, whether write()
// will; both look at the path afresh, as it stands when they are called. O(length of the path).
class File {
  private:
    std::string path;  // as the user gave it

    enum class Destination { replaced, inPlace, standardOutput, refused };
    struct Target {
        Destination destination = Destination::refused;
        std::string resolved;   // the path followed
        Place place;            // where it is
        struct stat file = {};  // what stands there, to know it again once it is open; if anything
        std::string byName;  // the path to open it by, if only the system can follow the way to it
        Failure refusal;     // why it is refused
    };

    // Whether place's directory is one of the system's views of processes (/proc), where a
    // descriptor's link leads to what no path names ("pipe:[...]").
    static bool isProcess(const Place& place) {
        struct statfs system;
        return ::fstatfs(place.dir.get(), &system) == 0 && system.f_type == 0x9fa0;  // procfs
    }

    static Target refusedBecause(Failure why) {
        Target target;
        target.refusal = why;
        return target;
    }

    Target target() const {
        const Resolved resolved = resolvePath(path);
        if (resolved.error != 0) {
            return refusedBecause(Failure::of(resolved.error));
        }
        Target target;
        target.resolved = resolved.path;
        target.place = placeOf(resolved.path);
        const Place& place = target.place;
        if (place.error != 0 || place.name.empty()) {
            return refusedBecause(Failure::of(place.error != 0 ? place.error : EISDIR));
        }
        struct stat& file = target.file;
        file.st_ino = 0;  // nothing stands there, until fstatat says
        if (::fstatat(place.dir.get(), place.name.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                return refusedBecause(Failure::of(errno));
            }
            // Not there yet: a new file, made beside it and renamed onto its name, whatever is
            // put there meanwhile; unless the name stands for a directory, or the walk ended in
            // the system's own links (/dev/fd/N, /dev/stdout, /proc/self/fd/N), which only the
            // system can follow: those are opened by the user's own name.
            if (!isProcess(place) || ::stat(path.c_str(), &file) != 0) {
                target.destination = Destination::replaced;
                return path.back() == '/' ? refusedBecause(Failure::of(EISDIR)) : std::move(target);
            }
            target.byName = path;
        }
        if (S_ISDIR(file.st_mode) || S_ISLNK(file.st_mode) || path.back() == '/') {
            // A link where the walk found none was put there since.
            return refusedBecause(Failure::of(S_ISDIR(file.st_mode)   ? EISDIR
                                              : S_ISLNK(file.st_mode) ? ELOOP
                                                                      : ENOTDIR));
        }
        if (S_ISSOCK(file.st_mode)) {
            return refusedBecause(Failure::of(ENXIO));  // as open(2) would refuse it
        }
        if (isOpenOn(file, 1)) {
            target.destination = Destination::standardOutput;
            return target;
        }
        if (isOpenOn(file, 0)) {
            return refusedBecause(Failure::standardInput);
        }
        if (S_ISREG(file.st_mode) && isOpenOn(file, 2)) {
            return refusedBecause(Failure::standardError);
        }
        if (target.byName.empty() &&
            (((S_ISFIFO(file.st_mode) || S_ISREG(file.st_mode)) &&
              plantedByAnother(place.about, file)) ||
             (S_ISFIFO(file.st_mode) && putThereByAnother(place.about, file)))) {
            return refusedBecause(Failure::of(EACCES));
        }
        if (!S_ISREG(file.st_mode)) {
            target.destination = Destination::inPlace;
            return target;
        }
        const int cause = target.byName.empty() ? whyNotReplaceable(place, file) : ENOENT;
        target.destination = Destination::replaced;
        return cause != 0 ? refusedBecause(Failure::of(cause)) : std::move(target);
    }

    // Where target leads, to be found again by the write.
    static Found foundOf(const Target& target) {
        Found found;
        found.known = target.destination != Destination::refused;
        found.path = target.resolved;
        found.dirDevice = target.place.about.st_dev;
        found.dirInode = target.place.about.st_ino;
        found.standing = target.file.st_ino != 0;
        found.device = target.file.st_dev;
        found.inode = target.file.st_ino;
        return found;
    }

    // Whether target leads where checked did: the same path to the same directory, and, for a
    // file written in place, the same file. A file to replace may have been replaced meanwhile:
    // the one that stands there is not written into, but renamed over.
    static bool leadsWhereChecked(const Target& target, const Found& checked) {
        const Found now = foundOf(target);
        return !checked.known || (now.samePlaceAs(checked) &&
                                  (target.destination == Destination::replaced ||
                                   (now.standing == checked.standing &&
                                    now.device == checked.device && now.inode == checked.inode)));
    }

  public:
    explicit File(std::string _path) : path(std::move(_path)) {}

    const std::string& name() const { return path; }

    // Whether write() can write the file: one to replace by making one beside it and removing it
    // again, one to write in place by asking whether the program may write it. Where found is
    // given, it is told where the path leads, for the write to hold to.
    Failure check(Found* found = nullptr) const {
        const Target target = this->target();
        if (found != nullptr) {
            *found = foundOf(target);
        }
        if (target.destination == Destination::inPlace) {
            const Place& place = target.place;
            if ((target.byName.empty()
                     ? ::faccessat(place.dir.get(), place.name.c_str(), W_OK, AT_EACCESS)
                     : ::faccessat(AT_FDCWD, target.byName.c_str(), W_OK, AT_EACCESS)) != 0) {
                return Failure::of(errno);
            }
            // A device is opened, without waiting and without making it the terminal, and closed
            // again, as the write will open it: one that cannot be (no such device, a read-only
            // one, a terminal that is not there) is refused now. A FIFO is not: opening it would
            // wait for its reader, or take it.
            if (S_ISCHR(target.file.st_mode) || S_ISBLK(target.file.st_mode)) {
                const Descriptor device(
                    target.byName.empty()
                        ? ::openat(place.dir.get(), place.name.c_str(),
                                   O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC)
                        : ::open(target.byName.c_str(),
                                 O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
                if (!device.isOpen()) {
                    return Failure::of(errno);
                }
            }
            return Failure();
        }
        if (target.destination == Destination::replaced) {
            const signals::SignalsHeld held;
            const ReplacingFile trial(target.place);
            return trial.failure();
        }
        return target.refusal;
    }

    // Writes the file: write(fd) writes it to the open descriptor fd and answers the errno of
    // its first failed write, or 0; for the file that standard output is open on,
    // toStandardOutput() writes it there instead, and any failure is standard output's. A path
    // that leads elsewhere than where check() found it, given as checked, is refused.
    template <typename Write, typename ToStandardOutput>
    Failure write(const Write& write, const ToStandardOutput& toStandardOutput,
                  const Found& checked = Found()) const {
        const Target target = this->target();
        if (target.destination != Destination::refused && !leadsWhereChecked(target, checked)) {
            return Failure::ledElsewhere;
        }
        if (target.destination == Destination::inPlace) {
            // Opening a FIFO waits for its reader, as any writer's does. What is opened must be
            // what was checked: nothing put in its place meanwhile.
            const Place& place = target.place;
            Descriptor fd(target.byName.empty()
                              ? ::openat(place.dir.get(), place.name.c_str(),
                                         O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC)
                              : ::open(target.byName.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
            Failure failed = !fd.isOpen() ? Failure::of(errno)
                             : !isOpenOn(target.file, fd.get())
                                 ? Failure::movedMeanwhile
                                 : writeIgnoringSignals(fd.get(), write);
            if (fd.close() != 0 && !failed) {
                failed = Failure::of(errno);
            }
            return failed;
        }
        if (target.destination == Destination::standardOutput) {
            toStandardOutput();
            return Failure();
        }
        if (target.destination == Destination::replaced) {
            const signals::SignalsHeld held;
            ReplacingFile file(target.place);
            if (!file.failure()) {
                file.replace(writeIgnoringSignals(file.descriptor(), write));
            }
            return file.failure();
        }
        return target.refusal;
    }
};

// Whether the directory that stat(2) describes as dir is the working directory, or one that holds
// it: each directory from the working one up to the root is compared with it by its device and
// inode, so that no other name for it (a link, a bind mount) hides it.
inline Failure againstWorkingDirectory(const struct stat& dir) {
    Descriptor at(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (bool first = true; at.isOpen(); first = false) {
        struct stat here, above;
        if (::fstat(at.get(), &here) != 0) {
            break;
        }
        if (sameFile(here, dir)) {
            return first ? Failure::isWorkingDirectory : Failure::holdsWorkingDirectory;
        }
        Descriptor up(::openat(at.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!up.isOpen() || ::fstat(up.get(), &above) != 0 || sameFile(above, here)) {
            break;  // the root, or a directory removed
        }
        at = std::move(up);
    }
    return Failure();
}

// A directory given by its path, which write() fills with new files and puts in place whole, or
// not at all. It must be an empty directory or not there yet, one that a rename may replace, and
// neither the working directory nor one that holds it: the user's shell would be left in a
// directory removed. check() tells whether write() will, by making a directory beside it and
// removing it again; both look at the path afresh. O(length of the path + what it holds).
class Directory {
  private:
    std::string path;  // as the user gave it

    // Where it goes, into place, with where the path leads into found, and why it cannot go
    // there.
    Failure placeOfIt(Place& place, Found& found) const {
        const Resolved resolved = resolvePath(path);
        if (resolved.error != 0) {
            return Failure::of(resolved.error);
        }
        place = placeOf(resolved.path);
        found.known = place.error == 0;
        found.path = resolved.path;
        found.dirDevice = place.about.st_dev;
        found.dirInode = place.about.st_ino;
        if (place.error != 0 || place.name.empty()) {
            return Failure::of(place.error != 0 ? place.error : EBUSY);
        }
        struct stat entry;
        if (::fstatat(place.dir.get(), place.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            return Failure::of(errno == ENOENT ? 0 : errno);
        }
        if (!S_ISDIR(entry.st_mode)) {
            return Failure::of(S_ISLNK(entry.st_mode) ? ELOOP : ENOTDIR);
        }
        const Failure here = againstWorkingDirectory(entry);
        if (here) {
            return here;
        }
        const int error = whyNotEmpty(place.dir.get(), place.name);
        return Failure::of(error != 0 ? error : whyNotReplaceable(place, entry));
    }

  public:
    explicit Directory(std::string _path) : path(std::move(_path)) {}

    const std::string& name() const { return path; }

    // Whether write() can put the directory in place; where found is given, it is told where the
    // path leads, for the write to hold to.
    Failure check(Found* found = nullptr) const {
        Place place;
        Found leads;
        const Failure refused = placeOfIt(place, leads);
        if (found != nullptr) {
            *found = leads;
        }
        if (refused) {
            return refused;
        }
        const signals::SignalsHeld held;
        const ReplacingDirectory trial(place);
        return trial.failure();
    }

    // Makes the files of the directory: fill(file) calls file(name, write) for each, which
    // makes the file called name and has write(fd) write it, as File::write's does; file answers
    // whether to go on. Then puts the directory in place. A path that leads elsewhere than where
    // check() found it, given as checked, is refused.
    template <typename Fill>
    Failure write(const Fill& fill, const Found& checked = Found()) const {
        Place place;
        Found leads;
        const Failure refused = placeOfIt(place, leads);
        if (refused) {
            return refused;
        }
        if (checked.known && !leads.samePlaceAs(checked)) {
            return Failure::ledElsewhere;
        }
        const signals::SignalsHeld held;
        ReplacingDirectory made(place);
        const auto file = [&](const std::string& name, const auto& write) {
            if (made.failure()) {
                return false;
            }
            Descriptor fd(made.create(name));
            if (!fd.isOpen()) {
                return false;
            }
            made.fail(writeIgnoringSignals(fd.get(), write));
            if (fd.close() != 0) {
                made.fail(Failure::of(errno));
            }
            return !made.failure();
        };
        fill(file);
        made.replace();
        return made.failure();
    }
};

}  // namespace whole

#endif  // WHOLE_FILE_H
