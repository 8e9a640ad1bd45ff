/** @file route_command_test.cpp Prohibitions: station A's P-signals refused. */
#include <gtest/gtest.h>

#include "interlocking_fixture.h"
#include "interlocking/prohibitions.h"
#include "model/state.h"
#include "screen/message_line.h"

using sim::g;
using simtest::ProhibitionTest;

namespace {

// The click gives the signal's index, 33, while the message names its number, 66. A refusal stores
// no start time and keeps mode 2, so another signal can be clicked straight away.
TEST_F(ProhibitionTest, PSignalIsRefusedAndTheModeStays)
{
    g.prohibition_mode = 2;
    g.clicked_signal = 33;
    sim::toggle_signal_prohibition();
    EXPECT_EQ(g.error_kind, 1);
    EXPECT_EQ(g.error_text, "Sein 66 is een P-Sein en is NIET te verhinderen");
    EXPECT_EQ(g.signal_prohibit_from[33], 0);
    EXPECT_EQ(g.prohibition_mode, 2);
}

}  // namespace
