/** @file station_b_tables_test.cpp Station B's compiled-in tables: the given rows as loaded, and the route table
 *  checked against the rules a route must keep (element ranges, a released start track, the road). */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <set>
#include <string>

#include "../test_support_paths.h"
#include "station_b_fixture.h"

namespace {

using sim::g;

// Holds station B's compiled-in tables to known values and to general rules. The fixture adds
// nothing of its own, so the arrays in g are read as StationBTest sets them up, while routes are
// asked of the table functions directly. Single rows are pinned first; then the route table is
// walked group by group, and composite routes and the day's timetable are checked to be settable
// from the side on which they start. The last test runs the table generator in its checking mode.
class StationBTables : public simtest::StationBTest {};

TEST_F(StationBTables, LoadedRowsAsGiven)
{
    EXPECT_EQ(g.button_label[8], "OVERWEG OPEN  ");
    EXPECT_EQ(g.button_label[9], "OVERWEG DICHT ");
    EXPECT_EQ(g.button_label[17], "OVERWEG VAST  ");
    EXPECT_EQ(g.button_y[17], 435);
    EXPECT_EQ(g.button_label[1], " WIJZIG REGEL ");
    EXPECT_EQ(g.section_group_y[7], 46);
    EXPECT_EQ(g.section_group_x1[1], 183);
    EXPECT_EQ(g.track_name[31], "Ut1");
    EXPECT_EQ(g.track_signal_high[7], 12);
    EXPECT_EQ(g.track_signal_high[9], 12);
    EXPECT_EQ(g.track_right_end[17], -1);
    EXPECT_EQ(g.signal_number[27], 70);
    EXPECT_EQ(g.signal_mast[26], 1);
    EXPECT_EQ(g.switch_name[1], "1a");
    EXPECT_EQ(g.switch_name[34], "63");
    EXPECT_EQ(g.switch_link_kind[25], 1);
    EXPECT_EQ(g.switch_common_end[33], 573);
}

TEST_F(StationBTables, GivenRoutesAndComposites)
{
    struct Given {
        double a, b, from, to;
        const char* path;
        const char* flank;
        int row;
    };
    // The first two numbers are the order asked, the next two the ends as the row stores them. A
    // pair is matched in either order and without its sign, and a minus marks the only track the
    // route may be set from: 9/3 finds row 3, stored as -3 and 9, which starts from 3 alone.
    const Given given[] = {
        {3, 7, 3, -7, "020030061", "010040", 1},
        {9, 3, -3, 9, "020030061072100013", "010040", 3},
        {7, 9, 7, -9, "100013", "000", 19},
        {21, 9, 9, 21, "201211261019290", "271280", 23},
        {11, 25, 11, 25, "170190220019301311320341", "330260230180160", 34},
        {16, 21, 16, 21, "241251281291", "000", 64},
    };
    for (const Given& r : given) {
        const sim::RouteRow row = sim::find_route(r.a, r.b);
        ASSERT_TRUE(row.found) << r.a << "/" << r.b;
        EXPECT_EQ(row.row, r.row);
        EXPECT_EQ(row.from, r.from);
        EXPECT_EQ(row.to, r.to);
        EXPECT_EQ(row.path, r.path);
        EXPECT_EQ(row.flank, r.flank);
    }
    EXPECT_EQ(sim::all_routes().size(), 64u);
    EXPECT_FALSE(sim::route_allows_start(sim::find_route(9, 3), 9)) << "3 to 9 may only be set from 3";
    EXPECT_TRUE(sim::route_allows_start(sim::find_route(3, 9), 3));

    const auto composites = sim::all_composite_routes();
    ASSERT_EQ(composites.size(), 15u);
    EXPECT_EQ(composites[0].via, "13");
    EXPECT_EQ(composites[3].from, 9);
    EXPECT_EQ(composites[3].via, "7");
    EXPECT_EQ(composites[14].to, 4);
    EXPECT_EQ(composites[14].via, "11");
}


TEST_F(StationBTables, EveryRouteKeepsTheRules)
{
    std::set<std::string> seen;
    int diamond_groups = 0;
    for (const sim::RouteRow& row : sim::all_routes()) {
        const std::string key = std::to_string(static_cast<int>(row.from)) + "/" + std::to_string(static_cast<int>(row.to));
        SCOPED_TRACE(key);
        // The sign only tells the direction, so the ends are compared without it: -3/9 gives 3
        // below 9. Both values also serve as track indexes further down.
        const double low = std::fabs(row.from), high = std::fabs(row.to);
        EXPECT_LT(low, high);
        EXPECT_TRUE(seen.insert(key).second) << "a second row for the same pair is never found";
        // route_groups drops an incomplete last group without a word, so a path of the wrong
        // length would lose its tail unseen by the checks on the groups below.
        EXPECT_EQ(row.path.size() % 3, 0u);
        EXPECT_EQ(row.flank.size() % 3, 0u);
        bool releases_start = false;
        for (const sim::RouteGroup& group : sim::route_groups(row.path)) {
            // The first two digits of a group are the element, the third its kind. Path "100013"
            // gives switch end 10 with kind 0 and section group 1 with kind 3, and either frees
            // the start track; a path of kinds 2 and 9 alone would fail after the loop.
            switch (group.kind) {
            case 0:
            case 1:
                EXPECT_TRUE(group.element >= 1 && group.element <= 34);
                releases_start = true;
                break;
            case 2: EXPECT_TRUE(group.element >= 1 && group.element <= 31); break;
            case 3:
                EXPECT_TRUE(group.element >= 1 && group.element <= 7);
                releases_start = true;
                break;
            case 9:
                EXPECT_EQ(group.element, 1);
                ++diamond_groups;
                break;
            default: ADD_FAILURE() << "kind " << group.kind;
            }
        }
        EXPECT_TRUE(releases_start) << "a route must pass a switch end or section group to free its start track";
        for (const sim::RouteGroup& group : sim::route_groups(row.flank)) {
            EXPECT_TRUE(group.kind == 0 || group.kind == 1);
            // Element 0 is let through here, though not in a path, because rows 19 and 64 carry
            // the flank "000", which splits into element 0 and kind 0.
            EXPECT_TRUE(group.element >= 0 && group.element <= 34);
        }
        // Every route from the tracks west of the road (window x below 183) to those east of it passes the
        // section group of the line it uses, so that no train passes the road with the barriers up.
        const bool crosses_road = g.track_window_x[low] < 183 && g.track_window_x[high] > 201;
        bool has_group = false;
        for (const sim::RouteGroup& group : sim::route_groups(row.path)) has_group |= group.kind == 3;
        EXPECT_EQ(has_group, crosses_road);
    }
    // The total guards what the loop cannot: a path that loses its diamond group can still meet
    // the rules for its row, but the count drops to 16.
    EXPECT_EQ(diamond_groups, 17);
}

TEST_F(StationBTables, CompositeLegsAreRoutesInTheirDirection)
{
    for (const sim::CompositeRow& c : sim::all_composite_routes()) {
        double at = c.from;
        // Two digits name one track; a single digit (9 to 4 via "7") names one track too.
        std::vector<double> legs;
        // substr stops at the end of the string, so via "7" still yields 7. With the destination
        // added, 9 to 4 is walked as 9 to 7 and 7 to 4.
        for (std::size_t i = 0; i < c.via.size(); i += 2) legs.push_back(std::stod(c.via.substr(i, 2)));
        legs.push_back(c.to);
        for (double next : legs) {
            const sim::RouteRow row = sim::find_route(at, next);
            EXPECT_TRUE(row.found && sim::route_allows_start(row, at)) << c.from << "->" << c.to << " leg " << at << "->" << next;
            at = next;
        }
    }
}

TEST_F(StationBTables, TheDaysTimetableIsRoutableAsAuthored)
{
    std::ifstream in(joined({STELVORA_SOURCE_DIR, "/assets/station_b/RERADO00.DRG"}));
    std::string line;
    int records = 0;
    double last_time = 0;
    while (std::getline(in, line)) {
        std::vector<std::string> item;
        std::stringstream fields(line);
        for (std::string f; std::getline(fields, f, ',');) item.push_back(f);
        // The count must hold before items 1 to 6 are read by index. getline gives no field after
        // a final comma, so a record with an empty last field has eight items and stops the test.
        ASSERT_EQ(item.size(), 9u) << line;
        ++records;
        const double action = std::stod(item[1]), time = std::stod(item[2]), from = std::stod(item[4]),
                     to = std::stod(item[5]), code = std::stod(item[6]);
        EXPECT_GE(time, last_time) << "records in time order: " << line;
        last_time = time;
        EXPECT_LE(code, 4) << "kwhvs.ini lists the codes 0 to 4";
        // Trains from Ndb, Brn and Ut come in over their entry tracks "B", "C" and "E".
        if (action >= 4) {
            EXPECT_TRUE(from == 3 || from == 22 || from == 29) << line;
        }
        if (action == 1) {
            EXPECT_TRUE(to == 4 || to == 21 || to == 28) << "a departure leaves the panel: " << line;
        }
        // A composite row is tied to its direction by the lookup, so being found is enough; a
        // simple route is found either way round and needs the start check as well.
        const sim::CompositeRow composite = sim::find_composite_route(from, to);
        const sim::RouteRow route = sim::find_route(from, to);
        EXPECT_TRUE(composite.found || (route.found && sim::route_allows_start(route, from))) << line;
    }
    EXPECT_GT(records, 100);
    EXPECT_GE(last_time, 2300) << "the timetable runs to the end of the day";
}

TEST_F(StationBTables, TablesAreWhatTheGeneratorMakesOfTheDescription)
{
    // Paths by search over the description's joints, flank groups by its rules, the given rows pinned.
    const std::string source = STELVORA_SOURCE_DIR;
    const std::string command = joined({STELVORA_BIN_DIR, "/stationgen ", source,
                                        "/simulator/stations/station_b/station_b.txt ", source,
                                        "/simulator/stations/station_b/station_b_tables.cpp --check > generator.out 2>&1"});
    EXPECT_EQ(std::system(command.c_str()), 0) << read_file("generator.out");
}

}  // namespace
