/** @file prohibitions.h Prohibitions on signals: towards a signal (F5) and from it (F6). */
#pragma once

namespace sim {

/** Puts the prohibition of `prohibition_mode` on `clicked_signal` or takes it off, and ends the mode; a P-signal
 *  is refused and the mode stays. */
void toggle_signal_prohibition();

}  // namespace sim
