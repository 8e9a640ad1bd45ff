/** @file messages_test.cpp Radio and telephone messages: adding, the announcement and alarm, reading, confirming. */
#include <gtest/gtest.h>

#include "screen/messages.h"
#include "operations_fixture.h"
#include "model/state.h"

using namespace simtest;
using sim::g;

namespace {

// As these tests drive it, comm_state is 1 while a message waits to be announced, 2 once the alarm
// has sounded, 3 after a step has run with tab 4 open, and 0 after confirmation.
class MessagesTest : public OperationsTest {
protected:
    /** Runs the once-a-second step and returns how long its tones took (the alarm takes 12 ticks). */
    static double second()
    {
        // The tones themselves move the clock on, so the difference tells a silent step (about 0)
        // from one that played the alarm.
        const double before = plat::clock_ms();
        sim::signal_new_message();
        return plat::clock_ms() - before;
    }
    static constexpr double alarm_ms = 12 * plat::tick_ms;
};

TEST_F(MessagesTest, OnlyOneUnconfirmedMessageAndTheOldestDropsOut)
{
    // Eleven messages are one more than the ten slots: the newest sits in slot 1, so message i
    // ends in slot 12 - i and "bericht 1" is gone.
    for (int i = 1; i <= 11; ++i) {
        ASSERT_TRUE(sim::add_comm_message("bericht " + std::to_string(i)));
        EXPECT_FALSE(sim::add_comm_message("te vroeg")) << "nothing while one waits for confirmation";
        g.active_tab = 4;
        sim::confirm_messages();
    }
    EXPECT_EQ(g.comm_messages[1], "bericht 11");
    EXPECT_EQ(g.comm_messages[10], "bericht 2");
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(g.comm_unread[k], 0);
}

TEST_F(MessagesTest, AnnouncedAlarmRepeatsUntilTheTabIsOpened)
{
    g.active_tab = 1;
    sim::add_comm_message("PORTOFOON: Ik wilde graag met de 1234 van tractie naar 30");
    EXPECT_NEAR(second(), alarm_ms, 1) << "announced with the tune";
    EXPECT_EQ(g.comm_state, 2);
    EXPECT_EQ(plat::pixel(322, 257), g.colour_rest);
    EXPECT_GT(count_colour(322, 250, 417, 257, static_cast<int>(g.colour_white_blink)), 0) << "the title blinks";
    EXPECT_NEAR(second(), 0, 1) << "no repeat within 20 s";
    // The cast rounds down, so the extra tick takes the wait past 20 s: with a tick of 55 ms, 363
    // ticks would give only 19965 ms.
    plat::wait_ticks(static_cast<int>(20000 / plat::tick_ms) + 1);
    EXPECT_NEAR(second(), alarm_ms, 1) << "the repeat after 20 s";

    g.active_tab = 4;
    sim::show_messages_tab();
    EXPECT_EQ(cell_colours(2, 36).first, g.colour_occupied) << "the unread message in yellow";
    EXPECT_EQ(text_at(2, 36, 9), "PORTOFOON");
    // This step has to run while tab 4 is open: it takes the state from 2 to 3, which keeps the
    // alarm silent after the tab is left.
    EXPECT_NEAR(second(), 0, 1);
    EXPECT_EQ(g.comm_state, 3);
    EXPECT_EQ(count_colour(322, 250, 417, 257, static_cast<int>(g.colour_white_blink)), 0) << "steady title";
    g.active_tab = 1;
    plat::wait_ticks(static_cast<int>(20000 / plat::tick_ms) + 1);
    EXPECT_NEAR(second(), 0, 1) << "leaving the tab does not restart the alarm";
}

TEST_F(MessagesTest, MessageArrivingWhileTheTabIsOpenWaitsForLeavingIt)
{
    g.active_tab = 4;
    sim::add_comm_message("SPREKRA : Trein 5 op spoor F moet naar spoor 23 !!!");
    EXPECT_NEAR(second(), 0, 1);
    EXPECT_EQ(g.comm_state, 1);
    g.active_tab = 2;
    // The same message, silent a step ago, is announced now only because another tab is open.
    EXPECT_NEAR(second(), alarm_ms, 1);
    EXPECT_EQ(g.comm_state, 2);
}

TEST_F(MessagesTest, ConfirmingStopsTheAlarmAndSteadiesTheTitle)
{
    g.active_tab = 1;
    sim::add_comm_message("bericht");
    // Run for its effect: it brings the state to 2, so that there is an alarm to stop.
    second();
    ASSERT_EQ(g.comm_state, 2);
    // Confirmed straight away, before a tick has seen tab 4 open.
    g.active_tab = 4;
    // No step runs before the checks below, so the confirmation itself must redraw both title and
    // message.
    sim::confirm_messages();
    EXPECT_EQ(g.comm_state, 0);
    EXPECT_EQ(count_colour(322, 250, 417, 257, static_cast<int>(g.colour_white_blink)), 0);
    EXPECT_EQ(cell_colours(2, 36).first, g.colour_white) << "confirmed messages stay, in white";
    g.active_tab = 1;
    plat::wait_ticks(static_cast<int>(20000 / plat::tick_ms) + 1);
    EXPECT_NEAR(second(), 0, 1) << "no alarm for a confirmed message";
}

TEST_F(MessagesTest, LongMessagePrintedWhole)
{
    // Printed from column 2, 75 characters end in column 76.
    const std::string long_text(75, 'x');
    sim::add_comm_message(long_text);
    sim::show_messages_tab();
    EXPECT_EQ(text_at(2, 36, 75), long_text);
}

}  // namespace
