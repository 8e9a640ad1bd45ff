/** @file timetable_test.cpp The timetable reader on station A's tracks, configuration and full-day timetable. */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "timetable_fixture.h"

using namespace simtest;
using sim::g;

namespace {

/** Station A's own configuration and full-day timetable. */
class StationATimetableTest : public TimetableTest {
protected:
    void SetUp() override
    {
        TimetableTest::SetUp();
        const std::filesystem::path assets = std::filesystem::path(STELVORA_SOURCE_DIR) / "assets" / "station_a";
        for (const auto& file : std::filesystem::directory_iterator(assets))
            std::filesystem::copy_file(file.path(), file.path().filename());
        sim::read_config();
        sim::load_station_tables();
    }
    struct Record {
        long train, action, time, set_time, from, to;
        std::string text;
    };
    static std::vector<Record> records()
    {
        std::ifstream in(g.timetable_file_name);
        std::vector<Record> out;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::stringstream s(line);
            std::string item;
            std::vector<std::string> items;
            while (std::getline(s, item, ',')) items.push_back(item);
            if (items.size() != 9) continue;
            out.push_back({std::stol(items[0]), std::stol(items[1]), std::stol(items[2]), std::stol(items[3]),
                           std::stol(items[4]), std::stol(items[5]), items[8]});
        }
        return out;
    }
};

TEST_F(TimetableTest, RecordsFillThePlanWithTheirStoringRules)
{
    EXPECT_EQ(read("4512,5,1130,1128,45,34,2,30,ab\n"
                   "4513,2,1140,1138,34,46,3,141,0\n"),
              "Snelheid 141 is niet correct!");
    EXPECT_EQ(g.plan_train[1], 4512);
    EXPECT_EQ(g.plan_action[1], 5);
    EXPECT_EQ(g.plan_time[1], 1130);
    EXPECT_EQ(g.plan_set_time[1], 1128);
    EXPECT_EQ(g.plan_from_track[1], 45);
    EXPECT_EQ(g.plan_to_track[1], 34);
    EXPECT_EQ(g.plan_destination[1], 34) << "action 5 takes the to-track as destination";
    EXPECT_EQ(g.plan_speed[1], 100) << "speed 30 is stored as 100";
    EXPECT_EQ(g.plan_composition_name[1], "SGM3");
    EXPECT_EQ(g.plan_train_length[1], 3);
    EXPECT_EQ(g.plan_remark[1], "ab");
    EXPECT_EQ(g.timetable_line_no, 2);
}

TEST_F(TimetableTest, PassedRecordsSetUpThePanelAndLeaveThePlan)
{
    EXPECT_EQ(read("4512,4,0930,0928,7,36,2,100,>4513\n"   // arrived on 4 and renumbered
                   "4600,1,0940,0938,8,46,1,100,0\n"       // left over F: nothing stays on the panel
                   "4700,3,0945,0943,24,37,1,100,/\n"      // two parts on 3A
                   "4700,3,0950,0948,37,38,1,120,0\n"      // moved on: 3A keeps no parts
                   "4701,3,0955,0953,37,39,1,120,0\n"      // 3A left again: its count stays at 0
                   "4800,1,1000,0958,9,20,3,100,0\n"       // at the start time: already happened
                   "4900,1,1001,0959,20,9,3,100,0\n"),
              "");
    EXPECT_EQ(g.track_train_number[36], 4513);
    EXPECT_EQ(g.track_part_count[36], 1);
    EXPECT_EQ(g.track_train_length[36], 3);
    EXPECT_EQ(g.track_train_number[46], 0);
    EXPECT_EQ(g.track_part_count[46], 0);
    EXPECT_EQ(g.track_train_number[37], 0);
    EXPECT_EQ(g.track_part_count[37], 0) << "never below 0";
    EXPECT_EQ(g.track_part_count[38], 1);
    EXPECT_EQ(g.track_train_speed[38], 120);
    EXPECT_EQ(g.track_train_number[20], 4800);
    EXPECT_EQ(g.track_train_length[20], 4);
    EXPECT_EQ(g.plan_train[1], 4900) << "only the future record stays in the plan";
    EXPECT_EQ(g.plan_train[2], 0);
    // Tracks with fixed part counts, whatever the timetable says.
    for (int t : {16, 17, 18}) EXPECT_EQ(g.track_part_count[t], 10) << t;
    for (int t : {41, 42}) EXPECT_EQ(g.track_part_count[t], 2) << t;
}

TEST_F(TimetableTest, ASplitTrainStandsInTwoParts)
{
    EXPECT_EQ(read("4700,4,0945,0943,45,38,1,100,/Splitsen\n"), "");
    EXPECT_EQ(g.track_train_number[38], 4700);
    EXPECT_EQ(g.track_part_count[38], 2);
}

TEST_F(StationATimetableTest, ConfigurationNamesTheFilesAndTheCompositions)
{
    EXPECT_EQ(g.timetable_file_name, "RODEVO00.DRG");
    EXPECT_EQ(g.composition_count, 12);
    EXPECT_EQ(g.composition_name[0], "Loc");
    EXPECT_EQ(g.composition_name[12], "Goederen");
    EXPECT_EQ(g.composition_length[12], 8);
}

TEST_F(StationATimetableTest, EveryMovementOfTheDayCanBeSet)
{
    const std::vector<Record> day = records();
    ASSERT_GT(day.size(), 200u);
    long previous_set_time = 0;
    for (const Record& r : day) {
        EXPECT_GE(r.set_time, previous_set_time) << r.train << " is out of set-time order";
        previous_set_time = r.set_time;
        EXPECT_LE(r.set_time, r.time) << r.train;
        const sim::CompositeRow composite = sim::find_composite_route(r.from, r.to);
        const sim::RouteRow route = sim::find_route(r.from, r.to);
        EXPECT_TRUE(composite.found || (route.found && sim::route_allows_start(route, r.from)))
            << r.train << " from " << r.from << " to " << r.to;
        // Trains come in over the approach chains, locomotives out of the depots.
        if (r.from == 7 || r.from == 10 || r.from == 45) {
            EXPECT_GE(r.action, 4) << r.train;
        }
        if (r.from == 12 || r.from == 24) {
            EXPECT_EQ(r.action, 3) << r.train;
        }
    }
    // The day runs from early morning to late evening.
    EXPECT_LT(day.front().time, 600);
    EXPECT_GT(day.back().time, 2300);
}

TEST_F(StationATimetableTest, TheWholeDayReadsWithoutAFault)
{
    g.sim_clock = 600;
    ASSERT_EQ(read_file(g.timetable_file_name).empty(), false);
    try {
        sim::read_timetable();
        g.initial_load_done = 1;
        for (int portion = 0; portion < 20; ++portion) {
            for (int line = 40; line <= 68; ++line) g.plan_train[line] = 0;
            sim::read_timetable();
        }
    } catch (const simtest::ProgramEnded&) {
        FAIL() << g.fatal_text << " at record " << g.timetable_line_no;
    }
    // Every record was read, and the attempt that found the end of the file counted as one more.
    EXPECT_EQ(g.timetable_line_no, static_cast<double>(records().size() + 1));
    // By six o'clock the trains set ready in the night have all left over D, B and F.
    EXPECT_EQ(g.track_train_number[36], 0);
    EXPECT_EQ(g.track_train_number[28], 0);
    EXPECT_EQ(g.track_train_number[32], 0);
    EXPECT_EQ(g.track_train_number[33], 0);
}

}  // namespace
