/** @file timetable_test.cpp The timetable reader: records into plan lines, the record checks and their messages,
 *  the silent end, the initial occupation, and station A's own timetable and configuration. */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "as_user.h"
#include "timetable_fixture.h"
#include "model/config.h"
#include "sim_test_env.h"
#include "model/station.h"
#include "model/station_tables.h"
#include "model/timetable.h"

using sim::g;
using simtest::TimetableTest;

namespace {

TEST_F(TimetableTest, EachCheckEndsTheProgramWithItsMessageAndRecordNumber)
{
    struct Case {
        std::string record;
        std::string message;
    };
    const std::string past_last_track = std::to_string(g.track_count + 1);  // 49 for station A
    const std::string hint(sim::station().composition_code_hint);           // where the codes are listed
    // Apart from the last, each case spoils one item of an otherwise good record, so the message
    // can only come from that item. Codes 4 and -1 lie just outside the fixture's compositions 0
    // to 3. In the last case the time 1299 draws no message and the reading goes on to the next
    // record, whose speed 29 ends it.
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
        // The count continues over portions, so without this reset the second case would not start
        // from 0 and its expected record number would be wrong.
        g.plan_train[1] = 0;
        g.timetable_line_no = 0;
        // A good record in front makes the faulty one number 2, which shows that the count follows
        // the records read.
        const std::string records = "4511,1,1100,1058,5,13,1,100,0\n" + c.record + "\n";
        EXPECT_EQ(read(records), c.message) << c.record;
        // A case holding two records has a line break in it, and its second record is number 3 in
        // the file.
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
    // The remark 0 becomes a full stop and seven spaces. The twelve letters of the second record
    // are cut to ten, and the ten of the third stay whole.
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
    // Kept for comparison, so the test need not say whether the unfinished record was counted.
    const double records_read = g.timetable_line_no;
    // read() puts three good records in the file but does not close the timetable first. The
    // unchanged count shows that a reading which has ended is not started again by a new file of
    // the same name.
    EXPECT_EQ(read(future_records(3)), "");
    EXPECT_EQ(g.timetable_line_no, records_read);
}

TEST_F(TimetableTest, AReadErrorEndsTheReadingAsTheEndOfTheFileDoesButIsSaidOnStandardError)
{
    enum FileKind { given, unreadable, too_large };  // the records given, an I/O error, a size beyond any timetable
    const struct {
        const char* name;
        FileKind file;
        const char* records;
        double first_train;  // the train of plan line 1
        std::string err;     // what standard error says
    } cases[] = {
        {"the end of the file", given, "1,1,1100,1058,5,13,1,100,0\n", 1, ""},
        {"a word in a numeric place", given, "1,1,1100,1058,5,13,1,100,0\n2,1,elf\n", 1, ""},
        {"a read error", unreadable, "", 0,
         std::string(sim::station().program_name) + ": dienstregeling test.drg niet verder gelezen (" +
             std::strerror(EIO) + ")\n"},
        {"larger than any timetable", too_large, "", 0,
         std::string(sim::station().program_name) + ": dienstregeling test.drg niet verder gelezen (" +
             std::strerror(EFBIG) + ")\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::close_timetable();
        for (long line = 1; line <= 3; ++line) g.plan_train[line] = 0;
        g.initial_load_done = 0;
        testing::internal::CaptureStderr();
        if (c.file != given) {
            if (c.file == too_large) write_sparse_file("test.drg", plat::largest_whole_file + 1);
            else write_unreadable_file("test.drg");
            // The reader is called directly because read() would first replace the prepared file
            // with its own records, and would also catch the exception that must not come.
            EXPECT_NO_THROW(sim::read_timetable()) << "no fatal end and no exception";
        } else {
            EXPECT_EQ(read(c.records), "");
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err) << "one line, and only for a read error";
        EXPECT_EQ(g.plan_train[1], c.first_train);
        std::filesystem::remove("test.drg");
    }
}

TEST_F(TimetableTest, ANumberBeyondTheRangeOfARealIsNoNumberInAnyNumericPlace)
{
    // Read as 0 it would give "Vak 0 bestaat niet", "Snelheid 0 is niet correct!" or a train 0; as no number the
    // reading ends there without a word, as for a word in that place.
    const std::string beyond[] = {"1e400", "-1E+400", "1" + std::string(400, '0')};
    // Places 0 to 7 are the numeric items, from the train to the speed. The ninth item is the
    // remark, where any text is allowed, so it is left out.
    for (int place = 0; place < 8; ++place) {
        for (const std::string& number : beyond) {
            std::vector<std::string> items = {"2", "1", "1101", "1058", "5", "13", "1", "100", "0"};
            // For place 4 and 1e400 the record becomes 2,1,1101,1058,1e400,13,1,100,0. A double
            // ends near 1.8e308, so all three numbers lie beyond it; the last is written out with
            // 400 zeros instead of an exponent.
            items[static_cast<std::size_t>(place)] = number;
            std::string record;
            for (const std::string& item : items) record += (record.empty() ? "" : ",") + item;
            sim::close_timetable();
            for (long line = 1; line <= 3; ++line) g.plan_train[line] = 0;
            EXPECT_EQ(read("1,1,1100,1058,5,13,1,100,0\n" + record + "\n3,1,1102,1058,5,13,1,100,0\n"), "")
                << record;
            EXPECT_EQ(g.plan_train[1], 1) << record;
            EXPECT_EQ(g.plan_train[3], 0) << "the record after it is never read: " << record;
        }
    }
}

// A timetable that is not there or cannot be opened ends the program on the one fatal screen for all of them;
// standard error names the file and says why, in one line.
TEST_F(TimetableTest, ATimetableThatIsMissingOrCannotBeOpenedEndsTheProgramAndStandardErrorSaysWhy)
{
    enum Make { nothing, no_permission, folder, fifo };
    // The fixture asks for TEST.DRG. When nothing is found the message gives that name; when
    // something is found but cannot be opened, it gives the name on disk, test.drg.
    const struct {
        const char* name;
        Make make;
        const char* line;  // what standard error says after the program's name
    } cases[] = {
        {"nothing of its name", nothing, "dienstregeling TEST.DRG niet gevonden (No such file or directory)"},
        {"no permission to read it", no_permission, "dienstregeling test.drg niet geopend (Permission denied)"},
        {"a folder", folder, "dienstregeling test.drg niet geopend (Is a directory)"},
        {"a FIFO", fifo, "dienstregeling test.drg niet geopend (not a regular file)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all clears a file, a folder or a FIFO alike and does not mind finding nothing, so
        // each case starts without the object of the one before.
        std::filesystem::remove_all("test.drg");
        if (c.make == no_permission) {
            // The record is a good one, so that only the missing permission can stop the reading.
            write_file("test.drg", "4511,1,1100,1058,5,13,1,100,0\n");
            std::filesystem::permissions("test.drg", std::filesystem::perms::none);
        }
        if (c.make == folder) std::filesystem::create_directory("test.drg");
        if (c.make == fifo) {
            // If the FIFO cannot be made the test stops here, as the case would otherwise meet no
            // file at all and compare the wrong message.
            ASSERT_EQ(::mkfifo("test.drg", 0644), 0);
        }
        const auto check = [&] {
            sim::close_timetable();
            g.plan_train[1] = 0;
            // Starting in a graphics mode gives the last check its meaning: the fatal end has to
            // switch to the text screen itself.
            plat::set_mode(plat::Mode::vga640x480);
            testing::internal::CaptureStderr();
            // Stays -1 if the reader returns normally, which then fails the comparison with the
            // exit status.
            int code = -1;
            try {
                sim::read_timetable();
            } catch (const simtest::ProgramEnded& end) {
                code = end.code;
            }
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      std::string(sim::station().program_name) + ": " + c.line + "\n");
            EXPECT_EQ(code, plat::exit_status::failure);
            EXPECT_EQ(g.fatal_text, "kon dienstregeling niet vinden!") << "the screen is as always";
            EXPECT_EQ(g.timetable_line_no, 0) << "without a record line";
            EXPECT_EQ(plat::mode(), plat::Mode::text80x25);
        };
        // Root may read a file without permissions: the opening runs as a user whom its modes bind.
        if (c.make == no_permission) EXPECT_TRUE(testsupport::as_user(check));
        else check();
    }
}

TEST_F(TimetableTest, LaterPortionFillsFromLine40AndCountsRecordsOverAllPortions)
{
    // The first portion fills the plan up to two lines before its end: lines 1 to 68 of station A's 70.
    const int filled = static_cast<int>(g.plan_size) - 2;
    // With 70 plan lines the first portion takes the 68 future records and stops before train
    // 5000. The action code 7 further on is therefore not reached yet, and the call returns
    // without a message.
    EXPECT_EQ(read(future_records(filled) + "5000,1,1130,1129,5,13,1,100,0\n" + "5001,1,1131,1129,5,13,1,100,0\n" +
                   "5002,7,1132,1129,5,13,1,100,0\n"),
              "");
    EXPECT_EQ(g.plan_train[filled], 100 + filled - 1);
    EXPECT_EQ(g.plan_train[filled + 1], 0) << "the last line but one stays free";
    EXPECT_EQ(g.timetable_line_no, filled);
    g.plan_train[40] = 0;
    g.initial_load_done = 1;
    try {
        // Called directly, because read() would write the file anew while the reader has to go on
        // from its place after record 68.
        sim::read_timetable();
        ADD_FAILURE() << "the bad record was not refused";
    } catch (const simtest::ProgramEnded&) {
        EXPECT_EQ(g.fatal_text, "Actiecode 7 bestaat niet!");
    }
    // The refused record is counted too: 68 + 3 = 71.
    EXPECT_EQ(g.timetable_line_no, filled + 3);
    EXPECT_EQ(g.plan_train[40], 5000);
    EXPECT_EQ(g.plan_train[41], 5001);
    EXPECT_EQ(g.message_kind, sim::station().portion_message_kind);
    // The time 1132 comes from train 5002, the record that is refused, not from train 5001 at
    // 1131, the last one checked in the plan.
    EXPECT_EQ(g.message_text, "Opnieuw stuk dienstregeling ingelezen. nu tot 1132 uur.");
}

}  // namespace
