/** @file manual_text_test.cpp The shipped manual gidsl.txt keeps the layout that both of its readers rely on. */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "manual_reader.h"

namespace {

// Has to agree with the viewer's page size, because the headings are looked for at its multiples.
constexpr int lines_per_page = 25;

// Reads the raw file past the manual reader, so line ends and a missing final LF stay visible. If
// the file cannot be opened the result is empty, which the caller asserts against.
std::string manual_bytes()
{
    std::ifstream in(STELVORA_SOURCE_DIR "/assets/gidsl.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/** The lines as the reader returns them. */
std::vector<std::string> manual_lines()
{
    // Goes through the real reader, so line ends are already removed and an unterminated last line
    // is missing from the result.
    manual::ManualFile file;
    EXPECT_EQ(manual::open_manual(file, STELVORA_SOURCE_DIR "/assets/gidsl.txt"), manual::OpenResult::opened);
    std::vector<std::string> lines;
    std::string line;
    while (manual::read_manual_line(file, line)) lines.push_back(line);
    return lines;
}

TEST(ManualText, IsPlainCodePage437WithOneKindOfLineEnd)
{
    const std::string bytes = manual_bytes();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\n') << "the last line needs a line end or it is never shown";
    std::size_t lf = 0, crlf = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the
        // control-character check below.
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            ++lf;
            if (i > 0 && bytes[i - 1] == '\r') ++crlf;
            continue;
        }
        if (c == '\r') continue;
        EXPECT_GE(c, 0x20) << "control character " << int(c) << " at byte " << i;
        // UTF-8 would write accented letters as a lead byte C2..DF followed by a continuation byte.
        if (c >= 0xC2 && c <= 0xDF && i + 1 < bytes.size()) {
            // For example, an e with acute accent is C3 A9 in UTF-8 and is reported, while code
            // page 437 writes it as the single byte 82, which lies outside C2 to DF.
            const unsigned char next = static_cast<unsigned char>(bytes[i + 1]);
            EXPECT_FALSE(next >= 0x80 && next <= 0xBF) << "UTF-8 sequence at byte " << i;
        }
    }
    // Either no LF has a CR before it or all of them do.
    EXPECT_TRUE(crlf == 0 || crlf == lf) << "mixed line ends";
    // Ties the raw count to the reader: a file with 3 LF bytes must give 3 lines, blank ones
    // included.
    EXPECT_EQ(manual_lines().size(), lf) << "every line end gives one line";
}

TEST(ManualText, FitsThePagesOfBothReaders)
{
    const std::vector<std::string> lines = manual_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), 650u) << "the viewer shows 26 pages of 25 lines";
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        const std::size_t number = k + 1;
        // The marker counts towards the 78. A plain line of that length fills columns 2 to 79 in
        // the viewer, which would cut after 79 characters.
        EXPECT_LE(line.size(), 78u) << "line " << number << " runs past the right edge";
        EXPECT_NE(line, "*") << "line " << number << ": a lone marker shows an empty band";
        EXPECT_NE(line, "&") << "line " << number << ": a lone marker";
        if (k % lines_per_page == 0)
            EXPECT_EQ(manual::line_kind(line), manual::LineKind::heading) << "page " << k / lines_per_page + 1
                                                                        << " starts without a heading";
        else
            EXPECT_NE(manual::line_kind(line), manual::LineKind::heading)
                << "line " << number << ": headings stand only at the top of a page";
    }
}

}  // namespace
