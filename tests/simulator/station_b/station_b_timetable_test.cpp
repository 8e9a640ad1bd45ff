/** @file station_b_timetable_test.cpp Station B's timetable reading: its exit tracks in the initial occupation, no
 *  fixed part counts, its own hint for an unknown composition code. */
#include <gtest/gtest.h>

#include <string>

#include "station_b_fixture.h"
#include "model/timetable.h"

namespace {

using sim::g;

// Feeds read_timetable a small file written by each test, with the clock set to 1000. Records
// before that time settle into the tracks as occupation, and the later one goes into the plan
// arrays. SetUp supplies five compositions of two parts each and closes the timetable, so that the
// file the test writes is the one read.
class StationBTimetable : public simtest::StationBTest {
protected:
    void SetUp() override
    {
        StationBTest::SetUp();
        sim::close_timetable();
        g.timetable_file_name = "RERADO00.DRG";
        g.composition_count = 4;
        g.composition_name.dim(4);
        // dim(4) leaves indexes 0 to 4 usable, so codes 0 to 4 exist and code 5 in the last test
        // is the first unknown one.
        g.composition_length.dim(4);
        for (int c = 0; c <= 4; ++c) {
            g.composition_name[c] = "SGM" + std::to_string(c);
            g.composition_length[c] = 2;
        }
        g.sim_clock = 1000;
    }
    void TearDown() override
    {
        sim::close_timetable();
        StationBTest::TearDown();
    }
};

TEST_F(StationBTimetable, InitialOccupationLeavesExitsEmptyAndFixesNoPartCounts)
{
    write_file("RERADO00.DRG",
               "5612,4,0915,0913,3,12,2,100,0\n"   // arrived on "4"
               "5612,1,0918,0917,12,21,2,100,0\n"  // and left towards Brn over "D"
               "7311,0,0925,0923,29,16,1,100,/\n"  // two parts on "5B"
               "2110,5,1005,1003,3,28,4,140,IC Ut\n");
    sim::read_timetable();
    EXPECT_EQ(g.track_part_count[12], 0);
    EXPECT_EQ(g.track_part_count[21], 0) << "\"D\" is an exit: the train has left";
    EXPECT_EQ(g.track_train_number[21], 0);
    // Train 7311 runs with code 1, whose length is 2, so track 16 gets two parts from the
    // composition table.
    EXPECT_EQ(g.track_part_count[16], 2) << "no part count is fixed after the portion";
    EXPECT_EQ(g.track_part_count[17], 0);
    EXPECT_EQ(g.track_part_count[18], 0);
    EXPECT_EQ(g.plan_train[1], 2110);
    EXPECT_EQ(g.plan_destination[1], 28);
}

TEST_F(StationBTimetable, UnknownCompositionCodePointsToKwhvsIni)
{
    write_file("RERADO00.DRG", "5612,4,1015,1013,3,12,5,100,0\n");
    testing::internal::CaptureStderr();
    EXPECT_THROW(sim::read_timetable(), simtest::ProgramEnded);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Samenstellingscode 5 bestaat niet. Zie >KWHVS.INI< voor de codes"), std::string::npos) << err;
}

}  // namespace
