/** @file text_util.h Numbers as texts and texts as numbers, the way the simulator's files and screens write them. */
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sim {

/** The number a file item reads as: its leading number, read as a number literal is (leading blanks skipped, an
 *  optional sign, digits and one decimal point, and an exponent), the rest ignored ("12ab" gives 12). Nothing
 *  when the item does not start as a number or its value lies beyond the range of a real ("1e400"); one too
 *  small for a real is 0 ("1e-400"). */
std::optional<double> number_item(std::string_view item);

/** The leading number of a text as `number_item` reads it after any blanks and tabs, 0 where that gives
 *  nothing. */
double val(std::string_view text);

/** A number as text: no leading blank, up to 15 significant digits, a decimal point only when a fraction remains
 *  (3 gives "3", -2.5 gives "-2.5", 0.5 gives ".5"). */
std::string number_text(double value);

/** A whole number (truncated) written with at least `width` digits, padded with leading zeros (905 as 4 gives "0905"). */
std::string zero_padded(double value, int width);

/** Upper-cases the ASCII letters of a text. */
std::string upper(std::string_view text);

}  // namespace sim
