/** @file glyphs.h The panel's 3 x 5 pixel font for train numbers, track names and signal numbers. */
#pragma once

#include <string_view>

namespace sim {

/** Builds the number set (white) and the label set (label colour) of the 24 glyphs. */
void make_glyphs();
/** The glyph code (0 to 23) of one character: digits, the letters A B C D E F H P N M T U S R of either case;
 *  every other character gives 0. */
int glyph_code(char c);
/** Writes `text` in glyphs of the number set (`label_set` false) or the label set, the first cell's top-left
 *  pixel at (x, y), successive glyphs 4 pixels apart. */
void draw_glyph_text(std::string_view text, int x, int y, bool label_set);

}  // namespace sim
