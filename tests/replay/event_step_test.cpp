/** @file event_step_test.cpp Applying event records forwards and taking them back: the window kinds and the state pairs. */
#include "replay_fixture.h"

using namespace replay_test;

namespace {

// k counts from 1, as record numbers do. With 27 bytes to a record, k = 2 reads the six characters
// from byte 48.
std::string window_number(const std::string& windows, int k) { return windows.substr((k - 1) * rf::window::length + 21, 6); }

}  // namespace

TEST_F(ReplayTest, WindowRecordsForwardsAndBackwards) {
    // Each case starts with 1234 in A and with B empty. In "step A to A" the number survives only
    // if the window left is cleared before the window entered is filled; the other order would end
    // with blanks.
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
        // The first argument is the record number, counted from 1, and the second the direction: 1
        // applies the record, -1 takes it back.
        lograp::replay_step(1, 1);
        EXPECT_EQ(window_number(bytes("4"), 1), c.a_after) << c.what;
        EXPECT_EQ(window_number(bytes("4"), 2), c.b_after) << c.what;
        lograp::replay_step(1, -1);
        // The whole file is compared, so padding and spare bytes must come back too. The records
        // that changed nothing on the way forwards must also change nothing on the way back.
        EXPECT_EQ(bytes("4"), windows) << c.what << ": taken back, both windows are as they were";
    }
}

TEST_F(ReplayTest, StateRecordsBackwardsFollowThePairRule) {
    // Taking back stores the partner of the recorded state, not the state held before. The pairs
    // are V and B, S and G, L and R, and for kind 8 N and G. "O" and "C" have no partner and stay,
    // even though B or L stood there first; "ROZ" goes back to S.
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
        // All four files hold an element of the same name, so the record's kind alone decides
        // which one is changed.
        file("1", section_record("X", 0, -500, "r10", c.before));
        file("2", signal_record("X", 0, -500, 1, c.before));
        file("3", switch_record("X", 0, -500, "r8", "f8", c.before));
        file("5", element_record("X", 0, -460, "BRUG", c.before));
        file("8", event_record("02:40:00", c.kind, "X", c.state));
        open_files();
        // The table is indexed by the kind minus '5', so kind "7" gives file "3" and byte 53. Kind
        // "8" skips to file "5", since the windows in file "4" have kinds of their own.
        static const std::pair<const char*, int> where[] = {{"1", 69}, {"2", 15}, {"3", 53}, {"5", 49}};
        const auto& [name, offset] = where[c.kind[0] - '5'];
        lograp::replay_step(1, 1);
        EXPECT_EQ(bytes(name)[offset], c.forwards) << "kind " << c.kind << " " << c.before << " -> " << c.state;
        lograp::replay_step(1, -1);
        EXPECT_EQ(bytes(name)[offset], c.backwards) << "kind " << c.kind << " " << c.state << " taken back";
    }
}

TEST_F(ReplayTest, EveryStepShowsTheRecordsDateAndTimeOnTheTopRow) {
    // Kind 9 changes no element, so these records serve only to bring their times onto the screen.
    file("8", event_record("02:40:00", "9", "") + event_record("13:00:00", "9", ""));
    open_files();
    lograp::replay_step(2, 1);
    // The top row of text is 16 pixel rows of 640 bytes. It is copied because the prints below
    // draw over it.
    const std::vector<std::uint8_t> shown(plat::framebuffer().begin(), plat::framebuffer().begin() + 640 * 16);
    // The comparison is by pixel value, so the text must be printed again in the colour the step
    // used.
    plat::set_colour(7);
    lograp::print_at_cell(1, 1, "20-JAN-1995 13:00:00");
    EXPECT_EQ(std::vector<std::uint8_t>(plat::framebuffer().begin(), plat::framebuffer().begin() + 640 * 16), shown);
    // The other record's time must give a different picture; without this the equality above could
    // hold for a row that shows nothing of the time.
    lograp::print_at_cell(1, 1, "20-JAN-1995 02:40:00");
    EXPECT_NE(std::vector<std::uint8_t>(plat::framebuffer().begin(), plat::framebuffer().begin() + 640 * 16), shown);
}

TEST_F(ReplayTest, ArbitraryRecordsNeverCrashTheReplay) {
    // The fixed seed makes a given build produce the same records on each run, so a failing round
    // can be repeated. C++ leaves the order of argument evaluation open, so another compiler may
    // draw the numbers in a different order.
    std::uint32_t seed = 12345;
    auto next = [&seed](unsigned n) { return (seed = seed * 1103515245u + 12345u) % n; };
    auto pick = [&](std::initializer_list<const char*> from) { return std::string(from.begin()[next(from.size())]); };
    // The results run from -32768 to 32767, the range the drawing file accepts, so no overflow
    // error can arise from them.
    auto coordinate = [&] { return static_cast<int>(next(65536)) - 32768; };
    auto moves = [&] {  // at most 20 characters, so that every field holds the whole string
        // Two moves of a letter and up to five digits make 12 characters, and "bm+98,-3" adds 8,
        // which gives the 20.
        std::string m;
        for (int i = 0; i < 2; ++i) m += pick({"r", "e", "d", "c", "g", "h", "u"}) + std::to_string(next(2) ? next(40) : next(99999));
        return next(2) ? m + "bm+" + std::to_string(next(99)) + ",-3" : m;
    };
    // Names may repeat, be blank or differ only in padding, so the files are neither sorted nor
    // free of duplicates.
    auto name = [&] { return pick({"A", "B", "C", "", "A "}); };
    auto state = [&] { return pick({"V", "B", "S", "G", "ROZ", "L", "R", "C", "N", "O", "", "\xff"}); };
    for (int round = 0; round < 60; ++round) {
        lograp::close_all_files();
        std::string sections, signals, switches, windows, elements, events;
        for (int k = 0; k < 3; ++k) {
            sections += section_record(name(), coordinate(), coordinate(), moves(), state());
            // The type runs from -2 to 9, so negative types occur too.
            signals += signal_record(name(), coordinate(), coordinate(), static_cast<int>(next(12)) - 2, state());
            switches += switch_record(name(), coordinate(), coordinate(), moves(), moves(), state());
            windows += window_record(name(), coordinate(), coordinate(), "", pick({"L", "R", "X"}), pick({"", "##??##", "123456", "9"}));
            elements += element_record(name(), coordinate(), coordinate(), pick({"", "BRUG", "A LONG TEXT OF THIRTY-FIVE CHARS.."}), state());
        }
        for (int k = 0; k < 8; ++k)
            events += event_record(pick({"02:40:00", "xx:yy:zz", "23:59:59", ""}), pick({"1", "2", "3", "4", "5", "6", "7", "8", "9", " "}),
                                   next(2) ? name() : "1234567890123456", next(2) ? name() : state(), name());
        // The four extra bytes are no whole record, and the check at the end of the round expects
        // them unchanged behind the three sections.
        file("1", sections + "tail");
        file("2", signals);
        file("3", switches);
        file("4", windows);
        file("5", elements);
        file("8", events);
        file("6", "0,-500," + moves() + "\n" + std::to_string(coordinate()) + ",1,r5\n");
        file("7", "T,U,1,2,1\n,,3,4,0\n");
        open_files();
        lograp::replay.view_shift_x = coordinate();
        lograp::replay.switch_highlight = static_cast<int>(next(2));
        try {
            lograp::replay_reset_states();
            lograp::replay_redraw_layout();
            for (long n = 1; n <= lograp::event_count(); ++n) lograp::replay_step(n, 1);
            // The records are taken back from the last to the first, the reverse of the order in
            // which they were applied.
            for (long n = lograp::event_count(); n >= 1; --n) lograp::replay_step(n, -1);
        } catch (const lograp::ReplayError& e) {
            ADD_FAILURE() << "error " << e.number << " in round " << round;
        }
        EXPECT_EQ(bytes("1").substr(3 * rf::section::length), "tail");
    }
}
