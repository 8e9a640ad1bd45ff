/** @file text_util.h Numbers as texts and texts as numbers, the way the simulator's files and screens write them. */
#pragma once

#include <string>
#include <string_view>

namespace sim {

/** The leading number of a text, read as a number literal is: leading blanks skipped, an optional sign, digits and
 *  one decimal point (and an exponent), the rest ignored; 0 when there is no number ("12ab" gives 12) or when
 *  it lies beyond the range of a real. */
double val(std::string_view text);

/** True when a file item reads as a number: after leading blanks an optional sign and a digit (or a point and a
 *  digit), and its value lies within the range of a real ("1e400" is no number; "1e-400" is 0). */
bool reads_as_number(std::string_view item);

/** A number as text: no leading blank, up to 15 significant digits, a decimal point only when a fraction remains
 *  (3 gives "3", -2.5 gives "-2.5", 0.5 gives ".5"). */
std::string number_text(double value);

/** A whole number (truncated) written with at least `width` digits, padded with leading zeros (905 as 4 gives "0905"). */
std::string zero_padded(double value, int width);

/** Upper-cases the ASCII letters of a text. */
std::string upper(std::string_view text);

}  // namespace sim
