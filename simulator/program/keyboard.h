/** @file keyboard.h The keyboard dispatch: one key per main-loop pass. */
#pragma once

namespace sim {

/** Treats the key in `key_text`. */
void dispatch_key();

}  // namespace sim
