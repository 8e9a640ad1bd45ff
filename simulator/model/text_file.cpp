/** @file text_file.cpp Reading a whole text file with the system's own calls: a read error is told, not thrown. */
#include "model/text_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace sim {

TextFile read_text_file(const std::string& name)
{
    TextFile file;
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        file.error = errno;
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
            file.error = errno;
            break;
        }
    }
    ::close(fd);
    return file;
}

}  // namespace sim
