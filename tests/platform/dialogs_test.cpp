// The alert box and the edit field, driven by scripted keys and clicks.
#include "platform_test_env.h"
#include "run_program.h"

using namespace plattest;

namespace {

// The box measurements below and the trace line expected in RestoresEveryPixelAndTheDrawingState
// both depend on this exact text.
const char* const quit_question = "Wilt U het programma echt stoppen?";
// With that text at height 14 the box is (146, 193)-(493, 286); its buttons lie at y 253-274,
// "Ja" at x 250-313 and "Nee" at x 326-389.
constexpr int nee_x = 357, nee_y = 263;

// Button 1 is the default, so Enter answers 1 and Escape 2, which lets a test tell from the answer
// which event ended the alert. The height must be 14 for the box to match the measurements above.
int quit_alert()
{
    plat::set_char_height(14);
    const int answer = plat::alert(3, quit_question, 1, "Ja|Nee");
    plat::set_char_height(8);
    return answer;
}

// A screen full of small patterns, so that restoring it exactly means something.
void draw_pattern()
{
    // Every third row starts a line whose far end jumps about, for example y = 99 draws in colour
    // 35 from (0, 99) to (639, 213), because 693 % 480 is 213.
    for (int y = 0; y < 480; y += 3) {
        plat::set_colour(y % 64);
        plat::line(0, y, 639, (y * 7) % 480);
    }
}

}  // namespace

class AlertTest : public PlatformTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the pattern is drawn on the screen it prepares.
        PlatformTest::SetUp();
        draw_pattern();
    }
};

TEST_F(AlertTest, KeysChooseAButton)
{
    struct Case {
        const char* script;
        int default_button;
        const char* buttons;
        int answer;
    };
    // Both Tab and Left wrap round: two Tabs from button 1 return to 1, and Left from 1 reaches 2.
    // Escape takes 2 of two buttons and 1 of one, letters and the space choose nothing, and a
    // default of 7 among three buttons becomes 3.
    const Case cases[] = {
        {"key Enter", 1, "Ja|Nee", 1},
        {"key Enter", 2, "Ja|Nee", 2},
        {"key Escape", 1, "Ja|Nee", 2},
        {"key Right\nkey Enter", 1, "Ja|Nee", 2},
        {"key Tab\nkey Tab\nkey Enter", 1, "Ja|Nee", 1},
        {"key Left\nkey Enter", 1, "Ja|Nee", 2},
        {"type xj \nkey Enter", 1, "Ja|Nee", 1},
        {"key Escape", 1, "oke", 1},
        {"key Right\nkey Enter", 1, "oke", 1},
        {"key Enter", 7, "a|b|c", 3},
    };
    for (const auto& c : cases) {
        // The extra z is typed after the choice, so reading it back proves that the alert took no
        // key beyond the one that closed it.
        use_script(std::string(c.script) + "\nkey z\n");
        plat::set_char_height(14);
        EXPECT_EQ(plat::alert(1, "Vraag", c.default_button, c.buttons), c.answer) << c.script << " " << c.buttons;
        EXPECT_EQ(plat::read_key(), "z") << "the keys after the choice reach the program";
    }
}

TEST_F(AlertTest, RestoresEveryPixelAndTheDrawingState)
{
    use_script("key Escape\n");
    plat::set_colour(12);
    plat::set_text_background(3);
    plat::locate(7, 9);
    const auto before = plat::framebuffer();
    EXPECT_EQ(quit_alert(), 2);
    EXPECT_EQ(plat::framebuffer(), before);
    EXPECT_EQ(plat::colour(), 12);
    EXPECT_EQ(plat::text_background(), 3);
    EXPECT_EQ(plat::cursor_col(), 7);
    EXPECT_EQ(plat::cursor_row(), 9);
    EXPECT_EQ(trace_lines(), (std::vector<std::string>{"alert Wilt U het programma echt stoppen? -> 2"}));

    // Under a view port the alert still sits in the screen's middle, and the port is kept.
    use_script("key Enter\n");
    // Setting the port must leave the picture alone too, because the whole frame is compared with
    // the one taken before it.
    plat::set_viewport(10, 10, 99, 99, -1, -1);
    EXPECT_EQ(quit_alert(), 1);
    EXPECT_EQ(plat::framebuffer(), before);
    plat::set_colour(1);
    // Point (0, 0) lands on screen pixel (10, 10) only if the port set before the alert is still
    // in force.
    plat::point(0, 0);
    EXPECT_EQ(at(10, 10), 1);
}

TEST_F(AlertTest, ClickReturnsAfterTheReleaseAndIsConsumed)
{
    use_script("click " + std::to_string(nee_x) + " " + std::to_string(nee_y) + "\n");
    const double start = plat::clock_ms();
    EXPECT_EQ(quit_alert(), 2);
    // A scripted click holds the button for 100 ms, so an alert that returned on the press would
    // fail here.
    EXPECT_GE(plat::clock_ms(), start + 100);
    EXPECT_EQ(plat::mouse().buttons, 0);

    // A click beside the buttons chooses nothing; Enter while a button is held returns after its release.
    use_script("wait 1\nclick 200 200\nwait 50\nmove " + std::to_string(nee_x) + " " + std::to_string(nee_y) + "\npress left\nwait 500\nkey Enter\nwait 10\nrelease\n");
    const double second = plat::clock_ms();
    EXPECT_EQ(quit_alert(), 1);
    EXPECT_EQ(plat::mouse().buttons, 0);
    // The sum follows the script: 1 ms wait, 100 for the click, 50 and 500 more waiting, then 10
    // from Enter to the release. Exact equality works because the clock advances by the script's
    // times.
    EXPECT_EQ(plat::clock_ms(), second + 1 + 100 + 50 + 500 + 10);

    // A press already held when the alert opens chooses nothing when it is released.
    use_script("move " + std::to_string(nee_x) + " " + std::to_string(nee_y) + "\npress left\nwait 10\nrelease\nwait 10\nkey Enter\n");
    plat::read_key();  // the program's passes take the move and the press
    plat::read_key();
    EXPECT_EQ(plat::mouse().buttons, 1);
    // The release happens over "Nee", which would answer 2; the 1 shows that only the later Enter
    // counted.
    EXPECT_EQ(quit_alert(), 1);

    // Pressed on one button and released on the other: nothing, until Escape.
    use_script("move 260 263\npress left\nwait 20\nmove " + std::to_string(nee_x) + " " + std::to_string(nee_y) +
               "\nwait 20\nrelease\nwait 20\nkey Escape\n");
    EXPECT_EQ(quit_alert(), 2);
}

TEST_F(AlertTest, DrawsOnlyInTheSteadyColours)
{
    // Give the five steady entries colours of their own and every other entry one marker colour.
    const auto file = scratch_dir() / "alert_colours.png";
    // The alert blocks until it is answered, so the screenshot is scripted to be taken while the
    // box is up, before Enter closes it.
    use_script("wait 5\nshot " + file.string() + "\nkey Enter\n");
    const int steady[] = {0, 1, 7, 59, 63};
    for (int e = 0; e < 64; ++e) plat::set_palette(e, 1, 2, 3);
    // Full green marks a steady entry, and the red steps from 10 to 50 keep the five apart. The
    // marker's green is 2, so the two groups cannot be confused.
    for (int i = 0; i < 5; ++i) plat::set_palette(steady[i], 10 * i + 10, 63, 0);
    plat::set_colour(20);
    plat::fill_box(0, 0, 639, 479);
    EXPECT_EQ(quit_alert(), 1);
    testsupport::Image image;
    ASSERT_TRUE(testsupport::load_png(file, image));
    int marker = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const auto p = image.at(x, y);
            // Palette levels run from 0 to 63 and the PNG holds 0 to 255, so the marker 1, 2, 3
            // reads back as 4, 8, 12 and green 63 as 255.
            if (p == std::array<std::uint8_t, 3>{4, 8, 12}) {
                ++marker;
                continue;
            }
            ASSERT_EQ(p[1], 255) << x << "," << y << " is in a colour the alert may not use";
        }
    }
    // The box measures 348 by 94 pixels, from 146 to 493 and from 193 to 286, which leaves 274488
    // marker pixels.
    EXPECT_EQ(marker, 640 * 480 - 348 * 94) << "everything outside the box is untouched";
}

class EditFieldTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        plat::set_colour(9);
        // The whole screen gets colour 9, which is neither the text colour 57 nor its background
        // 0, so a pixel drawn by the field stands out.
        plat::fill_box(0, 0, 639, 479);
        plat::set_char_height(16);
        plat::set_colour(57);
        plat::set_text_background(0);
        plat::locate(45, 10);
    }
};

TEST_F(EditFieldTest, EditingKeys)
{
    struct Case {
        const char* initial;
        const char* script;
        const char* result;
    };
    // The field starts in overtype mode with the cursor on the first character: 9 typed on "1200"
    // gives "9200", while after Insert 9 on "12" gives "912". Text beyond four characters is cut,
    // and a full field refuses an insertion. A typed space takes up a cell, which is why
    // overtyping it with 7 gives "71".
    const Case cases[] = {
        {"", "type 0830\nkey Enter", "0830"},
        {"", "type 08301\nkey Enter", "0830"},
        {"1200", "type 9\nkey Enter", "9200"},
        {"1200", "key End\nkey Backspace\ntype 5\nkey Enter", "1205"},
        {"12", "key Insert\ntype 9\nkey Enter", "912"},
        {"1200", "key Delete\nkey Enter", "200"},
        {"1234", "key Right\nkey Right\nkey Insert\ntype 9\nkey Enter", "1234"},
        {"12", "key End\nkey Left\nkey Backspace\nkey Enter", "2"},
        {"", "key Backspace\nkey Delete\nkey Left\nkey Right\nkey F1\nkey Enter", ""},
        {"123456", "key Enter", "1234"},
        {"", "key Space\ntype 1\nkey Home\ntype 7\nkey Enter", "71"},
        {"99", "key Home\nkey Delete\nkey Delete\ntype 1\nkey Enter", "1"},
    };
    for (const auto& c : cases) {
        use_script(c.script);
        // Each case places the cursor again, as the field opens at the cursor position.
        plat::locate(45, 10);
        EXPECT_EQ(plat::edit_field(4, c.initial), c.result) << c.initial << " / " << c.script;
    }
}

TEST_F(EditFieldTest, ShowsTheTextInItsCellsAndLeavesTheRestAlone)
{
    use_script("type 0830\nkey Enter\n");
    EXPECT_EQ(plat::edit_field(4, ""), "0830");
    // The four cells at column 45 of row 10 (x 352-383, y 144-159) in 57 on 0; nothing else changed.
    int changed = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int c = at(x, y);
            const bool inside = x >= 352 && x <= 383 && y >= 144 && y <= 159;
            if (inside) {
                EXPECT_TRUE(c == 57 || c == 0) << x << "," << y;
            } else {
                // Pixels outside the field are only counted, so a stray fill gives one failure
                // instead of thousands.
                changed += c != 9;
            }
        }
    }
    EXPECT_EQ(changed, 0);
}

TEST_F(EditFieldTest, EscapeEndsTheProgramInTextMode)
{
    use_script("type 08\nkey Escape\n");
    // In these tests the end of the program arrives as an exception carrying the exit code, so a
    // normal return from the field must reach FAIL.
    try {
        plat::edit_field(4, "");
        FAIL() << "Escape should end the program";
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.code, 0);
    }
    EXPECT_EQ(plat::mode(), plat::Mode::text80x25);
    EXPECT_EQ(trace_lines(), (std::vector<std::string>{"exit 0"}));
}

TEST_F(AlertTest, LongTextIsWrappedInsideTheScreen)
{
    const auto file = scratch_dir() / "alert_long.png";
    use_script("wait 5\nshot " + file.string() + "\nkey Enter\n");
    plat::set_colour(20);
    plat::fill_box(0, 0, 639, 479);
    const auto before = plat::framebuffer();
    std::string text;
    // The thirty words make 230 characters, or 1840 pixels at 8 per character, far more than the
    // 640 of one screen row.
    for (int i = 0; i < 30; ++i) text += "woord" + std::to_string(i) + " ";
    plat::set_char_height(14);
    EXPECT_EQ(plat::alert(2, text, 1, "oke"), 1);
    EXPECT_EQ(plat::framebuffer(), before);
    testsupport::Image image;
    ASSERT_TRUE(testsupport::load_png(file, image));
    // The corner pixel serves as the reference for the fill, whatever rgb value colour 20 has.
    const auto ground = image.at(0, 0);
    int box_top = -1, box_bottom = -1;
    for (int y = 0; y < 480; ++y) {
        EXPECT_EQ(image.at(0, y), ground) << "the box keeps off the left edge, row " << y;
        EXPECT_EQ(image.at(639, y), ground) << "the box keeps off the right edge, row " << y;
        // Column 320 is the middle of the screen and crosses the centred box, so its first and
        // last differing rows give the top and bottom.
        if (image.at(320, y) != ground) {
            if (box_top < 0) box_top = y;
            box_bottom = y;
        }
    }
    // The one-line box of quit_alert is 94 rows high. If no box were found both values would stay
    // -1 and the test would fail as well.
    EXPECT_GT(box_bottom - box_top, 94) << "taller than a one-line alert: the text took several lines";
}
