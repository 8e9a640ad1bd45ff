/** @file files.cpp Files in the working directory: found whatever the case of their names, opened without
 *  blocking, and read whole; the signals that end a program held back while a file is made under a temporary name. */
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pthread.h>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

#include "platform.h"

namespace plat {

namespace {

char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool same_file_name(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

FileError system_error(int errno_value) { return FileError{errno_value != 0 ? errno_value : EIO, false}; }

std::string error_text(FileError error)
{
    if (error.not_regular) return "not a regular file";
    return std::strerror(error.system);
}

FoundFile look_at(const std::string& name)
{
    struct stat status {};
    if (name.empty()) return {"", FileKind::nothing, FileError{ENOENT, false}, 0};
    if (::stat(name.c_str(), &status) != 0) return {"", FileKind::nothing, system_error(errno), 0};
    if (S_ISREG(status.st_mode))
        return {name, FileKind::regular, {}, static_cast<std::uintmax_t>(status.st_size)};
    if (S_ISDIR(status.st_mode)) return {name, FileKind::directory, FileError{EISDIR, false}, 0};
    return {name, FileKind::other, not_a_regular_file, 0};
}

FoundFile look_up(std::string_view name)
{
    FoundFile found = look_at(std::string(name));
    if (found.kind == FileKind::regular || name.empty() || name.find('/') != std::string_view::npos) return found;
    // The entries of the working directory whose names differ only in case: a regular file among them is the
    // file, else the first of anything else is what stands there.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (!same_file_name(candidate, name)) continue;
        FoundFile entry = look_at(candidate);
        if (entry.kind == FileKind::regular) return entry;
        if (found.kind == FileKind::nothing) found = std::move(entry);
    }
    return found;
}

std::string find_file(std::string_view name)
{
    FoundFile found = look_up(name);
    return found.kind == FileKind::regular ? std::move(found.name) : std::string();
}

LinkChain follow_links(const std::string& name)
{
    LinkChain chain{{name}, 0};
    for (int links = 0;; ++links) {
        const std::string& here = chain.names.back();
        struct stat status {};
        if (::lstat(here.c_str(), &status) != 0) {
            if (errno != ENOENT) chain.error = errno;
            return chain;
        }
        if (!S_ISLNK(status.st_mode)) return chain;
        if (links == most_links) {
            chain.error = ELOOP;
            return chain;
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(here.c_str(), target, sizeof target);
        if (length < 0 || static_cast<std::size_t>(length) == sizeof target) {
            chain.error = length < 0 ? errno : ENAMETOOLONG;
            return chain;
        }
        // A relative link is taken from its own folder; an absolute one replaces the whole name.
        std::string next =
            (std::filesystem::path(here).parent_path() / std::string(target, static_cast<std::size_t>(length))).string();
        // A link of the system's own that leads to what has no name (/dev/stdout to a pipe or a terminal, through
        // /proc/self/fd) gives a text that names nothing: what it leads to is what the link itself stands for.
        struct stat next_status {}, through {};
        if (::lstat(next.c_str(), &next_status) != 0 && errno == ENOENT && ::stat(here.c_str(), &through) == 0)
            return chain;
        chain.names.push_back(std::move(next));
    }
}

OpenedFile open_regular_file(const std::string& name, bool write, std::uintmax_t largest)
{
    // O_NONBLOCK makes the open itself return at once whatever the name is; a regular file is then read and
    // written as usual, in blocking mode.
    const int fd = ::open(name.c_str(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {-1, system_error(errno)};
    struct stat status {};
    FileError error;
    if (::fstat(fd, &status) != 0) error = system_error(errno);
    else if (S_ISDIR(status.st_mode)) error = FileError{EISDIR, false};
    else if (!S_ISREG(status.st_mode)) error = not_a_regular_file;
    else if (static_cast<std::uintmax_t>(status.st_size) > largest) error = FileError{EFBIG, false};
    else if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        error = system_error(errno);
    if (!error) return {fd, {}};
    ::close(fd);
    return {-1, error};
}

FileError replace_error(const std::string& name)
{
    const FoundFile there = look_at(name);
    if (there.kind == FileKind::nothing) return {};  // nothing there; making the new file says why, if it fails
    if (there.kind != FileKind::regular) return there.error;
    struct stat status {};
    if (::stat(name.c_str(), &status) == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return FileError{EACCES, false};
    if (::access(name.c_str(), W_OK) != 0) return system_error(errno);
    return {};
}

mode_t new_file_mode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

EndingSignalsHeldBack::EndingSignalsHeldBack()
{
    sigset_t ending;
    ::sigfillset(&ending);
    for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP}) ::sigdelset(&ending, fault);
    ::pthread_sigmask(SIG_BLOCK, &ending, &before_);
}

EndingSignalsHeldBack::~EndingSignalsHeldBack() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

FileText read_whole_file(const std::string& name, FileKinds kinds)
{
    FileText file;
    OpenedFile opened;
    if (kinds == FileKinds::regular_only) {
        opened = open_regular_file(name);
    } else {
        opened.fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (opened.fd < 0) opened.error = system_error(errno);
    }
    const int fd = opened.fd;
    if (fd < 0) {
        file.error = opened.error;
        return file;
    }
    file.opened = true;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uintmax_t>(status.st_size) > largest_whole_file) {
        ::close(fd);
        file.error = FileError{EFBIG, false};
        return file;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            if (file.text.size() + static_cast<std::size_t>(n) > largest_whole_file) {
                file.error = FileError{EFBIG, false};
                break;
            }
            file.text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            file.error = system_error(errno);
            break;
        }
    }
    ::close(fd);
    return file;
}

}  // namespace plat
