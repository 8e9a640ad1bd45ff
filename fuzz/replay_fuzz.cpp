/** @file replay_fuzz.cpp Fuzz target: the log replay runs on any set of data files, from its title screen through
 *  reset, initial states, a full redraw, forward and backward play and the switch highlight to its quit question.
 *
 * An input is a set of files: each starts with a line "=== NAME" (NAME one of 1 to 9) and runs up to the line
 * end before the next such line, or to the end of the input; files not given do not exist.
 */
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform.h"
#include "record_format.h"
#include "replay.h"
#include "script.h"

namespace rf = replay_format;

namespace {

/** The replay's data files "1" to "9". */
constexpr std::array<const char*, 9> data_file_names = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

/** A user who passes the title and the start-up wait, plays the log forwards to its end, highlights the
 *  switches, shifts the view, plays back to the start, steps once each way, shows and hides the help panel,
 *  declines the quit question once and then quits. Each wait gives the program that many key polls. */
constexpr const char* user_script =
    "start 08:00:00 20.01.1995\n"
    "key Space\nwait 50\nkey Space\nwait 1000\n"
    "key 6\nwait 400\nkey W\nwait 100\nkey Left\nwait 400\nkey W\nwait 100\n"
    "key 4\nwait 400\nkey 8\nwait 10\nkey 2\nwait 10\nkey F1\nwait 100\nkey F1\nwait 400\n"
    "key Escape\nwait 10\nkey N\nwait 10\nkey Escape\nwait 10\nkey J\n";

plat::script::Script parsed_script;

std::map<std::string, std::string> split_files(std::string_view text)
{
    std::map<std::string, std::string> out;
    constexpr std::string_view marker = "=== ";
    std::size_t pos = text.starts_with(marker) ? 0 : text.find("\n=== ");
    if (pos != 0 && pos != std::string_view::npos) ++pos;
    while (pos != std::string_view::npos) {
        const std::size_t name_end = text.find('\n', pos);
        const std::string name(text.substr(pos + marker.size(),
                                           name_end == std::string_view::npos ? std::string_view::npos
                                                                              : name_end - pos - marker.size()));
        if (name_end == std::string_view::npos) {
            out[name] = "";
            break;
        }
        const std::size_t next = text.find("\n=== ", name_end);
        out[name] = std::string(text.substr(name_end + 1, next == std::string_view::npos ? std::string_view::npos
                                                                                         : next - name_end - 1));
        pos = next == std::string_view::npos ? next : next + 1;
    }
    return out;
}

/** The fields of an element file that the replay may change: the state, or a window's train number. */
struct Writable {
    const char* file;
    int length;
    rf::Field field;
};
constexpr std::array<Writable, 5> element_files = {{{"1", rf::section::length, rf::section::state},
                                                    {"2", rf::signal::length, rf::signal::state},
                                                    {"3", rf::switch_::length, rf::switch_::state},
                                                    {"4", rf::window::length, rf::window::train_number},
                                                    {"5", rf::element::length, rf::element::state}}};

/** An element file after the run: only the writable field of each whole record may differ, a partial
 *  record at the end stays as it was, and a file shorter than one record may have become one record. */
void check_element_file(const Writable& w, const std::string& before, const std::string& after)
{
    const std::size_t length = static_cast<std::size_t>(w.length);
    if (after.size() != before.size()) {
        fuzz::require(before.size() < length && after.size() == length,
                      "an element file keeps its length, or a file shorter than a record becomes one record", w.file);
        return;
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        const std::size_t offset = i % length;
        const bool whole_record = i / length < before.size() / length;
        const bool writable = offset >= static_cast<std::size_t>(w.field.offset) &&
                              offset < static_cast<std::size_t>(w.field.offset + w.field.width);
        if (before[i] != after[i] && !(whole_record && writable))
            fuzz::require(false, "only the state fields of element records are written", w.file);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::start("replay_fuzz", "");
    plat::script::Error error;
    fuzz::require(plat::script::parse(user_script, parsed_script, error), "the user's script parses", error.message);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::map<std::string, std::string> given = split_files({reinterpret_cast<const char*>(data), size});
    std::map<std::string, std::string> before;
    for (const char* name : data_file_names) {
        fuzz::remove_file(name);
        const auto it = given.find(name);
        if (it == given.end()) continue;
        fuzz::write_file(name, it->second);
        before[name] = it->second;
    }

    lograp::close_all_files();
    lograp::files = lograp::ReplayFiles{};
    lograp::replay = lograp::ReplayState{};
    plat::script::start(parsed_script);
    lograp::replay.replay_pos = -1;  // replay_main sets 0 once the start-up, initial states included, is done
    int code = -1;
    try {
        lograp::replay_main("");
    } catch (const fuzz::ProgramEnded& end) {
        code = end.code;
    }
    const bool started_up = lograp::replay.replay_pos >= 0;
    if (std::getenv("STELVORA_FUZZ_VERBOSE"))
        std::fprintf(stderr, "replay_fuzz: exit %d at record %ld\n", code, lograp::replay.replay_pos);
    lograp::close_all_files();

    const bool has_event_log = !before["8"].empty();
    if (code == 1) fuzz::require(!has_event_log, "exit code 1 only for a missing or empty event log");
    else if (code != 0)
        fuzz::require(lograp::error_lines(code).front() != "ONBEKENDE FOUT",
                      "the replay ends normally or on the error screen of an error it knows", std::to_string(code));

    for (const char* name : {"6", "7", "8"})
        fuzz::require(fuzz::read_file(name) == before[name] && std::filesystem::exists(name) == given.contains(name),
                      "the drawing, label and event files are only read", name);
    // An empty initial-state file is deleted when the replay comes to load it; one with data is only read.
    const bool has_initial = given.contains("9");
    if (!has_initial || !before["9"].empty())
        fuzz::require(std::filesystem::exists("9") == has_initial, "the initial-state file is neither created nor "
                                                                   "removed, unless it was empty");
    else if (started_up)
        fuzz::require(!std::filesystem::exists("9"), "an empty initial-state file is gone after the start-up");
    if (std::filesystem::exists("9"))
        fuzz::require(fuzz::read_file("9") == before["9"], "the initial states are only read");
    if (has_event_log)
        for (const Writable& w : element_files) check_element_file(w, before[w.file], fuzz::read_file(w.file));
    return 0;
}
