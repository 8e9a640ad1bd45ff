/** @file files.cpp Files in the working directory: found whatever the case of their names, and read whole. */
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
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

std::string find_file(std::string_view name)
{
    namespace fs = std::filesystem;
    if (name.empty()) return "";
    std::error_code ec;
    const fs::path exact{std::string(name)};
    if (fs::is_regular_file(exact, ec)) return exact.string();
    if (exact.has_parent_path()) return "";
    for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (same_file_name(candidate, name) && it->is_regular_file(ec)) return candidate;
    }
    return "";
}

FileText read_whole_file(const std::string& name)
{
    FileText file;
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        file.error = errno != 0 ? errno : EIO;
        return file;
    }
    file.opened = true;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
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
