/** @file station_b_fixture.h A fresh simulator state with station B's settings, tables, palette and glyphs loaded
 *  and the level crossing at its start values, on a black screen. */
#pragma once

#include "../panel_fixture.h"
#include "station_b/level_crossing.h"
#include "station.h"
#include "station_tables.h"

namespace simtest {

class StationBTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        load_station();
    }
    /** A fresh state with station B loaded (also to start a case afresh within one test). */
    static void load_station()
    {
        sim::reset_state();
        sim::g.track_count = static_cast<std::uint8_t>(sim::station().track_count);
        sim::g.signal_count = static_cast<std::uint8_t>(sim::station().signal_count);
        sim::g.switch_count = static_cast<std::uint8_t>(sim::station().switch_count);
        sim::g.step_time = 6000;
        sim::g.route_set_mode = 1;
        sim::dim_arrays();
        sim::init_palette();
        sim::make_glyphs();
        sim::load_station_tables();
        sim::init_level_crossing();
        sim::g.reference_time = plat::clock_ms();
    }
};

}  // namespace simtest
