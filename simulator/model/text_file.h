/** @file text_file.h Reading a whole text file, with a failed open or read as a result rather than an exception. */
#pragma once

#include <string>

namespace sim {

/** What reading a file gave: its bytes up to the end, or up to a read that failed, and the failure. */
struct TextFile {
    bool opened = false;  ///< whether the file could be opened at all
    std::string text;     ///< the bytes read before the end of the file or before the read that failed
    int error = 0;        ///< the errno value of the open or read that failed; 0 when the whole file was read
};

/** Reads the file `name` whole. */
TextFile read_text_file(const std::string& name);

}  // namespace sim
