// The script language, the virtual clock and the program's end when the script is used up.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <sys/stat.h>

#include "disk_room.h"
#include "large_input.h"
#include "internal.h"
#include "platform_test_env.h"
#include "run_program.h"

using namespace plattest;
using plat::script::Command;

namespace {

// A compact picture of the parsed commands: "key@0:a", "type@0:ab", "move@5:10,20", "click@5:10,20,1",
// "press@5:1", "shot@0:x.png".
std::vector<std::string> summary(const plat::script::Script& s)
{
    auto keys = [](const std::string& text) {
        std::string k;
        for (const char ch : text) {
            if (ch >= 32) {
                k.push_back(ch);
            } else {
                k.append("\\").append(std::to_string(static_cast<unsigned char>(ch)));
            }
        }
        return k;
    };
    std::vector<std::string> out;
    for (const Command& c : s.commands) {
        std::string at = "@";
        at.append(std::to_string(static_cast<int>(c.at_ms))).append(":");
        const std::string point = std::to_string(c.x) + "," + std::to_string(c.y);
        switch (c.kind) {
        case Command::key: out.push_back("key" + at + keys(c.text)); break;
        case Command::type: out.push_back("type" + at + keys(c.text)); break;
        case Command::move: out.push_back("move" + at + point); break;
        case Command::click: out.push_back("click" + at + point + "," + std::to_string(c.buttons)); break;
        case Command::press: out.push_back("press" + at + std::to_string(c.buttons)); break;
        case Command::release: out.push_back("release" + at + std::to_string(c.buttons)); break;
        case Command::shot: out.push_back("shot" + at + c.text); break;
        }
    }
    return out;
}

/** How a script that takes the shot `file` and then waits ends: its status (0 when the shot was written) and what
 *  standard error said. */
struct ShotEnding {
    int code = -1;
    std::string err;
};

ShotEnding take_shot(const std::string& file)
{
    use_script("shot " + file + "\nwait 10\n");
    ShotEnding ending;
    testing::internal::CaptureStderr();
    try {
        for (;;) plat::read_key();
    } catch (const ProgramEnded& end) {
        ending.code = end.code;
    }
    ending.err = testing::internal::GetCapturedStderr();
    return ending;
}

/** Every name under `folder`, with its sub-folders', in order. */
std::vector<std::string> names_under(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(entry.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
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
         {"type@250:08 3", "shot@260:out/a b.png"},
         12 * 3600000,
         260},
        {"click 10 20\nclick 30 40 right\nmove 1 2\npress right\npress\nrelease left\nrelease\nwait 5",
         {"click@0:10,20,1", "click@100:30,40,2", "move@200:1,2", "press@200:2", "press@200:1", "release@200:1",
          "release@200:3"},
         12 * 3600000,
         205},
        {"type \xC3\xA9\xC6\x92\n", {"type@0:\\130\\159"}, 12 * 3600000, 0},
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

// However long its lines, a parsed script is held in a small multiple of its file: a line gives one command at
// most, and a typed text is kept as the text.
TEST(ScriptParse, AParsedScriptTakesAtMostSixteenBytesForEachByteOfItsFile)
{
    const std::size_t many = 1 << 14;
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"one long type line", "type " + std::string(1 << 18, 'x') + "\n"},
        {"clicks", testsupport::repeated("click 1 2\n", many)},
        {"single typed keys", testsupport::repeated("type x\n", many)},
        {"the shortest lines that act", testsupport::repeated("press\n", many)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = testsupport::held_bytes();
        plat::script::Script s;
        plat::script::Error e;
        ASSERT_TRUE(plat::script::parse(c.text, s, e)) << "line " << e.line << ": " << e.message;
        EXPECT_LE(testsupport::held_bytes() - before, 16 * c.text.size());
    }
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

// Runs passes of a program's loop (a keyboard poll, then a mouse read) until the script ends the program, and
// tells what each pass saw that the one before did not: "100 key a", "150 mouse 5,6,2" (whole ms after the start).
// A pass that saw a key and a mouse change at once shows both, joined by " + ".
std::vector<std::string> passes_seen(int before_ms = 0)
{
    const double start = plat::clock_ms();
    plat::MouseState last = plat::mouse();
    std::vector<std::string> seen;
    try {
        if (before_ms > 0) plat::tone(200, static_cast<int>(std::ceil(before_ms / plat::tick_ms)));
        for (int pass = 0; pass < 100000; ++pass) {
            const std::string key = plat::read_key();
            const plat::MouseState m = plat::mouse();
            std::vector<std::string> what;
            if (!key.empty()) what.push_back("key " + std::string(key[0] == '\0' ? '#' + std::to_string(key[1]) : key));
            if (m.x != last.x || m.y != last.y || m.buttons != last.buttons) {
                what.push_back("mouse " + std::to_string(m.x) + "," + std::to_string(m.y) + "," + std::to_string(m.buttons));
            }
            last = m;
            if (what.empty()) continue;
            std::string line = std::to_string(static_cast<long>(std::floor(plat::clock_ms() - start)));
            for (std::size_t i = 0; i < what.size(); ++i) line += (i == 0 ? " " : " + ") + what[i];
            seen.push_back(line);
        }
    } catch (const ProgramEnded&) {
    }
    return seen;
}

TEST_F(VirtualClock, EveryCommandReachesTheProgramInAPassOfItsOwnAndWaitsAreExact)
{
    struct Case {
        const char* script;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        // Two clicks with no wait between: the first one's release and the second one's press in passes apart.
        {"click 10 20\nclick 30 40\n",
         {"0 mouse 10,20,0", "0 mouse 10,20,1", "100 mouse 10,20,0", "100 mouse 30,40,0", "100 mouse 30,40,1",
          "200 mouse 30,40,0"}},
        // A key and then at once a click: the key's pass does not see the click.
        {"key F3\nclick 50 60\n", {"0 key #61", "0 mouse 50,60,0", "0 mouse 50,60,1", "100 mouse 50,60,0"}},
        {"click 700 20\nwait 50\nclick 5 6 right\nmove 1 2\npress left\npress right\nrelease\n",
         {"0 mouse 639,20,0", "0 mouse 639,20,1", "100 mouse 639,20,0", "150 mouse 5,6,0", "150 mouse 5,6,2",
          "250 mouse 5,6,0", "250 mouse 1,2,0", "250 mouse 1,2,1", "250 mouse 1,2,3", "250 mouse 1,2,0"}},
        {"key a\nwait 50\nkey b\ntype cd\nwait 7\nkey e\nmove 3 3\nkey f\n",
         {"0 key a", "50 key b", "50 key c", "50 key d", "57 key e", "57 mouse 3,3,0", "57 key f"}},
        {"press right\nkey x\nrelease right\nwait 1\npress left\nwait 2\nrelease\n",
         {"0 mouse 0,0,2", "0 key x", "0 mouse 0,0,0", "1 mouse 0,0,1", "3 mouse 0,0,0"}},
    };
    for (const auto& c : cases) {
        use_script(c.script);
        EXPECT_EQ(passes_seen(), c.seen) << c.script;
    }
}

TEST_F(VirtualClock, CommandsDueDuringAToneFollowInPassesOfTheirOwnAndLaterOnesKeepTheirTimes)
{
    // The tone lasts 3 ticks (165 ms): the click, its release and the key all came due meanwhile.
    use_script("wait 10\nclick 5 5\nkey x\nwait 300\nkey y\n");
    EXPECT_EQ(passes_seen(150), (std::vector<std::string>{"164 mouse 5,5,0", "164 mouse 5,5,1", "164 mouse 5,5,0",
                                                          "164 key x", "410 key y"}));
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

// A key wait on a screen that reports a failure ends a used-up script with the status the key would have led to;
// a key that comes is returned as by wait_key, and the next plain wait ends with 0 again.
TEST_F(VirtualClock, AScriptUsedUpInAFailuresKeyWaitEndsWithThatFailuresStatus)
{
    const struct {
        const char* name;
        int end_status;  // -1: a plain wait_key
        int ends_with;
    } cases[] = {{"error 53", 53, 53}, {"a failure", plat::exit_status::failure, 1}, {"a plain key wait", -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(trace_file(), std::ios::trunc) << "";
        use_script("key a\nwait 30\n");
        EXPECT_EQ(c.end_status < 0 ? plat::wait_key() : plat::wait_key_then_end(c.end_status), "a");
        try {
            if (c.end_status < 0) plat::wait_key();
            else plat::wait_key_then_end(c.end_status);
            FAIL() << "the program should have ended";
        } catch (const ProgramEnded& end) {
            EXPECT_EQ(end.code, c.ends_with);
        }
        EXPECT_EQ(trace_lines(), std::vector<std::string>{"exit " + std::to_string(c.ends_with)});
    }
    use_script("wait 5\n");
    try {
        plat::wait_key();
        FAIL() << "the program should have ended";
    } catch (const ProgramEnded& end) {
        EXPECT_EQ(end.code, 0) << "the failure's status is not kept for later waits";
    }
}

// A screenshot that cannot be written whole (a full disk) leaves the earlier picture of its name as it was and no
// half-written file beside it, and is said in one line of our own.
TEST_F(VirtualClock, AShotThatCannotBeWrittenLeavesTheEarlierPictureWhole)
{
    const auto folder = scratch_dir() / "shots_full";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "panel.png";
    ASSERT_TRUE(plat::write_png(file.string()));
    const std::string earlier = testsupport::read_file(file);
    // Noise makes a picture far larger than the room left.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            plat::set_colour(plat::random(16));
            plat::point(x, y);
        }
    }
    use_script("wait 2\nshot " + file.string() + "\nwait 10\nkey a\n");
    testing::internal::CaptureStderr();
    int code = -1;
    {
        const testsupport::DiskRoom room(16384);
        try {
            for (int i = 0; i < 5; ++i) plat::read_key();
        } catch (const ProgramEnded& end) {
            code = end.code;
        }
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, plat::exit_status::script_or_record_failed);
    EXPECT_EQ(err, "script:2: cannot write the screenshot " + file.string() + " (File too large)\n");
    EXPECT_TRUE(testsupport::read_file(file) == earlier) << "the earlier picture is whole";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"panel.png"}) << "no temporary file is left";

    std::string why;
    ASSERT_TRUE(plat::write_png(file.string(), &why)) << why;
    EXPECT_NE(testsupport::read_file(file), earlier) << "with room, the new picture takes the name";
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::others_read,
              std::filesystem::perms::others_read)
        << "an ordinary file, not one private to its writer";
}

// The temporary file of a picture is made by the folder's own descriptor under a short name, so that any name the
// folder takes and any path the system takes can be written; one they do not take fails with the system's reason.
// A symbolic link is never replaced: the picture goes to the file that the link, or a chain of links, leads to, and
// is made there when nothing is there yet, as a shell's ">" would make it.
TEST_F(VirtualClock, APictureTakesEveryNameItsFolderTakes)
{
    namespace fs = std::filesystem;
    const auto folder = scratch_dir() / "long_names";
    // A short name in nested folders, made here, that make the whole path `length` bytes long.
    const auto path_of_length = [&](std::size_t length) {
        const std::string name = "p.png";
        // Folders of up to 200 bytes and a "/" each, as near the same length as they come.
        const std::size_t left = length - folder.string().size() - 1 - name.size(), parts = (left + 200) / 201;
        std::string folders;
        for (std::size_t i = 0; i < parts; ++i)
            folders += std::string(left / parts + (i < left % parts ? 1 : 0) - 1, 'd') + "/";
        fs::create_directories(folder / folders);
        EXPECT_EQ((folder / folders / name).string().size(), length);
        return folders + name;
    };
    const auto links_under = [&] {
        std::vector<std::string> links;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_symlink()) links.push_back(entry.path().lexically_relative(folder).string());
        std::sort(links.begin(), links.end());
        return links;
    };
    const struct {
        const char* name;
        std::function<std::string()> make;  // makes what the case needs in the folder, and gives the shot's name
        const char* why;
        const char* picture;  // where the picture is then, when not at the shot's name
    } cases[] = {
        {"a name of 249 bytes", [] { return std::string(245, 'a') + ".png"; }, "", nullptr},
        {"a name of 255 bytes", [] { return std::string(251, 'a') + ".png"; }, "", nullptr},
        {"a name of 256 bytes", [] { return std::string(252, 'a') + ".png"; }, "File name too long", nullptr},
        {"a path of 4090 bytes", [&] { return path_of_length(4090); }, "", nullptr},
        {"a path of 4095 bytes", [&] { return path_of_length(4095); }, "", nullptr},
        {"a path of 4096 bytes", [&] { return path_of_length(4096); }, "File name too long", nullptr},
        {"a link to a picture",
         [&] {
             std::ofstream(folder / "old.png") << "an earlier picture";
             fs::create_symlink(folder / "old.png", folder / "a.png");
             return "a.png";
         },
         "", "old.png"},
        {"a chain of links, the second in a folder of its own",
         [&] {
             fs::create_directory(folder / "sub");
             std::ofstream(folder / "sub" / "c.png") << "an earlier picture";
             fs::create_symlink("c.png", folder / "sub" / "b.png");
             fs::create_symlink("sub/b.png", folder / "a.png");
             return "a.png";
         },
         "", "sub/c.png"},
        {"a link that leads to nothing yet",
         [&] {
             fs::create_symlink("new.png", folder / "a.png");
             return "a.png";
         },
         "", "new.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string name = c.make();
        const std::string picture = c.picture ? c.picture : name;
        std::vector<std::string> names = names_under(folder);
        if (*c.why == '\0' && !fs::exists(folder / picture)) names.push_back(picture);
        std::sort(names.begin(), names.end());
        const std::vector<std::string> links = links_under();
        std::string why;
        EXPECT_EQ(plat::write_png((folder / name).string(), &why), *c.why == '\0');
        EXPECT_EQ(why, c.why);
        testsupport::Image image;
        EXPECT_EQ(testsupport::load_png(folder / picture, image), *c.why == '\0');
        EXPECT_EQ(names_under(folder), names) << "no temporary file is left";
        EXPECT_EQ(links_under(), links) << "every link stays a link";
    }
}

// A picture replaces an earlier one only where writing it in place would have been allowed: a file without a
// write bit is refused, for root too, and stays as it was; a replaced picture keeps its mode, a new one has that
// of an ordinary new file.
TEST_F(VirtualClock, AWriteProtectedPictureIsRefusedAndAReplacedOneKeepsItsMode)
{
    const auto file = scratch_dir() / "protected" / "a.png";
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const struct {
        int mode;  ///< of the picture there before, -1 for none
        const char* why;
        int mode_after;
    } cases[] = {
        {0444, "Permission denied", 0444}, {0640, nullptr, 0640}, {-1, nullptr, static_cast<int>(0666 & ~mask)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        std::filesystem::remove_all(file.parent_path());
        std::filesystem::create_directories(file.parent_path());
        const std::string earlier = "not yet a picture";
        if (c.mode >= 0) {
            std::ofstream(file) << earlier;
            ::chmod(file.c_str(), static_cast<mode_t>(c.mode));
        }
        const ShotEnding ending = take_shot(file.string());
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(static_cast<int>(after.st_mode & 07777), c.mode_after);
        if (c.why) {
            EXPECT_EQ(ending.code, plat::exit_status::script_or_record_failed);
            EXPECT_EQ(ending.err, "script:1: cannot write the screenshot " + file.string() + " (" + c.why + ")\n");
            EXPECT_TRUE(testsupport::read_file(file) == earlier) << "the earlier file is as it was";
        } else {
            EXPECT_EQ(ending.code, 0) << ending.err;
            testsupport::Image image;
            EXPECT_TRUE(testsupport::load_png(file, image));
        }
        EXPECT_EQ(names_under(file.parent_path()), std::vector<std::string>{"a.png"});
    }
}

// Only a regular file is an earlier picture: a FIFO, a device or a folder of the shot's name stays what it is, and
// so do the one a link leads to and the link; a link that leads round to itself leads to nothing.
TEST_F(VirtualClock, WhatIsNoRegularFileIsNeverReplacedByAPicture)
{
    const auto base = scratch_dir() / "no_picture";
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::filesystem::file_type type;
        const char* why;
    } cases[] = {
        {"a FIFO", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         std::filesystem::file_type::fifo, "not a regular file"},
        {"a device through a link", [](const auto& path) { std::filesystem::create_symlink("/dev/null", path); },
         std::filesystem::file_type::character, "not a regular file"},
        {"a folder", [](const auto& path) { std::filesystem::create_directory(path); },
         std::filesystem::file_type::directory, "Is a directory"},
        {"a FIFO through a chain of links",
         [](const auto& path) {
             ASSERT_EQ(::mkfifo((path.parent_path() / "fifo").c_str(), 0644), 0);
             std::filesystem::create_symlink("fifo", path.parent_path() / "b");
             std::filesystem::create_symlink("b", path);
         },
         std::filesystem::file_type::fifo, "not a regular file"},
        {"a folder through a link",
         [](const auto& path) {
             std::filesystem::create_directory(path.parent_path() / "sub");
             std::filesystem::create_symlink("sub", path);
         },
         std::filesystem::file_type::directory, "Is a directory"},
        {"a link that leads round to itself", [](const auto& path) { std::filesystem::create_symlink("a.png", path); },
         std::filesystem::file_type::none, "Too many levels of symbolic links"},
        {"a pipe through the system's own link to a descriptor, as /dev/stdout is",
         [](const auto& path) {
             static int ends[2] = {-1, -1};  // one pipe for the whole test program, open to its end
             if (ends[0] < 0) {
                 ASSERT_EQ(::pipe(ends), 0);
             }
             std::filesystem::create_symlink("/proc/self/fd/" + std::to_string(ends[1]), path);
         },
         std::filesystem::file_type::fifo, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base);
        const auto file = base / "a.png";
        c.make(file);
        const std::vector<std::string> before = names_under(base);
        const std::filesystem::file_type name_type = std::filesystem::symlink_status(file).type();
        const ShotEnding ending = take_shot(file.string());
        EXPECT_EQ(ending.code, plat::exit_status::script_or_record_failed);
        EXPECT_EQ(ending.err, "script:1: cannot write the screenshot " + file.string() + " (" + c.why + ")\n");
        std::error_code nothing_there;
        EXPECT_EQ(std::filesystem::status(file, nothing_there).type(), c.type);
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), name_type) << "a link stays a link";
        EXPECT_EQ(names_under(base), before) << "no temporary file is left";
    }
}

// A shot that fails leaves nothing that was not there before: the folders it made for itself go again, innermost
// first, and folders that were there stay.
TEST_F(VirtualClock, AFailedShotRemovesTheFoldersItMadeAndNoOthers)
{
    const auto base = scratch_dir() / "shot_folders";
    const struct {
        std::string shot;
        std::string why;
    } cases[] = {
        {"sub/", "Is a directory"},
        {"new/deeper/", "Is a directory"},
        {"old/new/", "Is a directory"},
        {"old/inside/", "Is a directory"},
        {"new/" + std::string(300, 'n') + "/x.png", "File name too long"},
        {"old/plain/x.png", "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "old" / "inside");
        std::ofstream(base / "old" / "plain") << "a file, not a folder";
        const std::vector<std::string> before = names_under(base);
        const ShotEnding ending = take_shot((base / c.shot).string());
        EXPECT_EQ(ending.code, plat::exit_status::script_or_record_failed);
        EXPECT_EQ(ending.err,
                  "script:1: cannot write the screenshot " + (base / c.shot).string() + " (" + c.why + ")\n");
        EXPECT_EQ(names_under(base), before);
    }
}

// A trace that does not close cleanly may not hold what was written to it: a run that would have passed ends
// with 2, and a line after the closing names that status, so that the trace's last line is what is returned.
TEST(TraceClosing, ATraceThatFailsToCloseTurnsASuccessIntoTwoAndSaysSo)
{
    start_platform();
    auto& machine = plat::detail::machine;
    const auto saved_trace = machine.trace;
    const auto saved_path = machine.trace_path;
    const struct {
        int code;
        int returned;
        std::vector<std::string> appended;
    } cases[] = {{0, 2, {"exit 2"}}, {1, 1, {}}, {53, 53, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto path = scratch_dir() / "closing.trace";
        std::ofstream(path, std::ios::trunc) << "exit " << c.code << "\n";
        cookie_io_functions_t failing_close{};
        failing_close.write = [](void*, const char*, std::size_t size) -> ssize_t { return static_cast<ssize_t>(size); };
        failing_close.close = [](void*) {
            errno = EIO;
            return -1;
        };
        machine.trace = fopencookie(nullptr, "w", failing_close);
        ASSERT_NE(machine.trace, nullptr);
        machine.trace_path = path.string();
        machine.trace_lost = false;
        testing::internal::CaptureStderr();
        EXPECT_EQ(plat::detail::close_trace_at_exit(c.code), c.returned);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), path.string() + ": cannot write the trace (Input/output error)\n");
        std::vector<std::string> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::vector<std::string> expected{"exit " + std::to_string(c.code)};
        expected.insert(expected.end(), c.appended.begin(), c.appended.end());
        EXPECT_EQ(lines, expected);
    }
    machine.trace = saved_trace;
    machine.trace_path = saved_path;
    machine.trace_lost = false;
}

TEST_F(VirtualClock, IdleUntilJumpsToTheDeadlineOrTheNextCommandWhicheverComesFirst)
{
    constexpr double forever = std::numeric_limits<double>::infinity();
    struct Call {
        double deadline;  ///< ms after the clock at the call
        int steps;        ///< what idle_until returns, and how far the clock moves
    };
    struct Case {
        const char* what;
        const char* script;
        std::function<void()> before;  ///< what happens before the calls
        std::vector<Call> calls;
        const char* next_key;  ///< what the poll after the calls gives; nullptr: the program ends there
    };
    const auto nothing = [] {};
    const auto poll = [] { plat::read_key(); };
    const auto key_waiting = [] { plat::detail::machine.keys.push_back("b"); };
    const Case cases[] = {
        {"deadline first", "wait 100\nkey a\n", nothing, {{30, 30}, {30, 30}}, ""},
        {"command first", "wait 100\nkey a\n", nothing, {{500, 100}}, "a"},
        {"a part of a ms reaches the first poll past it", "wait 100\nkey a\n", nothing, {{10.5, 11}}, ""},
        {"deadline passed", "wait 100\nkey a\n", nothing, {{-5, 0}, {0, 0}}, ""},
        {"no deadline: the next command", "wait 250\nkey q\n", nothing, {{forever, 250}}, "q"},
        {"a key waiting", "wait 100\n", key_waiting, {{50, 0}}, "b"},
        {"a mouse change wakes once", "move 10 10\nwait 100\n", poll, {{50, 0}, {50, 50}}, ""},
        {"no command left: the script's end", "key a\nwait 200\n", poll, {{1000, 200}}, nullptr},
        {"no command left and no deadline: left to the polls", "key a\nwait 200\n", poll, {{forever, 0}}, ""},
    };
    for (const auto& c : cases) {
        use_script(c.script);
        c.before();
        for (const Call& call : c.calls) {
            const double before = plat::clock_ms();
            EXPECT_EQ(plat::idle_until(before + call.deadline), call.steps) << c.what;
            EXPECT_EQ(plat::clock_ms(), before + call.steps) << c.what;
        }
        if (c.next_key != nullptr) {
            EXPECT_EQ(plat::read_key(), c.next_key) << c.what;
            continue;
        }
        try {
            plat::read_key();
            ADD_FAILURE() << c.what << ": the program should have ended";
        } catch (const ProgramEnded&) {
        }
    }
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
