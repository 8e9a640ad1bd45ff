/** @file failure_report.h Failures said on standard error: one line each, all in one form. */
#pragma once

#include <string>
#include <string_view>

namespace sim {

/** Writes one line on standard error: the program's name, what failed (a file and what became of it, or the
 *  route), and the reason in brackets, as "kwah: logfile RODEVO00.LOG niet aangemaakt (Permission denied)". */
void report_failure(std::string_view what, std::string_view reason);

/** The text of a failed system call's error (an errno value), as the reason. */
std::string error_text(int error);

}  // namespace sim
