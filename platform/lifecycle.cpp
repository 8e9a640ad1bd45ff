// Program start and end: choosing the backend once, the trace file, the exit handler.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "backend.h"
#include "internal.h"

namespace plat {
namespace detail {

Machine machine;

namespace {

std::unique_ptr<Backend>& current()
{
    static std::unique_ptr<Backend> backend;
    return backend;
}

// Set while the programs' window library is linked in; a binary without it runs on scripts only.
WindowOpener window_opener = nullptr;

}  // namespace

Backend& backend()
{
    if (!current()) {
        // Services used before init(): the empty script, which ends the program at its first keyboard poll.
        current() = make_script_backend(script::Script{});
    }
    return *current();
}

void use_backend(std::unique_ptr<Backend> next)
{
    if (current()) current()->close();
    current() = std::move(next);
}

bool register_window_opener(WindowOpener opener)
{
    window_opener = opener;
    return true;
}

double start_real_clock()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto fraction = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const double start_ms =
        ((local.tm_hour * 60.0 + local.tm_min) * 60.0 + local.tm_sec) * 1000.0 + static_cast<double>(fraction);
    machine.start_day = local.tm_mday;
    machine.start_month = local.tm_mon + 1;
    machine.start_year = local.tm_year + 1900;
    machine.seed = static_cast<std::uint32_t>(start_ms);
    return start_ms;
}

void trace_lost(int error)
{
    if (machine.trace_lost) return;
    machine.trace_lost = true;
    std::fprintf(stderr, "%s: cannot write the trace (%s)\n", machine.trace_path.c_str(), std::strerror(error));
}

void trace_line(const std::string& line)
{
    if (!machine.trace || machine.trace_lost) return;
    errno = 0;
    if (std::fputs(line.c_str(), machine.trace) >= 0 && std::fputc('\n', machine.trace) != EOF &&
        std::fflush(machine.trace) == 0)
        return;
    trace_lost(errno != 0 ? errno : EIO);
}

void refuse_trace(const WriteRefusal& refusal)
{
    std::fprintf(stderr, "%s: cannot write the trace (%s)\n", machine.trace_path.c_str(),
                 refusal_text(refusal).c_str());
    machine.trace_lost = true;
    machine.trace_refused = true;  // the run did not start: its one line says why, not the script lines left
    if (machine.trace) {
        // Nothing has been written to it: the file is left as the trace found it. A file that opening the trace
        // made goes again, if its name still leads to that very file and it is still empty.
        struct stat opened {}, made {};
        const bool same = ::fstat(::fileno(machine.trace), &opened) == 0 && !machine.trace_made.empty() &&
                          ::stat(machine.trace_made.c_str(), &made) == 0 && made.st_dev == opened.st_dev &&
                          made.st_ino == opened.st_ino && made.st_size == 0;
        std::fclose(machine.trace);
        machine.trace = nullptr;
        if (same) ::unlink(machine.trace_made.c_str());
    }
    exit_program(exit_status::script_or_record_failed);
}

bool close_trace()
{
    if (!machine.trace) return true;
    errno = 0;
    const bool closed = std::fclose(machine.trace) == 0;
    machine.trace = nullptr;
    if (!closed && !machine.trace_lost) trace_lost(errno != 0 ? errno : EIO);
    return closed;
}

int close_trace_at_exit(int code)
{
    const std::string path = machine.trace_path;
    if (close_trace() || code != exit_status::normal) return code;
    // The trace may not hold all that was written to it: the status becomes a failure's, and a line after
    // the closing says so, so that the trace's last line still names the status returned.
    code = exit_status::script_or_record_failed;
    if (std::FILE* again = std::fopen(path.c_str(), "a")) {
        std::fprintf(again, "exit %d\n", code);
        std::fclose(again);
    }
    return code;
}

void open_standard_streams()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open() takes the lowest free descriptor, which is this one.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened != fd && opened >= 0) ::close(opened);
    }
}

}  // namespace detail

using detail::machine;

void init(std::string_view title, const std::vector<HeldFile>& own_files)
{
    // A write past the file-size limit then fails with EFBIG, as a full disk does, and each file's own failure
    // path says so, instead of the signal ending the program in the middle of a line.
    std::signal(SIGXFSZ, SIG_IGN);
    detail::open_standard_streams();
    detail::close_trace();
    // The run's own files and its script are held before anything is written, the trace first of all.
    forget_held_files();
    for (const HeldFile& file : own_files) hold_file(file.name, file.what);
    hold_file("/proc/self/exe", "het programma");  // the program's own executable, by whatever name it is reached
    const char* script = std::getenv("STELVORA_SCRIPT");
    const bool scripted = script && *script;
    if (scripted) hold_file(script, detail::script_role);
    machine.trace_lost = false;
    machine.trace_refused = false;
    machine.trace_path.clear();
    if (const char* trace = std::getenv("STELVORA_TRACE"); trace && *trace) {
        machine.trace_path = trace;
        if (const WriteRefusal refused = may_write(trace, Writing::append)) detail::refuse_trace(refused);
        machine.trace_made = look_at(trace).kind == FileKind::nothing ? follow_links(trace).names.back() : "";
        machine.trace = std::fopen(trace, "a");
        if (!machine.trace) {
            detail::trace_lost(errno);
            exit_program(exit_status::script_or_record_failed);
        }
        hold_file(trace, detail::trace_role);
    }
    detail::reset_screen(Mode::vga640x480);
    machine.started = true;
    if (scripted) {
        detail::start_script_file(script);
        return;
    }
    if (!detail::window_opener) {
        std::fprintf(stderr, "%s\n", detail::no_window_line(title, "this build has no window, only scripted runs").c_str());
        exit_program(exit_status::no_window);
    }
    detail::use_backend(detail::window_opener(title));
}

void exit_program(int code)
{
    // The status is settled before the trace's last line is written, so that the line says what is returned.
    if (machine.started && !machine.trace_refused && detail::backend().report_unrun_lines() &&
        code == exit_status::normal)
        code = exit_status::script_or_record_failed;
    if (machine.trace_lost && code == exit_status::normal) code = exit_status::script_or_record_failed;
    detail::trace_line("exit " + std::to_string(code));
    if (machine.trace_lost && code == exit_status::normal) code = exit_status::script_or_record_failed;
    if (machine.exit_handler) {
        // A test goes on after the end it caught, and the trace stays open for the next program it runs.
        machine.exit_handler(code);
        std::abort();  // the handler must not return
    }
    if (machine.started) detail::backend().close();
    code = detail::close_trace_at_exit(code);
    std::fflush(stdout);
    std::exit(code);
}

void set_exit_handler(std::function<void(int)> handler)
{
    machine.exit_handler = std::move(handler);
}

bool headless()
{
    return detail::backend().scripted();
}

}  // namespace plat
