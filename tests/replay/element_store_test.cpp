/** @file element_store_test.cpp The element files as state store: lookup by name, write-back on disk, reset, initial states and file failures. */
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "as_user.h"
#include "large_input.h"
#include "replay_fixture.h"

using namespace replay_test;

namespace {

/** The signal file of the first `n` of the names S1, S10, S2 (their byte order). */
std::string signals(int n) {
    // "S10" comes before "S2" because the bytes are compared one by one and '1' is less than '2'.
    // The array limits n to 3.
    static const char* names[] = {"S1", "S10", "S2"};
    std::string bytes;
    for (int i = 0; i < n; ++i) bytes += signal_record(names[i], 10 * i, -500, 1, "S");
    return bytes;
}

lograp::ReplayError failure_of(const std::function<void()>& action) {
    // Number 0 means that the action returned normally. Any exception other than a ReplayError
    // passes through and fails the test that called.
    try {
        action();
    } catch (const lograp::ReplayError& e) {
        return e;
    }
    return {0, "", {}};
}

int error_of(const std::function<void()>& action) { return failure_of(action).number; }

}  // namespace

TEST_F(ReplayTest, LookupFindsTheFirstTheLastAndEveryNameBetweenInFilesOfOneTwoAndThreeRecords) {
    static const char* names[] = {"S1", "S10", "S2"};
    for (int n = 1; n <= 3; ++n) {
        for (int k = 0; k < n; ++k) {
            // The file is rewritten from scratch for each lookup, so the handle of the previous
            // round is closed first and a new one opened afterwards.
            lograp::close_all_files();
            file("2", signals(n));
            open_files();
            // Event fields come padded with blanks; the lookup ignores them.
            lograp::replay_set_signal_state(std::string(names[k]) + "      ", "G");
            std::string expected = signals(n);
            // k counts from 0, so the state byte of record k lies k whole records plus the field's
            // offset into the file. Comparing all bytes also shows that no neighbour was touched.
            expected[k * rf::signal::length + rf::signal::state.offset] = 'G';
            EXPECT_EQ(bytes("2"), expected) << n << " records, looking up " << names[k];
        }
        // These names fall before the first record, between two, and after the last. "s2" differs
        // in case, "S" is only the beginning of a name, and "S1 0" shows that a blank inside a
        // name counts, unlike the padding at its end.
        for (const char* absent : {"S0", "S15", "S3", "s2", "S", "S1 0"}) {
            lograp::close_all_files();
            file("2", signals(n));
            open_files();
            lograp::replay_set_signal_state(absent, "G");
            EXPECT_EQ(bytes("2"), signals(n)) << n << " records, looking up " << absent;
        }
    }
}

TEST_F(ReplayTest, WriteBackChangesOnlyTheStoredFieldAndIsOnDiskAtOnce) {
    // The record to be changed stands in the middle and has spare bytes of its own, so a write
    // that is too long or misplaced shows up on either side.
    const std::string before = window_record("W0", 0, -500, "", "L", "1111") +
                               window_record("W1", 50, -500, "XYZ123", "R", "##??##") +
                               window_record("W2", 100, -500, "", " ", "2222");
    file("4", before);
    open_files();
    lograp::replay_set_window_number("W1", "1234567");
    std::string expected = before;
    // A window record is 27 bytes long and its number starts at byte 21, so the number of the
    // second record occupies bytes 48 to 53 of the file.
    expected.replace(27 + 21, 6, "123456");
    EXPECT_EQ(bytes("4"), expected) << "cut to six characters, the spare bytes and the other records untouched";
    lograp::replay_set_window_number("W1", "");
    expected.replace(27 + 21, 6, "      ");
    EXPECT_EQ(bytes("4"), expected) << "an empty number stores six blanks";

    file("2", signal_record("S1", 0, -500, 1, "S"));
    // The last argument asks for a handle that can write, which storing a state needs.
    lograp::open_record_file(lograp::files.signal, "2", rf::signal::length, true);
    lograp::replay_set_signal_state("S1", "ROZ");
    EXPECT_EQ(bytes("2")[rf::signal::state.offset], 'R') << "only the first character is stored";
    lograp::replay_set_signal_state("S1", "");
    EXPECT_EQ(bytes("2")[rf::signal::state.offset], ' ') << "an empty state stores a blank";
}

TEST_F(ReplayTest, ResetWritesTheUndeterminedStateOfEveryRecordAndLeavesAPartialRecordAlone) {
    file("1", section_record("A", 0, -500, "r10", "B") + section_record("B", 20, -500, "r10", "V"));
    // The tail is shorter than a signal record, so the number of records must be rounded down.
    // Counting it as a record would write a state past the end of the file.
    file("2", signal_record("S1", 0, -500, 1, "G") + "PARTIAL");
    file("3", switch_record("W1", 0, -500, "r8", "f8", "L"));
    file("4", window_record("T1", 0, -480, "spare1", "L", "1234") + window_record("T2", 0, -480, "", "R", "      "));
    file("5", element_record("BRUG", 0, -460, "BRUG", "G"));
    open_files();
    lograp::replay_reset_states();
    const std::string sections = bytes("1"), sigs = bytes("2"), sw = bytes("3"), windows = bytes("4"), el = bytes("5");
    // The state is the last byte of a 70-byte section record, hence byte 69 here and byte 139 for
    // the second one.
    EXPECT_EQ(sections[69], 'O');
    EXPECT_EQ(sections[70 + 69], 'O');
    EXPECT_EQ(sigs, signal_record("S1", 0, -500, 1, "O") + "PARTIAL") << "whole records only; the tail is untouched";
    EXPECT_EQ(sw[53], 'O');
    // Both windows end up undetermined whether they held a number or were empty, while the spare
    // bytes of T1 keep "spare1".
    EXPECT_EQ(windows, window_record("T1", 0, -480, "spare1", "L", "##??##") + window_record("T2", 0, -480, "", "R", "##??##"));
    EXPECT_EQ(el[49], 'O');
}

TEST_F(ReplayTest, InitialStatesAreAppliedGroupByGroup) {
    file("1", section_record("A", 0, -500, "r10", "O"));
    file("2", signal_record("S1", 0, -500, 1, "O"));
    file("3", switch_record("W1", 0, -500, "r8", "f8", "O"));
    file("4", window_record("T1", 0, -480, "", "L", "##??##") + window_record("T2", 40, -480, "", "L", "##??##") +
                  window_record("T3", 80, -480, "", "L", "##??##"));
    file("5", element_record("BRUG", 0, -460, "BRUG", "O"));
    // The groups come in the order sections, switches, signals, windows, elements, which is not
    // the order of the file numbers. A separator may have one dashed item or two, and a name found
    // in no record, such as NOPE, is passed over without an error.
    file("9",
         "A,V\nNOPE,B\n----------,----------\nW1,R\n----------\nS1,ROZ\n----------,----------\n"
         "T1,1234567\nT2,\n----------,----------\n----------,----------\nBRUG,G\n");
    open_files();
    lograp::replay_load_initial_states("9");
    EXPECT_EQ(bytes("1")[69], 'V');
    EXPECT_EQ(bytes("3")[53], 'R');
    EXPECT_EQ(bytes("2")[15], 'R') << "\"ROZ\" is stored as its first character";
    // The seven digits are cut to six, the width of the field. T2 and T3 follow at 27 and 54 bytes
    // further on.
    EXPECT_EQ(bytes("4").substr(21, 6), "123456");
    EXPECT_EQ(bytes("4").substr(27 + 21, 6), "      ") << "an empty number gives an empty window";
    EXPECT_EQ(bytes("4").substr(54 + 21, 6), "##??##") << "a window not named stays undetermined";
    EXPECT_EQ(bytes("5")[49], 'G') << "a separator inside the last group is skipped";
}

TEST_F(ReplayTest, AnInitialStateFileEndingBeforeTheFourthSeparatorIsError62) {
    file("1", section_record("A", 0, -500, "r10", "O"));
    // There are only two separators, so the file ends among the signals with two groups still to
    // come.
    file("9", "A,V\n----------,----------\n----------,----------\nS1,S\n");
    open_files();
    EXPECT_EQ(error_of([] { lograp::replay_load_initial_states("9"); }), 62);
    EXPECT_EQ(lograp::error_lines(62), std::vector<std::string>{"INPUT PAST END OF FILE"});
}

TEST_F(ReplayTest, AnInitialStateFileCutInsideALineStoresNothingForTheCutLine) {
    // The file ends after a name and before its state: in the groups of sections and switches (then error 62),
    // and in the last group, which may end anywhere. A name with an empty item after its comma is a state.
    const struct {
        const char* name;
        const char* initial;
        int error;
        // Lines are stored as they are read, so in the second case A has its new state although
        // the load then fails with error 62.
        char section_state;  ///< section A's state afterwards: "V" only where its line is whole
    } cases[] = {
        {"a section name with no state", "A", 62, 'O'},
        {"a switch name with no \",L\"", "A,V\n----------,----------\nW1", 62, 'V'},
        {"an element name with no state", "----------\n----------\n----------\n----------\nBRUG", 0, 'O'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lograp::close_all_files();
        file("1", section_record("A", 0, -500, "r10", "O"));
        file("3", switch_record("W1", 0, -500, "r8", "f8", "O"));
        file("5", element_record("BRUG", 0, -460, "BRUG", "O"));
        file("9", c.initial);
        open_files();
        // The third case has all four separators behind it, so the end of the file is allowed
        // there and the lone name is dropped without an error.
        EXPECT_EQ(error_of([] { lograp::replay_load_initial_states("9"); }), c.error);
        EXPECT_EQ(bytes("3"), switch_record("W1", 0, -500, "r8", "f8", "O"));
        EXPECT_EQ(bytes("5"), element_record("BRUG", 0, -460, "BRUG", "O"));
        EXPECT_EQ(bytes("1")[69], c.section_state);
    }
}

TEST_F(ReplayTest, AMissingOrEmptyInitialStateFileIsSkippedAndAnEmptyOneDeleted) {
    open_files();
    lograp::replay_load_initial_states("9");
    EXPECT_FALSE(exists("9")) << "a missing file is not created";
    file("9", "");
    // The empty file goes through the same call as the missing one above, but this time there is
    // something to remove.
    lograp::replay_load_initial_states("9");
    EXPECT_FALSE(exists("9")) << "an empty file is deleted";
    // The name is free again after the deletion above; otherwise the directory could not be
    // created.
    std::filesystem::create_directory("9");
    lograp::replay_load_initial_states("9");
    EXPECT_TRUE(std::filesystem::is_directory("9")) << "a directory is never touched";
}

TEST_F(ReplayTest, AMissingElementFileIsFileNotFoundAndIsNotCreated) {
    // The handle is asked for with write access, and even then opening must not create the file.
    EXPECT_EQ(error_of([] { lograp::open_record_file(lograp::files.switch_, "3", rf::switch_::length, true); }), 53);
    EXPECT_FALSE(exists("3"));
    // A missing folder has a number of its own, so the two failures can be told apart.
    EXPECT_EQ(error_of([] { lograp::open_record_file(lograp::files.switch_, "nodir/3", rf::switch_::length, true); }), 76);
    EXPECT_EQ(error_of([] { lograp::read_text_lines("6"); }), 53) << "the drawing file too";
}

TEST_F(ReplayTest, ATextFileTooLargeToBeReadWholeIsOutOfMemoryBeforeAnythingIsRead) {
    file("6", "");
    // One byte above the limit is refused, and the limit itself, tried next, is still accepted. A
    // comparison that is off by one would fail one of the two.
    std::filesystem::resize_file("6", plat::largest_whole_file + 1);  // a sparse file: no disk room taken
    EXPECT_EQ(error_of([] { lograp::read_text_lines("6"); }), 7);
    std::filesystem::resize_file("6", plat::largest_whole_file);
    EXPECT_EQ(error_of([] { lograp::read_text_lines("6"); }), 0) << "a file of the largest size is read";
}

TEST_F(ReplayTest, ATextFileIsHeldInLittleMoreThanItsBytesHoweverManyLinesItHas) {
    // This is 131072, so the first case has 262144 lines of one byte each. Its bound of three
    // times the text leaves 3 bytes per line, too few for even a pointer to each line.
    const std::size_t many = 1 << 17;
    const struct {
        const char* name;
        std::string text;
        std::size_t lines;
        std::string_view line;  ///< what every line holds
    } cases[] = {
        {"blank lines", std::string(2 * many, '\n'), 2 * many, ""},
        {"blank lines ending in CR LF", testsupport::repeated("\r\n", many), many, ""},
        {"lines of one character, the last without its end", testsupport::repeated("x\n", many) + "x", many + 1, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        file("6", c.text);
        // The count is taken directly before the read, and `lines` is still alive at the second
        // count, so the difference includes everything the result holds on to.
        const std::size_t before = testsupport::held_bytes();
        const auto lines = lograp::read_text_lines("6");
        EXPECT_LE(testsupport::held_bytes() - before, 3 * c.text.size()) << "no string of its own for every line";
        std::size_t count = 0, others = 0;
        for (const std::string_view line : lines) {
            ++count;
            // Differing lines are counted and checked once after the loop, so a mistake gives one
            // failure rather than one for each line.
            others += line != c.line;
        }
        EXPECT_EQ(count, c.lines);
        EXPECT_EQ(others, 0u);
    }
}

TEST_F(ReplayTest, AFileThatCannotBeReadIsAnAccessErrorAndOneThatCannotBeWrittenIsWriteProtected) {
    // File modes bind only a user without root's override, so the opening runs in a child as such a user.
    auto error_as_user = [](const char* name, mode_t mode, bool writable, int number) {
        std::filesystem::permissions(".", std::filesystem::perms::all);  // the user may look into the folder
        write_bytes(name, record(rf::switch_::length));
        // Modes such as 0200 grant their right to the owner alone, so root has to hand the file
        // over first. A failing ASSERT leaves just this lambda, and the loop goes on with the next
        // case.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(name, 65534, 65534), 0) << "the user owns the file, so its modes apply";
        }
        ::chmod(name, mode);
        // The child works on its own copy of this process's memory, so its outcome reaches the
        // test through the return value and not through any variable set inside.
        EXPECT_TRUE(testsupport::as_user([&] {
            const lograp::ReplayError e = failure_of([&] {
                // The first character of the name picks the way of opening: "6" and "9" are read
                // as text, "3" and "8" as record files. Both record files use the switch handle
                // and length, since only the access rights matter here.
                if (name[0] == '6' || name[0] == '9') lograp::read_text_lines(name);
                else lograp::open_record_file(lograp::files.switch_, name, rf::switch_::length, writable);
            });
            EXPECT_EQ(e.number, number);
            // The error names its file and the system's reason, for the failure line on standard error.
            if (number != 0) {
                EXPECT_EQ(e.file, name);
                EXPECT_EQ(e.cause, plat::system_error(EACCES));
            }
        }));
    };
    // A file that cannot be read gives 75. One that can be read but not written gives 70, and only
    // when writing was asked for: mode 0444 is error 70 for "3" and no error for "8".
    struct Case {
        const char* name;
        mode_t mode;
        bool writable;
        int number;
    } cases[] = {{"3", 0200, true, 75}, {"3", 0000, true, 75}, {"3", 0444, true, 70}, {"3", 0644, true, 0},
                 {"8", 0200, false, 75}, {"8", 0444, false, 0}, {"6", 0200, false, 75}, {"9", 0200, false, 75}};
    for (const Case& c : cases) {
        // Four octal digits and the closing zero take five of the eight bytes.
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(c.mode));
        SCOPED_TRACE(std::string(c.name) + " with mode " + mode);
        error_as_user(c.name, c.mode, c.writable, c.number);
    }
}

TEST_F(ReplayTest, AReadThatFailsWithAnIOErrorIsDeviceIOError) {
    // A link to /proc/self/mem opens, but reading it from its start fails with EIO. Its length reads as 0, so
    // the records are read here by number, as a lookup reads them from a file that holds some.
    using lograp::files;
    struct Case {
        const char* name;
        std::function<void()> read;
    } cases[] = {
        {"1", [] { lograp::read_record(files.section, 1); }},
        {"2", [] { lograp::read_record(files.signal, 1); }},
        {"3", [] { lograp::read_record(files.switch_, 1); }},
        {"4", [] { lograp::read_record(files.window, 1); }},
        {"5", [] { lograp::read_record(files.element, 1); }},
        {"8", [] { lograp::read_record(files.event_log, 1); }},
        {"9", [] { lograp::read_text_lines("9"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lograp::close_all_files();
        // The link of the previous case has to go, or its file would fail as well, and
        // create_symlink throws when the name is already taken.
        for (const char* name : {"1", "2", "3", "4", "5", "8", "9"}) std::filesystem::remove(name);
        std::filesystem::create_symlink("/proc/self/mem", c.name);
        open_files();
        const lograp::ReplayError e = failure_of(c.read);
        // The number is the same for record files and text files, and the error must name the file
        // that failed, not merely the kind of failure.
        EXPECT_EQ(e.number, 57);
        EXPECT_EQ(e.file, c.name);
        EXPECT_EQ(e.cause, plat::system_error(EIO));
    }
}

TEST_F(ReplayTest, AFailedWriteBackLeadsToAnErrorInsteadOfPassingSilently) {
    file("2", signal_record("S1", 0, -500, 1, "S"));
    // Opening succeeds and the lookup can read the record. The failure comes with the write, and
    // the stored state must then still be "S".
    lograp::open_record_file(lograp::files.signal, "2", rf::signal::length, false);  // a handle that cannot write
    EXPECT_EQ(error_of([] { lograp::replay_set_signal_state("S1", "G"); }), 57);
    EXPECT_EQ(bytes("2")[15], 'S');
    // Several system errors share one number, for example a full disk and an exceeded quota.
    // EACCES gives 70 here, whereas the opening of an unreadable file above reports 75 for the
    // same system error.
    struct Case {
        int err;
        int number;
    } cases[] = {{ENOSPC, 61}, {EDQUOT, 61}, {EROFS, 70}, {EACCES, 70}, {EIO, 57},
                 {EMFILE, 67}, {ENOENT, 53}, {ENAMETOOLONG, 64}, {EISDIR, 75}};
    for (const Case& c : cases) EXPECT_EQ(lograp::error_number_for(plat::system_error(c.err), "2"), c.number) << c.err;
}

TEST(ErrorScreen, NamesAndAdviceLinesByNumber) {
    EXPECT_EQ(lograp::error_lines(53), std::vector<std::string>{"FILE NOT FOUND"});
    // The sizes are asserted before indexing, because reading element 1 or 3 of a shorter list
    // would be undefined behaviour.
    ASSERT_EQ(lograp::error_lines(5).size(), 2u);
    EXPECT_EQ(lograp::error_lines(5)[1], "Dit kan voorkomen als dit geen VGA-scherm is. Dat is echter wel vereist!");
    ASSERT_EQ(lograp::error_lines(61).size(), 4u);
    EXPECT_EQ(lograp::error_lines(61)[3], "want aan deze schijf heb ik nu niet meer genoeg.");
    EXPECT_EQ(lograp::error_lines(70),
              (std::vector<std::string>{"PERMISSION DENIED", "Deze diskette is Write-protected. Druk toets voor einde..."}));
    EXPECT_EQ(lograp::error_lines(72)[0], "DISK MEDIA ERRROR");
    // A number without a text of its own gets a single line and no advice, and 0 is treated in the
    // same way.
    for (int unknown : {0, 1, 20, 77, 255}) EXPECT_EQ(lograp::error_lines(unknown), std::vector<std::string>{"ONBEKENDE FOUT"});
}
