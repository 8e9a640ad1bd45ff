// The random generator, the code page 437 conversions and the list of exit statuses.
#include "platform_test_env.h"

#include <regex>
#include <set>

using namespace plattest;

TEST(Random, FirstValuesForSeedOne)
{
    plat::seed_random(1);
    const int expected[] = {25, 58, 15, 76, 97};  // 100 x the upper 16 bits / 65536
    for (const int e : expected) EXPECT_EQ(plat::random(100), e);
    EXPECT_EQ(plat::random_seed(), 4182499122u);
    plat::seed_random(1);
    EXPECT_EQ(plat::random(65536), 16838);
    EXPECT_EQ(plat::random(65536), 38526) << "the upper 16 bits, bit 31 included";
    EXPECT_EQ(plat::random(1), 0);
    for (int i = 0; i < 1000; ++i) {
        const int r = plat::random(20000);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 20000);
    }
}

TEST(Cp437, RoundTripOfTheSystemsCharacters)
{
    struct Case {
        const char* utf8;
        unsigned char code;
    };
    const Case cases[] = {{"\xC3\xA9", 130},     {"\xC6\x92", 159},     {"\xE2\x86\x91", 24},  {"\xE2\x86\x93", 25},
                          {"\xE2\x95\x94", 0xC9}, {"\xE2\x95\x90", 0xCD}, {"\xE2\x95\x97", 0xBB}, {"\xE2\x95\x91", 0xBA},
                          {"\xE2\x95\x9A", 0xC8}, {"\xE2\x95\x9D", 0xBC}, {"\xE2\x94\x80", 0xC4}, {"\xE2\x94\x82", 0xB3},
                          {"\xE2\x96\x88", 0xDB}, {"\xC3\xBC", 0x81},     {"\xC2\xA0", 0xFF},     {"\xE2\x8C\x82", 0x7F}};
    for (const auto& c : cases) {
        EXPECT_EQ(plat::cp437(c.utf8), std::string(1, static_cast<char>(c.code))) << c.utf8;
        if (c.code >= 32) {
            EXPECT_EQ(plat::utf8(std::string(1, static_cast<char>(c.code))), c.utf8) << int(c.code);
        }
    }
    // Every code maps to a character that maps back to it.
    for (int c = 1; c < 256; ++c) EXPECT_EQ(plat::unicode_to_cp437(plat::cp437_to_unicode(static_cast<unsigned char>(c))), c);
}

TEST(Cp437, ControlCharactersStayAndUnknownsBecomeQuestionMarks)
{
    EXPECT_EQ(plat::cp437("a\nb\x07\x1b"), "a\nb\x07\x1b");
    EXPECT_EQ(plat::utf8("a\nb\x07"), "a\nb\x07");
    EXPECT_EQ(plat::cp437("\xE2\x82\xAC"), "?") << "the euro sign has no code";
    EXPECT_EQ(plat::cp437("x\xFFy"), "x?y") << "a broken byte";
    EXPECT_EQ(plat::cp437("\xC3"), "?") << "a cut-off sequence";
    EXPECT_EQ(plat::cp437("Salaris: \xC6\x92 "), "Salaris: \x9F ");
    EXPECT_EQ(plat::cp437_to_unicode(24), U'\u2191');
    EXPECT_EQ(plat::unicode_to_cp437(U'\u20AC'), '?');
}

// The README's table of exit statuses lists the statuses of the one list, in its order, and no other.
TEST(ExitStatus, TheReadmeTableFollowsTheList)
{
    namespace es = plat::exit_status;
    const std::vector<std::string> listed = {
        std::to_string(es::normal),
        std::to_string(es::failure),
        std::to_string(es::script_or_record_failed),
        std::to_string(es::no_window),
        std::to_string(es::out_of_data) + ", " + std::to_string(es::subscript_out_of_range),
        std::to_string(es::replay_error_lowest) + " to " + std::to_string(es::replay_error_highest),
    };
    std::ifstream readme(std::string(STELVORA_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme.is_open());
    std::vector<std::string> in_table;
    bool table = false;
    for (std::string line; std::getline(readme, line);) {
        if (line == "| status | meaning |") table = true;
        else if (table && line.empty()) break;
        else if (table && line.starts_with("| ") && !line.starts_with("|---"))
            in_table.push_back(line.substr(2, line.find(" |", 2) - 2));
    }
    EXPECT_EQ(in_table, listed);

    // Every status of the list, read from the list itself, is in the table, and the table has no other: a status
    // added to the list and not to the table is found.
    std::ifstream header(std::string(STELVORA_SOURCE_DIR) + "/platform/exit_status.h");
    ASSERT_TRUE(header.is_open());
    const std::regex constant(R"(constexpr int \w+ = (\d+);)");
    std::set<int> in_list;
    for (std::string line; std::getline(header, line);)
        if (std::smatch m; std::regex_search(line, m, constant)) in_list.insert(std::stoi(m[1]));
    std::set<int> tabled;
    const std::regex number(R"(\d+)");
    for (const std::string& row : in_table)
        for (std::sregex_iterator it(row.begin(), row.end(), number), end; it != end; ++it) tabled.insert(std::stoi(it->str()));
    EXPECT_EQ(tabled, in_list);
}
