/** @file key_loop_test.cpp The key loop's limits and labels, start-up, and real-time pacing on the virtual clock. */
#include "replay_fixture.h"

using namespace replay_test;

namespace {

/** The top text row's pixels. */
std::vector<std::uint8_t> top_row() { return {plat::framebuffer().begin(), plat::framebuffer().begin() + 640 * 16}; }

/** True when printing `text` at row 1, `col` changes no pixel: the row already shows it. The row is left as it was. */
bool row_shows(int col, const std::string& text) {
    // A text that is already there in colour 7 is painted over itself and leaves the pixels equal,
    // so the comparison fails on a wrong text as well as on a right text in another colour or
    // column.
    const auto before = top_row();
    plat::reset_viewport();
    // The block is fetched and put back with the view port reset, so both calls use whole-screen
    // coordinates; rows 0 to 15 are the same 640 x 16 pixels that top_row() compares.
    const plat::Block saved_row = plat::get_block(0, 0, 639, 15);
    const int saved = plat::colour();
    plat::set_colour(7);
    lograp::print_at_cell(1, col, text);
    plat::set_colour(saved);
    const bool same = top_row() == before;
    plat::reset_viewport();
    plat::put_block(0, 0, saved_row);
    // The view port was reset above, so it has to be set again when the replay had one; otherwise
    // the passes that follow in the same test would draw at whole-screen coordinates.
    if (lograp::replay.view_port_set) plat::set_viewport(4, 20, 638, 350, -1, -1);
    return same;
}

// Tests feed keys through a script and call key_loop_pass() or replay_step() directly, which lets
// them look at lograp::replay between two passes.
class KeyLoop : public ReplayTest {
protected:
    /** Three event records on one section, start-up through "Druk toets voor vervolg...", then `keys`. */
    void start(const std::string& keys, const std::string& times = "") {
        // Several tests call start() once per case, so the files of the case before are closed
        // before they are written anew, and no field of the old state carries over.
        lograp::close_all_files();
        lograp::replay = lograp::ReplayState{};
        file("1", section_record("A", 2400, -500, "r50", "O"));
        file("6", "2380,-500,r100\n");
        file("7", "");
        // The default records lie 5 s and then 4 s apart, which the real-time tests rely on. A
        // non-empty `times` replaces the whole log, not just its times.
        file("8", times.empty() ? event_record("02:40:00", "5", "A", "B") + event_record("02:40:05", "5", "A", "V") +
                                      event_record("02:40:09", "5", "A", "B")
                                : times);
        for (const char* name : {"2", "3", "4", "5"}) file(name, "");
        run_script("start 12:00:00 20.01.1995\nkey Space\n");
        lograp::replay_start_up();
        run_script("start 12:00:00 20.01.1995\n" + keys);  // keys typed during the start-up redraw would be dropped
        // Tests count from position 0, so that the first step forwards applies record 1, whatever
        // position start-up left behind.
        lograp::replay.replay_pos = 0;
        lograp::replay.play_mode = 0;
        lograp::replay.help_shown = 1;
    }
    /** Runs `n` passes of the key loop. */
    void passes(int n) {
        for (int i = 0; i < n; ++i) lograp::key_loop_pass();
    }
};

}  // namespace

TEST_F(KeyLoop, StartUpResetsEveryStateOnDiskThenLoadsTheInitialStatesAndShowsTheFirstRecord) {
    // The stored states differ from the expected ones on purpose: a state that came through from
    // these files, and not from the reset or from file "9", would show.
    file("1", section_record("A", 2400, -500, "r50", "B") + section_record("B", 2460, -500, "r50", "V"));
    file("2", signal_record("S1", 2400, -510, 3, "G") + signal_record("S2", 2460, -510, 3, "G"));
    file("3", switch_record("W1", 2450, -500, "r8", "f8", "R"));
    file("4", window_record("T1", 2400, -520, "", "L", "1234") + window_record("T2", 2460, -520, "", "L", "5678"));
    file("5", element_record("BRUG", 2500, -480, "BRUG", "G"));
    file("6", "");
    file("7", "");
    file("8", event_record("02:40:00", "9", ""));
    // The dashed lines part the states into groups: A, an empty group, S1, T1 and another empty
    // group. B, S2, W1, T2 and BRUG are not named, so they must end in their reset state.
    file("9", "A,V\n----------,----------\n----------,----------\nS1,ROZ\n----------,----------\nT1,\n"
              "----------,----------\n");
    run_script("start 12:00:00 20.01.1995\nkey Space\n");
    lograp::replay_start_up();
    // The state is the last byte of a 70-byte section record, at 69 and 139. A has its listed V,
    // and B has the O of the reset.
    EXPECT_EQ(bytes("1").substr(69, 1) + bytes("1").substr(139, 1), "VO");
    // Signal records are 16 bytes long and keep one letter, so the listed "ROZ" is stored as R.
    EXPECT_EQ(bytes("2").substr(15, 1) + bytes("2").substr(31, 1), "RO");
    EXPECT_EQ(bytes("3").substr(53, 1), "O");
    EXPECT_EQ(bytes("4").substr(21, 6) + bytes("4").substr(48, 6), "      ##??##");
    EXPECT_EQ(bytes("5").substr(49, 1), "O");
    EXPECT_TRUE(row_shows(1, "20-JAN-1995 02:40:00"));
    EXPECT_EQ(lograp::replay.view_shift_x, -2380);
}

TEST_F(KeyLoop, SingleStepsStopAtTheEndsAndRecordOneIsNeverTakenBack) {
    start("key 2\nkey 8\nkey 8\nkey 8\nkey 8\nkey 2\nkey 2\nkey 2\n");
    // The 2 at position 0 does nothing, the fourth 8 finds no record after 3, and the last 2 stays
    // at 1.
    const long expected[] = {0, 1, 2, 3, 3, 2, 1, 1};
    for (long pos : expected) {
        lograp::key_loop_pass();
        EXPECT_EQ(lograp::replay.replay_pos, pos);
        EXPECT_EQ(lograp::replay.play_mode, 0);
        EXPECT_TRUE(row_shows(25, "             STOP"));
    }
    // Section A goes B, V, B on the way up, and taking back records 3 and 2 gives V, then B.
    // Taking back record 1 as well would have changed the B.
    EXPECT_EQ(bytes("1")[69], 'B') << "record 1 stays applied";
}

TEST_F(KeyLoop, PlayingRunsToAnEndAndStopsThereWithTheLabelLeftAsItWas) {
    start("key 6\n");
    // Ten passes are more than three records need, so the extra ones show that playing has ended
    // and does not run past the last record.
    passes(10);
    EXPECT_EQ(lograp::replay.replay_pos, 3);
    EXPECT_EQ(lograp::replay.play_mode, 0);
    EXPECT_TRUE(row_shows(25, "             FF  "));
    run_script("key 4\n");
    passes(10);
    // Rewinding ends at 1, not 0, by the same rule as the single steps.
    EXPECT_EQ(lograp::replay.replay_pos, 1);
    EXPECT_TRUE(row_shows(25, "             REW "));
}

TEST_F(KeyLoop, RealTimeSwitchesOnWithPlayAndOffWithStopAndAStepSwitchesItOff) {
    start("key R\n");
    lograp::key_loop_pass();
    EXPECT_EQ(lograp::replay.speed_code, 'R');
    EXPECT_TRUE(row_shows(71, "Real time"));
    EXPECT_TRUE(row_shows(38, "PLAY"));
    EXPECT_EQ(lograp::replay.replay_pos, 1) << "real time starts playing at once";
    run_script("key R\n");
    lograp::key_loop_pass();
    EXPECT_EQ(lograp::replay.speed_code, '9');
    EXPECT_EQ(lograp::replay.play_mode, 0);
    EXPECT_TRUE(row_shows(71, "         "));
    // The 8 comes 10 ms into the wait that R starts, so it is kept and taken by a later pass,
    // where the step ends both real time and play.
    run_script("key R\nwait 10\nkey 8\n");
    passes(3);
    EXPECT_EQ(lograp::replay.speed_code, '9');
    EXPECT_EQ(lograp::replay.play_mode, 0);
    EXPECT_TRUE(row_shows(25, "             STOP"));
}

TEST_F(KeyLoop, ArrowsMoveTheViewWithinItsLimitsAndDoNothingAtThem) {
    // An arrow moves the view by 20 between -2800 and -1200: Left takes -1220 to -1200, Right
    // takes -2780 to -2800.
    start("");
    struct Case {
        int shift;
        const char* key;
        int after;
        bool redrawn;
    } cases[] = {{-1200, "Left", -1200, false}, {-1220, "Left", -1200, true}, {-2800, "Right", -2800, false},
                 {-2780, "Right", -2800, true}};
    for (const Case& c : cases) {
        lograp::replay.view_shift_x = c.shift;
        plat::set_colour(14);
        plat::point(300, 300);  // a mark that a redraw paints over
        run_script(std::string("key ") + c.key + "\n");
        lograp::key_loop_pass();
        EXPECT_EQ(lograp::replay.view_shift_x, c.after) << c.key << " at " << c.shift;
        // A mark that is still in colour 14 proves that no redraw took place, which an unchanged
        // shift alone would not show.
        EXPECT_EQ(plat::pixel(300, 300) != 14, c.redrawn) << c.key << " at " << c.shift;
    }
}

TEST_F(KeyLoop, AnArrowDuringTheRedrawRestartsItAndOtherKeysAreDropped) {
    start("");
    for (int i = 0; i < 3; ++i) file("3", bytes("3") + switch_record('W' + std::to_string(i), 2400, -500, "r8", "f8", "L"));
    // Closing and opening again makes the redraw work on the file "3" that now holds the three
    // switches.
    lograp::close_all_files();
    open_files();
    run_script("key Left\nkey 8\nkey Left\n");
    lograp::replay_redraw_layout();
    // Both arrows count, although each came during a redraw: -2380 + 20 + 20.
    EXPECT_EQ(lograp::replay.view_shift_x, -2340);
    EXPECT_EQ(plat::read_key(), "") << "the 8 was dropped";
}

TEST_F(KeyLoop, TheQuitQuestionGoesBackOnAnythingButJ) {
    // One pass takes both Escape and its answer, so these four keys need two passes.
    start("key Escape\nkey n\nkey Escape\nkey j\n");
    lograp::key_loop_pass();
    for (int x = 84; x < 564; ++x)
        for (int y = 22; y <= 30; ++y) ASSERT_EQ(screen_pixel(x, y), 8) << "the status message is cleared";
    // In the tests the end of the program arrives as a ProgramEnd exception, which lets the exit
    // code and the final screen mode be checked.
    try {
        lograp::key_loop_pass();
        FAIL() << "J ends the program";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.code, 0);
        EXPECT_EQ(plat::mode(), plat::Mode::ega640x350);
    }
}

// Real-time pacing runs on the platform's virtual clock: 1 ms passes at every keyboard poll without a key.

TEST_F(KeyLoop, ARealTimeStepWaitsTheGapToTheNextRecord) {
    start("");
    lograp::replay.speed_code = 'R';
    const double t0 = plat::clock_seconds();
    lograp::replay_step(1, 1);
    const double waited = plat::clock_seconds() - t0;
    // A step begun at 12:00:00.9 is due at 12:00:05, a wait of 4.1 s, so anything from 4 to 5 s is
    // right.
    EXPECT_GE(waited, 4.0) << "due at the whole second of the start plus 5";
    EXPECT_LE(waited, 5.01);
    EXPECT_TRUE(row_shows(13, "02:40:04") || row_shows(13, "02:40:05"));
    const double t1 = plat::clock_seconds();
    lograp::replay_step(2, -1);
    EXPECT_LT(plat::clock_seconds() - t1, 0.01) << "backwards never waits";
}

TEST_F(KeyLoop, FiveAndEscapeEndTheWaitAndOtherKeysAreKeptForTheKeyLoop) {
    // The key comes 2 s into a wait of up to 5 s: a limit of 2.1 means that it must end the wait,
    // 5.01 that the wait may run to its end.
    struct Case {
        const char* key;
        std::string pending;
        double max_wait;
    } cases[] = {{"5", "5", 2.1}, {"Escape", "\x1b", 2.1}, {"8", "8", 5.01}, {"R", "R", 5.01}};
    for (const Case& c : cases) {
        start(std::string("wait 2000\nkey ") + c.key + "\n");
        lograp::replay.speed_code = 'R';
        const double t0 = plat::clock_seconds();
        lograp::replay_step(1, 1);
        EXPECT_LE(plat::clock_seconds() - t0, c.max_wait) << c.key;
        EXPECT_EQ(lograp::replay.pending_keys, std::deque<std::string>{c.pending})
            << c.key << " is kept until the key loop takes it";
        lograp::close_all_files();
    }
    // The kept "5" stops the play in the next pass, with real time still on.
    start("wait 2000\nkey 5\n");
    lograp::replay.speed_code = 'R';
    lograp::replay.play_mode = 1;
    lograp::key_loop_pass();
    // The label already reads STOP after the pass whose wait the 5 ended; play_mode is checked
    // after the next pass, which takes the kept key.
    EXPECT_TRUE(row_shows(25, "             STOP"));
    lograp::key_loop_pass();
    EXPECT_EQ(lograp::replay.play_mode, 0);
    EXPECT_EQ(lograp::replay.speed_code, 'R');
}

TEST_F(KeyLoop, AKeptKeyIsTakenFirstAndAKeyReadInTheSamePassIsNotLost) {
    start("key 6\n");
    // The first pass finds a kept 8 and a 6 from the keyboard. It must act on the 8 and queue the
    // 6, which the second pass then takes.
    lograp::replay.pending_keys = {"8"};
    lograp::key_loop_pass();
    EXPECT_EQ(lograp::replay.key_in, "8");
    EXPECT_EQ(lograp::replay.replay_pos, 1);
    lograp::key_loop_pass();
    EXPECT_EQ(lograp::replay.key_in, "6");
    EXPECT_EQ(lograp::replay.play_mode, 1);
}

TEST_F(KeyLoop, KeysPressedDuringAWaitAreAllKeptInTheOrderPressed) {
    // Real-time play from record 0: the first pass applies record 1 and waits 5 s, during which `keys` are pressed.
    // Arrows and W act at once; the others are acted on after the wait, one a pass, in the order pressed.
    struct Case {
        std::vector<std::string> keys;
        std::vector<std::string> acted;  ///< the keys of the passes after the wait
        long pos;
        // Acting on 8 or 2 puts the speed back to '9', whereas 6 leaves real time on, as the last
        // case shows.
        char speed;
        int mode;
        int highlight;
        int shift;
        bool ends_early;
    } cases[] = {
        {{"8", "W"}, {"8"}, 2, '9', 0, 1, -2380, false},
        {{"8", "6"}, {"8", "6"}, 3, '9', 1, 0, -2380, false},
        {{"8", "Left"}, {"8"}, 2, '9', 0, 0, -2360, false},
        {{"8", "2", "5"}, {"8", "2", "5"}, 1, '9', 0, 0, -2380, true},
        // the answer "n", pressed while "6" waits its turn, reaches the quit question and the play goes on
        {{"6", "Escape", "n"}, {"6", "N"}, 3, 'R', 1, 0, -2380, true},
    };
    for (const Case& c : cases) {
        std::string script = "wait 1000\n";
        // Keys come 100 ms apart from 1 s on, so a 5 or Escape ends the wait by about 1.2 s, well
        // below the 3 s that tell it from a full wait of 4 s or more.
        for (const std::string& key : c.keys) script += "key " + key + "\nwait 100\n";
        start(script);
        lograp::replay.speed_code = 'R';
        lograp::replay.play_mode = 1;
        const double t0 = plat::clock_seconds();
        lograp::key_loop_pass();
        EXPECT_EQ(lograp::replay.replay_pos, 1) << c.keys[1];
        EXPECT_EQ(plat::clock_seconds() - t0 < 3, c.ends_early) << c.keys[1] << ": only 5 and Escape end the wait";
        std::vector<std::string> acted;
        for (std::size_t i = 0; i < c.acted.size(); ++i) {
            lograp::key_loop_pass();
            // The answer to the quit question also ends up in key_in, in upper case: the script's
            // "n" is read here as "N".
            acted.push_back(lograp::replay.key_in);
        }
        EXPECT_EQ(acted, c.acted) << c.keys[1];
        EXPECT_EQ(lograp::replay.replay_pos, c.pos) << c.keys[1];
        EXPECT_EQ(lograp::replay.speed_code, c.speed) << c.keys[1];
        EXPECT_EQ(lograp::replay.play_mode, c.mode) << c.keys[1];
        EXPECT_EQ(lograp::replay.switch_highlight, c.highlight) << c.keys[1];
        EXPECT_EQ(lograp::replay.view_shift_x, c.shift) << c.keys[1];
        lograp::close_all_files();
    }
}

TEST_F(KeyLoop, NoWaitForEqualOrEarlierTimesOrAfterTheLastRecord) {
    // An earlier time is not taken for one on the next day: 02:39:00 after 02:40:00 would then
    // mean a wait of almost 24 hours.
    for (const char* next : {"02:40:00", "02:39:00"}) {
        start("", event_record("02:40:00", "9", "") + event_record(next, "9", ""));
        lograp::replay.speed_code = 'R';
        const double t0 = plat::clock_seconds();
        lograp::replay_step(1, 1);
        EXPECT_LT(plat::clock_seconds() - t0, 0.01) << next;
        lograp::close_all_files();
    }
    start("", event_record("02:40:00", "9", ""));
    // With one record there is no next time, and -1 says so; it cannot be mistaken for midnight,
    // which is 0 seconds into the day.
    EXPECT_EQ(lograp::replay_next_event_time(1), -1);
}

TEST_F(KeyLoop, AWaitAcrossMidnightEnds) {
    // The files are set up here because start() fixes the clock at 12:00:00, and this wait must
    // begin just before midnight.
    file("1", section_record("A", 2400, -500, "r50", "O"));
    for (const char* name : {"2", "3", "4", "5", "7"}) file(name, "");
    file("6", "");
    file("8", event_record("23:59:58", "9", "") + event_record("00:00:01", "9", "") + event_record("00:00:04", "9", ""));
    run_script("start 23:59:59 20.01.1995\nkey Space\n");
    lograp::replay_start_up();
    lograp::replay.speed_code = 'R';
    const double t0 = plat::clock_seconds();
    lograp::replay_step(2, 1);
    // The clock counts on past 86400 and does not fall back to 0, so the due time stays reachable
    // after midnight.
    EXPECT_GT(plat::clock_seconds(), 86400.0);
    EXPECT_NEAR(plat::clock_seconds() - t0, 3.0, 1.01);
}
