/** @file event_step_test.cpp Applying event records forwards and taking them back: the window kinds and the state pairs. */
#include "replay_fixture.h"

using namespace replay_test;

namespace {

std::string window_number(const std::string& windows, int k) { return windows.substr((k - 1) * rf::window::length + 21, 6); }

}  // namespace

TEST_F(ReplayTest, WindowRecordsForwardsAndBackwards) {
    struct Case {
        const char* what;
        std::string event;
        const char* a_after, *b_after;  // windows A and B after the step forwards
    } cases[] = {
        {"step A to B", event_record("02:40:00", "1", "1234", "A", "B"), "      ", "1234  "},
        {"step A to A", event_record("02:40:00", "1", "1234", "A", "A"), "1234  ", "      "},
        {"enter into B", event_record("02:40:00", "2", "5678", "B"), "1234  ", "5678  "},
        {"remove from A", event_record("02:40:00", "3", "1234", "A"), "      ", "      "},
        {"renumber in A", event_record("02:40:00", "4", "1234", "A", "1240"), "1240  ", "      "},
        {"a name in no file", event_record("02:40:00", "2", "5678", "NOPE"), "1234  ", "      "},
        {"kind 9", event_record("02:40:00", "9", "5678", "B"), "1234  ", "      "},
        {"blank kind", event_record("02:40:00", " ", "5678", "B"), "1234  ", "      "},
    };
    for (const Case& c : cases) {
        lograp::close_all_files();
        const std::string windows = window_record("A", 0, -480, "", "L", "1234") + window_record("B", 50, -480, "", "R", "      ");
        file("4", windows);
        file("8", c.event);
        open_files();
        lograp::replay_step(1, 1);
        EXPECT_EQ(window_number(bytes("4"), 1), c.a_after) << c.what;
        EXPECT_EQ(window_number(bytes("4"), 2), c.b_after) << c.what;
        lograp::replay_step(1, -1);
        EXPECT_EQ(bytes("4"), windows) << c.what << ": taken back, both windows are as they were";
    }
}

TEST_F(ReplayTest, StateRecordsBackwardsFollowThePairRule) {
    struct Case {
        const char* kind;
        const char* before;
        const char* state;
        char forwards, backwards;
    } cases[] = {
        {"5", "V", "B", 'B', 'V'}, {"5", "B", "V", 'V', 'B'}, {"5", "B", "O", 'O', 'O'},
        {"6", "S", "G", 'G', 'S'}, {"6", "G", "S", 'S', 'G'}, {"6", "S", "ROZ", 'R', 'S'},
        {"7", "L", "R", 'R', 'L'}, {"7", "R", "L", 'L', 'R'}, {"7", "L", "C", 'C', 'C'},
        {"8", "N", "G", 'G', 'N'}, {"8", "G", "N", 'N', 'G'},
    };
    for (const Case& c : cases) {
        lograp::close_all_files();
        file("1", section_record("X", 0, -500, "r10", c.before));
        file("2", signal_record("X", 0, -500, 1, c.before));
        file("3", switch_record("X", 0, -500, "r8", "f8", c.before));
        file("5", element_record("X", 0, -460, "BRUG", c.before));
        file("8", event_record("02:40:00", c.kind, "X", c.state));
        open_files();
        static const std::pair<const char*, int> where[] = {{"1", 69}, {"2", 15}, {"3", 53}, {"5", 49}};
        const auto& [name, offset] = where[c.kind[0] - '5'];
        lograp::replay_step(1, 1);
        EXPECT_EQ(bytes(name)[offset], c.forwards) << "kind " << c.kind << " " << c.before << " -> " << c.state;
        lograp::replay_step(1, -1);
        EXPECT_EQ(bytes(name)[offset], c.backwards) << "kind " << c.kind << " " << c.state << " taken back";
    }
}

TEST_F(ReplayTest, EveryStepShowsTheRecordsDateAndTimeOnTheTopRow) {
    file("8", event_record("02:40:00", "9", "") + event_record("13:00:00", "9", ""));
    open_files();
    lograp::replay_step(2, 1);
    const std::vector<std::uint8_t> shown(plat::framebuffer().begin(), plat::framebuffer().begin() + 640 * 16);
    plat::set_colour(7);
    lograp::print_at_cell(1, 1, "20-JAN-1995 13:00:00");
    EXPECT_EQ(std::vector<std::uint8_t>(plat::framebuffer().begin(), plat::framebuffer().begin() + 640 * 16), shown);
    lograp::print_at_cell(1, 1, "20-JAN-1995 02:40:00");
    EXPECT_NE(std::vector<std::uint8_t>(plat::framebuffer().begin(), plat::framebuffer().begin() + 640 * 16), shown);
}
