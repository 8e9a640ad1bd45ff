/** @file station_b_fixture.h A fresh simulator state with station B's settings, tables, palette and glyphs loaded
 *  and the level crossing at its start values, on a black screen. */
#pragma once

#include "../panel_fixture.h"
#include "stations/station_b/level_crossing.h"
#include "model/station.h"
#include "model/station_tables.h"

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
        sim::g.step_time = 6000;
        simtest::load_station();
        sim::init_level_crossing();
        sim::g.reference_time = plat::clock_ms();
    }
};

}  // namespace simtest
