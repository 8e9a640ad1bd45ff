/** @file files.cpp Finding the program's files in the working directory, whatever the case of their names. */
#include "model/files.h"

#include <filesystem>
#include <system_error>

#include "model/text_util.h"

namespace sim {

std::string find_file(std::string_view name)
{
    namespace fs = std::filesystem;
    if (name.empty()) return "";
    std::error_code ec;
    const fs::path exact{std::string(name)};
    if (fs::is_regular_file(exact, ec)) return exact.string();
    if (exact.has_parent_path()) return "";
    const std::string wanted = upper(name);
    for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (upper(candidate) == wanted && it->is_regular_file(ec)) return candidate;
    }
    return "";
}

}  // namespace sim
