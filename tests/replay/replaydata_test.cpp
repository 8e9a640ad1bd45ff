/** @file replaydata_test.cpp The data tool: building the binary files from a small source set, refusing bad sources, dumping records. */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "record_format.h"

namespace fs = std::filesystem;
namespace rf = replay_format;

namespace {

// A file that cannot be opened reads as an empty string, so a missing output shows up as a wrong
// size or content in the caller's check.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/** Runs a command and gives back its exit status and everything it printed. */
int run(const std::string& command, std::string& output) {
    output.clear();
    // Standard error is joined to the output because the tests look for the tool's refusals in the
    // same string.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // The exit status is known only after pclose, which waits for the command; the loop above has
    // by then read the pipe to its end, so the command cannot hang on a full pipe.
    const int status = pclose(pipe);
    // A command ended by a signal gives -1, which no test takes for the tool's own refusal, 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/** A complete small source set: two sections, one signal, one switch, two windows, one bridge, a short day. */
std::map<std::string, std::string> small_sources() {
    // The files must agree with each other, since the tool checks names and states across them.
    // The train events form a chain: 1234 starts in T-A, goes to T-B, becomes 1235 there, and 1235
    // is the number the last event names. Sections and windows stand in reverse name order so that
    // sorting can be seen in the result.
    return {
        {"sections.txt", "# two sections, written out of order\nS-B | 20 | -500 | r18\nS-A | 1 | -500 | r17\n"},
        {"signals.txt", "1101 | 19 | -492 | 1\n"},
        {"switches.txt", "W1 | 40 | -500 | r8 | f8\n"},
        {"windows.txt", "T-B | 60 | -478 | R\nT-A | 10 | -478 | -\n"},
        {"elements.txt", "BRUG | 30 | -470 | BRUG\n"},
        {"tracks.txt", "0 | -500 | r60\n50 | -520 | r2 bm+1,-2 r4\n"},
        {"labels.txt", "Reradoruv |  | 100 | -600 | 1\nkm 1 |  | 10 | -420 | 0\n"},
        {"initial.txt", "window | T-A | 1234\nsection | S-A | B\nsignal | 1101 | S\nswitch | W1 | L\n"
                        "section | S-B | V\nwindow | T-B |\nelement | BRUG | N\n"},
        {"day.txt", "date | 20-JAN-1995\nperiod | 02:40:00 | 13:00:00\n"
                    "02:40:00 | 6 | 1101 | G\n02:40:10 | 1 | 1234 | T-A | T-B\n02:40:10 | 5 | S-B | B\n"
                    "02:40:12 | 6 | 1101 | S\n02:40:20 | 5 | S-A | V\n02:41:00 | 7 | W1 | R\n"
                    "02:42:00 | 8 | BRUG | G\n02:43:00 | 4 | 1234 | T-B | 1235\n02:44:00 | 3 | 1235 | T-B\n"},
    };
}

class ReplayDataTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's directories.
        root_ = fs::temp_directory_path() / ("replaydata_test_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "src");
        fs::create_directories(root_ / "out");
    }
    void TearDown() override { fs::remove_all(root_); }

    int build(const std::map<std::string, std::string>& sources, std::string& output) {
        // The temporary stream closes at the end of the statement, so each file is complete on
        // disk before the tool starts. A later build overwrites the earlier sources, because every
        // set passed in has the same nine names.
        for (const auto& [name, text] : sources) std::ofstream(root_ / "src" / name) << text;
        return run(std::string(REPLAYDATA_BIN) + " build " + (root_ / "src").string() + " " + (root_ / "out").string(),
                   output);
    }

    fs::path root_;
};

}  // namespace

// The expected offsets follow from the field widths. A section has name 15, x 2, y 2, drawing 50
// and state 1, together 70 bytes; a window has name 10, x 2, y 2, spare 6, arrow 1 and number 6,
// together 27. A change of width in the record format shifts these numbers.
TEST_F(ReplayDataTool, BuildsSortedFixedLengthFilesAndTextFiles) {
    std::string output;
    ASSERT_EQ(build(small_sources(), output), 0) << output;
    const fs::path out = root_ / "out";
    const std::string sections = slurp(out / "1");
    ASSERT_EQ(sections.size(), 2u * rf::section::length);
    EXPECT_EQ(sections.substr(0, 15), "S-A            ") << "records are sorted by name";
    // The record holds "O" although initial.txt gives S-A the state B; the starting states go to
    // file 9 only.
    EXPECT_EQ(sections.substr(69, 1), "O");
    EXPECT_EQ(sections.substr(70 + 19, 3), "r18");
    // The number field likewise holds a fixed filler and not 1234, the train that initial.txt puts
    // in T-A.
    EXPECT_EQ(slurp(out / "4").substr(21, 6), "##??##");
    EXPECT_EQ(slurp(out / "4").substr(27 + 20, 1), "R");
    EXPECT_EQ(slurp(out / "4").substr(20, 1), " ") << "\"-\" means no arrow";
    // The date and period lines make no records of their own; the date is repeated in each event.
    EXPECT_EQ(slurp(out / "8").size(), 9u * rf::event::length);
    EXPECT_EQ(slurp(out / "8").substr(0, 20), "20-JAN-199502:40:006");
    // A drawing is quoted only when it contains a comma, so that split_items gives it back as one
    // item.
    EXPECT_EQ(slurp(out / "6"), "0,-500,r60\n50,-520,\"r2 bm+1,-2 r4\"\n");
    EXPECT_EQ(slurp(out / "7"), "Reradoruv,,100,-600,1\nkm 1,,10,-420,0\n");
    // The states are regrouped as sections, switches, signals, windows and elements, sorted by
    // name within each group, whatever their order in initial.txt. T-B keeps its comma although it
    // holds no train.
    EXPECT_EQ(slurp(out / "9"),
              "S-A,B\nS-B,V\n----------,----------\nW1,L\n----------,----------\n1101,S\n----------,----------\n"
              "T-A,1234\nT-B,\n----------,----------\nBRUG,N\n");
}

TEST_F(ReplayDataTool, RefusesBadSourcesWithTheReasonAndWritesNothing) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    } cases[] = {
        {"sections.txt", "S-A | 1 | -500 | r17\nS-A | 2 | -500 | r1\nS-B | 1 | 1 | r1\n", "already used"},
        {"sections.txt", "A-NAME-LONGER-THAN-15 | 1 | -500 | r17\nS-A | 1 | 1 | r1\nS-B | 1 | 1 | r1\n", "longer than 15"},
        {"sections.txt", "S-A | 40000 | -500 | r17\nS-B | 1 | 1 | r1\n", "no 16-bit number"},
        {"sections.txt", "S-A | 1 | -500 | r17 x3\nS-B | 1 | 1 | r1\n", "unknown command"},
        {"sections.txt", "S-A | 1 | -500\nS-B | 1 | 1 | r1\n", "expected 4 fields"},
        {"signals.txt", "1101 | 19 | -492 | 9\n", "not 1 to 8"},
        {"switches.txt", "W1 | 40 | -500 | r8 r8 r8 r8 r8 r8 r8 r8 | f8\n", "longer than 20"},
        {"windows.txt", "T-B | 60 | -478 | X\nT-A | 10 | -478 | -\n", "arrow must be"},
        {"initial.txt", "section | S-X | V\n", "does not exist"},
        {"initial.txt", "signal | 1101 | GO\n", "not valid"},
        {"day.txt", "date | 20-JAN-1995\n02:40:10 | 6 | 1101 | G\n02:40:00 | 6 | 1101 | S\n", "comes before"},
        {"day.txt", "date | 20-JAN-1995\nperiod | 02:40:00 | 13:00:00\n13:00:01 | 8 | BRUG | G\n", "outside the period"},
        {"day.txt", "date | 20-JAN-1995\n02:40:00 | 6 | 1199 | G\n", "does not exist"},
        {"day.txt", "date | 20-JAN-1995\n02:40:00 | 1 | 999 | T-A | T-B\n", "does not hold 999"},
        {"day.txt", "date | 20-JAN-1995\n02:40:00 | 2 | 999 | T-B\n02:40:01 | 2 | 998 | T-B\n", "is not empty"},
        {"day.txt", "date | 20-JAN-1995\n02:40:00 | 6 | 1101 | S\n", "would not restore"},
        {"day.txt", "date | 20-JAN-1995\n02:40:00 | 9 | 1101 | S\n", "not 1 to 8"},
        {"day.txt", "date | 20-JAN-1995\n2:40:00 | 6 | 1101 | G\n", "bad time"},
    };
    for (const Case& c : cases) {
        // The output directory is emptied for each case, so the check that nothing was written
        // cannot be upset by an earlier case.
        fs::remove_all(root_ / "out");
        fs::create_directories(root_ / "out");
        auto sources = small_sources();
        sources[c.file] = c.text;
        std::string output;
        EXPECT_EQ(build(sources, output), 1) << c.file << ": " << c.text;
        EXPECT_NE(output.find(c.message), std::string::npos) << "expected \"" << c.message << "\" in:\n" << output;
        EXPECT_TRUE(fs::is_empty(root_ / "out")) << c.message;
    }
}

TEST_F(ReplayDataTool, DumpsRecordsAsTextAndNotesAPartialRecord) {
    std::string output;
    ASSERT_EQ(build(small_sources(), output), 0) << output;
    const fs::path windows = root_ / "out" / "4";
    // Without a record type the tool goes by the file's name, here "4" for windows; the second
    // dump names the type itself.
    ASSERT_EQ(run(std::string(REPLAYDATA_BIN) + " dump " + windows.string(), output), 0);
    EXPECT_EQ(output, "1 | \"T-A       \" | 10 | -478 | \"      \" | \" \" | \"##??##\"\n"
                      "2 | \"T-B       \" | 60 | -478 | \"      \" | \"R\" | \"##??##\"\n");
    // Five bytes after two whole records of 27 are too few for a third. The tool reports them and
    // still ends with 0, unlike records out of order.
    std::ofstream(windows, std::ios::app) << "12345";
    ASSERT_EQ(run(std::string(REPLAYDATA_BIN) + " dump " + windows.string() + " window", output), 0);
    EXPECT_NE(output.find("(5 trailing bytes of a partial record)"), std::string::npos) << output;
    ASSERT_EQ(run(std::string(REPLAYDATA_BIN) + " dump " + (root_ / "out" / "8").string(), output), 0);
    // Text fields are dumped at full width with their blanks, here 15, 10 and 10 characters for
    // the three event fields.
    EXPECT_NE(output.find("8 | \"20-JAN-1995\" | \"02:43:00\" | \"4\" | \"1234           \" | \"T-B       \" | \"1235      \""),
              std::string::npos)
        << output;
}

// S2 before S10 looks right as numbers but is wrong in byte order. The records are written by hand
// because the build command sorts its records.
TEST_F(ReplayDataTool, DumpFailsOnRecordsOutOfNameOrder) {
    std::string a(rf::signal::length, ' '), b(rf::signal::length, ' ');
    rf::put_text(reinterpret_cast<std::uint8_t*>(a.data()), rf::signal::name, "S2");
    rf::put_text(reinterpret_cast<std::uint8_t*>(b.data()), rf::signal::name, "S10");
    std::ofstream(root_ / "2", std::ios::binary) << a << b;
    std::string output;
    EXPECT_EQ(run(std::string(REPLAYDATA_BIN) + " dump " + (root_ / "2").string(), output), 1);
    EXPECT_NE(output.find("record 2 is not in name order"), std::string::npos) << output;
}

TEST(ReplayData, TheAuthoredDayBuilds) {
    const fs::path out = fs::temp_directory_path() / ("replaydata_day_" + std::to_string(::getpid()));
    fs::create_directories(out);
    std::string output;
    EXPECT_EQ(run(std::string(REPLAYDATA_BIN) + " build " + REPLAY_SOURCE_DIR + " " + out.string(), output), 0) << output;
    const std::string events = slurp(out / "8");
    // This has to stop the test on failure, since the substr calls below need at least one whole
    // record.
    ASSERT_GT(events.size(), 1000u * rf::event::length);
    EXPECT_EQ(events.substr(11, 8), "02:40:00") << "the day starts as the title screen says";
    // Times of fixed width with leading zeros sort as text in the same order as in time, so a
    // string comparison is enough.
    EXPECT_LT(events.substr(events.size() - rf::event::length + 11, 8), "13:00:00");
    fs::remove_all(out);
}
