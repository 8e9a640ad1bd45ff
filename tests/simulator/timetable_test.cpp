/** @file timetable_test.cpp The timetable reader: records into plan lines, the record checks and their messages,
 *  the silent end, the initial occupation, and station A's own timetable and configuration. */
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

using sim::g;

namespace {

class TimetableTest : public simtest::SimTest {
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

TEST_F(TimetableTest, RecordsFillThePlanWithTheirStoringRules)
{
    if (!simtest::station_a_build()) GTEST_SKIP() << "station A's tracks 45 and 46";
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

TEST_F(TimetableTest, EachCheckEndsTheProgramWithItsMessageAndRecordNumber)
{
    struct Case {
        std::string record;
        std::string message;
    };
    const std::string past_last_track = std::to_string(g.track_count + 1);  // 49 for station A
    const std::string hint(sim::station().composition_code_hint);           // where the codes are listed
    const Case cases[] = {
        {"900000,1,1100,1058,5,13,1,100,0", "treinnr 900000 fout!"},
        {"4512,6,1100,1058,5,13,1,100,0", "Actiecode 6 bestaat niet!"},
        {"4512,1,2400,1058,5,13,1,100,0", "Tijd 2400 is onmogelijk"},
        {"4512,1,-1,1058,5,13,1,100,0", "Tijd -1 is onmogelijk"},
        {"4512,1,1100,2400,5,13,1,100,0", "Tijd 2400 is onmogelijk"},
        {"4512,1,1100,1058,0,13,1,100,0", "Vak 0 bestaat niet"},
        {"4512,1,1100,1058,5," + past_last_track + ",1,100,0", "Vak " + past_last_track + " bestaat niet"},
        {"4512,1,1100,1058,5,13,4,100,0", "Samenstellingscode 4 bestaat niet." + hint},
        {"4512,1,1100,1058,5,13,-1,100,0", "Samenstellingscode -1 bestaat niet." + hint},
        {"4512,1,1100,1058,5,13,1,29,0", "Snelheid 29 is niet correct!"},
        {"4512,1,1100,1058,5,13,1,141,0", "Snelheid 141 is niet correct!"},
        {"4512,1,1299,1058,5,13,1,100,0\n4513,1,1100,1058,5,13,1,29,0", "Snelheid 29 is niet correct!"},
    };
    for (const Case& c : cases) {
        sim::close_timetable();
        g.plan_train[1] = 0;
        g.timetable_line_no = 0;
        const std::string records = "4511,1,1100,1058,5,13,1,100,0\n" + c.record + "\n";
        EXPECT_EQ(read(records), c.message) << c.record;
        const double expected_line = c.record.find('\n') == std::string::npos ? 2 : 3;
        EXPECT_EQ(g.timetable_line_no, expected_line) << c.record;
    }
}

TEST_F(TimetableTest, TextsAreShortenedAndZeroBecomesAFullStop)
{
    EXPECT_EQ(read("1,1,1100,1058,5,13,1,100,0\n"
                   "2,1,1101,1058,5,13,1,100,ABCDEFGHIJKL\n"
                   "3,1,1102,1058,5,13,1,100,ABCDEFGHIJ\n"),
              "");
    EXPECT_EQ(g.plan_remark[1], ".       ");
    EXPECT_EQ(g.plan_remark[2], "ABCDEFGHIJ");
    EXPECT_EQ(g.plan_remark[3], "ABCDEFGHIJ");
}

TEST_F(TimetableTest, AWordInANumericPlaceEndsTheReadingSilently)
{
    EXPECT_EQ(read("1,1,1100,1058,5,13,1,100,0\n"
                   "2,1,elf,1058,5,13,1,100,0\n"
                   "3,1,1102,1058,5,13,1,100,0\n"),
              "");
    EXPECT_EQ(g.plan_train[1], 1);
    EXPECT_EQ(g.plan_train[2], 2) << "the unfinished record keeps what it had read";
    EXPECT_EQ(g.plan_time[2], 0);
    EXPECT_EQ(g.plan_train[3], 0) << "the record after it is never read";
    // The file is closed: a later portion reads nothing.
    g.plan_train[40] = 0;
    g.initial_load_done = 1;
    const double records_read = g.timetable_line_no;
    EXPECT_EQ(read(future_records(3)), "");
    EXPECT_EQ(g.timetable_line_no, records_read);
}

TEST_F(TimetableTest, MissingFileEndsTheProgramWithoutARecordNumber)
{
    g.timetable_file_name = "NIETS.DRG";
    EXPECT_EQ(read(""), "kon dienstregeling niet vinden!");
    EXPECT_EQ(g.timetable_line_no, 0);
}

TEST_F(TimetableTest, PassedRecordsSetUpThePanelAndLeaveThePlan)
{
    if (!simtest::station_a_build()) GTEST_SKIP() << "station A's tracks, exits and fixed part counts";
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
    if (!simtest::station_a_build()) GTEST_SKIP() << "station A's tracks 45 and 38";
    EXPECT_EQ(read("4700,4,0945,0943,45,38,1,100,/Splitsen\n"), "");
    EXPECT_EQ(g.track_train_number[38], 4700);
    EXPECT_EQ(g.track_part_count[38], 2);
}

TEST_F(TimetableTest, LaterPortionFillsFromLine40AndCountsRecordsOverAllPortions)
{
    // The first portion fills the plan up to two lines before its end: lines 1 to 68 of station A's 70.
    const int filled = static_cast<int>(g.plan_size) - 2;
    EXPECT_EQ(read(future_records(filled) + "5000,1,1130,1129,5,13,1,100,0\n" + "5001,1,1131,1129,5,13,1,100,0\n" +
                   "5002,7,1132,1129,5,13,1,100,0\n"),
              "");
    EXPECT_EQ(g.plan_train[filled], 100 + filled - 1);
    EXPECT_EQ(g.plan_train[filled + 1], 0) << "the last line but one stays free";
    EXPECT_EQ(g.timetable_line_no, filled);
    g.plan_train[40] = 0;
    g.initial_load_done = 1;
    try {
        sim::read_timetable();
        ADD_FAILURE() << "the bad record was not refused";
    } catch (const simtest::ProgramEnded&) {
        EXPECT_EQ(g.fatal_text, "Actiecode 7 bestaat niet!");
    }
    EXPECT_EQ(g.timetable_line_no, filled + 3);
    EXPECT_EQ(g.plan_train[40], 5000);
    EXPECT_EQ(g.plan_train[41], 5001);
    EXPECT_EQ(g.message_kind, sim::station().portion_message_kind);
    EXPECT_EQ(g.message_text, "Opnieuw stuk dienstregeling ingelezen. nu tot 1132 uur.");
}

/** Station A's own configuration and full-day timetable. */
class StationATimetableTest : public TimetableTest {
protected:
    void SetUp() override
    {
        TimetableTest::SetUp();
        if (!simtest::station_a_build()) GTEST_SKIP() << "station A's configuration and timetable";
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
