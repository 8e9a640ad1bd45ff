// Program start and end: choosing the backend, the trace file, the exit handler.
#include <cstdlib>
#include <ctime>

#include "internal.h"

namespace plat {
namespace detail {

Machine machine;

void trace_line(const std::string& line)
{
    if (!machine.trace) return;
    std::fputs(line.c_str(), machine.trace);
    std::fputc('\n', machine.trace);
    std::fflush(machine.trace);
}

}  // namespace detail

using detail::machine;

void init(std::string_view title)
{
    if (machine.trace) std::fclose(machine.trace);
    machine.trace = nullptr;
    if (const char* trace = std::getenv("STELVORA_TRACE"); trace && *trace) machine.trace = std::fopen(trace, "a");
    detail::reset_screen(Mode::vga640x480);
    machine.started = true;
    const char* script = std::getenv("STELVORA_SCRIPT");
    if (script && *script) {
        detail::start_script_file(script);
        return;
    }
    machine.headless = false;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto fraction =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    machine.start_ms = ((local.tm_hour * 60.0 + local.tm_min) * 60.0 + local.tm_sec) * 1000.0 + static_cast<double>(fraction);
    machine.start_day = local.tm_mday;
    machine.start_month = local.tm_mon + 1;
    machine.start_year = local.tm_year + 1900;
    machine.started_at = std::chrono::steady_clock::now();
    machine.seed = static_cast<std::uint32_t>(machine.start_ms);
    detail::window_open(title);
}

void exit_program(int code)
{
    detail::trace_line("exit " + std::to_string(code));
    if (machine.exit_handler) {
        machine.exit_handler(code);
        std::abort();  // the handler must not return
    }
    if (!machine.headless && machine.started) detail::window_close();
    if (machine.trace) std::fclose(machine.trace);
    machine.trace = nullptr;
    std::fflush(stdout);
    std::exit(code);
}

void set_exit_handler(std::function<void(int)> handler)
{
    machine.exit_handler = std::move(handler);
}

bool headless()
{
    return machine.headless;
}

}  // namespace plat
