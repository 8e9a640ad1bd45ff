/** @file interlocking_fixture.h A small layout for the interlocking tests: named tracks with a signal on each side,
 *  named switch ends, a few routes and composite routes of its own, and the log read back line by line. */
#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "model/log.h"
#include "panel_fixture.h"
#include "interlocking/route_request.h"
#include "model/state.h"

namespace simtest {

struct FixtureRoute {
    double from, to;
    const char* path;
    const char* flank;
};

// Tracks are named "A", "B", ... by index; track t has signal 2t - 1 on its low side and 2t on its high side.
inline const FixtureRoute fixture_routes[] = {
    {2, 6, "010032041", "020"},  // B-F: switch end 1 straight, track C, switch end 4 diverging; flank 2 straight
    {1, -4, "011", "000"},       // A-D: may only be set from D
    {7, 8, "030", "011"},        // G-H: its flank needs switch end 1 diverging
    {9, 10, "011", "000"},       // I-J: its path needs switch end 1 diverging
    {11, 13, "032050", "000"},   // K-M over track C
    {14, 15, "019060", "000"},   // N-O over the diamond
    {6, 7, "070", "000"},        // F-G
    {7, 10, "080", "000"},       // G-J
    {5, 17, "090", "000"},       // E-Q: E is a dead end
    {13, 16, "100", "000"},      // M-P
};

struct FixtureComposite {
    double from, to;
    const char* via;
};

inline const FixtureComposite fixture_composites[] = {
    {2, 10, "0607"},  // B-F-G-J
    {2, 7, "6"},      // B-F-G, a one-digit via
    {11, 16, "13"},   // K-M-P
};

inline sim::RouteRow fixture_find_route(double a, double b)
{
    const double low = std::fmin(a, b), high = std::fmax(a, b);
    int row = 0;
    for (const FixtureRoute& r : fixture_routes) {
        ++row;
        if (std::fabs(r.from) == low && std::fabs(r.to) == high) return {true, row, r.from, r.to, r.path, r.flank};
    }
    return {};
}

inline sim::CompositeRow fixture_find_composite(double a, double b)
{
    int row = 0;
    for (const FixtureComposite& c : fixture_composites) {
        ++row;
        if (c.from == a && c.to == b) return {true, row, c.from, c.to, c.via};
    }
    return {};
}

class InterlockingTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        prepare();
    }
    /** Starts a case afresh within one test: a new state, a new log. */
    void fresh()
    {
        sim::close_log();
        sim::reset_state();
        plat::forget_held_files();  // a fresh run holds no log yet
        sim::g.track_count = 48;
        sim::g.signal_count = 65;
        sim::g.switch_count = 82;
        sim::g.section_group_count = 7;
        sim::dim_arrays();
        sim::init_palette();
        sim::make_glyphs();
        prepare();
    }
    static void prepare()
    {
        sim::g.route_tables = {fixture_find_route, fixture_find_composite};
        sim::g.route_indication_mode = 1;
        sim::g.star_counter = 1;
        sim::g.normal_mode = 1;
        sim::g.route_set_mode = 1;
        sim::g.step_time = 6000;
        sim::g.sim_clock = 1000;
        for (int t = 1; t <= 17; ++t) {
            sim::g.track_name[t] = std::string(1, static_cast<char>('A' + t - 1));
            sim::g.track_signal_low[t] = 2 * t - 1;
            sim::g.track_signal_high[t] = 2 * t;
            sim::g.track_window_x[t] = 20 + 30 * t;
            sim::g.track_window_y[t] = 100;
        }
        for (int s = 1; s <= 65; ++s) sim::g.signal_number[s] = 100 + s;
        sim::g.signal_number[33] = 66;
        for (int e = 1; e <= 82; ++e) sim::g.switch_name[e] = 'w' + std::to_string(e);
        sim::g.log_enabled = 1;
        sim::g.log_file_name = "test.log";
        sim::open_log();
        EXPECT_EQ(sim::g.log_enabled, 1) << "the log is open: the tests read what it holds";
    }
    void TearDown() override
    {
        sim::close_log();
        sim::g.route_tables = {};
        PanelTest::TearDown();
    }

    /** The log's event lines so far, without the time stamp. */
    static std::vector<std::string> log_lines()
    {
        std::istringstream in(read_file("test.log"));
        std::vector<std::string> lines;
        std::string line;
        std::getline(in, line);  // the start line
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.size() > 10 && line[2] == ':' && line[8] == ';') lines.push_back(line.substr(10));
        }
        return lines;
    }
    static std::vector<std::string> log_lines_from(std::size_t first)
    {
        const std::vector<std::string> all = log_lines();
        return first >= all.size() ? std::vector<std::string>{} : std::vector<std::string>(all.begin() + first, all.end());
    }

    /** Every switch end at the position commanded, as when its movement has ended. */
    static void switches_in_place()
    {
        for (int e = 1; e <= 82; ++e) sim::g.switch_reached_position[e] = sim::g.switch_position[e];
    }

    /** Lets the virtual clock run past `ms`. */
    static void run_clock_past(double ms)
    {
        while (plat::clock_ms() <= ms) plat::wait_ticks(1);
    }
};

/** Prohibitions put on and taken off through the route command. */
class ProhibitionTest : public InterlockingTest {};

}  // namespace simtest
