/** @file log.cpp The log file: one line per event, written through to the file as it is written. */
#include "model/log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "model/config.h"
#include "model/failure_report.h"
#include "model/state.h"
#include "model/text_util.h"
#include "platform.h"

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

/** Writes text to the log as `written` does; a failure ends the program, and standard error names the log and
 *  why. */
void write_through(const std::string& text)
{
    errno = 0;
    if (written(text)) return;
    const int error = errno != 0 ? errno : EIO;
    std::fclose(log_file);
    log_file = nullptr;
    report_failure("logfile " + g.log_file_name + " niet weggeschreven", error_text(error));
    g.log_enabled = 0;
    g.timetable_line_no = 0;
    g.fatal_text = "Er is een fout opgetreden bij het wegschrijven van de logfile";
    fatal_error();
}

/** An old log, opened to see whether a running program still writes it; its lock is held while it is replaced.
 *  `error` is why it could not be opened, when it could not. */
struct OldLog {
    int fd = -1;
    plat::FileError error;
    ~OldLog()
    {
        if (fd >= 0) ::close(fd);
    }
};

/** Why the log may not take the place of what has its name: a file that the run holds (the configuration, the
 *  timetable, the manual, the script, the trace), anything but a regular file, a file that may not be written,
 *  or the log of a program that still runs. Nothing when there is no such file or the log may replace it. */
std::optional<std::string> kept_from_the_log(const std::string& name, OldLog& old)
{
    // Only a regular file is an old log: a directory, a FIFO or a device of that name is left alone, and never
    // opened, so that nothing blocks; so is a write-protected file.
    const plat::HeldFile own{name, std::string(log_role)};
    if (const plat::WriteRefusal refused = plat::may_write(name, plat::Writing::replace, &own))
        return refused.held ? "dat is " + refused.held->what : plat::error_text(refused.error);
    // A program that writes its log holds a lock on it for as long as it runs.
    const plat::OpenedFile opened = plat::open_regular_file(name);
    old.fd = opened.fd;
    old.error = opened.error;
    if (old.fd >= 0 && ::flock(old.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return std::string("een ander programma dat nog draait schrijft erin");
    return std::nullopt;
}

/** How often the log looks at what stands at its name before it gives up, when another program changes that
 *  each time between the look and the log's move into place. */
constexpr int looks_at_the_name = 8;

/** Puts the new log, whole and locked under the name `temporary` in the same folder, in the place of `name`;
 *  the reason why not, when it may not or cannot go there. An old log is replaced only while this program
 *  holds its lock and it is still the file of that name, and where nothing stands the new log never takes the
 *  place of what another program put there meanwhile: of two programs started together, one puts its log in
 *  place and the other finds that log, locked. */
std::optional<std::string> put_in_place(const std::string& temporary, const std::string& name)
{
    for (int look = 0; look < looks_at_the_name; ++look) {
        OldLog old;
        if (std::optional<std::string> kept = kept_from_the_log(name, old)) return kept;
        struct stat there {};
        if (old.fd >= 0) {
            struct stat locked {};
            if (::fstat(old.fd, &locked) != 0) return error_text(errno);
            // Another program may have put its own log there between the open and the lock: look again.
            if (::stat(name.c_str(), &there) != 0 || there.st_dev != locked.st_dev || there.st_ino != locked.st_ino)
                continue;
            if (std::rename(temporary.c_str(), name.c_str()) != 0) return error_text(errno);
            return std::nullopt;
        }
        if (old.error.system != ENOENT && old.error.system != ELOOP) return plat::error_text(old.error);
        if (::lstat(name.c_str(), &there) == 0) {
            // A symbolic link that leads to no file goes itself, as that of an old log does; anything else came
            // since the look.
            if (!S_ISLNK(there.st_mode)) continue;
            if (std::rename(temporary.c_str(), name.c_str()) != 0) return error_text(errno);
            return std::nullopt;
        }
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
            return std::nullopt;
        // A file system that cannot rename so makes a second name instead, which fails as well where one stands.
        if (errno == EINVAL || errno == ENOSYS) {
            if (::link(temporary.c_str(), name.c_str()) == 0) {
                ::unlink(temporary.c_str());
                return std::nullopt;
            }
        }
        if (errno != EEXIST) return error_text(errno);
    }
    return std::string("een ander programma verving hem steeds");
}

/** Creates the log file afresh and writes its start line; the reason why not, when it cannot be made. */
std::optional<std::string> create_log()
{
    const std::string& name = g.log_file_name;
    // The new log is made under a name of its own beside the old one, locked and given its start line, and
    // takes the log's name only then: a second program started meanwhile finds it locked, and a disk too full
    // for the start line leaves the old log as it was. The temporary name is short, so that a file system that
    // takes the log's name takes it too; no signal that ends the program leaves it behind.
    std::string temporary = (std::filesystem::path(name).parent_path() / ".log-XXXXXX").string();
    const plat::EndingSignalsHeldBack held_back;
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return error_text(errno);
    std::optional<std::string> failure;
    // Held until the program ends, so that a second program started here leaves this log alone.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fchmod(fd, plat::new_file_mode()) != 0) failure = error_text(errno);
    if (!failure && (log_file = ::fdopen(fd, "wb")) == nullptr) failure = error_text(errno);
    // A log whose start line cannot be written (a full disk) was not made either.
    errno = 0;
    if (!failure && !written(plat::date_text() + " " + plat::time_text() + " Begin programma.\r\n"))
        failure = error_text(errno != 0 ? errno : EIO);
    if (!failure) failure = put_in_place(temporary, name);
    if (!failure) {
        plat::hold_file(name, std::string(log_role));
        return std::nullopt;
    }
    if (log_file != nullptr) std::fclose(log_file);
    else ::close(fd);
    log_file = nullptr;
    ::unlink(temporary.c_str());
    return failure;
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
