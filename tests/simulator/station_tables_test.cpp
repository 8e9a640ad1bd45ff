/** @file station_tables_test.cpp The sequential reader of the compiled-in tables, the loaders and the route and
 *  composite-route scans. */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>
#include <string>

#include "sim_test_env.h"
#include "model/station.h"
#include "model/station_tables.h"

using sim::g;

namespace {

// Drives the reader that hands out the compiled-in tables one item at a time from a single read
// position. restore_table moves that position to the start of a table, and each read moves it on,
// across table ends too, so the tests count items to reach a row. The loaders fill arrays in g
// from the same items, which is why SetUp has to size them first. The later tests cover the
// lookups over the route tables and the splitting of their digit strings.
class StationTablesTest : public simtest::SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        g.track_count = static_cast<std::uint8_t>(sim::station().track_count);
        g.signal_count = static_cast<std::uint8_t>(sim::station().signal_count);
        g.switch_count = static_cast<std::uint8_t>(sim::station().switch_count);
        sim::dim_arrays();
    }
    static void skip(int items)
    {
        for (int k = 0; k < items; ++k) sim::read_table_text();
    }
};

TEST_F(StationTablesTest, NumericItemIgnoresTheRemarkAfterIt)
{
    sim::restore_table(sim::StationTable::signals);
    // A signal row has five items: 32 * 5 = 160 pass rows 1 to 32, the five values compared are
    // row 33, and the 104 after them opens row 34.
    skip(32 * 5);
    const double row_33[] = {66, 230, 54, -1, 1};
    for (double v : row_33) EXPECT_EQ(sim::read_table_number(), v);
    EXPECT_EQ(sim::read_table_number(), 104) << "the remark is part of the mast item, not an item of its own";
}

TEST_F(StationTablesTest, TextItemsKeepTheirBlanksAndLoseTheirQuotes)
{
    sim::load_buttons();
    EXPECT_EQ(g.button_count, 20);
    EXPECT_EQ(g.button_label[1], " WIJZIG REGEL ");
    EXPECT_EQ(g.button_label[6], "   SPLITSEN   ");
    EXPECT_EQ(g.button_label[12], "ROUTEINDICATIE   ");
    EXPECT_EQ(g.button_x[10], 250);
    EXPECT_EQ(g.button_page[7], 1);
    EXPECT_EQ(g.button_tab[20], 6);
    sim::load_tracks();
    EXPECT_EQ(g.track_name[12], "TC1");
    EXPECT_EQ(g.track_name[43], "Ahp1");
}

TEST_F(StationTablesTest, LoadersFillTheirTablesAndSwitchesReadOnAfterTheSignals)
{
    sim::load_station_tables();
    EXPECT_EQ(g.section_group_y[1], 130);
    EXPECT_EQ(g.section_group_y[7], 46);
    EXPECT_EQ(g.section_group_x2[4], 201);
    EXPECT_EQ(g.track_left_end[5], -1);
    EXPECT_EQ(g.track_signal_high[5], 6);
    EXPECT_EQ(g.signal_number[65], 204);
    EXPECT_EQ(g.signal_dir[19], -1);
    EXPECT_EQ(g.switch_x[1], 89);
    EXPECT_EQ(g.switch_name[22], "Ot81");
    EXPECT_EQ(g.switch_link_kind[16], 2);
    EXPECT_EQ(g.switch_name[82], "93");
    // The read position stands after the last switch row: the next item is the first of the route table.
    EXPECT_EQ(sim::read_table_number(), 5);
    // 5 and 12 are the two ends of route row 1, the row that the scan test below finds for 5/12.
    EXPECT_EQ(sim::read_table_number(), 12);
}

TEST_F(StationTablesTest, ReadsRunOnIntoTheNextTableAndRestoreGoesBack)
{
    sim::restore_table(sim::StationTable::section_groups);
    skip(7 * 3);
    EXPECT_EQ(sim::read_table_number(), 5) << "the first item of track row 1";
    sim::restore_table(sim::StationTable::section_groups);
    EXPECT_EQ(sim::read_table_number(), 183);
    // read_tab_edges goes to its own table: the position stood one item into the section groups,
    // yet the first edge read is 2.
    const std::array<double, 12> edges = sim::read_tab_edges();
    EXPECT_EQ(edges[0], 2);
    EXPECT_EQ(edges[5], 310);
    EXPECT_EQ(edges[11], 630);
}

TEST_F(StationTablesTest, ReadingPastTheLastRowIsARunTimeError)
{
    sim::restore_table(sim::StationTable::tab_edges);
    // The tab edges are twelve numbers and the last table, so the thirteenth read has nothing to
    // run on into.
    skip(12);
    try {
        sim::read_table_number();
        ADD_FAILURE() << "read past the end";
    } catch (const simtest::ProgramEnded& e) {
        EXPECT_EQ(e.code, plat::exit_status::out_of_data);
    }
}

TEST_F(StationTablesTest, RouteScanMatchesEitherOrderAndStopsAtTheEndRow)
{
    struct Case {
        double a, b;
        bool found;
        int row;
        const char* path;
        bool a_may_start;
    };
    // 5/12 and 12/5 give the same row, and either track may start it. Row 63, stored as 13/-25,
    // also answers to both orders, but the minus leaves 25 as its only start, so asking from 13
    // finds the row and is then refused.
    const Case cases[] = {
        {5, 12, true, 1, "131110160171181191", true},
        {12, 5, true, 1, "131110160171181191", true},
        {25, 13, true, 63, nullptr, true},    // 13/-25: set from 25 only
        {13, 25, true, 63, nullptr, false},
        {13, 28, true, 66, "230241251260290252500511", true},
        {28, 13, true, 66, nullptr, false},
        {1, 2, false, 0, nullptr, false},     // no row joins them
        {40, 46, true, 182, nullptr, true},   // the last row
    };
    for (const Case& c : cases) {
        const sim::RouteRow r = sim::find_route(c.a, c.b);
        EXPECT_EQ(r.found, c.found) << c.a << "/" << c.b;
        if (!c.found) continue;
        EXPECT_EQ(r.row, c.row) << c.a << "/" << c.b;
        // A null path means the case does not compare it; a std::string must not be compared with
        // a null pointer.
        if (c.path) {
            EXPECT_EQ(r.path, c.path);
        }
        EXPECT_EQ(sim::route_allows_start(r, c.a), c.a_may_start) << c.a << "/" << c.b;
    }
}

TEST_F(StationTablesTest, CompositeScanMatchesExactlyAndTheFirstRowWins)
{
    struct Case {
        double a, b;
        bool found;
        const char* via;
    };
    const Case cases[] = {
        {7, 36, true, "20"}, {45, 23, true, "4039"}, {7, 46, true, "203335"},
        {40, 6, true, "3920"}, {36, 7, false, ""},    {23, 45, false, ""}, {5, 12, false, ""},
    };
    for (const Case& c : cases) {
        const sim::CompositeRow r = sim::find_composite_route(c.a, c.b);
        EXPECT_EQ(r.found, c.found) << c.a << "/" << c.b;
        // via is compared for misses too, so a row not found must come back with an empty one:
        // 7/36 goes via "20", but 36/7 finds nothing.
        EXPECT_EQ(r.via, c.via) << c.a << "/" << c.b;
    }
    const std::vector<int> via = sim::via_tracks("203335");
    EXPECT_EQ(via, (std::vector<int>{20, 33, 35}));
}

TEST_F(StationTablesTest, PathStringsSplitIntoThreeDigitGroups)
{
    // Ten digits give the groups 230, 241 and 252 and leave a lone 1 over.
    const std::vector<sim::RouteGroup> groups = sim::route_groups("2302412521");
    ASSERT_EQ(groups.size(), 3u) << "an incomplete last group is dropped";
    EXPECT_EQ(groups[0].element, 23);
    EXPECT_EQ(groups[0].kind, 0);
    EXPECT_EQ(groups[1].element, 24);
    EXPECT_EQ(groups[1].kind, 1);
    EXPECT_EQ(groups[2].element, 25);
    EXPECT_EQ(groups[2].kind, 2);
}

}  // namespace
