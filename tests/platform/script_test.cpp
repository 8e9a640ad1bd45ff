// The script language, the virtual clock and the program's end when the script is used up.
#include <cmath>

#include "platform_test_env.h"
#include "run_program.h"

using namespace plattest;
using plat::script::Command;

namespace {

// A compact picture of the parsed commands: "key@0:a", "move@5:10,20", "press@5:1", "shot@0:x.png".
std::vector<std::string> summary(const plat::script::Script& s)
{
    std::vector<std::string> out;
    for (const Command& c : s.commands) {
        std::string at = "@";
        at.append(std::to_string(static_cast<int>(c.at_ms))).append(":");
        switch (c.kind) {
        case Command::key: {
            std::string k;
            for (const char ch : c.text) {
                if (ch >= 32) {
                    k.push_back(ch);
                } else {
                    k.append("\\").append(std::to_string(static_cast<unsigned char>(ch)));
                }
            }
            out.push_back("key" + at + k);
            break;
        }
        case Command::move: out.push_back("move" + at + std::to_string(c.x) + "," + std::to_string(c.y)); break;
        case Command::press: out.push_back("press" + at + std::to_string(c.buttons)); break;
        case Command::release: out.push_back("release" + at + std::to_string(c.buttons)); break;
        case Command::shot: out.push_back("shot" + at + c.file); break;
        }
    }
    return out;
}

}  // namespace

TEST(ScriptParse, ValidScripts)
{
    struct Case {
        const char* text;
        std::vector<std::string> commands;
        int start_ms;
        double end_ms;
    };
    const Case cases[] = {
        {"", {}, 12 * 3600000, 0},
        {"# comment\n\n   \nstart 08:30:05\n", {}, (8 * 3600 + 30 * 60 + 5) * 1000, 0},
        {"start 23:59:59 29.02.2024\r\nkey a\r\n", {"key@0:a"}, 86399000, 0},
        {"key Enter\nkey escape\nkey F1\nkey F12\nkey Space\nkey  \nkey Up\nkey #",
         {"key@0:\\13", "key@0:\\27", "key@0:\\0;", "key@0:\\0\\134", "key@0: ", "key@0: ", "key@0:\\0H", "key@0:#"},
         12 * 3600000,
         0},
        {"wait 250\ntype 08 3\nwait 10\nshot out/a b.png  ",
         {"key@250:0", "key@250:8", "key@250: ", "key@250:3", "shot@260:out/a b.png"},
         12 * 3600000,
         260},
        {"click 10 20\nclick 30 40 right\nmove 1 2\npress right\npress\nrelease left\nrelease\nwait 5",
         {"move@0:10,20", "press@0:1", "release@100:1", "move@100:30,40", "press@100:2", "release@200:2", "move@200:1,2",
          "press@200:2", "press@200:1", "release@200:1", "release@200:3"},
         12 * 3600000,
         205},
        {"type \xC3\xA9\xC6\x92\n", {"key@0:\\130", "key@0:\\159"}, 12 * 3600000, 0},
    };
    for (const auto& c : cases) {
        plat::script::Script s;
        plat::script::Error e;
        ASSERT_TRUE(plat::script::parse(c.text, s, e)) << c.text << " -> line " << e.line << ": " << e.message;
        EXPECT_EQ(summary(s), c.commands) << c.text;
        EXPECT_EQ(s.start_ms, c.start_ms) << c.text;
        EXPECT_EQ(s.end_ms, c.end_ms) << c.text;
    }
    plat::script::Script s;
    plat::script::Error e;
    ASSERT_TRUE(plat::script::parse("start 06:00:00 31.12.1999\nseed 4294967295\n", s, e));
    EXPECT_EQ(s.seed, 4294967295u);
    EXPECT_EQ(s.day, 31);
    EXPECT_EQ(s.month, 12);
    EXPECT_EQ(s.year, 1999);
}

TEST(ScriptParse, ErrorsNameTheLine)
{
    struct Case {
        const char* text;
        int line;
        const char* message_part;
    };
    const Case cases[] = {
        {"jump 3", 1, "unknown command \"jump\""},
        {"key a\nstart 10:00:00", 2, "start must be the first command"},
        {"start 24:00:00", 1, "bad time"},
        {"start 10:60:00", 1, "bad time"},
        {"start 10:00", 1, "bad time"},
        {"start 10:00:00 29.02.2023", 1, "bad date"},
        {"start 10:00:00 1.1.00", 1, "bad date"},
        {"start", 1, "start needs"},
        {"# c\n\nwait -5", 3, "wait needs"},
        {"wait 1.5", 1, "wait needs"},
        {"wait", 1, "wait needs"},
        {"seed 4294967296", 1, "seed needs"},
        {"seed x", 1, "seed needs"},
        {"key Enterr", 1, "unknown key"},
        {"key", 1, "unknown key"},
        {"type", 1, "type needs a text"},
        {"click 10", 1, "click needs X Y"},
        {"click 10 20 middle", 1, "unknown button"},
        {"move 10 -2", 1, "move needs X Y"},
        {"move 1 2 3", 1, "move needs X Y"},
        {"press up", 1, "unknown button"},
        {"release left right", 1, "release takes"},
        {"shot   ", 1, "shot needs a file name"},
        {"Key a", 1, "unknown command"},
    };
    for (const auto& c : cases) {
        plat::script::Script s;
        plat::script::Error e;
        EXPECT_FALSE(plat::script::parse(c.text, s, e)) << c.text;
        EXPECT_EQ(e.line, c.line) << c.text;
        EXPECT_NE(e.message.find(c.message_part), std::string::npos) << c.text << " -> " << e.message;
    }
}

TEST(ScriptParse, KeyNames)
{
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {{"Enter", 13},          {"Escape", 27},         {"Space", 32},         {"Backspace", 8},
                          {"Tab", 9},             {"Insert", 0x5200},     {"Delete", 0x5300},    {"Home", 0x4700},
                          {"End", 0x4F00},        {"PageUp", 0x4900},     {"PageDown", 0x5100},  {"Up", 0x4800},
                          {"Down", 0x5000},       {"Left", 0x4B00},       {"Right", 0x4D00},     {"F1", 0x3B00},
                          {"F2", 0x3C00},         {"F3", 0x3D00},         {"F5", 0x3F00},        {"F6", 0x4000},
                          {"F10", 0x4400},        {"F11", 0x8500},        {"F12", 0x8600},       {"P", 'P'},
                          {"p", 'p'},             {"\xC3\xA9", 130},      {"pageup", 0x4900},    {"F13", 0},
                          {"ab", 0}};
    for (const auto& c : cases) EXPECT_EQ(plat::key_code(plat::script::key_text(c.name)), c.code) << c.name;
    EXPECT_EQ(plat::key_code(""), 0);
    EXPECT_EQ(plat::key_code(std::string{'\0', '\x3B'}), 0x3B00);
}

using VirtualClock = PlatformTest;

TEST_F(VirtualClock, StartsAtTheScriptTimeAndMovesOnlyByPollsWaitsAndTones)
{
    use_script("start 09:30:00 15.03.2024\nwait 100000\n");
    const double start = 9.5 * 3600000;
    EXPECT_EQ(plat::clock_ms(), start);
    EXPECT_EQ(plat::time_text(), "09:30:00");
    EXPECT_EQ(plat::date_text(), "15.03.2024");
    plat::mouse();
    plat::set_mode(plat::Mode::vga640x480);
    plat::print("x");
    EXPECT_EQ(plat::clock_ms(), start) << "drawing and mouse reads take no time";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(plat::read_key(), "");
    EXPECT_EQ(plat::clock_ms(), start + 5);
    plat::tone(200, 3);
    EXPECT_NEAR(plat::clock_ms(), start + 5 + 3 * 1000 / 18.2, 1e-6);
    plat::wait_ticks(182);
    EXPECT_NEAR(plat::clock_ms(), start + 5 + 185 * 1000 / 18.2, 1e-6);
    EXPECT_EQ(plat::time_text(), "09:30:10");
    EXPECT_EQ(trace_lines(), (std::vector<std::string>{"tone 200 3"}));
}

TEST_F(VirtualClock, KeysArriveWhenTheirTimeComesAndWaitingKeysTakeNoTime)
{
    use_script("key a\nkey b\nwait 10\nkey c\n");
    const double start = plat::clock_ms();
    EXPECT_EQ(plat::read_key(), "a");
    EXPECT_EQ(plat::read_key(), "b");
    EXPECT_EQ(plat::clock_ms(), start);
    int empty_polls = 0;
    std::string key;
    while ((key = plat::read_key()).empty()) ++empty_polls;
    EXPECT_EQ(key, "c");
    EXPECT_EQ(empty_polls, 10);
    EXPECT_EQ(plat::clock_ms(), start + 10);
}

TEST_F(VirtualClock, KeysTypedDuringAToneWaitInTheQueue)
{
    use_script("wait 20\ntype xy\nwait 1000\nkey z\n");
    const double start = plat::clock_ms();
    plat::tone(400, 1);
    EXPECT_EQ(plat::read_key(), "x");
    EXPECT_EQ(plat::read_key(), "y");
    EXPECT_EQ(plat::wait_key(), "z") << "a key wait moves the clock to the next key";
    EXPECT_EQ(plat::clock_ms(), start + 1020);
}

TEST_F(VirtualClock, ClickPressesForOneHundredMilliseconds)
{
    use_script("click 700 20\nwait 50\nclick 5 6 right\nmove 1 2\npress left\npress right\nrelease\n");
    plat::MouseState m = plat::mouse();
    EXPECT_EQ(m.x, 639) << "clamped to the screen";
    EXPECT_EQ(m.y, 20);
    EXPECT_EQ(m.buttons, 1);
    const double start = plat::clock_ms();
    while (plat::mouse().buttons == 1) plat::read_key();
    EXPECT_EQ(plat::clock_ms(), start + 100);
    while (plat::mouse().buttons == 0) plat::read_key();
    EXPECT_EQ(plat::clock_ms(), start + 150);
    EXPECT_EQ(plat::mouse().buttons, 2);
    EXPECT_EQ(plat::mouse().x, 5);
    while (plat::mouse().buttons == 2) plat::read_key();
    EXPECT_EQ(plat::clock_ms(), start + 250);
    // move, press left, press right and release all happen at once at 250 ms: the last state shows.
    m = plat::mouse();
    EXPECT_EQ(m.buttons, 0);
    EXPECT_EQ(m.x, 1);
    EXPECT_EQ(m.y, 2);
}

TEST_F(VirtualClock, UsedUpScriptEndsTheProgramAtTheNextPoll)
{
    use_script("key a\nwait 3\n");
    EXPECT_EQ(plat::read_key(), "a");
    EXPECT_EQ(plat::read_key(), "");
    EXPECT_EQ(plat::read_key(), "");
    EXPECT_EQ(plat::read_key(), "") << "the trailing wait keeps the script going";
    try {
        plat::read_key();
        FAIL() << "the program should have ended";
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.code, 0);
    }
    EXPECT_EQ(trace_lines(), (std::vector<std::string>{"exit 0"}));

    use_script("wait 40\n");
    try {
        plat::wait_key();
        FAIL() << "the program should have ended";
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.code, 0);
    }
    EXPECT_EQ(plat::clock_ms(), 12 * 3600000 + 40);
}

TEST_F(VirtualClock, ClockPassesMidnightWithoutWrapping)
{
    use_script("start 23:59:59 31.12.1999\nwait 5000\n");
    plat::wait_ticks(19);
    EXPECT_GT(plat::clock_ms(), 86400000.0);
    EXPECT_EQ(plat::time_text(), "00:00:00");
    EXPECT_EQ(plat::date_text(), "01.01.2000");
    EXPECT_NEAR(plat::clock_seconds(), plat::clock_ms() / 1000, 1e-9);
}

TEST_F(VirtualClock, SeedComesFromTheScript)
{
    use_script("seed 77\n");
    EXPECT_EQ(plat::random_seed(), 77u);
    use_script("");
    EXPECT_EQ(plat::random_seed(), 1u);
}

TEST_F(VirtualClock, ShotWritesTheScreenThroughThePalette)
{
    const auto file = scratch_dir() / "shot_test.png";
    std::filesystem::remove(file);
    use_script("wait 2\nshot " + file.string() + "\n");
    plat::set_mode(plat::Mode::ega640x350);
    plat::set_palette(5, 63, 32, 1);
    plat::set_colour(5);
    plat::point(3, 4);
    plat::read_key();
    plat::read_key();
    testsupport::Image image;
    ASSERT_TRUE(testsupport::load_png(file, image));
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 350);
    EXPECT_EQ(image.at(3, 4), (std::array<std::uint8_t, 3>{255, 130, 4}));
    EXPECT_EQ(image.at(0, 0), (std::array<std::uint8_t, 3>{0, 0, 0}));
}
