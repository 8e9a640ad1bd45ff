/** @file manual_reader.cpp Reading the manual text file line by line, and what each line shows. */
#include "manual_reader.h"

#include <cerrno>
#include <unistd.h>

#include "platform.h"

namespace manual {

ManualFile::~ManualFile()
{
    close_manual(*this);
}

OpenResult open_manual(ManualFile& file, const std::string& name)
{
    close_manual(file);
    const plat::FoundFile found = plat::look_up(name);
    // Something of that name that is no regular file is there but cannot be read as the manual.
    file.error = found.error;
    if (found.kind == plat::FileKind::nothing) return OpenResult::missing;
    if (found.kind != plat::FileKind::regular) return OpenResult::failed;
    // Opened as a regular file only, so that a name that has become a FIFO or a device since it was found is a
    // manual that cannot be opened, not one that holds the program up.
    const plat::OpenedFile opened = plat::open_regular_file(found.name, false, plat::largest_whole_file);
    file.error = opened.error;
    if (opened.fd < 0) return OpenResult::failed;
    file.handle = ::fdopen(opened.fd, "rb");
    if (file.handle) return OpenResult::opened;
    file.error = plat::system_error(errno);
    ::close(opened.fd);
    return OpenResult::failed;
}

bool read_manual_line(ManualFile& file, std::string& line)
{
    if (!file.handle) return false;
    std::string text;
    std::size_t length = 0;  // bytes of the physical line, of which at most one more than the limit are kept
    int last = 0;
    for (;;) {
        errno = 0;
        const int c = std::getc(file.handle);
        if (c == EOF) {
            if (std::ferror(file.handle)) file.error = plat::system_error(errno);
            return false;
        }
        if (c == '\n') break;
        if (text.size() <= max_line_bytes) text.push_back(static_cast<char>(c));
        last = c;
        ++length;
    }
    if (last == '\r' && length == text.size()) text.pop_back();
    if (text.size() > max_line_bytes) text.resize(max_line_bytes);
    line = std::move(text);
    return true;
}

void close_manual(ManualFile& file)
{
    if (file.handle) std::fclose(file.handle);
    file.handle = nullptr;
    file.error = {};
}

LineKind line_kind(std::string_view line)
{
    if (line.starts_with('*')) return LineKind::heading;
    if (line.starts_with('&')) return LineKind::emphasised;
    return LineKind::plain;
}

std::string_view shown_text(std::string_view line)
{
    return line_kind(line) == LineKind::plain ? line : line.substr(1);
}

}  // namespace manual
