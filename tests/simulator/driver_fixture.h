/** @file driver_fixture.h DriverTest: the operations state for the process-plan driver, with track 44 named "Ahp2". */
#pragma once

#include <gtest/gtest.h>

#include "operations_fixture.h"
#include "operations/process_plan_driver.h"
#include "model/state.h"
#include "model/station.h"

namespace simtest {

using sim::g;

class DriverTest : public OperationsTest {
protected:
    void prepare() override
    {
        OperationsTest::prepare();
        g.active_tab = 3;  // the redraw after an admission needs no timetable
        g.track_name[44] = "Ahp2";
    }
};

}  // namespace simtest
