/** @file failure_report.cpp Failures said on standard error in one line. */
#include "model/failure_report.h"

#include <cstdio>

#include "model/station.h"
#include "platform.h"

namespace sim {

void report_failure(std::string_view what, std::string_view reason)
{
    const std::string_view program = station().program_name;
    std::fprintf(stderr, "%.*s: %.*s (%.*s)\n", static_cast<int>(program.size()), program.data(),
                 static_cast<int>(what.size()), what.data(), static_cast<int>(reason.size()), reason.data());
}

std::string error_text(int error) { return plat::error_text(plat::system_error(error)); }

}  // namespace sim
