/** @file timetable_fixture.h TimetableTest: a state and working folder for the timetable reader, with helpers that
 *  write records. */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "model/config.h"
#include "sim_test_env.h"
#include "model/station.h"
#include "model/station_tables.h"
#include "model/timetable.h"

namespace simtest {

using sim::g;

class TimetableTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        sim::close_timetable();
        g.track_count = static_cast<std::uint8_t>(sim::station().track_count);
        g.signal_count = static_cast<std::uint8_t>(sim::station().signal_count);
        g.switch_count = static_cast<std::uint8_t>(sim::station().switch_count);
        sim::dim_arrays();
        g.composition_count = 3;
        g.composition_name.dim(3);
        g.composition_length.dim(3);
        const char* names[] = {"Loc", "SGM2", "SGM3", "ICM4"};
        for (int k = 0; k <= 3; ++k) {
            g.composition_name[k] = names[k];
            g.composition_length[k] = k + 1;
        }
        g.timetable_file_name = "TEST.DRG";
        g.sim_clock = 1000;
    }
    void TearDown() override
    {
        sim::close_timetable();
        SimTest::TearDown();
    }
    /** Reads one portion of `records` (one per line); returns the fatal message, empty when there was none. */
    static std::string read(const std::string& records)
    {
        write_file("test.drg", records);
        try {
            sim::read_timetable();
        } catch (const simtest::ProgramEnded&) {
            return g.fatal_text;
        }
        return "";
    }
    /** `n` future records, one a minute from 11:00, from 5 to 13. */
    static std::string future_records(int n, int first_train = 100)
    {
        std::string out;
        for (int k = 0; k < n; ++k)
            out += std::to_string(first_train + k) + ",1," + std::to_string(1100 + k % 60) + ",1059,5,13,1,100,0\n";
        return out;
    }
};

}  // namespace simtest
