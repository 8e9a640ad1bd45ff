/** @file log.cpp The log file: one line per event, written through to the file as it is written. */
#include "model/log.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

#include "model/config.h"
#include "model/failure_report.h"
#include "manual_reader.h"
#include "model/state.h"
#include "model/station.h"
#include "model/text_util.h"

namespace sim {

namespace {

std::FILE* log_file = nullptr;

const char* label_of(double kind)
{
    switch (static_cast<int>(kind)) {
    case 0: return "Bericht:";
    case 1: return "FOUT   :";
    case 2: return "RIJWEG :";
    case 3: return "SEIN   :";
    case 4: return "TREIN  :";
    case 5: return "PROCPLN:";
    case 7: return "SECTIE :";
    default: return "";
    }
}

/** Writes text to the log and flushes it, so that a crash or a kill loses no line; false when it failed. */
bool written(const std::string& text)
{
    return std::fputs(text.c_str(), log_file) >= 0 && std::fflush(log_file) == 0;
}

/** Writes text to the log as `written` does; a failure ends the program. */
void write_through(const std::string& text)
{
    if (written(text)) return;
    std::fclose(log_file);
    log_file = nullptr;
    g.log_enabled = 0;
    g.timetable_line_no = 0;
    g.fatal_text = "Er is een fout opgetreden bij het wegschrijven van de logfile";
    fatal_error();
}

/** Why the log may not take the place of a file of its name: that file is one of the program's own, found as
 *  the program finds it, or one that may not be written. Nothing when the log may replace it. */
std::optional<std::string> kept_from_the_log(const std::string& name)
{
    const struct {
        std::string_view file;
        const char* reason;
    } own_files[] = {
        {station().config_file_name, "dat is het configuratiebestand"},
        {g.timetable_file_name, "dat is de dienstregeling"},
        {manual::manual_file_name, "dat is de handleiding"},
    };
    for (const auto& own : own_files) {
        if (own.file.empty()) continue;
        std::error_code ec;
        const std::string found = plat::find_file(own.file);
        if (plat::same_file_name(name, own.file) || (!found.empty() && std::filesystem::equivalent(name, found, ec)))
            return own.reason;
    }
    // A file without a write permission is write-protected, also for a user whom the system would let write.
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    if (::access(name.c_str(), W_OK) != 0) return error_text(errno);
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return error_text(EACCES);
    return std::nullopt;
}

/** Creates the log file afresh and writes its start line; the reason why not, when it cannot be made. */
std::optional<std::string> create_log()
{
    const std::string& name = g.log_file_name;
    if (std::optional<std::string> kept = kept_from_the_log(name)) return kept;
    std::error_code ec;
    // Only a file is an old log to replace: a directory of that name, empty or not, is left alone.
    if (std::filesystem::is_directory(name, ec)) return error_text(EISDIR);
    if (std::filesystem::exists(name, ec) && !std::filesystem::remove(name, ec)) return ec.message();
    errno = 0;
    log_file = std::fopen(name.c_str(), "wb");
    if (log_file == nullptr) return error_text(errno);
    // A log whose start line cannot be written (a full disk) was not made either: the file goes again.
    errno = 0;
    if (!written(plat::date_text() + " " + plat::time_text() + " Begin programma.\r\n")) {
        const int error = errno != 0 ? errno : EIO;
        std::fclose(log_file);
        log_file = nullptr;
        std::filesystem::remove(name, ec);
        return error_text(error);
    }
    return std::nullopt;
}

}  // namespace

void open_log()
{
    if (g.log_enabled != 1) return;
    const std::optional<std::string> failure = create_log();
    if (!failure) return;
    report_failure("logfile " + g.log_file_name + " niet aangemaakt", *failure);
    g.message_kind = 2;
    g.message_text = "Ik kon logfile niet aanmaken";
    g.log_enabled = 0;
}

void write_log_line()
{
    if (g.log_enabled != 1 || log_file == nullptr) return;
    g.start_time_text = zero_padded(g.sim_clock, 4);
    const std::string clock = g.start_time_text.substr(0, 2) + ":" + g.start_time_text.substr(2, 2) + ":";
    std::string seconds = number_text(to_index(g.sim_seconds));
    if (g.sim_seconds < 10) seconds.insert(0, 1, '0');
    g.log_label = label_of(g.log_kind);
    write_through(clock + seconds + "; " + g.log_label + " " + g.log_text + "\r\n");
    g.log_label.clear();
    g.log_kind = 0;
    g.log_text.clear();
}

void close_log()
{
    if (g.log_enabled != 1 || log_file == nullptr) return;
    write_through(plat::date_text() + " " + plat::time_text() + " Einde programma.\r\n\r\n\r\n\r\n\r\n\r\n");
    std::fclose(log_file);
    log_file = nullptr;
    g.log_enabled = 0;
}

void log_event(double kind, const std::string& text)
{
    g.log_kind = kind;
    g.log_text = text;
    write_log_line();
}

}  // namespace sim
