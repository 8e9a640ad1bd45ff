// The headless backend: parses the input script and carries its commands out on the virtual clock.
#include "script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "backend.h"
#include "internal.h"

namespace plat::script {
namespace {

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The first words of a line: the command and as many arguments as any command takes, and one more to tell that
// there are too many; the rest of a long line is never split.
std::vector<std::string_view> words(std::string_view s)
{
    constexpr std::size_t most = 5;
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size() && out.size() < most) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const std::size_t begin = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > begin) out.push_back(s.substr(begin, i - begin));
    }
    return out;
}

// A decimal number without sign, at most `max`; false when it is not one.
bool number(std::string_view s, unsigned long long max, unsigned long long& value)
{
    if (s.empty() || s.size() > 19) return false;
    value = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value <= max;
}

bool equal_ignoring_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// Splits "A<sep>B<sep>C" into numbers of the given widths (1 or 2 digits, or exactly 4 for a year).
bool fields(std::string_view s, char sep, int count, int* out)
{
    for (int i = 0; i < count; ++i) {
        const std::size_t end = i + 1 < count ? s.find(sep) : s.size();
        if (end == std::string_view::npos) return false;
        const std::string_view part = s.substr(0, end);
        unsigned long long v = 0;
        const bool year = sep == '.' && i == 2;
        if ((year ? part.size() != 4 : part.empty() || part.size() > 2) || !number(part, 9999, v)) return false;
        out[i] = static_cast<int>(v);
        s.remove_prefix(i + 1 < count ? end + 1 : end);
    }
    return true;
}

int days_in_month(int month, int year)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The buttons a "left" or "right" argument names; 0 when it names neither.
int button_named(std::string_view s)
{
    return s == "left" ? 1 : s == "right" ? 2 : 0;
}

}  // namespace

std::string key_text(std::string_view name)
{
    struct Named {
        const char* name;
        int character;  // 0: extended key
        int scan;
    };
    static constexpr Named names[] = {
        {"Enter", 13, 0},       {"Escape", 27, 0},       {"Space", 32, 0},     {"Backspace", 8, 0},
        {"Tab", 9, 0},          {"Insert", 0, 0x52},     {"Delete", 0, 0x53},  {"Home", 0, 0x47},
        {"End", 0, 0x4F},       {"PageUp", 0, 0x49},     {"PageDown", 0, 0x51}, {"Up", 0, 0x48},
        {"Down", 0, 0x50},      {"Left", 0, 0x4B},       {"Right", 0, 0x4D},   {"F1", 0, 0x3B},
        {"F2", 0, 0x3C},        {"F3", 0, 0x3D},         {"F4", 0, 0x3E},      {"F5", 0, 0x3F},
        {"F6", 0, 0x40},        {"F7", 0, 0x41},         {"F8", 0, 0x42},      {"F9", 0, 0x43},
        {"F10", 0, 0x44},       {"F11", 0, 0x85},        {"F12", 0, 0x86},
    };
    const std::string single = cp437(name);
    if (single.size() == 1) return single;
    for (const Named& n : names) {
        if (!equal_ignoring_case(name, n.name)) continue;
        if (n.character != 0) return std::string(1, static_cast<char>(n.character));
        return std::string{'\0', static_cast<char>(n.scan)};
    }
    return "";
}

bool parse(std::string_view text, Script& script, Error& error)
{
    script = Script{};
    double at = 0;
    bool first = true;
    int line_no = 0;
    auto fail = [&](const std::string& message) {
        error.line = line_no;
        error.message = message;
        return false;
    };
    auto add = [&](Command c) {
        c.line = line_no;
        c.at_ms = at;
        script.commands.push_back(std::move(c));
    };
    while (!text.empty()) {
        ++line_no;
        const std::size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const auto w = words(line);
        const std::string_view command = w[0];
        // The rest of the line after the command word and one blank, kept as written (trailing blanks too).
        std::string_view rest = raw.substr(raw.find(command) + command.size());
        if (!rest.empty()) rest.remove_prefix(1);
        const bool was_first = first;
        first = false;
        unsigned long long a = 0, b = 0;
        auto arguments = [&](std::size_t low, std::size_t high) {
            return w.size() - 1 >= low && w.size() - 1 <= high;
        };
        if (command == "start") {
            if (!was_first) return fail("start must be the first command");
            if (!arguments(1, 2)) return fail("start needs HH:MM:SS and may have DD.MM.YYYY");
            int t[3] = {};
            if (!fields(w[1], ':', 3, t) || t[0] > 23 || t[1] > 59 || t[2] > 59) {
                return fail("bad time \"" + std::string(w[1]) + "\" (HH:MM:SS)");
            }
            script.start_ms = ((t[0] * 60 + t[1]) * 60 + t[2]) * 1000;
            if (w.size() == 3) {
                int d[3] = {};
                if (!fields(w[2], '.', 3, d) || d[1] < 1 || d[1] > 12 || d[0] < 1 || d[0] > days_in_month(d[1], d[2])) {
                    return fail("bad date \"" + std::string(w[2]) + "\" (DD.MM.YYYY)");
                }
                script.day = d[0];
                script.month = d[1];
                script.year = d[2];
            }
        } else if (command == "seed") {
            if (!arguments(1, 1) || !number(w[1], 0xFFFFFFFFull, a)) return fail("seed needs a number 0 to 4294967295");
            script.seed = static_cast<std::uint32_t>(a);
        } else if (command == "wait") {
            if (!arguments(1, 1) || !number(w[1], 1000000000ull, a)) return fail("wait needs a number of milliseconds");
            at += static_cast<double>(a);
        } else if (command == "key") {
            const std::string key = rest.empty() ? "" : key_text(rest.size() == 1 ? rest : trim(rest));
            if (key.empty()) return fail("unknown key \"" + std::string(rest) + "\"");
            Command c;
            c.kind = Command::key;
            c.text = key;
            add(c);
        } else if (command == "type") {
            if (rest.empty()) return fail("type needs a text");
            Command c;
            c.kind = Command::type;
            c.text = cp437(rest);
            if (!c.text.empty()) add(std::move(c));
        } else if (command == "move" || command == "click") {
            const bool click = command == "click";
            if (!arguments(2, click ? 3 : 2) || !number(w[1], 100000, a) || !number(w[2], 100000, b)) {
                return fail(std::string(command) + " needs X Y" + (click ? " [left|right]" : ""));
            }
            const int button = w.size() == 4 ? button_named(w[3]) : 1;
            if (button == 0) return fail("unknown button \"" + std::string(w[3]) + "\" (left or right)");
            Command c;
            c.kind = click ? Command::click : Command::move;
            c.x = static_cast<int>(a);
            c.y = static_cast<int>(b);
            c.buttons = click ? button : 0;
            add(c);
            if (click) at += click_ms;
        } else if (command == "press" || command == "release") {
            const bool press = command == "press";
            if (!arguments(0, 1)) return fail(std::string(command) + " takes left or right");
            const int button = w.size() == 2 ? button_named(w[1]) : press ? 1 : 3;
            if (button == 0) return fail("unknown button \"" + std::string(w[1]) + "\" (left or right)");
            Command c;
            c.kind = press ? Command::press : Command::release;
            c.buttons = button;
            add(c);
        } else if (command == "shot") {
            const std::string_view file = trim(rest);
            if (file.empty()) return fail("shot needs a file name");
            Command c;
            c.kind = Command::shot;
            c.text = std::string(file);
            add(c);
        } else {
            return fail("unknown command \"" + std::string(command) + "\"");
        }
    }
    script.end_ms = at;
    return true;
}

void start(Script script)
{
    detail::use_backend(detail::make_script_backend(std::move(script)));
}

}  // namespace plat::script

namespace plat::detail {

namespace {

/** Makes the folders of `folder` that do not exist yet, outermost first, up to the first that cannot be made.
 *  `made` gets those it made, innermost first, the order in which they can be removed again. Each is asked for
 *  just before it is made, once the folders before it stand, whether it would take the name of a file the run
 *  holds (the log before it is made, a timetable that is missing); the reason when one would, else "". */
std::string make_folders(const std::filesystem::path& folder, std::vector<std::filesystem::path>& made)
{
    std::filesystem::path path;
    for (const auto& part : folder) {
        path /= part;
        struct stat status {};
        if (::lstat(path.c_str(), &status) == 0) continue;
        if (const WriteRefusal refused = may_write(path.string(), Writing::replace)) return refusal_text(refused);
        std::error_code error;
        if (std::filesystem::create_directory(path, error)) {
            made.insert(made.begin(), path);
        } else if (error) {
            break;
        }
    }
    return "";
}

using script::Command;

// The script backend: the virtual clock, the scripted pointer, and the script's commands carried out one a
// pass (the timing is set out in script.h).
class ScriptBackend final : public Backend {
public:
    explicit ScriptBackend(script::Script script)
        : script_(std::move(script)), next_input_(first_of(0, false)), next_shot_(first_of(0, true)),
          virtual_ms_(script_.start_ms)
    {
        machine.start_day = script_.day;
        machine.start_month = script_.month;
        machine.start_year = script_.year;
        machine.seed = script_.seed;
        machine.keys.clear();
    }

    double clock_ms() override { return virtual_ms_; }

    void poll() override
    {
        carried_ = false;
        take_due_shots();
        if (!pending(next_input_) || input_due() > virtual_ms_) return;
        const Command& c = script_.commands[next_input_];
        const std::size_t part = part_;
        if (++part_ == parts(c)) {
            part_ = 0;
            next_input_ = first_of(next_input_ + 1, false);
        }
        carried_ = true;
        carry_out(c, part);
    }

    void rest() override
    {
        // A pass that carried out a command takes no time, so that commands due together stay together in
        // time, and lets the program see that command before the used-up script ends it.
        if (carried_) return;
        if (finished() && machine.keys.empty()) exit_program(exit_status::normal);
        move_clock(virtual_ms_ + 1);
    }

    void wait_for_input() override
    {
        if (carried_) return;
        if (finished()) exit_program(machine.used_up_status);
        move_clock(std::max(virtual_ms_, next_due()));
    }

    void idle_poll() override
    {
        poll();
        rest();
    }

    int idle_until(double deadline_ms) override
    {
        if (!machine.keys.empty()) return 0;
        if (machine.mouse_changed) {
            machine.mouse_changed = false;  // seen once: a program that does not read the mouse sleeps on
            return 0;
        }
        // With nothing left, waiting for input alone is left to the caller's polls, which end the program at the
        // script's end as they always have.
        if (!pending(next_input_) && !pending(next_shot_) && std::isinf(deadline_ms)) return 0;
        // Stop where the next command falls due, or where the script ends, so the poll there carries it out.
        const double target = std::min(deadline_ms, next_due());
        const double now = virtual_ms_;
        if (!(target > now)) return 0;
        // The fewest whole steps that reach the target, counted as the polls would count them (now + steps).
        double steps = std::max(1.0, std::ceil(target - now) - 1);
        while (now + steps < target) steps += 1;
        while (steps > 1 && now + (steps - 1) >= target) steps -= 1;
        move_clock(now + steps);
        return static_cast<int>(steps);
    }

    void pass_time(double ms, int) override { move_clock(virtual_ms_ + ms); }

    MouseState mouse() override { return mouse_; }
    void present() override {}
    void close() override {}
    bool scripted() const override { return true; }

    bool report_unrun_lines() override
    {
        const std::size_t first = std::min(next_input_, next_shot_);
        // A shot that failed has said so in its own line, which is the one that ends the run.
        if (!pending(first) || shot_failed_) return false;
        std::fprintf(stderr, "%s:%d: not run, nor any line after it: the program ended first\n",
                     script_.source.c_str(), script_.commands[first].line);
        return true;
    }

private:
    bool pending(std::size_t index) const { return index < script_.commands.size(); }
    double due_time(const Command& c) const { return script_.start_ms + c.at_ms; }

    // The parts of a command, each carried out in a pass of its own: every key that a `type` types; a click's
    // move, press and release; any other command whole.
    static std::size_t parts(const Command& c)
    {
        return c.kind == Command::type ? c.text.size() : c.kind == Command::click ? 3 : 1;
    }

    // When the next part of the next input command falls due: a click's release holds the button click_ms.
    double input_due() const
    {
        const Command& c = script_.commands[next_input_];
        return due_time(c) + (c.kind == Command::click && part_ == 2 ? script::click_ms : 0);
    }
    double script_end() const { return script_.start_ms + script_.end_ms; }
    bool finished() const { return !pending(next_input_) && !pending(next_shot_) && virtual_ms_ >= script_end(); }

    // The index of the first input command (or shot, when `shot`) at or after `from`; the end when none is left.
    std::size_t first_of(std::size_t from, bool shot) const
    {
        while (pending(from) && (script_.commands[from].kind == Command::shot) != shot) ++from;
        return from;
    }

    // The time of the next command, input or shot, or the script's end when none is left.
    double next_due() const
    {
        double next = script_end();
        if (pending(next_input_)) next = std::min(next, input_due());
        if (pending(next_shot_)) next = std::min(next, due_time(script_.commands[next_shot_]));
        return next;
    }

    void move_clock(double to)
    {
        virtual_ms_ = to;
        take_due_shots();
    }

    // Shots look and do not touch: each is taken as soon as the clock reaches its time, during a tone too.
    void take_due_shots()
    {
        while (pending(next_shot_) && due_time(script_.commands[next_shot_]) <= virtual_ms_) {
            const Command& c = script_.commands[next_shot_];
            next_shot_ = first_of(next_shot_ + 1, true);
            carry_out(c, 0);
        }
    }

    // Carries out the part `part` of the command `c` (see parts()).
    void carry_out(const Command& c, std::size_t part)
    {
        switch (c.kind) {
        case Command::key: machine.keys.push_back(c.text); break;
        case Command::type: machine.keys.push_back(std::string(1, c.text[part])); break;
        case Command::click:
            if (part == 0) {
                mouse_.x = c.x;
                mouse_.y = c.y;
            } else if (part == 1) {
                mouse_.buttons |= c.buttons;
            } else {
                mouse_.buttons &= ~c.buttons;
            }
            machine.mouse_changed = true;
            break;
        case Command::move:
            mouse_.x = c.x;
            mouse_.y = c.y;
            machine.mouse_changed = true;
            break;
        case Command::press:
            mouse_.buttons |= c.buttons;
            machine.mouse_changed = true;
            break;
        case Command::release:
            mouse_.buttons &= ~c.buttons;
            machine.mouse_changed = true;
            break;
        case Command::shot: {
            // Signals wait until the shot is in place or all of it is gone again, folders and all.
            const EndingSignalsHeldBack held_back;
            std::vector<std::filesystem::path> made;
            std::string why = make_folders(std::filesystem::path(c.text).parent_path(), made);
            if (!why.empty() || !write_png(c.text, &why)) {
                // A shot that fails leaves nothing behind, not even the folders it made for itself.
                for (const auto& folder : made) ::rmdir(folder.c_str());
                std::fprintf(stderr, "%s:%d: cannot write the screenshot %s (%s)\n", script_.source.c_str(), c.line,
                             c.text.c_str(), why.c_str());
                shot_failed_ = true;
                exit_program(exit_status::script_or_record_failed);
            }
            break;
        }
        }
    }

    script::Script script_;
    std::size_t next_input_;  ///< the next key or mouse command to carry out
    std::size_t part_ = 0;    ///< the next part of it to carry out (see parts())
    std::size_t next_shot_;   ///< the next shot to take
    bool carried_ = false;    ///< the current pass carried out a key or mouse command
    bool shot_failed_ = false;  ///< a shot could not be written, which ends the program
    double virtual_ms_;       ///< the virtual clock, ms since midnight
    MouseState mouse_;        ///< the scripted pointer and buttons
};

}  // namespace

std::unique_ptr<Backend> make_script_backend(script::Script script)
{
    return std::make_unique<ScriptBackend>(std::move(script));
}

void start_script_file(const std::string& file_name)
{
    // The script may be a pipe. A directory opens like a file; reading it fails with EISDIR, as any other read
    // error fails.
    const FileText file = read_whole_file(file_name, FileKinds::with_pipes);
    if (file.error) {
        std::fprintf(stderr, "%s: cannot read the script (%s)\n", file_name.c_str(), error_text(file.error).c_str());
        exit_program(exit_status::script_or_record_failed);
    }
    script::Script parsed;
    script::Error error;
    if (!script::parse(file.text, parsed, error)) {
        std::fprintf(stderr, "%s:%d: %s\n", file_name.c_str(), error.line, error.message.c_str());
        exit_program(exit_status::script_or_record_failed);
    }
    parsed.source = file_name;
    script::start(std::move(parsed));
}

}  // namespace plat::detail
