/** @file pen_moves.h Parsing of pen-move strings: the moves, blank moves and colour changes of a pen. */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace replay_format {

/** One command of a pen-move string. */
struct PenCommand {
    enum class Op { line, blank, colour };
    Op op = Op::line;
    bool absolute = false;  ///< an "m" move without a sign before dx: (dx, dy) is the target point
    int dx = 0;             ///< the move, or the colour of a colour change
    int dy = 0;
};

/** Parses a pen-move string: u d l r e f g h with an optional count (1 when left out), "m" with a signed
 *  relative or an unsigned absolute point, "b" before a move, "c" with a colour. Letters in either case,
 *  blanks ignored. False with a reason in `error` when the string is not well formed. */
bool parse_pen_moves(std::string_view text, std::vector<PenCommand>& out, std::string& error);

/** Parses a pen-move string as parse_pen_moves does, but hands each command to `each` as it is read instead of
 *  collecting them, so that a string of any length takes no room of its own; the commands before an error have
 *  been handed on. */
bool for_each_pen_move(std::string_view text, const std::function<void(const PenCommand&)>& each, std::string& error);

}  // namespace replay_format
