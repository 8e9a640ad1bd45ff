/** @file files.h Finding the program's files in the working directory, whatever the case of their names. */
#pragma once

#include <string>
#include <string_view>

namespace sim {

/** The name under which `name` exists in the working directory: the name itself when it exists, else the one
 *  entry whose name matches it ignoring the case of letters (the files come from a system that ignored case);
 *  "" when there is none. */
std::string find_file(std::string_view name);

}  // namespace sim
