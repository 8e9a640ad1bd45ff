/** @file files.cpp Files in the working directory: found whatever the case of their names, opened without
 *  blocking, and read whole. */
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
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

namespace {

/** The name under which something that `wanted` takes exists: `name` itself, else the one entry of the working
 *  directory that matches it ignoring case (for a name without a folder); "" when there is none. */
std::string find_entry(std::string_view name, bool (*wanted)(const std::filesystem::file_status&))
{
    namespace fs = std::filesystem;
    if (name.empty()) return "";
    std::error_code ec;
    const fs::path exact{std::string(name)};
    if (wanted(fs::status(exact, ec))) return exact.string();
    if (exact.has_parent_path()) return "";
    for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (same_file_name(candidate, name) && wanted(it->status(ec))) return candidate;
    }
    return "";
}

}  // namespace

std::string find_file(std::string_view name)
{
    return find_entry(name, [](const std::filesystem::file_status& status) { return std::filesystem::is_regular_file(status); });
}

std::string find_name(std::string_view name)
{
    return find_entry(name, [](const std::filesystem::file_status& status) { return std::filesystem::exists(status); });
}

std::string error_text(int error)
{
    if (error == not_a_regular_file) return "not a regular file";
    return std::strerror(error);
}

int open_regular_file(const std::string& name, bool write)
{
    // O_NONBLOCK makes the open itself return at once whatever the name is; a regular file is then read and
    // written as usual, in blocking mode.
    const int fd = ::open(name.c_str(), (write ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat status {};
    int error = 0;
    if (::fstat(fd, &status) != 0) error = errno;
    else if (S_ISDIR(status.st_mode)) error = EISDIR;
    else if (!S_ISREG(status.st_mode)) error = not_a_regular_file;
    else if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        error = errno;
    if (error == 0) return fd;
    ::close(fd);
    errno = error;
    return -1;
}

int replace_error(const std::string& name)
{
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) return 0;  // nothing there; making the new file says why, if it fails
    if (S_ISDIR(status.st_mode)) return EISDIR;
    if (!S_ISREG(status.st_mode)) return not_a_regular_file;
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
    if (::access(name.c_str(), W_OK) != 0) return errno;
    return 0;
}

FileText read_whole_file(const std::string& name, FileKinds kinds)
{
    FileText file;
    const int fd = kinds == FileKinds::regular_only ? open_regular_file(name)
                                                    : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        file.error = errno != 0 ? errno : EIO;
        return file;
    }
    file.opened = true;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        static_cast<std::uintmax_t>(status.st_size) > largest_whole_file) {
        ::close(fd);
        file.error = EFBIG;
        return file;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            if (file.text.size() + static_cast<std::size_t>(n) > largest_whole_file) {
                file.error = EFBIG;
                break;
            }
            file.text.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            file.error = errno != 0 ? errno : EIO;
            break;
        }
    }
    ::close(fd);
    return file;
}

}  // namespace plat
