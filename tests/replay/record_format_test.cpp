/** @file record_format_test.cpp The record fields, name order, time parsing, pen-move parser and item splitting shared by lograp and its data tool. */
#include <gtest/gtest.h>

#include "item_reader.h"
#include "pen_moves.h"
#include "record_format.h"

namespace rf = replay_format;

// The window record's y takes bytes 12 and 13, low byte first: -660 is 0xFD6C in two's complement,
// so 0x6C comes before 0xFD. The same buffer then serves for a signal field, which works because
// the accessors take plain bytes and a field, not a record type.
TEST(RecordFields, SixteenBitNumbersAreLittleEndianAtAnyOffsetAndRefusedWhenTooLarge) {
    std::uint8_t r[rf::window::length];
    // A filler that is neither zero nor blank makes a stray write visible in the check of byte 11.
    std::fill(std::begin(r), std::end(r), 0xAA);
    ASSERT_TRUE(rf::put_int16(r, rf::window::y, -660));
    EXPECT_EQ(r[12], 0x6C);
    EXPECT_EQ(r[13], 0xFD);
    EXPECT_EQ(rf::get_int16(r, rf::window::y), -660);
    for (int v : {-32768, -1, 0, 1, 32767}) {
        ASSERT_TRUE(rf::put_int16(r, rf::signal::x, v));
        EXPECT_EQ(rf::get_int16(r, rf::signal::x), v);
    }
    EXPECT_FALSE(rf::put_int16(r, rf::signal::x, 32768));
    EXPECT_FALSE(rf::put_int16(r, rf::signal::x, -32769));
    // 32767 is the last value the loop stored, so a refusal must come before either byte is
    // written.
    EXPECT_EQ(rf::get_int16(r, rf::signal::x), 32767) << "a refused value leaves the field alone";
    EXPECT_EQ(r[11], 0xAA) << "neighbouring bytes are untouched";
}

// put_text writes the field's whole width whatever the length of the text. A seventh character is
// dropped without an error, so a caller that must not lose text has to check the length first.
TEST(RecordFields, TextIsCutOrPaddedToItsWidthAndNamesLoseTrailingBlanks) {
    std::uint8_t r[rf::window::length];
    std::fill(std::begin(r), std::end(r), 'x');
    rf::put_text(r, rf::window::train_number, "1234567");
    EXPECT_EQ(rf::get_text(r, rf::window::train_number), "123456");
    // Without the padding, "12" written over "123456" would read back as "123456".
    rf::put_text(r, rf::window::train_number, "12");
    EXPECT_EQ(rf::get_text(r, rf::window::train_number), "12    ");
    rf::put_text(r, rf::window::train_number, "");
    EXPECT_EQ(rf::get_text(r, rf::window::train_number), "      ");
    EXPECT_EQ(rf::get_text(r, rf::window::arrow), "x") << "the field before is untouched";
    rf::put_text(r, rf::window::name, "W 1");
    EXPECT_EQ(rf::get_name(r, rf::window::name), "W 1");
}

// The order is by byte, not by number: "S10" comes before "S2" because '1' is less than '2'. Byte
// 0x82 (130) must sort after 'z' (122), which a signed char comparison would turn round. Only
// blanks at the end are ignored, so "A B" still follows "A".
TEST(RecordFields, NamesCompareInUnsignedByteOrderWithoutTrailingBlanks) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"S1", "S10", -1}, {"S10", "S2", -1}, {"S2      ", "S2", 0}, {"S2", "s2", -1},
        {"", "A", -1},     {"A B", "A", 1},   {"\x82", "z", 1},     {"BRUG", "BRUG ", 0},
    };
    for (const Case& c : cases) {
        const int got = rf::compare_names(c.a, c.b);
        // Only the sign of the result is compared, so compare_names may return any negative or
        // positive number.
        EXPECT_EQ((got > 0) - (got < 0), c.order) << '"' << c.a << "\" vs \"" << c.b << '"';
    }
}

// Hours, minutes and seconds are read separately, so a bad or missing part costs only its own
// share: "12" has hours alone and gives 43200. A blank before a digit is accepted, as in " 2: 4:
// 5", which gives 7445.
TEST(RecordFields, TimesAreReadPartByPart) {
    EXPECT_EQ(rf::time_seconds("02:40:05"), 2 * 3600 + 40 * 60 + 5);
    EXPECT_EQ(rf::time_seconds("13:00:00"), 13 * 3600);
    EXPECT_EQ(rf::time_seconds(" 2: 4: 5"), 2 * 3600 + 4 * 60 + 5);
    EXPECT_EQ(rf::time_seconds("xx:10:00"), 600) << "a part that is no number counts 0";
    EXPECT_EQ(rf::time_seconds("        "), 0);
    EXPECT_EQ(rf::time_seconds("12"), 12 * 3600);
}

namespace {

using Op = rf::PenCommand::Op;

std::string describe(const std::vector<rf::PenCommand>& commands) {
    std::string out;
    for (const auto& c : commands) {
        if (!out.empty()) out += ' ';
        if (c.op == Op::colour) {
            // A colour command carries its number in dx and has no use for dy, so it is written
            // without a pair.
            out += 'c' + std::to_string(c.dx);
            continue;
        }
        out += c.op == Op::blank ? "move" : "line";
        out += c.absolute ? "@" : "";
        out += '(' + std::to_string(c.dx) + ',' + std::to_string(c.dy) + ')';
    }
    return out;
}

}  // namespace

// y grows downwards, so "u" gives -1. A missing number counts as 1, blanks may stand between
// letter and number, and capitals equal small letters. "b" turns only the next command into a
// move: in "b r3 u0" the u0 draws again. A sign before the x of "m" makes it relative, so "m-3,+4"
// is an offset and "m10,20" a position.
TEST(PenMoves, CommandsParseToMovesColoursAndBlankMoves) {
    struct Case {
        const char* text;
        const char* parsed;
    } cases[] = {
        {"u d l r", "line(0,-1) line(0,1) line(-1,0) line(1,0)"},
        {"e2 f3 g4 h5", "line(2,-2) line(3,3) line(-4,4) line(-5,-5)"},
        {"R2E", "line(2,0) line(1,-1)"},
        {"r 2 e", "line(2,0) line(1,-1)"},
        {"u0", "line(0,0)"},
        {"c4 b r3 u0", "c4 move(3,0) line(0,0)"},
        {"bm+1,-2 l4", "move(1,-2) line(-4,0)"},
        {"m-3,+4", "line(-3,4)"},
        {"m10,20", "line@(10,20)"},
        {"C12U2", "c12 line(0,-2)"},
        {"c", "c1"},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        std::vector<rf::PenCommand> commands;
        std::string error;
        ASSERT_TRUE(rf::parse_pen_moves(c.text, commands, error)) << c.text << ": " << error;
        EXPECT_EQ(describe(commands), c.parsed) << c.text;
    }
}

TEST(PenMoves, MalformedStringsAreRefusedWithAReason) {
    // A "b" needs a movement straight after it, so the end of the text, a second "b" or a colour
    // is refused. "m" needs both numbers with a comma between them, and 999999 is too large for a
    // distance.
    for (const char* text : {"x", "r2 q", "b", "r2 b", "bb r", "bc4 r", "m1", "m+1", "m+1,", "m,2", "r999999", "m+1;2"}) {
        std::vector<rf::PenCommand> commands;
        std::string error;
        EXPECT_FALSE(rf::parse_pen_moves(text, commands, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(ItemReader, SplitsAtCommasOutsideQuotesAndTrimsItems) {
    using Items = std::vector<std::string>;
    EXPECT_EQ(rf::split_items("10,-20,r30"), (Items{"10", "-20", "r30"}));
    EXPECT_EQ(rf::split_items(" 10 , 20 , \"bm+1,-2 r4\" "), (Items{"10", "20", "bm+1,-2 r4"}));
    EXPECT_EQ(rf::split_items("Reradoruv,,2630,-610,1"), (Items{"Reradoruv", "", "2630", "-610", "1"}));
    // Blanks inside quotes belong to the item; those outside are trimmed.
    EXPECT_EQ(rf::split_items("\" a \",b"), (Items{" a ", "b"}));
    EXPECT_EQ(rf::split_items("T-RRD5,"), (Items{"T-RRD5", ""}));
    // A quote opens a quoted item only at the item's start. Here it is an ordinary character, and
    // the comma after it still splits.
    EXPECT_EQ(rf::split_items("a\"b,c"), (Items{"a\"b", "c"}));
    EXPECT_EQ(rf::split_items("x,y\r"), (Items{"x", "y"}));
    EXPECT_EQ(rf::split_items("a,\"b,c\",d,e", 2), (Items{"a", "b,c"})) << "the items after the first two left unread";
    // The limit has to stop the scan as well as the result: without it this line would give
    // 1048577 empty items.
    EXPECT_EQ(rf::split_items(std::string(1 << 20, ','), 3), (Items{"", "", ""}));
    EXPECT_TRUE(rf::split_items("").empty());
    EXPECT_TRUE(rf::split_items("   ").empty());
    // A quoted empty item gives one empty item, while an empty line gives none, so quote_item must
    // quote the empty string for it to survive the round trip.
    for (const std::string item : {"r4", "bm+1,-2", " padded ", ""}) EXPECT_EQ(rf::split_items(rf::quote_item(item)), Items{item});
}

TEST(ItemReader, IntegersAreWholeSignedNumbers) {
    EXPECT_EQ(rf::parse_integer("-660"), -660);
    EXPECT_EQ(rf::parse_integer(" 42 "), 42);
    EXPECT_EQ(rf::parse_integer("+7"), 7);
    // The whole text must be used up, so "4x" and "1.5" give no value rather than 4 and 1.
    for (const char* bad : {"", "-", "4x", "1.5", "x"}) EXPECT_FALSE(rf::parse_integer(bad).has_value()) << bad;
}
