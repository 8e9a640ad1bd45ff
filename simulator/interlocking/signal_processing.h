/** @file signal_processing.h Clearing the signals of set routes when every element is ready, and back to stop. */
#pragma once

namespace sim {

/** For every signal with a set route: clears it once its path and flank are ready (and the approach rule allows),
 *  taking off the realistic-indication surcharge; puts it back to stop when an element stops being ready. */
void update_signals();
/** True when update_signals would change a signal, a mark or a lock now. */
bool signals_would_change();

}  // namespace sim
