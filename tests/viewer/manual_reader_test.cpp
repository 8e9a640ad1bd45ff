/** @file manual_reader_test.cpp The manual line reader: line ends, long lines, the end of the file, opening. */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "manual_reader.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder and a path in it. The file does not exist until write() is
// called, which the test of a missing manual relies on.
class ManualReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Tests within one process take turns, as TearDown removes the folder before the
        // next SetUp.
        dir_ = fs::temp_directory_path() / ("manual_reader_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        path_ = (dir_ / "gidsl.txt").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Binary mode writes the bytes unchanged. Opening replaces the earlier content, and the
    // unnamed stream is closed when the statement ends, so the reader can open the complete file
    // straight away.
    void write(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }

    /** Every line the reader returns for a file holding `bytes`. */
    std::vector<std::string> read_all(const std::string& bytes)
    {
        write(bytes);
        manual::ManualFile file;
        // A failed open does not end the test, but the loop below still stops, because reading
        // with nothing open returns false.
        EXPECT_EQ(manual::open_manual(file, path_), manual::OpenResult::opened);
        std::vector<std::string> lines;
        std::string line;
        while (manual::read_manual_line(file, line)) lines.push_back(line);
        return lines;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(ManualReader, SplitsLinesAsTheFileFormatSays)
{
    const std::string x255(255, 'x');
    // The limit of 255 bytes is tried from both sides: a CR as byte 256, right before the LF,
    // still belongs to the line end and goes, whereas "z" as byte 256 is skipped together with the
    // CR after it. The string with a NUL is given its length, as it would otherwise stop at the
    // NUL.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"LF endings", "een\ntwee\n", {"een", "twee"}},
        {"CRLF endings", "een\r\ntwee\r\n", {"een", "twee"}},
        {"mixed endings", "een\r\ntwee\n", {"een", "twee"}},
        {"only one CR before LF removed", "een\r\r\n", {"een\r"}},
        {"CR inside a line kept", "e\ren\n", {"e\ren"}},
        {"empty file", "", {}},
        {"empty lines", "\n\r\n\n", {"", "", ""}},
        {"last line without line end dropped", "een\ntwee", {"een"}},
        {"single unterminated line dropped", "een", {}},
        {"code page 437 bytes and NUL kept", std::string("\x82\x9F\0z\n", 5), {std::string("\x82\x9F\0z", 4)}},
        {"255 bytes kept whole", x255 + "\n", {x255}},
        {"longer line cut at 255, rest of it skipped", x255 + "abc\nvolgende\n", {x255, "volgende"}},
        {"CR after 255 bytes removed", x255 + "\r\n", {x255}},
        {"CR after 256 bytes skipped with the rest", x255 + "z\r\n", {x255}},
        {"long unterminated last line dropped", "een\n" + x255 + x255, {"een"}},
    };
    for (const auto& c : cases) EXPECT_EQ(read_all(c.bytes), c.lines) << c.name;
}

TEST_F(ManualReader, OpeningTellsMissingFromUnreadableWithTheReason)
{
    manual::ManualFile file;
    // Must run before write() creates the file.
    EXPECT_EQ(manual::open_manual(file, path_), manual::OpenResult::missing);
    EXPECT_EQ(file.error, plat::system_error(ENOENT));
    EXPECT_EQ(manual::open_manual(file, dir_.string()), manual::OpenResult::failed) << "a folder is not a manual";
    EXPECT_EQ(file.error, plat::system_error(EISDIR));
    // A recognisable value shows that a failing read leaves the caller's string as it was.
    std::string line = "onaangeroerd";
    EXPECT_FALSE(manual::read_manual_line(file, line)) << "nothing is open";
    EXPECT_EQ(line, "onaangeroerd");

    // A file larger than any manual is refused before anything is read; one of the largest size opens.
    write("");
    // One byte over the limit, to pin the boundary exactly; the resize further down takes that
    // byte away again, and the same file must then open.
    fs::resize_file(path_, plat::largest_whole_file + 1);  // a sparse file: no disk room taken
    EXPECT_EQ(manual::open_manual(file, path_), manual::OpenResult::failed);
    EXPECT_EQ(file.error, plat::system_error(EFBIG));
    // A refused file must leave no handle behind.
    EXPECT_EQ(file.handle, nullptr);
    fs::resize_file(path_, plat::largest_whole_file);
    EXPECT_EQ(manual::open_manual(file, path_), manual::OpenResult::opened);
    // The same ManualFile held EFBIG a moment ago, so a successful open has to clear the earlier
    // error.
    EXPECT_FALSE(file.error);
}

TEST_F(ManualReader, ReopeningStartsAtLineOneAndClosingEndsReading)
{
    write("een\ntwee\n");
    manual::ManualFile file;
    std::string line;
    ASSERT_EQ(manual::open_manual(file, path_), manual::OpenResult::opened);
    ASSERT_TRUE(manual::read_manual_line(file, line));
    ASSERT_TRUE(manual::read_manual_line(file, line));
    EXPECT_EQ(line, "twee");
    EXPECT_FALSE(manual::read_manual_line(file, line));
    EXPECT_EQ(line, "twee") << "the failing read stores nothing";
    EXPECT_FALSE(manual::read_manual_line(file, line)) << "every read after the end fails again";

    ASSERT_EQ(manual::open_manual(file, path_), manual::OpenResult::opened);
    ASSERT_TRUE(manual::read_manual_line(file, line));
    EXPECT_EQ(line, "een");
    manual::close_manual(file);
    EXPECT_FALSE(manual::read_manual_line(file, line));
    manual::close_manual(file);  // closing twice is harmless
}

TEST(ManualLines, MarkersSetTheKindAndAreNotShown)
{
    // The first character alone decides the kind, and at most that one is removed: "**" is a
    // heading that shows "*", while " *ingesprongen" is plain because a space comes first.
    const struct {
        const char* line;
        manual::LineKind kind;
        const char* shown;
    } cases[] = {
        {"*Seinen", manual::LineKind::heading, "Seinen"},
        {"*", manual::LineKind::heading, ""},
        {"**", manual::LineKind::heading, "*"},
        {"&Let op", manual::LineKind::emphasised, "Let op"},
        {"&", manual::LineKind::emphasised, ""},
        {"gewone *regel&", manual::LineKind::plain, "gewone *regel&"},
        {" *ingesprongen", manual::LineKind::plain, " *ingesprongen"},
        {"", manual::LineKind::plain, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(manual::line_kind(c.line), c.kind) << c.line;
        EXPECT_EQ(manual::shown_text(c.line), c.shown) << c.line;
    }
}

}  // namespace
