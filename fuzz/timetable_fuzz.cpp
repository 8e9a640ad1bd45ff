/** @file timetable_fuzz.cpp Fuzz target: a simulator build reads any bytes as its timetable, portion after
 *  portion, with the configuration file of its station (STATION_CONFIG).
 *
 * An input's first line is the start time (hhmm) at which the first portion is read; the rest is the timetable
 * file. After the first portion the target empties plan lines 40 on, moves the clock on and asks for later
 * portions as the process-plan tab does; the last request finds the whole plan empty and starts afresh.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/config.h"
#include "fuzz_support.h"
#include "model/state.h"
#include "model/station.h"
#include "model/text_util.h"
#include "model/timetable.h"

namespace {

using sim::g;

/** The fields of a plan line that the reader fills. */
struct PlanLine {
    double train, action, time, set_time, from, to, speed, length, destination;
    std::string remark, composition;
    bool operator==(const PlanLine&) const = default;
};

PlanLine plan_line(long k)
{
    return {g.plan_train[k], g.plan_action[k], g.plan_time[k], g.plan_set_time[k], g.plan_from_track[k],
            g.plan_to_track[k], g.plan_speed[k], g.plan_train_length[k], g.plan_destination[k],
            g.plan_remark[k], g.plan_composition_name[k]};
}

void clear_plan_line(long k)
{
    for (sim::RealTable* t : {&g.plan_train, &g.plan_action, &g.plan_time, &g.plan_set_time, &g.plan_from_track,
                              &g.plan_to_track, &g.plan_speed, &g.plan_train_length, &g.plan_destination})
        (*t)[k] = 0;
    g.plan_remark[k] = "";
    g.plan_composition_name[k] = "";
}

bool is_composition(const PlanLine& line)
{
    for (long c = 0; c <= g.composition_name.count(); ++c)
        if (line.composition == g.composition_name[c] && line.length == g.composition_length[c]) return true;
    return false;
}

/** After a portion: every kept record obeys the checks and storing rules, except the last line filled, which
 *  may hold an unfinished record or a passed one waiting to be overwritten; no part count is below 0. */
void check_plan(long first_line, double clock)
{
    const long last_usable = static_cast<long>(g.plan_size) - 2;
    long last_touched = 0;
    for (long k = 1; k <= last_usable; ++k)
        if (!(plan_line(k) == PlanLine{})) last_touched = k;
    for (long k = first_line; k < last_touched; ++k) {
        const PlanLine line = plan_line(k);
        const std::string at = "line " + std::to_string(k);
        fuzz::require(line.train <= 899999 && line.action <= 5, "train number and action code checked", at);
        fuzz::require(line.time > clock && line.time <= 2359, "a kept record is due after the clock", at);
        fuzz::require(line.set_time >= 0 && line.set_time <= 2359, "setting time checked", at);
        fuzz::require(line.from >= 1 && line.from <= g.track_count && line.to >= 1 && line.to <= g.track_count,
                      "tracks checked", at);
        fuzz::require(line.speed >= 100 && line.speed <= 140, "speed checked and raised to 100", at);
        fuzz::require(line.remark.size() <= 10 && line.remark != "0", "remark cut to 10, \"0\" replaced", at);
        fuzz::require(is_composition(line), "a composition of the configuration", at);
    }
    fuzz::require(plan_line(last_usable + 1) == PlanLine{} && plan_line(0) == PlanLine{},
                  "plan lines 0 and the last stay empty");
    for (long t = 1; t <= g.track_count; ++t)
        fuzz::require(g.track_part_count[t] >= 0, "no part count below 0", std::to_string(t));
}

/** The texts of the record errors, each followed by the faulty value, and the rule the value broke. */
struct RecordError {
    std::string before, after;
    bool (*broken)(double);
};
std::vector<RecordError> record_errors()
{
    return {
        {"treinnr ", " fout!", [](double v) { return v > 899999; }},
        {"Actiecode ", " bestaat niet!", [](double v) { return v > 5; }},
        {"Tijd ", " is onmogelijk", [](double v) { return v > 2359 || v < 0; }},
        {"Vak ", " bestaat niet", [](double v) { return v > g.track_count || v < 1; }},
        {"Samenstellingscode ", " bestaat niet." + std::string(sim::station().composition_code_hint),
         [](double v) { return v > g.composition_count || v < 0; }},
        {"Snelheid ", " is niet correct!", [](double v) { return v > 140 || v < 30; }},
    };
}

/** A refused record: one of the record messages, naming a value that breaks its rule, and the record number. */
void check_refusal(double records_before)
{
    const std::string& text = g.fatal_text;
    fuzz::require(g.timetable_line_no > records_before, "the fatal screen names a record of this portion", text);
    for (const RecordError& e : record_errors()) {
        if (!text.starts_with(e.before) || !text.ends_with(e.after) || text.size() < e.before.size() + e.after.size())
            continue;
        const std::string value = text.substr(e.before.size(), text.size() - e.before.size() - e.after.size());
        if (value.empty() || value.find(' ') != std::string::npos) continue;
        // The number is written with 15 significant digits: the value itself may lie just beside it.
        const double shown = sim::val(value);
        fuzz::require(e.broken(shown) || e.broken(shown * (1 - 1e-14)) || e.broken(shown * (1 + 1e-14)),
                      "the named value breaks its rule", text);
        return;
    }
    fuzz::require(false, "a refused record shows one of its specified messages", text);
}

std::string config_text;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::start(FUZZ_TARGET_NAME, "start 09:30:00 15.03.2024\n");
    config_text = fuzz::read_file(STATION_CONFIG);
    fuzz::require(!config_text.empty(), "the station's configuration file is readable", STATION_CONFIG);
    fuzz::write_file(std::string(sim::station().config_file_name), config_text);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t line_end = input.find('\n');
    const std::string_view start = input.substr(0, line_end);
    const std::string_view timetable = line_end == std::string_view::npos ? "" : input.substr(line_end + 1);

    sim::reset_state();
    sim::close_timetable();
    plat::set_mode(plat::Mode::vga640x480);
    try {
        sim::read_config();
    } catch (const fuzz::ProgramEnded&) {
        fuzz::require(false, "the station's configuration file is accepted", g.fatal_text);
    }
    fuzz::write_file(g.timetable_file_name, timetable);
    g.track_count = static_cast<std::uint8_t>(sim::station().track_count);
    g.signal_count = static_cast<std::uint8_t>(sim::station().signal_count);
    g.switch_count = static_cast<std::uint8_t>(sim::station().switch_count);
    sim::dim_arrays();
    g.sim_clock = std::min(std::max(sim::val(start), 0.0), 2359.0);

    for (int portion = 1; portion <= 4; ++portion) {
        const double records_before = g.timetable_line_no;
        // The plan's second half has been used up; on the last request, or when line 1 holds no train (train
        // number 0 counts as none), the whole plan, and the reader starts afresh from line 1.
        const bool afresh = portion == 1 || portion == 4 || g.plan_train[1] == 0;
        std::vector<PlanLine> kept;
        if (portion > 1) {
            for (long k = afresh ? 1 : 40; k < static_cast<long>(g.plan_size); ++k) clear_plan_line(k);
            for (long k = 1; k < 40; ++k) kept.push_back(plan_line(k));
            g.initial_load_done = 1;
            g.sim_clock = std::min(g.sim_clock + 130, 2229.0);
        }
        try {
            sim::read_timetable();
        } catch (const fuzz::ProgramEnded& end) {
            fuzz::require(end.code == plat::exit_status::failure, "the fatal-error screen ends with the failure status");
            check_refusal(records_before);
            return 0;
        }
        if (!afresh)
            for (long k = 1; k < 40; ++k)
                fuzz::require(plan_line(k) == kept[static_cast<std::size_t>(k - 1)],
                              "a later portion leaves lines 1 to 39 alone", std::to_string(k));
        check_plan(afresh ? 1 : 40, g.sim_clock);
        if (std::getenv("STELVORA_FUZZ_VERBOSE"))
            std::fprintf(stderr, "timetable_fuzz: portion %d at %g: %g records so far\n", portion, g.sim_clock,
                         g.timetable_line_no);
    }
    return 0;
}
