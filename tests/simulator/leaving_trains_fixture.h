/** @file leaving_trains_fixture.h LeavingTest: a station sized state with the exits' signals back into the station
 *  and helpers that stand, occupy and release tracks. */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "operations/leaving_trains.h"
#include "operations_fixture.h"
#include "model/state.h"
#include "model/station.h"

namespace simtest {

using sim::g;

// The build's exits: station A's are F over two outward tracks, then D and B over one; station B's are three
// exits over two outward tracks each.
inline const sim::ExitRoute& two_track_exit() { return sim::station().exits.front(); }
inline const sim::ExitRoute& last_exit() { return sim::station().exits.back(); }

class LeavingTest : public OperationsTest {
protected:
    void prepare() override
    {
        OperationsTest::prepare();
        // The signals back into the station: 64, 5 and 2 on station A's exits F, D and B.
        const double back_signals[] = {64, 5, 2};
        for (std::size_t k = 0; k < sim::station().exits.size(); ++k) {
            const sim::ExitRoute& e = sim::station().exits[k];
            (e.back_signal_high ? g.track_signal_high : g.track_signal_low)[e.exit_track] = back_signals[k];
        }
        g.track_name[two_track_exit().exit_track] = 'F';
        g.track_name[20] = "23";
    }
    static double back_signal(const sim::ExitRoute& e)
    {
        return e.back_signal_high ? g.track_signal_high[e.exit_track] : g.track_signal_low[e.exit_track];
    }
    static void stand(double track, double train, double destination)
    {
        g.track_part_count[track] = 1;
        g.track_train_number[track] = train;
        g.track_destination[track] = destination;
    }
    /** Fires an occupation as the timed-event processor does, as far as these steps look at it. */
    static void occupy(double track)
    {
        g.track_part_count[track] += 1;
        g.track_occupy_time[track] = 0;
    }
    static void release(double track)
    {
        g.track_part_count[track] -= 1;
        g.track_free_time[track] = 0;
        if (g.track_part_count[track] == 0) g.track_train_number[track] = 0;
    }
};

}  // namespace simtest
