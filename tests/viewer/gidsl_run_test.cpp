/** @file gidsl_run_test.cpp Whole runs of the manual viewer on scripts: paging, line kinds, limits, the colours on
 *  the screen and the missing manual. */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "as_user.h"
#include "manual_reader.h"
#include "platform.h"
#include "run_program.h"

namespace {

using testsupport::Image;

// STELVORA_BIN_DIR has to be a string literal given by the build, because it is joined to "/gidsl"
// by placing the two literals side by side.
const std::string gidsl_binary = STELVORA_BIN_DIR "/gidsl";

// The viewer's colours by palette entry, as a screenshot shows them.
enum Colour { black = 0, white = 1, grey = 2, yellow = 3, red = 4 };
// Indexed by Colour, so the order of the triples must follow the enum: 121, 121, 121 stands at
// index 2 and reads back as grey. The same numbers are compared with raw framebuffer bytes from
// text_cells, so they must stay equal to the palette entries the platform draws with.
const std::array<std::array<std::uint8_t, 3>, 5> colour_rgb = {
    {{0, 0, 0}, {255, 255, 255}, {121, 121, 121}, {255, 255, 0}, {255, 0, 0}}};

/** The viewer colour of a screenshot pixel, or -1 for a colour the viewer never draws. */
int colour_at(const Image& image, int x, int y)
{
    const auto rgb = image.at(x, y);
    for (int c = 0; c < static_cast<int>(colour_rgb.size()); ++c)
        if (rgb == colour_rgb[static_cast<std::size_t>(c)]) return c;
    // Neither a framebuffer byte nor a Colour can equal -1, so a foreign colour makes row_shows
    // fail wherever it turns up in the compared cells.
    return -1;
}

/** Starts a headless platform in this process, used only to draw expected text with the program's own font. */
void start_platform_once()
{
    // The flag keeps plat::init to one call per process, however many rows are compared;
    // text_cells calls this function for each of them.
    static bool started = false;
    if (started) return;
    started = true;
    // A script file of this process's own: ctest runs many test processes at once.
    const std::string script = (std::filesystem::temp_directory_path() /
                               ("gidsl_oracle_" + std::to_string(::getpid()) + ".script")).string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file. A named stream would still be open, perhaps with its text unwritten, when plat::init
    // reads the script.
    std::ofstream(script) << "start 12:00:00\n";
    // Must come before plat::init. The viewers under test are not affected, since run_program sets
    // STELVORA_SCRIPT anew for each program it starts.
    setenv("STELVORA_SCRIPT", script.c_str(), 1);
    plat::init("gidsl tests");
    std::filesystem::remove(script);  // read whole at start
}

/** The colours of the cells of `text` printed in `fg` on `bg` with the 8 x 16 font, row by row. */
std::vector<int> text_cells(const std::string& text, int fg, int bg)
{
    // The expected cells come from really printing the text at the top left of this process's own
    // framebuffer and reading them back, so no font data is needed here. Mode, character height
    // and colours are set anew on each call, and nothing depends on what an earlier call left
    // behind. An empty text gives an empty vector.
    start_platform_once();
    plat::set_mode(plat::Mode::vga640x480);
    plat::set_char_height(16);
    plat::set_colour(fg);
    plat::set_text_background(bg);
    plat::locate(1, 1);
    plat::print(text);
    // This is a reference to the platform's buffer, which the next call draws over; the loop below
    // therefore copies the bytes out. A byte's index is y * 640 + x, as the mode set above is 640
    // pixels wide.
    const std::vector<std::uint8_t>& pixels = plat::framebuffer();
    std::vector<int> cells;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8 * static_cast<int>(text.size()); ++x) cells.push_back(pixels[static_cast<std::size_t>(y * 640 + x)]);
    return cells;
}

/** Whether text row `row` of the shot shows `text` from column `col` in `fg` on `bg`, and only `rest` colour
 *  in the cells from `rest_from` to `rest_to` (a column range after it; none when rest_from > rest_to). */
testing::AssertionResult row_shows(const Image& shot, int row, int col, const std::string& text, int fg, int bg,
                                   int rest_from, int rest_to, int rest = grey)
{
    // Laid out row by row with the text's own width, hence the index y * width + x in the
    // comparison below and not one based on 640.
    const std::vector<int> expected = text_cells(text, fg, bg);
    // Rows and columns count from 1: row 3, column 2 begins at pixel x 8, y 32.
    const int top = (row - 1) * 16, left = (col - 1) * 8, width = 8 * static_cast<int>(text.size());
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < width; ++x)
            if (colour_at(shot, left + x, top + y) != expected[static_cast<std::size_t>(y * width + x)])
                return testing::AssertionFailure() << "row " << row << " does not show \"" << text << "\" at column " << col
                                                   << " (first difference at pixel " << left + x << ", " << top + y << ")";
    // Both column bounds are inclusive. After "Kop" at column 2 the range 5 to 80 covers x 32 to
    // 639. A 79-character text gives the range 81 to 80, so x starts at 640 and the loop does
    // nothing; the range 0 to -1 is empty in the same way.
    for (int y = top; y < top + 16; ++y)
        for (int x = (rest_from - 1) * 8; x < rest_to * 8; ++x)
            if (colour_at(shot, x, y) != rest)
                return testing::AssertionFailure() << "row " << row << " holds more than \"" << text << "\": pixel " << x
                                                   << ", " << y << " has colour " << colour_at(shot, x, y);
    return testing::AssertionSuccess();
}

/** Whether the shot shows page `page` holding `lines` (fewer than 25: the other rows empty) as the manual's
 *  format says: "*" a red heading on a yellow band, "&" yellow text, others black, each cut after 79 columns,
 *  from column 2 of rows 3 to 27, column 1 and the rest of every row grey. */
testing::AssertionResult page_shows(const Image& shot, int page, const std::vector<std::string>& lines)
{
    // Image::at checks no bounds, so the size must be settled before a pixel is read. An image
    // that was never filled has width 0 and stops here.
    if (shot.width != 640 || shot.height != 480) return testing::AssertionFailure() << "no 640 x 480 screenshot";
    // The space after the number is part of the comparison: with "pagina 9 " it covers the cell
    // where the second digit of "10" stood. The rest of the row is left unchecked here.
    if (auto r = row_shows(shot, 1, 2, "pagina " + std::to_string(page) + " ", grey, white, 0, -1); !r) return r;
    // All 25 rows are checked even when fewer lines are given, so text left over from a previous
    // page is caught. For a missing line the text is empty and the whole row must be grey.
    for (int k = 0; k < 25; ++k) {
        const std::string line = k < static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(k)] : "";
        int fg = black, bg = grey;
        if (manual::line_kind(line) == manual::LineKind::heading) fg = red, bg = yellow;
        if (manual::line_kind(line) == manual::LineKind::emphasised) fg = yellow;
        // The marker goes first and the cut follows, so a marker does not use up one of the 79
        // columns. Starting at column 2, a full text ends at column 80, the last on the screen.
        const std::string text(manual::shown_text(line).substr(0, 79));
        const int row = k + 3;
        // The rest of the row must be grey for headings too, so the yellow band has to end with
        // the last character.
        if (auto r = row_shows(shot, row, 2, text, fg, bg, 2 + static_cast<int>(text.size()), 80); !r) return r;
        // An empty text compares no cells; the call checks just that pixels 0 to 7 of the row are
        // grey.
        if (auto r = row_shows(shot, row, 1, "", black, grey, 1, 1); !r) return r;
    }
    return testing::AssertionSuccess();
}

/** A manual of `count` lines: every page opens with the heading "Pagina p", every fifth line is emphasised. */
std::vector<std::string> numbered_lines(int count)
{
    std::vector<std::string> lines;
    for (int k = 1; k <= count; ++k) {
        if ((k - 1) % 25 == 0)
            lines.push_back("*Pagina " + std::to_string((k - 1) / 25 + 1));
        else
            lines.push_back((k % 5 == 0 ? "&regel " : "regel ") + std::to_string(k));
    }
    return lines;
}

// The last line gets its LF as well; the reader drops a line without one.
std::string file_text(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Both numbers count from 1 and are inclusive: 26 and 50 give the 25 lines of page 2. The caller
// must keep 1 <= first and last <= lines.size(), since the iterators are not checked.
std::vector<std::string> slice(const std::vector<std::string>& lines, int first, int last)
{
    return {lines.begin() + (first - 1), lines.begin() + last};
}

/** A script that presses `keys` one by one and then takes the shot end.png. */
std::string script_pressing(const std::vector<std::string>& keys)
{
    // A wait stands before the first key and after each one, so the viewer gets time to draw
    // before the next key or the shot. Without keys the shot shows the page the viewer starts on.
    std::string script = "wait 20\n";
    for (const std::string& key : keys) script += "key " + key + "\nwait 20\n";
    return script + "shot end.png\n";
}

std::vector<std::string> repeated(const std::string& key, int times)
{
    return std::vector<std::string>(static_cast<std::size_t>(times), key);
}

template <typename... Lists>
std::vector<std::string> joined(const std::vector<std::string>& first, const Lists&... rest)
{
    // The fold over the comma operator runs from left to right, so the lists are appended in the
    // order of the arguments.
    std::vector<std::string> all = first;
    (all.insert(all.end(), rest.begin(), rest.end()), ...);
    return all;
}

// A shot that cannot be loaded is recorded as a failure, but the function still returns. Callers
// must therefore check the size before they read pixels, as page_shows does and the colour test
// does with its two assertions.
Image shot_of(const testsupport::Run& run, const std::string& name)
{
    Image image;
    EXPECT_TRUE(testsupport::load_png(run.dir / name, image)) << name << " was not written";
    return image;
}

TEST(GidslRun, PagesThroughTheManualWithinItsLimits)
{
    const std::vector<std::string> short_manual = numbered_lines(60);
    const std::vector<std::string> long_manual = numbered_lines(700);
    const std::vector<std::string> ten_pages = numbered_lines(300);
    const std::string long_line(100, 'x');
    // Page 26 is reached after 25 presses of PageDown, so the cases with 26 and 27 presses also
    // show that further presses stay there. The file name comes last with a default, and one case
    // overrides it.
    const struct {
        const char* name;
        std::string manual;
        std::vector<std::string> keys;
        int page;
        std::vector<std::string> shown;
        const char* file_name = "gidsl.txt";
    } cases[] = {
        {"page 1 at start", file_text(short_manual), {}, 1, slice(short_manual, 1, 25)},
        {"a short last page wipes the rows behind the end", file_text(short_manual), repeated("PageDown", 2), 3,
         slice(short_manual, 51, 60)},
        {"fewer than 650 lines: PageDown still reaches page 26", file_text(short_manual), repeated("PageDown", 27), 26,
         {}},
        {"more than 650 lines: line 650 is the last one shown", file_text(long_manual), repeated("PageDown", 26), 26,
         slice(long_manual, 626, 650)},
        {"PageUp on page 1 draws page 1 again", file_text(short_manual), {"PageDown", "PageUp", "PageUp"}, 1,
         slice(short_manual, 1, 25)},
        {"from page 10 back to 9 leaves no stray digit", file_text(ten_pages),
         joined(repeated("PageDown", 9), std::vector<std::string>{"PageUp"}), 9, slice(ten_pages, 201, 225)},
        {"single characters and other keys do nothing", file_text(short_manual),
         {"PageDown", "I", "Q", "x", "Enter", "Space", "Down", "Home", "F1"}, 2, slice(short_manual, 26, 50)},
        {"marker-only lines show empty rows", "*\n&\nna de lege kop\n", {}, 1, {"*", "&", "na de lege kop"}},
        {"a last line without line end is not shown", "*Kop\nregel 2\nzonder einde", {}, 1, {"*Kop", "regel 2"}},
        {"a line longer than 79 columns is cut at column 80", "*Kop\n" + long_line + "\nvolgende\n", {}, 1,
         {"*Kop", long_line, "volgende"}},
        {"CR before LF is not shown", "*Kop\r\n&nadruk\r\ngewoon\r\n", {}, 1, {"*Kop", "&nadruk", "gewoon"}},
        {"the manual is found in capitals, as the help tab names it", file_text(short_manual), {"PageDown"}, 2,
         slice(short_manual, 26, 50), "GIDSL.TXT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs in a fresh folder that holds just its own manual, so the lower-case and
        // capital names cannot meet.
        const testsupport::Run run = testsupport::run_program(gidsl_binary, script_pressing(c.keys), {{c.file_name, c.manual}});
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.trace, std::vector<std::string>{"exit 0"}) << "the script runs out; nothing beeps";
        EXPECT_TRUE(page_shows(shot_of(run, "end.png"), c.page, c.shown));
    }
}

TEST(GidslRun, ShowsEveryPageOfTheShippedManual)
{
    // The expected lines come from the reader itself, while the viewer gets the file's raw bytes.
    // The test thus follows the manual when its text changes.
    std::vector<std::string> lines;
    manual::ManualFile file;
    ASSERT_EQ(manual::open_manual(file, STELVORA_SOURCE_DIR "/assets/gidsl.txt"), manual::OpenResult::opened);
    for (std::string line; manual::read_manual_line(file, line);) lines.push_back(line);
    // Rounds up, so a partly filled last page counts: 51 lines give (51 + 24) / 25 = 3 pages.
    const int pages = (static_cast<int>(lines.size()) + 24) / 25;
    std::string script = "wait 20\nshot page1.png\n";
    for (int p = 2; p <= pages; ++p) script += "key PageDown\nwait 20\nshot page" + std::to_string(p) + ".png\n";
    const testsupport::Run run = testsupport::run_program(
        gidsl_binary, script, {{"gidsl.txt", testsupport::read_file(STELVORA_SOURCE_DIR "/assets/gidsl.txt")}});
    for (int p = 1; p <= pages; ++p) {
        // The last page may be short, and slice must not reach past the end: with 60 lines page 3
        // stops at 60 and not at 75.
        const int last = std::min(25 * p, static_cast<int>(lines.size()));
        EXPECT_TRUE(page_shows(shot_of(run, "page" + std::to_string(p) + ".png"), p, slice(lines, 25 * (p - 1) + 1, last)))
            << "page " << p;
    }
}

TEST(GidslRun, DrawsHeadingsEmphasisAndTextInTheirColours)
{
    const testsupport::Run run =
        testsupport::run_program(gidsl_binary, "wait 20\nshot end.png\n", {{"gidsl.txt", "*Kop\n&Nadruk\ngewoon\n"}});
    const Image shot = shot_of(run, "end.png");
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    // The colours that appear in the cells x0..x1 of text row `row`.
    const auto colours_in = [&](int row, int x0, int x1) {
        std::array<int, 5> seen{};
        for (int y = (row - 1) * 16; y < row * 16; ++y)
            for (int x = x0; x <= x1; ++x) {
                const int c = colour_at(shot, x, y);
                // Keeps -1 from being used as an index; the pixel is reported and the scan goes
                // on.
                if (c < 0) ADD_FAILURE() << "pixel " << x << ", " << y << " has a colour the viewer never draws";
                else ++seen[static_cast<std::size_t>(c)];
            }
        // Collected in rising order, so the lists expected below must follow the enum as well:
        // yellow (3) before red (4), black (0) before grey (2).
        std::vector<int> present;
        for (int c = 0; c < 5; ++c)
            if (seen[static_cast<std::size_t>(c)]) present.push_back(c);
        return present;
    };
    using V = std::vector<int>;
    EXPECT_EQ(colours_in(3, 8, 31), (V{yellow, red})) << "heading: red text on a yellow band of three cells";
    EXPECT_EQ(colours_in(3, 32, 639), V{grey}) << "the band ends with the text";
    // "Nadruk" and "gewoon" have six characters each; from column 2 they fill x 8 to 55.
    EXPECT_EQ(colours_in(4, 8, 55), (V{grey, yellow})) << "emphasised: yellow text on grey";
    EXPECT_EQ(colours_in(5, 8, 55), (V{black, grey})) << "plain: black text on grey";
    EXPECT_EQ(colours_in(6, 0, 639), V{grey}) << "rows behind the end are empty";
    EXPECT_EQ(colours_in(4, 0, 7), V{grey}) << "column 1 stays grey";
    EXPECT_EQ(colours_in(1, 160, 480), (V{black, white})) << "the title: black on the white bar";
    EXPECT_EQ(colours_in(29, 0, 639), (V{white, grey})) << "the credit line: grey on the white bar";
    EXPECT_EQ(colours_in(2, 0, 639), (V{white, grey})) << "the top bar covers the top of row 2";
}

TEST(GidslRun, EscapeEndsTheProgram)
{
    const testsupport::Run run = testsupport::run_program(
        gidsl_binary, "wait 20\nkey PageDown\nkey Escape\nwait 100\n", {{"gidsl.txt", "*Kop\n"}});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.trace, std::vector<std::string>{"exit 0"});
    EXPECT_EQ(run.err, "");
}

TEST(GidslRun, AManualThatCannotBeOpenedOrReadRingsAndSaysWhyOnStandardError)
{
    const std::string cannot_open = "kan niet worden geopend";
    // A name with a slash makes its first part a folder, which is how gidsl.txt becomes a
    // directory here. The text in `said` follows the manual's name and leaves out the closing full
    // stop, which the comparison adds.
    const struct {
        const char* name;
        testsupport::Files files;
        std::string said;  // what standard error says after the manual's name
        bool as_user = false;
    } cases[] = {
        {"no manual", {}, "is niet gevonden in de werkmap (No such file or directory)"},
        {"a folder named gidsl.txt", {{"gidsl.txt/inhoud", "x"}}, cannot_open + " (Is a directory)"},
        {"a folder named in capitals", {{"GIDSL.TXT/inhoud", "x"}}, cannot_open + " (Is a directory)"},
        {"a FIFO named gidsl.txt, which no one writes to", {{"gidsl.txt", testsupport::fifo()}},
         cannot_open + " (not a regular file)"},
        {"a FIFO named in capitals", {{"GIDSL.TXT", testsupport::fifo()}}, cannot_open + " (not a regular file)"},
        {"no permission to read it", {{"gidsl.txt", testsupport::file_without_permissions()}},
         cannot_open + " (Permission denied)", true},
        {"larger than any manual", {{"gidsl.txt", testsupport::sparse_file(plat::largest_whole_file + 1)}},
         cannot_open + " (File too large)"},
        {"a manual whose reading fails", {{"gidsl.txt", testsupport::unreadable_file()}},
         std::string("kan niet worden gelezen (") + std::strerror(EIO) + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Held in a lambda so that the same checks can run directly or through as_user.
        const auto check = [&] {
            // The limit is 20 seconds instead of the default 120: a viewer that blocked on opening
            // the FIFO would be killed and show up as timed_out.
            const testsupport::Run run = testsupport::run_program(gidsl_binary, "wait 500\n", c.files, {}, 20);
            EXPECT_FALSE(run.timed_out);
            EXPECT_EQ(run.exit_code, 1);
            EXPECT_EQ(run.trace, (std::vector<std::string>{"bell", "exit 1"}));
            // The message names gidsl.txt in lower case even when the file on disk has the name in
            // capitals.
            EXPECT_EQ(run.err, "gidsl: de handleiding gidsl.txt " + c.said + ".\n");
        };
        // Root may read a file without permissions: that run is made as a user whom its modes bind.
        if (c.as_user) EXPECT_TRUE(testsupport::as_user(check));
        else check();
    }
}

}  // namespace
