/** @file soak_test.cpp A whole simulated day of one station, from early morning to 24:00, driven by an automatic
 *  operator through keys and clicks only, with the simulator's counters, train numbers and log checked on the way
 *  and at the end. Built once per station (SOAK_ASSETS: the station's files; SOAK_START: the start time typed). */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform.h"
#include "program/program.h"
#include "model/state.h"
#include "model/station.h"

namespace fs = std::filesystem;

namespace {

using sim::g;

struct ProgramEnded {
    int code;
};

/** Operator cycle: every few seconds the first three plan lines are tried ("c" three times, back from the third
 *  line to none, then "v" and "x" for each); the clock is nudged one minute on ("]") every few cycles, so that
 *  the day passes in fewer main-loop passes while the trains still move at double speed. */
constexpr int operator_cycle_ms = 2500;

/** Operator cycles per clock nudge: STELVORA_SOAK_NUDGE, else SOAK_NUDGE_CYCLES. With a nudge every cycle the
 *  day passes 26 times faster than at normal speed; with one every eight cycles, 5 times. */
int cycles_per_nudge()
{
    const char* text = std::getenv("STELVORA_SOAK_NUDGE");
    const int n = text ? std::atoi(text) : SOAK_NUDGE_CYCLES;
    return n > 0 ? n : 1;
}

/** Virtual seconds that the day needs from 05:00 to past 24:00, with a margin. */
int day_virtual_seconds()
{
    const double simulated_per_cycle = 2.0 * operator_cycle_ms / 1000 + 60.0 / cycles_per_nudge();
    return static_cast<int>(19.2 * 3600 / simulated_per_cycle * operator_cycle_ms / 1000);
}

std::string operator_script(int virtual_seconds)
{
    std::ostringstream s;
    s << "start 04:55:00 02.03.2026\nwait 200\n";
    for (int i = 0; i < 4; ++i) s << "key Delete\n";
    s << "type " << SOAK_START << "\nkey Enter\nwait 3000\n";
    // Double speed: the Simulatie tab's SIMULATIESNELHEID button, then back to the Procesplan tab.
    s << "key s\nwait 50\nclick 480 447\nwait 50\nkey p\n";
    const int cycles = virtual_seconds * 1000 / operator_cycle_ms;
    for (int c = 0; c < cycles; ++c) {
        s << "wait " << operator_cycle_ms << "\n";
        for (int i = 0; i < 3; ++i) s << "key c\n";
        s << "key v\nkey x\nkey v\nkey x\nkey v\nkey x\n";
        if (c % cycles_per_nudge() == cycles_per_nudge() - 1) s << "key ]\n";
    }
    // The end-of-day notice and the exit screen each take a key.
    s << "wait 60000\nkey Enter\nwait 100\nkey Enter\n";
    return s.str();
}

std::vector<std::string> read_lines(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool digits(const std::string& s, std::size_t at, std::size_t n, int max = 99)
{
    if (s.size() < at + n) return false;
    for (std::size_t i = at; i < at + n; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return n != 2 || std::stoi(s.substr(at, 2)) <= max;
}

/** "dd.mm.yyyy hh:mm:ss" followed by `text` and the CR of the CR LF line end. */
bool is_stamp_line(const std::string& line, const std::string& text)
{
    return line.size() == 19 + text.size() + 1 && digits(line, 0, 2) && line[2] == '.' && digits(line, 3, 2) &&
           line[5] == '.' && digits(line, 6, 4) && line[10] == ' ' && digits(line, 11, 2, 23) && line[13] == ':' &&
           digits(line, 14, 2, 59) && line[16] == ':' && digits(line, 17, 2, 59) && line.substr(19) == text + "\r";
}

/** "hh:mm:ss; ", an eight-character label of the table or none, one blank, the text, the CR. */
bool is_event_line(const std::string& line)
{
    static const char* const labels[] = {"Bericht:", "FOUT   :", "RIJWEG :", "SEIN   :",
                                         "TREIN  :", "PROCPLN:", "SECTIE :"};
    if (!(digits(line, 0, 2, 23) && line[2] == ':' && digits(line, 3, 2, 59) && line[5] == ':' &&
          digits(line, 6, 2, 59) && line.substr(8, 2) == "; " && line.back() == '\r'))
        return false;
    if (line.size() > 10 && line[10] == ' ') return true;
    for (const char* label : labels)
        if (line.compare(10, 8, label) == 0 && line.size() > 18 && line[18] == ' ') return true;
    return false;
}

/** Counters that locking and occupation raise and lower in pairs: none may ever be below 0. */
void check_counters(std::vector<std::string>& faults)
{
    auto check = [&](const sim::RealTable& t, long n, const char* what) {
        for (long k = 1; k <= n; ++k)
            if (t[k] < 0)
                faults.push_back(std::string(what) + " " + std::to_string(k) + " below 0 at " +
                                 std::to_string(static_cast<long>(g.sim_clock)));
    };
    check(g.track_locked, g.track_count, "track lock");
    check(g.track_part_count, g.track_count, "track part count");
    check(g.signal_hold, g.signal_count, "signal hold");
    check(g.switch_locked, g.switch_count, "switch lock");
    check(g.switch_occupied, g.switch_count, "switch occupation");
    check(g.switch_hold, g.switch_count, "switch hold");
    check(g.section_group_locked, static_cast<long>(g.section_group_count), "section group lock");
    check(g.section_group_occupied, static_cast<long>(g.section_group_count), "section group occupation");
    check(g.diamond_locked, static_cast<long>(g.diamond_count), "diamond lock");
    check(g.diamond_occupied, static_cast<long>(g.diamond_count), "diamond occupation");
}

/** A train number stands on two tracks only while the train steps from one to the other (an approach step hands
 *  the number on well before the track left behind is released); a number left on two tracks for longer than
 *  two minutes is a train duplicated on the panel, or one that was lost from the track it should have left. */
constexpr double longest_step_ms = 120000;

void check_train_numbers(std::map<double, double>& doubled_since, std::vector<std::string>& faults)
{
    std::map<double, std::vector<long>> tracks_of;
    for (long k = 1; k <= g.track_count; ++k)
        if (g.track_train_number[k] > 0) tracks_of[g.track_train_number[k]].push_back(k);
    const double now = plat::clock_ms();
    for (auto it = doubled_since.begin(); it != doubled_since.end();)
        it = tracks_of[it->first].size() > 1 ? std::next(it) : doubled_since.erase(it);
    for (const auto& [number, tracks] : tracks_of) {
        if (tracks.size() < 2) continue;
        const double since = doubled_since.emplace(number, now).first->second;
        if (now - since > longest_step_ms) {
            std::string where;
            for (long k : tracks) {
                where += ' ';  // a char: gcc 12 at -O3 takes " " + a number for an overlapping copy
                where += std::to_string(k);
            }
            faults.push_back("train " + std::to_string(static_cast<long>(number)) + " on tracks" + where +
                             " since " + std::to_string(static_cast<long>((now - since) / 1000)) + " s at " +
                             std::to_string(static_cast<long>(g.sim_clock)));
            doubled_since[number] = now;
        }
    }
}

class Soak : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = fs::current_path();
        dir_ = fs::temp_directory_path() / ("soak_" + std::string(SOAK_NAME) + "_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "work");
        for (const auto& entry : fs::directory_iterator(SOAK_ASSETS)) fs::copy(entry.path(), dir_ / "work");
        fs::copy(SOAK_MANUAL, dir_ / "work");
        fs::current_path(dir_ / "work");
    }
    void TearDown() override
    {
        fs::current_path(previous_);
        if (!HasFailure()) fs::remove_all(dir_);
    }
    fs::path previous_, dir_;
};

TEST_F(Soak, AWholeDayRunsToMidnightWithSoundCountersTrainNumbersAndLog)
{
    {
        std::ofstream(dir_ / "soak.script") << operator_script(day_virtual_seconds());
    }
    ::setenv("STELVORA_SCRIPT", (dir_ / "soak.script").c_str(), 1);
    ::setenv("STELVORA_TRACE", (dir_ / "soak.trace").c_str(), 1);
    plat::init(sim::station().program_name);
    plat::set_exit_handler([](int code) { throw ProgramEnded{code}; });

    std::vector<std::string> faults;
    std::map<double, double> doubled_since;
    int exit_code = -1;
    long passes = 0;
    try {
        g.normal_mode = 1;
        sim::start_up();
        sim::initialise();
        for (;; ++passes) {
            sim::main_loop_step();
            if (passes % 1000 == 0) {
                check_counters(faults);
                check_train_numbers(doubled_since, faults);
                if (faults.size() > 20) break;
                if (passes % 1000000 == 0 && std::getenv("STELVORA_SOAK_PROGRESS"))
                    std::fprintf(stderr, "%ld passes, %g\n", passes, g.sim_clock);
            }
        }
    } catch (const ProgramEnded& end) {
        exit_code = end.code;
    }
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
    ASSERT_TRUE(faults.empty());
    EXPECT_EQ(exit_code, 0);
    std::printf("%s: %ld main-loop passes\n", SOAK_NAME, passes);

    // The day ended at 24:00: the end-of-day notice, then the exit screen's key and exit 0.
    const std::vector<std::string> trace = read_lines(dir_ / "soak.trace");
    const std::string notice = "alert " + std::string(sim::station().end_of_day_text) + " -> 1";
    EXPECT_NE(std::find(trace.begin(), trace.end(), notice), trace.end()) << "the day did not reach 24:00";
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back(), "exit 0");

    // Every log line is well formed, the times never go back, and the log is closed with its end line.
    const std::vector<std::string> log = read_lines(g.log_file_name);
    ASSERT_GE(log.size(), 7u);
    EXPECT_TRUE(is_stamp_line(log.front(), " Begin programma.")) << log.front();
    const std::size_t end = log.size() - 6;
    EXPECT_TRUE(is_stamp_line(log[end], " Einde programma.")) << log[end];
    for (std::size_t i = end + 1; i < log.size(); ++i) EXPECT_EQ(log[i], "\r") << "five empty lines after the end line";
    std::string previous = "00:00:00";
    long events = 0;
    for (std::size_t i = 1; i < end; ++i) {
        if (!is_event_line(log[i])) {
            ADD_FAILURE() << "log line " << i + 1 << ": " << log[i];
            continue;
        }
        const std::string time = log[i].substr(0, 8);
        EXPECT_GE(time, previous) << "log line " << i + 1 << " goes back in time";
        previous = time;
        ++events;
    }
    EXPECT_GE(previous, "23:") << "the log's last event is of the late evening";
    std::printf("%s: %ld log lines, salary %g\n", SOAK_NAME, events, g.salary);
}

}  // namespace
