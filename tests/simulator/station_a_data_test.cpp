/** @file station_a_data_test.cpp Station A's compiled-in tables: the fixed rows, the generator's output, the
 *  routes and composite routes against the track roles, and the drawn geometry of the panel. */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "sim_test_env.h"
#include "model/station.h"
#include "station_a_geometry.h"
#include "model/station_tables.h"

using sim::g;

namespace {

/** Station A's state tables as the program loads them. */
class StationATablesTest : public simtest::SimTest {
protected:
    // The element counts are stored in g before the arrays are dimensioned and the tables loaded,
    // so keep this order. Each count is narrowed to eight bits, which limits a station to 255
    // elements of a kind.
    void SetUp() override
    {
        SimTest::SetUp();
        g.track_count = static_cast<std::uint8_t>(sim::station().track_count);
        g.signal_count = static_cast<std::uint8_t>(sim::station().signal_count);
        g.switch_count = static_cast<std::uint8_t>(sim::station().switch_count);
        sim::dim_arrays();
        sim::load_station_tables();
    }
    /** The row of a table as compiled in. */
    static std::string row(sim::StationTable table, int n)
    {
        // The tables share one flat list of rows, and first_row holds the index at which each one
        // begins. Since n counts from 1, row 1 is the entry at first_row itself. The index is not
        // checked against the table's end, so n must be a row the table has.
        const sim::StationTableText& t = *sim::station().tables;
        return t.rows[t.first_row[static_cast<int>(table)] + n - 1];
    }
    static int start_signal(int from, int to)
    {
        // Picks the signal at `from` that faces `to`: tracks are numbered from left to right along
        // a route, so a lower destination uses the low side. For track 13, with signals 18 and 30,
        // a destination of 5 gives 18 and one of 25 gives 30. A result of 0 means there is no
        // signal on that side.
        return static_cast<int>(to < from ? g.track_signal_low[from] : g.track_signal_high[from]);
    }
};

// Compares raw row text and not parsed values, so a changed sign, space or leading zero fails as
// well. Tracks 30 and 31 are expected to have identical rows, which later tests rely on when they
// skip 31.
TEST_F(StationATablesTest, GivenRowsAreCompiledInExactly)
{
    using T = sim::StationTable;
    struct Case {
        T table;
        int row;
        const char* text;
    };
    const Case cases[] = {
        {T::tracks, 1, "5,114,0,0,\"Ut\",0,0"},
        {T::tracks, 5, "33,100,-1,62,\"52\",0,6"},
        {T::tracks, 12, "186,30,178,0,\"TC1\",19,0"},
        {T::tracks, 13, "186,44,178,229,\"30\",18,30"},
        {T::tracks, 30, "406,72,370,465,\"7\",42,58"},
        {T::tracks, 31, "406,72,370,465,\"7\",42,58"},
        {T::tracks, 41, "509,198,496,-1,\"13\",62,0"},
        {T::tracks, 45, "586,170,579,638,\"E\",65,0"},
        {T::signals, 1, "12,63,188,1,1"},
        {T::signals, 19, "58,177,26,-1,0"},
        {T::signals, 32, "74,257,166,-1,1"},
        {T::signals, 65, "204,578,166,-1,1"},
        {T::switches, 1, "89,172,63,0,1,1,0,21a"},
        {T::switches, 2, "97,186,123,93,-1,-1,0,21b"},
        {T::switches, 5, "103,172,100,177,1,-1,3,25a"},
        {T::switches, 13, "84,116,85,63,-1,-1,3,11"},
        {T::switches, 16, "147,60,148,121,-1,1,2,37b"},
        {T::switches, 22, "241,18,230,250,1,1,0,Ot81"},
        {T::routes, 1, "5,12,131110160171181191,120150"},
        {T::routes, 3, "5,14,131110160170,120150180"},
        {T::routes, 37, "9,12,010040051061091101151161171181191,030020070080"},
        {T::routes, 66, "-13,28,230241251260290252500511,220270300490"},
        {T::routes, 141, "24,-25,221231241251260290,270300"},
        {T::composite_routes, 1, "7,28,15"},
        {T::composite_routes, 6, "7,34,1532"},
        {T::composite_routes, 8, "7,36,20"},
        {T::composite_routes, 9, "7,36,15"},
        {T::composite_routes, 12, "7,46,203335"},
        {T::composite_routes, 159, "40,6,3920"},
        {T::composite_routes, 179, "45,23,4039"},
        {T::composite_routes, 184, "45,23,3940"},
        {T::tab_edges, 1, "2,96,98,222,224,310,312,424,426,471,473,630"},
    };
    // The failure text gives the table as its enum number, followed by the row counted from 1.
    for (const Case& c : cases) EXPECT_EQ(row(c.table, c.row), c.text) << static_cast<int>(c.table) << " " << c.row;
    // rfind with start position 0 can only match at the beginning, so this is a prefix test. The
    // prefix ends in a space, which requires the row to go on after its last number.
    EXPECT_EQ(row(T::signals, 33).rfind("66,230,54,-1,1 ", 0), 0u) << "the P-signal row keeps its remark";
    // Rows 183 of the routes and 185 of the composite routes are the end markers, one past the 182
    // and 184 real rows.
    EXPECT_TRUE(row(T::routes, 183).starts_with("999, 999, 9999, 99999")) << row(T::routes, 183);
    EXPECT_EQ(row(T::composite_routes, 185), "999, 999, 9999999, 99999");
    EXPECT_EQ(row(T::buttons, 3), "497,305,REGEL NR HIST ,0,1");
    // The third column falls by 14 per row, from 130 at y = 0 to 46 at y = 6.
    for (int y = 0; y < 7; ++y) EXPECT_EQ(row(T::section_groups, y + 1), "183,201," + std::to_string(130 - 14 * y));
}

TEST_F(StationATablesTest, KeysKeepTheirOrderSignsAndDuplicates)
{
    const std::vector<sim::RouteRow> routes = sim::all_routes();
    const std::vector<sim::CompositeRow> composites = sim::all_composite_routes();
    // The sizes are asserted, not just expected, because the key checks below index the vectors
    // directly, up to row 182 and row 184.
    ASSERT_EQ(routes.size(), 182u);
    ASSERT_EQ(composites.size(), 184u);
    // `row` counts from 1 as in the table, hence the k.row - 1 below. A minus sign on one end bars
    // starting at that end's partner: 13/-25 can only start at 25, and -13/28 only at 13.
    struct Key {
        std::size_t row;
        double from, to;
    };
    // Table order with its one oddity (21/28 after 21/36), and the signs of the one-way rows.
    const Key route_keys[] = {{63, 13, -25}, {66, -13, 28}, {72, 14, -25}, {80, 15, -26}, {129, 21, 36},
                              {130, 21, 28},  {141, 24, -25}, {144, -24, 28}, {150, 25, -28}, {154, 26, -30},
                              {178, 38, 48},  {182, 40, 46}};
    for (const Key& k : route_keys) {
        EXPECT_EQ(routes[k.row - 1].from, k.from) << k.row;
        EXPECT_EQ(routes[k.row - 1].to, k.to) << k.row;
    }
    // Covers the places where the destinations are out of order (8/34 before 8/33, 39/46 before
    // 39/41) and the key 45/23, which occurs twice with different via tracks.
    const Key composite_keys[] = {{17, 8, 34}, {18, 8, 33}, {157, 39, 46}, {158, 39, 41}, {179, 45, 23}, {184, 45, 23}};
    for (const Key& k : composite_keys) {
        EXPECT_EQ(composites[k.row - 1].from, k.from) << k.row;
        EXPECT_EQ(composites[k.row - 1].to, k.to) << k.row;
    }
    // A composite route never stands for a request that an elementary route serves (28 to 13 is composite
    // because the row -13/28 may only start at 13).
    for (const sim::CompositeRow& c : composites) {
        const sim::RouteRow r = sim::find_route(c.from, c.to);
        EXPECT_FALSE(r.found && sim::route_allows_start(r, c.from)) << c.from << "/" << c.to;
    }
}

// Runs the station generator in check mode on the description and the compiled-in table source;
// exit status 0 means they agree. Both output streams go to generator.out in the working
// directory, which is read back only when the expectation fails.
TEST_F(StationATablesTest, TablesAreWhatTheGeneratorMakesOfTheDescription)
{
    const std::string source = STELVORA_SOURCE_DIR;
    const std::string command = std::string(STELVORA_BIN_DIR) + "/stationgen " + source +
                                "/simulator/stations/station_a/station_a.txt " + source +
                                "/simulator/stations/station_a/station_a_tables.cpp --check > generator.out 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << read_file("generator.out");
}

TEST_F(StationATablesTest, EveryRoutePassesASwitchAndEveryAllowedStartHasASignal)
{
    // A path is a string of three-digit groups, two digits for the element and one for the kind.
    // Kinds 0 and 1 are a switch end set straight or diverging, and 2 is a track passed on the
    // way. In route row 66, 251 is switch end 25 diverging, while 252 is track 25.
    for (const sim::RouteRow& r : sim::all_routes()) {
        // The sign carries only the permitted direction, so it is dropped before the value is used
        // as a track number.
        const int lo = static_cast<int>(std::fabs(r.from)), hi = static_cast<int>(std::fabs(r.to));
        bool has_switch = false;
        for (const sim::RouteGroup& grp : sim::route_groups(r.path)) {
            EXPECT_TRUE(grp.kind == 0 || grp.kind == 1 || grp.kind == 2) << r.row;
            if (grp.kind == 2) {
                // A track passed on the way must differ from both ends of the route, as those are
                // already given by the key.
                EXPECT_TRUE(grp.element != lo && grp.element != hi && grp.element <= g.track_count);
            } else {
                EXPECT_LE(grp.element, g.switch_count);
            }
            has_switch |= grp.kind != 2;
        }
        EXPECT_TRUE(has_switch) << "route row " << r.row << " frees its start track only at a switch end";
        // A remainder would mean an incomplete group at the end of the string.
        EXPECT_EQ(r.path.size() % 3, 0u) << r.row;
        // Flank groups may only demand switch positions, never a track. An empty flank passes.
        for (const sim::RouteGroup& grp : sim::route_groups(r.flank)) EXPECT_TRUE(grp.kind == 0 || grp.kind == 1);
        // 48 is the outer track beyond F and has no signal back into the station.
        if (r.to > 0) {
            // A positive `to` permits the run from lo to hi, so lo needs a signal on its high
            // side.
            EXPECT_NE(start_signal(lo, hi), 0) << lo << " -> " << hi;
        }
        if (r.from > 0 && hi != 48) {
            EXPECT_NE(start_signal(hi, lo), 0) << hi << " -> " << lo;
        }
    }
}

TEST_F(StationATablesTest, DestinationsWithoutAFacingSignalAreExactlyTheKnownOnes)
{
    // Routes ending at a track that has no signal facing back along them: only into 25 and 26 from the
    // platform side and into the outer track 48.
    std::set<std::pair<int, int>> found;
    for (const sim::RouteRow& r : sim::all_routes()) {
        const int lo = static_cast<int>(std::fabs(r.from)), hi = static_cast<int>(std::fabs(r.to));
        // The run lo to hi is permitted here, so the signal looked up is the one at its
        // destination hi facing back to lo. Pairs are stored as start, destination. Row 150
        // (25/-28) permits only 28 to 25; track 25 has no signal towards 28, so the second branch
        // records {28, 25}.
        if (r.to > 0 && start_signal(hi, lo) == 0) found.insert({lo, hi});
        if (r.from > 0 && start_signal(lo, hi) == 0) found.insert({hi, lo});
    }
    const std::set<std::pair<int, int>> expected = {{28, 25}, {29, 25}, {28, 26}, {29, 26}, {30, 26}, {38, 48}};
    // Comparing whole sets fails on a missing pair as well as on a new one. Several rows giving
    // the same pair count once.
    EXPECT_EQ(found, expected);
}

TEST_F(StationATablesTest, EveryCompositeLegIsAnAllowedRoute)
{
    for (const sim::CompositeRow& c : sim::all_composite_routes()) {
        if (c.row == 184) continue;  // the second 45/23 row is never used
        // Builds the full list of tracks, start and destination included. Composite row 6 (7 to 34
        // via 1532) becomes 7, 15, 32, 34 and is checked as the legs 7 to 15, 15 to 32 and 32 to
        // 34.
        std::vector<int> chain = sim::via_tracks(c.via);
        ASSERT_FALSE(chain.empty()) << c.row;
        chain.insert(chain.begin(), static_cast<int>(c.from));
        chain.push_back(static_cast<int>(c.to));
        // Written as k + 1 < size so that the unsigned arithmetic cannot wrap below zero.
        for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
            const sim::RouteRow r = sim::find_route(chain[k], chain[k + 1]);
            // Finding the row is not enough: a one-way row can match the pair of tracks and still
            // forbid a start at this leg's first track.
            EXPECT_TRUE(r.found && sim::route_allows_start(r, chain[k]))
                << "composite row " << c.row << " leg " << chain[k] << " -> " << chain[k + 1];
        }
    }
}

TEST_F(StationATablesTest, NamedTracksAndSignalsKeepTheirRoles)
{
    // Exit tracks lie beside their guard switch ends; the signal back into the station is on the named side.
    for (const sim::ExitRoute& e : sim::station().exits) {
        const int back = static_cast<int>(e.back_signal_high ? g.track_signal_high[e.exit_track] : g.track_signal_low[e.exit_track]);
        EXPECT_NE(back, 0) << e.exit_track;
        // Each call draws the whole station afresh from the loaded tables, so the check depends on
        // the geometry and not on a list of neighbours.
        EXPECT_TRUE(stationa::touches_track_end(e.guard_switch, e.exit_track)) << e.exit_track;
    }
    // The approach chains guard their entry tracks with the entry track's signal into the station.
    for (const sim::ApproachChain& c : sim::station().approach_chains) {
        const double side_high = g.track_signal_high[c.entry], side_low = g.track_signal_low[c.entry];
        // Either side is accepted, because the chain names only the signal and not the side it
        // stands on.
        EXPECT_TRUE(c.guarded_signal == side_high || c.guarded_signal == side_low) << c.entry;
    }
    // The two P-signals protect no track.
    for (int t = 1; t <= g.track_count; ++t) {
        EXPECT_NE(g.track_signal_low[t], 32);
        EXPECT_NE(g.track_signal_high[t], 32);
        EXPECT_NE(g.track_signal_low[t], 33);
        EXPECT_NE(g.track_signal_high[t], 33);
    }
    // Ties the loaded arrays to the row text: the last two columns of a track row are its low and
    // high signals.
    EXPECT_EQ(g.track_signal_low[13], 18);
    EXPECT_EQ(g.track_signal_high[13], 30);
    EXPECT_EQ(g.track_signal_low[30], 42);
    EXPECT_EQ(g.track_signal_high[30], 58);
    // Row 33 has a remark after its last number; these two values show that the numbers in front
    // of it still load correctly.
    EXPECT_EQ(g.signal_y[33], 54);
    EXPECT_EQ(g.signal_mast[33], 1);
    // Every other signal departs from exactly one track.
    std::vector<int> uses(66, 0);
    for (int t = 1; t <= g.track_count; ++t) {
        // Row 31 repeats signals 42 and 58, so counting it would give those two a use of 2.
        if (t == 31) continue;  // the second row of track 30
        ++uses[static_cast<std::size_t>(g.track_signal_low[t])];
        ++uses[static_cast<std::size_t>(g.track_signal_high[t])];
    }
    for (int s = 1; s <= 65; ++s) EXPECT_EQ(uses[static_cast<std::size_t>(s)], s == 32 || s == 33 ? 0 : 1) << s;
}

}  // namespace

namespace {

using stationa::Pixel;
using stationa::Raster;

/** The drawn crossings of two lines without a joint, and the centres of the scissors crossovers. */
struct Crossing {
    // The radius spans a square around the centre: 1 covers 3 by 3 pixels, 3 covers 7 by 7.
    Pixel at;
    int radius;
};
const Crossing crossings[] = {{{301, 158}, 1}, {{315, 172}, 1}, {{93, 179}, 3}, {{411, 137}, 3}, {{410, 193}, 3}, {{566, 179}, 3}};

// Distance is judged separately in x and y. With the centre 93,179 and radius 3, the pixel 96,182
// is inside and 97,179 is not.
bool near_crossing(Pixel p)
{
    for (const Crossing& c : crossings)
        if (std::abs(p.x - c.at.x) <= c.radius && std::abs(p.y - c.at.y) <= c.radius) return true;
    return false;
}

// Turns a raster id back into a readable name: the thousands give the kind and the rest is the
// index, so 5022 is switch end 22.
std::string name_of(int id)
{
    const int k = stationa::kind_of(id), i = id - k;
    if (k == stationa::switch_legs || k == stationa::switch_lamp) return "switch " + g.switch_name[i] + (k == stationa::switch_lamp ? " lamp" : "");
    if (k == stationa::signal_shape || k == stationa::signal_label)
        return "signal " + std::to_string(static_cast<int>(g.signal_number[i])) + (k == stationa::signal_label ? " label" : "");
    return "track " + g.track_name[i] + (k == stationa::track_window ? " window" : "");
}

class StationAGeometryTest : public StationATablesTest {
protected:
    void SetUp() override
    {
        // The tables must be loaded first, because draw_station() reads its coordinates from g.
        StationATablesTest::SetUp();
        raster = stationa::draw_station();
    }
    Raster raster;
};

TEST_F(StationAGeometryTest, EveryLineEndMeetsAnotherElement)
{
    // Looks in the 3 by 3 pixels around every recorded line end for a line of some other element,
    // so a gap of one pixel in the drawing's rounding is tolerated.
    int loose = 0;
    for (const stationa::End& e : raster.ends) {
        if (e.at.x >= 638) continue;                                   // the screen edge
        if (e.element == stationa::switch_legs + 22 && e.what == "straight leg") continue;  // Ot81: the depot's stub
        bool met = false;
        for (int y = e.at.y - 1; y <= e.at.y + 1 && !met; ++y)
            for (int x = e.at.x - 1; x <= e.at.x + 1 && !met; ++x)
                for (int id : raster.at(x, y)) {
                    // Only track lines and switch legs count as a continuation; a label, lamp or
                    // signal next to the end does not. The element's own id is excluded because
                    // its line always lies beside its own end.
                    const int k = stationa::kind_of(id);
                    met |= id != e.element && (k == stationa::track_lines || k == stationa::switch_legs);
                }
        // The counter goes up for every loose end, but only the first ten are printed.
        if (!met && ++loose <= 10) ADD_FAILURE() << name_of(e.element) << " " << e.what << " at " << e.at.x << "," << e.at.y << " meets nothing";
    }
    EXPECT_EQ(loose, 0);
}

TEST_F(StationAGeometryTest, NoLabelLampMarkerOrWindowCoversAnotherElement)
{
    using namespace stationa;
    int faults = 0;
    std::set<std::pair<int, int>> reported;
    for (int y = 0; y < Raster::height; ++y) {
        for (int x = 0; x < Raster::width; ++x) {
            // Platforms are left out, so other elements may stand on them. An id occurs at most
            // once per pixel, so each pair below consists of two different ids.
            std::vector<int> o;
            for (int id : raster.at(x, y))
                if (kind_of(id) != platform) o.push_back(id);
            for (std::size_t a = 0; a < o.size(); ++a) {
                for (std::size_t b = a + 1; b < o.size(); ++b) {
                    const int ka = kind_of(o[a]), kb = kind_of(o[b]);
                    const int ia = o[a] - ka, ib = o[b] - kb;
                    // Two lines may share a pixel only at an end of one of them or at a known
                    // crossing. A lamp may share one with a foreign line only at that line's end.
                    // Any pair involving a signal or a label is a fault.
                    const auto is_line = [](int k) { return k == track_lines || k == switch_legs; };
                    bool fine = false;
                    if (ia == ib && ((ka == track_lines && kb == track_window) || (ka == track_window && kb == track_lines) ||
                                     (ka == switch_legs && kb == switch_lamp) || (ka == switch_lamp && kb == switch_legs)))
                        fine = true;  // an element's own parts
                    else if (is_line(ka) && is_line(kb))
                        fine = raster.is_end_of(o[a], {x, y}) || raster.is_end_of(o[b], {x, y}) || near_crossing({x, y});
                    else if (ka == switch_lamp && is_line(kb))
                        fine = raster.is_end_of(o[b], {x, y});  // the lamp sits on the joint
                    else if (kb == switch_lamp && is_line(ka))
                        fine = raster.is_end_of(o[a], {x, y});
                    // A pair is reported once, at the first pixel found, while `faults` counts
                    // every shared pixel.
                    if (!fine && reported.insert({o[a], o[b]}).second)
                        ADD_FAILURE() << name_of(o[a]) << " and " << name_of(o[b]) << " share " << x << "," << y;
                    faults += fine ? 0 : 1;
                }
            }
        }
    }
    EXPECT_EQ(faults, 0);
}

TEST_F(StationAGeometryTest, ClockAndSalaryTextsOverwriteNothing)
{
    struct Zone {
        int x1, y1, x2, y2;
    };
    // The clock and the salary line (5 digits) are rewritten every second.
    const Zone zones[] = {{8, 8, 79, 15}, {8, 200, 167, 207}};
    // The bounds are inclusive. Platform ids are not filtered out here, so a platform outline
    // inside a zone fails too.
    for (const Zone& z : zones)
        for (int y = z.y1; y <= z.y2; ++y)
            for (int x = z.x1; x <= z.x2; ++x)
                for (int id : raster.at(x, y))
                    EXPECT_EQ(id, stationa::switch_legs + 20) << name_of(id) << " at " << x << "," << y;  // link of 31
}

TEST_F(StationAGeometryTest, PlatformFillsStayInsideTheirOutlines)
{
    for (const sim::FilledShape& shape : sim::panel_layout().platforms) {
        // Starts from an inverted box at the raster's limits, which the outline's points then
        // widen to their bounding rectangle.
        int x1 = 639, y1 = 214, x2 = 0, y2 = 0;
        for (const sim::Point& p : shape.outline) x1 = std::min(x1, p.x), y1 = std::min(y1, p.y), x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
        // A flood fill from the seed in four directions, with its own stack in place of recursion.
        // It stops at pixels of any platform's outline.
        std::vector<Pixel> stack{{shape.seed.x, shape.seed.y}};
        std::set<std::pair<int, int>> filled;
        while (!stack.empty()) {
            const Pixel p = stack.back();
            stack.pop_back();
            if (p.x < 0 || p.y < 0 || p.x >= Raster::width || p.y >= Raster::height || filled.count({p.x, p.y})) continue;
            bool outline = false;
            for (int id : raster.at(p.x, p.y)) outline |= stationa::kind_of(id) == stationa::platform;
            if (outline) continue;
            // Strict comparison, since the box's border belongs to the outline. A gap in the
            // outline lets the fill reach that border, and the assertion then ends the test at
            // once.
            ASSERT_TRUE(p.x > x1 && p.x < x2 && p.y > y1 && p.y < y2) << "fill escapes at " << p.x << "," << p.y;
            filled.insert({p.x, p.y});
            stack.push_back({p.x + 1, p.y}), stack.push_back({p.x - 1, p.y});
            stack.push_back({p.x, p.y + 1}), stack.push_back({p.x, p.y - 1});
        }
        // Also catches a seed placed on an outline, which would fill nothing and so never trip the
        // assertion above.
        EXPECT_GT(filled.size(), 500u);
    }
}

/** One element of a route's passage and where a train enters and leaves it. */
struct Step {
    int id;
    // The order matters: left then right for a track, common leg then the leg in use for a switch
    // end.
    std::vector<Pixel> ends;  // the ends through which the train may enter or leave
    bool off_screen_left = false, off_screen_right = false;
};

Step track_step(int t)
{
    const Pixel left = stationa::track_end(t, false), right = stationa::track_end(t, true);
    // An end coordinate of 0 or -1 has no joining line drawn to it, so it is treated like an end
    // at the screen's edge, where no contact can be tested.
    return {stationa::track_lines + t, {left, right}, left.x <= 0, right.x <= 0 || right.x >= 638};
}

TEST_F(StationAGeometryTest, EveryRouteRunsOverElementsThatJoinInItsOrder)
{
    int faults = 0;
    for (const sim::RouteRow& r : sim::all_routes()) {
        std::vector<Step> steps{track_step(static_cast<int>(std::fabs(r.from)))};
        for (const sim::RouteGroup& grp : sim::route_groups(r.path)) {
            if (grp.kind == 2) {
                steps.push_back(track_step(grp.element));
            } else {
                const std::vector<Pixel> legs = stationa::leg_ends(grp.element);
                // Kind 0 pairs the common leg with the straight one, kind 1 with the diverging
                // one.
                steps.push_back({stationa::switch_legs + grp.element, {legs[0], legs[grp.kind == 0 ? 1u : 2u]}});
            }
        }
        steps.push_back(track_step(static_cast<int>(std::fabs(r.to))));
        // Tracks are passed from left to right; a switch end from whichever of its two legs the previous element
        // meets to the other.
        std::size_t entered = 0;  // index into steps[k].ends of the end the train came in by
        for (std::size_t k = 0; k + 1 < steps.size(); ++k) {
            const Step& a = steps[k];
            const Step& b = steps[k + 1];
            const bool a_track = stationa::kind_of(a.id) == stationa::track_lines;
            // A track is left by its right end; a switch end by whichever of its two ends was not
            // used to enter.
            const Pixel out = a_track ? a.ends[1] : a.ends[1 - entered];
            if ((a_track && a.off_screen_right) || (stationa::kind_of(b.id) == stationa::track_lines && b.off_screen_left)) {
                entered = 0;
                continue;  // joined beyond the edge of the diagram
            }
            const bool b_track = stationa::kind_of(b.id) == stationa::track_lines;
            // 2 stands for no match, as valid indices are 0 and 1. A track is tried by its left
            // end only.
            std::size_t in = 2;
            for (std::size_t e = 0; e < (b_track ? 1u : 2u); ++e) {
                // At a crossing drawn without a joint the two ends need not touch; it is enough
                // that both lie at the crossing and at most 2 pixels apart, horizontal and
                // vertical distance added.
                const bool across = near_crossing(out) && near_crossing(b.ends[e]) &&
                                    std::abs(out.x - b.ends[e].x) + std::abs(out.y - b.ends[e].y) <= 2;
                // Contact must hold both ways: the previous element paints beside this end, and
                // the next one paints beside the end being left.
                if (across || (raster.touches(a.id, b.ends[e]) && raster.touches(b.id, out))) in = e;
            }
            if (in == 2 && ++faults <= 10)
                ADD_FAILURE() << "route row " << r.row << ": " << name_of(a.id) << " does not lead into " << name_of(b.id);
            // After a fault the walk goes on as if entered by end 0, so the rest of the route is
            // still checked.
            entered = in == 2 ? 0 : in;
        }
    }
    EXPECT_EQ(faults, 0);
}

}  // namespace

namespace {

TEST_F(StationAGeometryTest, RoutesOverTheSameCrossingExcludeEachOther)
{
    // Which crossings a route passes: a crossing lies on the route when one of its set switch ends draws a leg
    // through it and the unset diagonal of a scissors is not what passes it.
    const std::vector<sim::RouteRow> routes = sim::all_routes();
    struct Demands {
        // Indexed by switch end 1 to 82, with slot 0 unused. -1 means the route makes no demand;
        // otherwise the value is the required position.
        std::vector<int> path = std::vector<int>(83, -1), flank = std::vector<int>(83, -1);
        std::set<std::pair<int, int>> crossings;
    };
    std::vector<Demands> d(routes.size());
    for (std::size_t k = 0; k < routes.size(); ++k) {
        for (const sim::RouteGroup& grp : sim::route_groups(routes[k].path)) {
            if (grp.kind == 2) continue;
            d[k].path[static_cast<std::size_t>(grp.element)] = grp.kind;
            // A diagonal (position 1) or a link drawn through the crossing puts the crossing on the route.
            const std::vector<Pixel> legs = stationa::leg_ends(grp.element);
            for (const Crossing& c : crossings) {
                // Link kind 3 continues the diverging leg, so the link is only travelled when the
                // end is set to position 1.
                const bool link_through = g.switch_link_kind[grp.element] == 3 && grp.kind == 1;
                const Pixel diverging = legs[2];
                // The diverging leg has to end near the crossing, within 7 pixels each way for a
                // radius of 3. The touch test below then confirms that the element really paints
                // at the centre.
                const bool diagonal_here = grp.kind == 1 && std::abs(diverging.x - c.at.x) <= c.radius + 4 &&
                                           std::abs(diverging.y - c.at.y) <= c.radius + 4;
                if ((diagonal_here || link_through) && raster.touches(stationa::switch_legs + grp.element, c.at))
                    d[k].crossings.insert({c.at.x, c.at.y});
            }
        }
        for (const sim::RouteGroup& grp : sim::route_groups(routes[k].flank))
            if (grp.element > 0) d[k].flank[static_cast<std::size_t>(grp.element)] = grp.kind;
    }
    // Two routes exclude each other if they share a switch end in their paths, or if one's flank
    // demands a position the other's path contradicts. Route row 1 wants end 15 straight as flank
    // and row 37 runs over it diverging, so they conflict. Two differing flank demands alone do
    // not count.
    const auto excluded = [&](const Demands& a, const Demands& b) {
        for (std::size_t s = 1; s <= 82; ++s) {
            if (a.path[s] >= 0 && b.path[s] >= 0) return true;  // the same end: locked by whichever comes first
            if (a.flank[s] >= 0 && b.path[s] >= 0 && a.flank[s] != b.path[s]) return true;
            if (b.flank[s] >= 0 && a.path[s] >= 0 && b.flank[s] != a.path[s]) return true;
        }
        return false;
    };
    int open = 0;
    // Each pair of routes is compared once. Only pairs with a common crossing need to exclude each
    // other.
    for (std::size_t a = 0; a < routes.size(); ++a)
        for (std::size_t b = a + 1; b < routes.size(); ++b) {
            bool shared = false;
            for (const auto& c : d[a].crossings) shared |= d[b].crossings.count(c) > 0;
            if (shared && !excluded(d[a], d[b]) && ++open <= 10)
                ADD_FAILURE() << "route rows " << routes[a].row << " and " << routes[b].row << " cross unprotected";
        }
    EXPECT_EQ(open, 0);
}

}  // namespace
