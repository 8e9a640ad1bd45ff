/** @file failure_report.h Failures said on standard error: one line each, all in one form. */
#pragma once

#include <string>
#include <string_view>

namespace sim {

/** Writes one line on standard error: the program's name, what failed (a file and what became of it, or the
 *  route), and the reason in brackets, as "kwah: logfile RODEVO00.LOG niet aangemaakt (Permission denied)". */
void report_failure(std::string_view what, std::string_view reason);

/** The text of a failed file operation's error, as the reason: the system's own for an errno value, "not a
 *  regular file" for plat::not_a_regular_file. */
std::string error_text(int error);

}  // namespace sim
