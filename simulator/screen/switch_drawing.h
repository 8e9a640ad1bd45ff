/** @file switch_drawing.h Switch ends drawn by state; a drawing of an end out of position starts its movement. */
#pragma once

namespace sim {

/** Redraws switch end s by its state; a free end out of position starts its movement timer here. */
void draw_switch(double s);
/** Draws the fixed link pieces of switch end s in the current colour. */
void draw_switch_links(double s);

}  // namespace sim
