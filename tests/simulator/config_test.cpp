/** @file config_test.cpp The configuration reader: a table of well-formed and malformed files. */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "as_user.h"
#include "model/config.h"
#include "sim_test_env.h"
#include "model/state.h"
#include "model/station.h"

namespace {

using simtest::ProgramEnded;

const std::string header = "[DATAFILES]\r\nLOGFILE=RODEVO00.LOG\r\nLOGGEN=AAN\r\nDIENSTREGELING=RODEVO00.DRG\r\n;\r\n";

struct ConfigCase {
    // The name becomes part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique in the table.
    const char* name;
    std::string content;
    std::optional<std::string> fatal;  ///< the fatal text, or nothing when the file is accepted
};

// One fixture serves both the table and the single tests. Only the TEST_P test may call GetParam,
// as the TEST_F tests run without a parameter.
class ConfigReader : public simtest::SimTest, public ::testing::WithParamInterface<ConfigCase> {
protected:
    /** Writes the configuration file under the name this build reads. */
    static void write_config(const std::string& content)
    {
        write_file(std::string(sim::station().config_file_name), content);
    }
};

/** The fatal text when the configuration file is missing or cannot be read to its end. */
std::string unreadable() { return std::string(sim::station().config_error_text); }

TEST_P(ConfigReader, AcceptsOrRefusesWithTheExactMessage)
{
    const ConfigCase& c = GetParam();
    write_config(c.content);
    // It stays empty when read_config returns normally, so the comparison at the end catches a
    // missing refusal as well as an unexpected one.
    std::optional<std::string> fatal;
    try {
        sim::read_config();
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.code, plat::exit_status::failure) << "a fatal end is a failure";
        // The exception carries only the exit code; the message is taken from the shared state,
        // where the fatal end leaves it.
        fatal = sim::g.fatal_text;
        EXPECT_EQ(sim::g.timetable_line_no, 0);
    }
    EXPECT_EQ(fatal, c.fatal);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConfigReader,
    ::testing::Values(
        ConfigCase{"valid", header + "[TREINSAMENSTELLINGEN]\r\n1\r\nmP,2\r\nSGM3,3\r\n", std::nullopt},
        ConfigCase{"two_comments_then_bad_logfile",
                   "\\\\ a\r\n\\\\ b\r\n[DATAFILES]\r\nLOGFILE=KORT.LOG\r\n",
                   "verwachtte >> LOGFILE=????????.??? << op regel 4"},
        ConfigCase{"no_datafiles_header", "DATAFILES\r\n", "verwachtte >> [DATAFILES] << op regel 1"},
        ConfigCase{"comment_after_header_is_not_skipped", "[DATAFILES]\r\n\\\\ c\r\nLOGFILE=RODEVO00.LOG\r\n",
                   "verwachtte >> LOGFILE=????????.??? << op regel 2"},
        ConfigCase{"logfile_name_too_long", "[DATAFILES]\r\nLOGFILE=RODEVO000.LOG\r\n",
                   "verwachtte >> LOGFILE=????????.??? << op regel 2"},
        ConfigCase{"loggen_wrong_length", "[DATAFILES]\r\nLOGFILE=RODEVO00.LOG\r\nLOGGEN=JA\r\n",
                   "verwachtte >> LOGGEN=AAN (of UIT) << op regel 3"},
        ConfigCase{"timetable_line", "[DATAFILES]\r\nLOGFILE=RODEVO00.LOG\r\nLOGGEN=UIT\r\nDIENST=X\r\n",
                   "verwachtte >> DIENSTREGELING=????????.??? << op regel 4"},
        ConfigCase{"compositions_header", header + "[SAMENSTELLINGEN]\r\n",
                   "verwachtte >> [TREINSAMENSTELLINGEN] << op regel 6"},
        ConfigCase{"count_zero", header + "[TREINSAMENSTELLINGEN]\r\n0\r\n",
                   "verwachtte AANTAL SAMENSTELLINGEN op regel 7"},
        ConfigCase{"count_negative", header + "[TREINSAMENSTELLINGEN]\r\n-3\r\n",
                   "verwachtte AANTAL SAMENSTELLINGEN op regel 7"},
        ConfigCase{"count_41", header + "[TREINSAMENSTELLINGEN]\r\n41\r\n",
                   "verwachtte AANTAL SAMENSTELLINGEN op regel 7"},
        ConfigCase{"count_not_a_number", header + "[TREINSAMENSTELLINGEN]\r\nveel\r\n",
                   "verwachtte AANTAL SAMENSTELLINGEN op regel 7"},
        ConfigCase{"file_ends_early", header + "[TREINSAMENSTELLINGEN]\r\n2\r\nmP,2\r\n",
                   unreadable()},
        ConfigCase{"length_not_a_number", header + "[TREINSAMENSTELLINGEN]\r\n1\r\nmP,twee\r\nSGM,3\r\n",
                   unreadable()},
        ConfigCase{"count_beyond_a_real", header + "[TREINSAMENSTELLINGEN]\r\n1e400\r\n",
                   "verwachtte AANTAL SAMENSTELLINGEN op regel 7"},
        ConfigCase{"length_beyond_a_real", header + "[TREINSAMENSTELLINGEN]\r\n1\r\nmP,1e400\r\nSGM,3\r\n",
                   unreadable()},
        ConfigCase{"empty_file", "", unreadable()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigReader, ReadsNamesLoggingAndCompositions)
{
    std::string content = header + "[TREINSAMENSTELLINGEN]\r\n40\r\n";
    for (int k = 0; k <= 40; ++k) content += "Stam " + std::to_string(k) + " ," + std::to_string(k % 4 + 1) + " lang\r\n";
    write_config(content);
    sim::read_config();
    EXPECT_EQ(sim::g.log_file_name, "RODEVO00.LOG");
    EXPECT_EQ(sim::g.timetable_file_name, "RODEVO00.DRG");
    EXPECT_EQ(sim::g.log_enabled, 1);
    EXPECT_EQ(sim::g.composition_count, 40);
    EXPECT_EQ(sim::g.composition_name[0], "Stam 0 ");  // blanks belong to the item
    EXPECT_EQ(sim::g.composition_length[40], 1);
    EXPECT_EQ(sim::g.composition_length[3], 4);
}

// Any three letters get past the check on LOGGEN, but only "AAN" in capitals turns logging on;
// "JA" in the table is refused for its length. This file also ends its lines with a bare line
// feed, where the others use carriage return and line feed.
TEST_F(ConfigReader, LowerCaseAanTurnsLoggingOffWithoutError)
{
    write_config("[DATAFILES]\nLOGFILE=RODEVO00.LOG\nLOGGEN=aan\nDIENSTREGELING=RODEVO00.DRG\n\n"
                               "[TREINSAMENSTELLINGEN]\n1\nmP,2\nSGM,3\n");
    sim::read_config();
    EXPECT_EQ(sim::g.log_enabled, 0);
    EXPECT_EQ(sim::g.composition_name[1], "SGM");
}

/** What stands under the configuration's name, and the reason that standard error gives for it; `as_user` reads
 *  it as a user whom the file's modes bind (root may read a file without permissions). */
struct FileCase {
    const char* name;
    // Called by the test just before reading, in the scratch state left by the previous case's
    // removal.
    std::function<void()> make;
    // The text expected between the brackets on standard error, either the system's own wording or
    // the platform's.
    std::string reason;
    bool as_user = false;
};

// A file that cannot be read whole ends on the fatal screen; standard error adds why to the fatal text.
TEST_F(ConfigReader, AFileThatCannotBeReadWholeEndsOnTheFatalScreenWithTheReason)
{
    const std::string name(sim::station().config_file_name);
    // The sparse file is one byte over the limit and takes up next to no disk space. The last file
    // gets its content first and loses its permissions afterwards, since it could not be opened
    // for writing in the other order.
    const FileCase cases[] = {
        {"a read error", [&] { write_unreadable_file(name); }, std::strerror(EIO)},
        {"larger than any configuration", [&] { write_sparse_file(name, plat::largest_whole_file + 1); },
         std::strerror(EFBIG)},
        {"no permission to read", [&] {
             write_file(name, "[DATAFILES]\r\n");
             std::filesystem::permissions(name, std::filesystem::perms::none);
         }, std::strerror(EACCES), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the old file first lets each case create its own with fresh permissions and
        // size.
        std::filesystem::remove(name);
        c.make();
        // The capture, the reading and the checks sit together in one function, so that the
        // permission case can run all of it as the other user.
        const auto check = [&] {
            testing::internal::CaptureStderr();
            try {
                sim::read_config();
                // Reached only when read_config returns, which for these files would mean that the
                // error was passed over.
                ADD_FAILURE() << "the program should have ended";
            } catch (const ProgramEnded& end) {
                EXPECT_EQ(end.code, plat::exit_status::failure);
            }
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(sim::g.fatal_text, unreadable()) << "the screen is as always";
            EXPECT_EQ(sim::g.timetable_line_no, 0);
            // The reason goes to standard error alone; the fatal text on the screen stays the same
            // for each cause.
            EXPECT_EQ(said, unreadable() + " (" + c.reason + ")\n");
        };
        if (c.as_user) EXPECT_TRUE(testsupport::as_user(check));
        else check();
    }
}

// No configuration: nothing is set and nothing shows (the timetable's reading ends the program), but standard
// error names the file looked for; something of its name that is no file counts as none, and never blocks.
TEST_F(ConfigReader, AMissingFileSetsNothingAndIsNamedOnStandardError)
{
    const std::string name(sim::station().config_file_name);
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a reader
    // that opened it plainly would hang this test.
    const FileCase cases[] = {
        {"nothing there", [] {}, std::strerror(ENOENT)},
        {"a directory", [&] { std::filesystem::create_directory(name); }, std::strerror(EISDIR)},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is cleared for each case, so the empty values checked below cannot come from
        // an earlier one.
        sim::reset_state();
        c.make();
        testing::internal::CaptureStderr();
        // No exception is expected here: a missing configuration lets the reader return, and an
        // end of the program would fail the test.
        sim::read_config();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(sim::station().program_name) +
                                                               ": configuratiebestand " + name + " niet gevonden (" +
                                                               c.reason + ")\n");
        EXPECT_EQ(sim::g.log_enabled, 0);
        EXPECT_TRUE(sim::g.timetable_file_name.empty());
        // A count of -1 means that the array was never given a size, so the reader stopped before
        // the compositions.
        EXPECT_EQ(sim::g.composition_name.count(), -1);
        // This removes a FIFO or an empty directory as well as a file, and does nothing when the
        // name does not exist.
        std::filesystem::remove(name);
    }
}

}  // namespace
