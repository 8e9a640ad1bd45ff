/** @file typed_route_test.cpp The typed route command: the growing prompt, name completion, refusals, Delete. */
#include <gtest/gtest.h>

#include <string>

#include "operations_fixture.h"
#include "model/state.h"
#include "operations/typed_route.h"

using namespace simtest;
using sim::g;

namespace {

// Feeds key strings straight to sim::typed_route_entry() and compares what it leaves in the shared
// state g. That state outlives a call of type(), so a test can send an entry in pieces and look at
// it in between.
class TypedRouteTest : public OperationsTest {
protected:
    void prepare() override
    {
        OperationsTest::prepare();
        g.track_name[12] = "TC1";
        g.track_name[7] = 'C';
        g.route_command_mode = 1;
    }
    /** Types keys as the keyboard dispatch passes them on ("\n" is Enter, "#" is Delete). */
    static void type(const std::string& keys)
    {
        for (char c : keys) {
            double kind = 1;
            if (c == '\n') {
                g.key_text = '\r';
                kind = 3;
            } else if (c == '#') {
                // Delete is a two-character text, a NUL and then the scan code. The NUL is built
                // by count, because the literal "\0" would convert to an empty string.
                g.key_text = std::string(1, '\0') + static_cast<char>(plat::scan::del);
                kind = -1;
            } else {
                g.key_text = std::string(1, c);
                // A lower-case n is passed as kind 2, the step between the two names: "12n1" sends
                // the kinds 1, 1, 2, 1.
                kind = c == 'n' ? 2 : 1;
            }
            sim::typed_route_entry(kind);
        }
    }
};

TEST_F(TypedRouteTest, NamesCompleteAsTyped)
{
    struct Case {
        const char* keys;
        double state;
        const char* from;
        const char* to;
    };
    // Two digits complete a name, so "12n13" reaches state 3 without Enter. The one-letter name C
    // needs a further key: "cn" is still in state 1, "cnn" in state 2. Surplus n keys change
    // nothing: "12nnn1" ends as "12n1" does.
    const Case cases[] = {
        {"12", 1, "12", ""},      {"12n1", 2, "12", "1"},  {"12n13", 3, "12", "13"}, {"tc", 0, "TC", ""},
        {"tc1", 1, "TC1", ""},    {"cn", 1, "C", ""},      {"cnn", 2, "C", ""},      {"12nc\n", 3, "12", "C"},
        {"12n\n", 3, "12", ""},   {"12nnn1", 2, "12", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        fresh_state();
        type(c.keys);
        EXPECT_EQ(g.typed_route_state, c.state);
        EXPECT_EQ(g.typed_from_text, c.from);
        EXPECT_EQ(g.typed_to_text, c.to);
    }
}

TEST_F(TypedRouteTest, CompleteCommandGoesToTheRouteRequest)
{
    // The small test station has no routes: the request for 13 to 14 is made and refused as unknown.
    type("13n14");
    // A complete entry still waits for Enter; until then no request is made.
    EXPECT_EQ(g.error_kind, 0);
    type("\n");
    EXPECT_EQ(g.error_kind, 1);
    EXPECT_EQ(g.error_text, "Rijweg van spoor 13 naar spoor 14 bestaat niet!");
    EXPECT_EQ(g.route_command_mode, 0);
    EXPECT_EQ(g.typed_from_track, 0) << "the entry is reset";

    // The first command put the mode back to 0, so it must be set again before typing.
    g.route_command_mode = 3;
    type("13n14\n");
    EXPECT_EQ(g.error_text, "Er is geen rijweg ingesteld van spoor 13 naar spoor 14!") << "mode 3 revokes";
}

TEST_F(TypedRouteTest, UnknownNamesAreRefused)
{
    type("12n99\n");
    EXPECT_EQ(g.message_kind, 2);
    EXPECT_EQ(g.message_text, "Fout bij invoer: spoor 99 bestaat niet!");
    EXPECT_EQ(g.route_command_mode, 0) << "a typed route is one command";
    EXPECT_EQ(g.typed_route_state, 0);
    g.route_command_mode = 1;
    // The first Enter closes the empty second name, the second sends the command, hence the two
    // blanks in the message.
    type("12n\n\n");
    EXPECT_EQ(g.message_text, "Fout bij invoer: spoor  bestaat niet!");
    g.route_command_mode = 1;
    type("ffnee\n");
    EXPECT_EQ(g.message_text, "Fout bij invoer: spoor EE bestaat niet!") << "the second refusal replaces the first";
}

TEST_F(TypedRouteTest, DeleteForgetsTheEntry)
{
    type("12n1");
    const double before = plat::clock_ms();
    type("#");
    EXPECT_GT(plat::clock_ms(), before) << "the bell";
    EXPECT_EQ(g.typed_route_state, 0);
    EXPECT_EQ(g.typed_from_text, "");
    EXPECT_EQ(g.route_command_mode, 0);
}

}  // namespace
