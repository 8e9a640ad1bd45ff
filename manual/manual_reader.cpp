/** @file manual_reader.cpp Reading the manual text file line by line, and what each line shows. */
#include "manual_reader.h"

#include <filesystem>
#include <system_error>

namespace manual {

ManualFile::~ManualFile()
{
    close_manual(*this);
}

OpenResult open_manual(ManualFile& file, const std::string& name)
{
    close_manual(file);
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(name, ec);
    if (status.type() == std::filesystem::file_type::not_found) return OpenResult::missing;
    if (ec || status.type() != std::filesystem::file_type::regular) return OpenResult::failed;
    file.handle = std::fopen(name.c_str(), "rb");
    return file.handle ? OpenResult::opened : OpenResult::failed;
}

bool read_manual_line(ManualFile& file, std::string& line)
{
    if (!file.handle) return false;
    std::string text;
    std::size_t length = 0;  // bytes of the physical line, of which at most one more than the limit are kept
    int last = 0;
    for (;;) {
        const int c = std::getc(file.handle);
        if (c == EOF) return false;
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
