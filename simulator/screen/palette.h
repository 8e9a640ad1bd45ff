/** @file palette.h The colour roles, the two colour schemes and palette blinking. */
#pragma once

namespace sim {

/** Programs the standard colour scheme and sets every colour role. */
void init_palette();
/** Programs the scheme that `alt_colours` selects and sets the roles again. */
void set_colour_scheme();
/** Switches the four blinking entries between their on and off colours every 700 ms. */
void blink_colours();

}  // namespace sim
