/** @file tabs_test.cpp The tab bar, the Help tab's pages of the manual, and the Verhinderingen, Storingen and
 *  Simulatie tabs. */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "as_user.h"
#include "operations_fixture.h"
#include "model/state.h"
#include "model/station.h"
#include "screen/tabs.h"

using namespace simtest;
using sim::g;

namespace {

// Each test puts values in the shared state g or files in the working folder, draws a tab through
// show_tabs, and reads the result back from the screen as text, cell colours or single pixels. The
// Help tests also depend on what is kept between drawings: the first manual line on view, and
// whether the tab was already open. The bell is recognised by plat's clock moving on, which
// drawing alone does not cause.
class TabsTest : public OperationsTest {
protected:
    void prepare() override
    {
        OperationsTest::prepare();
        g.active_tab = 3;
    }
    // Sets the active tab directly and draws, without any click or key. Called for the tab that is
    // already active it is a plain redraw, which the Help tab treats differently from an opening.
    static void open_tab(double tab)
    {
        g.active_tab = tab;
        sim::show_tabs();
    }
    /** Writes a manual whose line n reads "regel n", with a heading first. */
    static void write_manual(int lines)
    {
        std::string text = "*Inleiding\n";
        for (int n = 2; n <= lines; ++n) text += "regel " + std::to_string(n) + "\n";
        write_file("gidsl.txt", text);
    }
    /** The manual line shown on help row `row` (35 to 59), or "" for an empty row. */
    static std::string help_row(int row)
    {
        // Twelve cells hold the longest text the tests write, and trimming the spaces turns a
        // blank row into "".
        std::string s = text_at(2, row, 12);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    /** Sends PageDown on the Help tab as the keyboard does; returns whether the bell rang. */
    static bool page_down()
    {
        const double before = plat::clock_ms();
        // Rows 35 to 59 hold 25 lines, so this moves on by exactly one page. The place is not held
        // back at the end of the manual; the drawing has to cope with a first line beyond it.
        g.help_first_line += 25;
        sim::show_help_tab();
        return plat::clock_ms() > before;
    }
};

TEST_F(TabsTest, TabBarOpensTheActiveTab)
{
    open_tab(3);
    EXPECT_EQ(px(224, 259), g.colour_white) << "the active tab's outline";
    EXPECT_EQ(px(230, 247), g.colour_white);
    // The base line at y 260 is white below tab 1 (x 50) and at the far right (x 635), but
    // interrupted below the active tab 3.
    EXPECT_EQ(px(250, 260), g.colour_rest) << "no base line: it opens into the window";
    EXPECT_EQ(px(50, 247), g.colour_rest) << "the other outlines in the rest colour";
    EXPECT_EQ(px(50, 260), g.colour_white);
    EXPECT_EQ(px(635, 260), g.colour_white);
    EXPECT_EQ(px(0, 400), g.colour_white) << "the window frame";
    EXPECT_EQ(px(639, 300), g.colour_white);
}

TEST_F(TabsTest, HelpPagesThroughTheManual)
{
    write_manual(30);
    open_tab(5);
    EXPECT_EQ(help_row(35), "Inleiding");
    EXPECT_EQ(cell_colours(2, 35), std::make_pair(int(g.colour_red), int(g.colour_occupied)));
    // The nine letters fill columns 2 to 10, which end at pixel 79. Pixel 82 lies in column 11, on
    // the bottom pixel line of row 35, and must already have the background colour.
    EXPECT_EQ(px(8 * 10 + 2, 8 * 34 + 7), g.colour_rest) << "the heading's band is as long as the word";
    EXPECT_EQ(help_row(59), "regel 25");
    EXPECT_EQ(cell_colours(2, 59).first, g.colour_black);

    open_tab(5);  // a redraw (the minute tick, say) shows the same page
    EXPECT_EQ(help_row(59), "regel 25");

    EXPECT_TRUE(page_down()) << "the end of the manual rings the bell";
    EXPECT_EQ(help_row(35), "regel 26");
    EXPECT_EQ(help_row(39), "regel 30");
    EXPECT_EQ(help_row(40), "");
    EXPECT_TRUE(page_down());
    EXPECT_EQ(help_row(35), "") << "past the end the window is empty";

    // The paging above has left the first line at 51. Going to another tab and back must bring it
    // to 1 again, whereas the redraw earlier had to keep its place.
    open_tab(3);
    open_tab(5);
    EXPECT_EQ(help_row(35), "Inleiding") << "reopening starts at line 1";
}

TEST_F(TabsTest, TheManualIsFoundInAnyCaseAndAManualThatCannotBeReadLeavesTheTabEmptyWithAWarning)
{
    enum class Manual { capitals, missing, unreadable, fifo, no_permission, too_large };
    const std::string program(sim::station().program_name);
    // Shared by the cases in which something of that name exists but cannot be opened or read; a
    // missing manual has its own text. The screen names the file in capitals whatever its name on
    // disk.
    const std::string cannot_open = "Fout bij zoeken naar handleiding >GIDSL.TXT<.";
    const struct {
        const char* name;
        Manual manual;
        const char* first_row;  // help row 35
        double message_kind;
        std::string message;
        bool bell_on_opening;
        std::string err;        // what standard error says
    } cases[] = {
        {"named in capitals", Manual::capitals, "Inleiding", 0, "", false, ""},
        {"missing", Manual::missing, "", 2, "Ik kon de handleiding >GIDSL.TXT< niet vinden.", false,
         program + ": handleiding gidsl.txt niet gevonden (No such file or directory)\n"},
        {"its reading fails", Manual::unreadable, "", 2, cannot_open, true,
         program + ": handleiding gidsl.txt niet gelezen (" + std::strerror(EIO) + ")\n"},
        {"a FIFO in its place, in capitals", Manual::fifo, "", 2, cannot_open, false,
         program + ": handleiding gidsl.txt niet geopend (not a regular file)\n"},
        {"no permission to read it", Manual::no_permission, "", 2, cannot_open, false,
         program + ": handleiding gidsl.txt niet geopend (Permission denied)\n"},
        {"larger than any manual", Manual::too_large, "", 2, cannot_open, false,
         program + ": handleiding gidsl.txt niet geopend (File too large)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaving the Help tab makes the next open_tab(5) a real opening; from the second case on
        // it would otherwise be a redraw of a tab already open.
        open_tab(3);
        g.message_kind = 0;
        g.message_text.clear();
        // Both spellings go, because the manual is found in any case and a file left by the
        // previous case could be taken for this one's.
        std::filesystem::remove("gidsl.txt");
        std::filesystem::remove("GIDSL.TXT");
        if (c.manual == Manual::capitals) {
            write_manual(30);
            std::filesystem::rename("gidsl.txt", "GIDSL.TXT");
        }
        if (c.manual == Manual::unreadable) write_unreadable_file("gidsl.txt");
        if (c.manual == Manual::fifo) {
            ASSERT_EQ(::mkfifo("GIDSL.TXT", 0644), 0);
        }
        if (c.manual == Manual::no_permission) {
            write_manual(30);
            std::filesystem::permissions("gidsl.txt", std::filesystem::perms::none);
        }
        // One byte above the limit is enough to be refused, and a sparse file reaches that size
        // without its contents being written.
        if (c.manual == Manual::too_large) write_sparse_file("gidsl.txt", plat::largest_whole_file + 1);
        // The checks sit in one closure so that the same ones can run directly or as another user.
        // Standard error is captured over both the opening and the next page, so a report repeated
        // by the second would show up in the comparison.
        const auto check = [&] {
            testing::internal::CaptureStderr();
            const double before = plat::clock_ms();
            open_tab(5);
            EXPECT_EQ(plat::clock_ms() > before, c.bell_on_opening);
            EXPECT_EQ(help_row(35), c.first_row);
            EXPECT_EQ(g.message_kind, c.message_kind);
            EXPECT_EQ(g.message_text, c.message);
            EXPECT_TRUE(page_down()) << "every further page rings the bell";
            EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err) << "said once, not again for the next page";
        };
        // Root may read a file without permissions: the tab is opened as a user whom its modes bind.
        if (c.manual == Manual::no_permission) EXPECT_TRUE(testsupport::as_user(check));
        else check();
    }
}

TEST_F(TabsTest, Prohibitions)
{
    open_tab(2);
    EXPECT_EQ(text_at(25, 45, 27), "Er zijn geen verhinderingen");
    EXPECT_EQ(cell_colours(25, 45).first, g.colour_green_blink);
    g.signal_number[3] = 12;
    g.signal_number[7] = 34;
    // The list shows signal numbers, not indexes: signals 3 and 7 appear as 12 and 34. Only the
    // prohibitions toward a signal are set, so the list further down stays blank.
    g.signal_prohibit_toward[3] = g.signal_prohibit_toward[7] = 1;
    open_tab(2);
    EXPECT_EQ(text_at(2, 35, 20), " de volgende seinen ");
    EXPECT_EQ(text_at(2, 37, 7), " 12 34 ");
    EXPECT_EQ(text_at(2, 42, 4), "    ") << "no prohibition from a signal";
}

TEST_F(TabsTest, FaultsAndSimulation)
{
    g.sim_clock = 905;
    open_tab(3);
    EXPECT_EQ(text_at(2, 45, 6), "905 : ");
    EXPECT_EQ(cell_colours(2, 45).first, g.colour_yellow_blink);

    // A negative delay counts against the others in the total: 10 - 3 = 7 minutes.
    g.hist_delay[1] = 10;
    g.hist_delay[6] = -3;
    g.route_indication_text = "volgens de werkelijkheid.   ";
    open_tab(6);
    std::string total = std::string(sim::station().total_delay_text) + "7 minuten.";
    // Filled out with spaces to the 47 cells read from the screen, so the comparison also covers
    // what follows the sentence.
    total.resize(47, ' ');
    EXPECT_EQ(text_at(2, 35, 47), total);
    EXPECT_EQ(text_at(27, 52, 7), "volgens");
    EXPECT_EQ(cell_colours(27, 52).first, g.colour_black_alt);
}

}  // namespace
