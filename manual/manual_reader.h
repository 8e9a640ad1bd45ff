/** @file manual_reader.h Reading the manual text file line by line, and what each line shows. */
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform.h"

namespace manual {

/** The manual's file name in the working directory. */
inline constexpr const char* manual_file_name = "gidsl.txt";
/** The longest line kept; the rest of a longer line is skipped. */
inline constexpr std::size_t max_line_bytes = 255;

/** An open manual file; closed by `close_manual` or when it goes out of scope. */
struct ManualFile {
    std::FILE* handle = nullptr;
    plat::FileError error;  ///< why the file could not be opened, or why a read failed; none while neither happened

    ManualFile() = default;
    ManualFile(const ManualFile&) = delete;
    ManualFile& operator=(const ManualFile&) = delete;
    ~ManualFile();
};

enum class OpenResult {
    opened,   ///< the file is open for reading from its first line
    missing,  ///< nothing of that name exists, in any case of its letters
    failed,   ///< it exists but cannot be opened, is not a regular file (a folder, a FIFO, a device) or is larger
              ///< than plat::largest_whole_file
};

/** Opens the file `name`, found in any case of its letters (plat::look_up), for reading lines from the start
 *  (closing any file `file` held before); when it is missing or fails, `file.error` says why. A name that is
 *  no regular file is never waited on, and a file larger than plat::largest_whole_file, far more than any
 *  manual, is refused before anything is read (EFBIG), so that no page takes long to read. */
OpenResult open_manual(ManualFile& file, const std::string& name);

/** Reads the next line into `line`: its bytes up to the LF, without the LF and without one CR just before it,
 *  at most `max_line_bytes` of them. Fails (returns false, `line` untouched) at the end of the file, on a read
 *  error and when the file is not open; a last line without a line end is never returned. A read error, unlike
 *  the end of the file, leaves its error in `file.error`. */
bool read_manual_line(ManualFile& file, std::string& line);

/** Closes the file; nothing happens when it is not open. */
void close_manual(ManualFile& file);

/** How a line is shown: a leading "*" makes a heading, a leading "&" an emphasised line. */
enum class LineKind { plain, heading, emphasised };

LineKind line_kind(std::string_view line);

/** The part of a line that is shown: the line without its marker character, or the whole of a plain line. */
std::string_view shown_text(std::string_view line);

}  // namespace manual
