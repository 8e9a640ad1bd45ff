/** @file pen_moves.cpp The pen-move string parser shared by the replay and its data tool. */
#include "pen_moves.h"

namespace replay_format {

namespace {

/** Counts larger than this cannot be meant for a 640-pixel screen and are refused. */
constexpr long max_count = 99999;

// Reads a pen-move string from left to right and hands on one command at a time. for_each_pen_move
// takes a letter from Scanner, reads what that letter needs and calls each; parse_pen_moves runs
// the same loop to fill a vector. Scanner holds the single read position and skips blanks before
// every part it reads, so blanks may stand between parts but end a number.
struct Scanner {
    std::string_view text;
    std::size_t pos = 0;

    void skip_blanks() {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
    }
    bool at_end() {
        skip_blanks();
        return pos >= text.size();
    }
    char next_letter() {
        skip_blanks();
        // There is no end test here, so the caller must have seen at_end() return false first.
        char c = text[pos++];
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    bool digit_follows() {
        skip_blanks();
        return pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
    }
    /** Reads decimal digits into `value`; false when there are none or the number is too large. */
    bool number(long& value) {
        if (!digit_follows()) return false;
        value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos++] - '0');
            // Tested after each digit, so the value never passes 999999 and cannot overflow
            // however many digits follow.
            if (value > max_count) return false;
        }
        return true;
    }
    /** An optional count: 1 when no digits follow. */
    bool count(long& value) {
        if (!digit_follows()) {
            value = 1;
            return true;
        }
        return number(value);
    }
    /** An optional sign; returns +1 or -1 and tells whether a sign was present. */
    int sign(bool& present) {
        skip_blanks();
        present = pos < text.size() && (text[pos] == '+' || text[pos] == '-');
        // The position moves on only when a sign is present, and a plus is consumed as well as a
        // minus.
        return present && text[pos++] == '-' ? -1 : 1;
    }
};

}  // namespace

bool for_each_pen_move(std::string_view text, const std::function<void(const PenCommand&)>& each, std::string& error) {
    Scanner s{text};
    bool blank = false;
    while (!s.at_end()) {
        // at_end has already skipped the blanks, so this is the place of the letter itself;
        // messages count it from 1.
        const std::size_t at = s.pos;
        const char c = s.next_letter();
        long n = 0;
        PenCommand cmd;
        if (c == 'b') {
            if (blank) {
                error = "two blank marks in a row at position " + std::to_string(at + 1);
                return false;
            }
            // The mark yields no command of its own but turns the next move into a blank one:
            // "bu5" gives a single blank move with dy -5.
            blank = true;
            continue;
        }
        if (c == 'c') {
            // A colour may not come between a blank mark and its move. count fails only on a
            // number that is too large; "c" alone means colour 1.
            if (blank || !s.count(n)) {
                error = "bad colour command at position " + std::to_string(at + 1);
                return false;
            }
            cmd.op = PenCommand::Op::colour;
            cmd.dx = static_cast<int>(n);
            each(cmd);
            continue;
        }
        cmd.op = blank ? PenCommand::Op::blank : PenCommand::Op::line;
        blank = false;
        if (c == 'm') {
            bool signed_x = false, signed_y = false;
            long x = 0, y = 0;
            const int sx = s.sign(signed_x);
            bool ok = s.number(x);
            s.skip_blanks();
            // The short-circuit keeps the comma test inside the text, and once a part has failed
            // no later number is read.
            ok = ok && s.pos < s.text.size() && s.text[s.pos++] == ',';
            const int sy = s.sign(signed_y);
            ok = ok && s.number(y);
            if (!ok) {
                error = "bad m move at position " + std::to_string(at + 1);
                return false;
            }
            // Only the sign before x decides: "m+10,-5" moves by (10, -5), "m10,5" goes to the
            // point (10, 5).
            cmd.absolute = !signed_x;
            cmd.dx = static_cast<int>(sx * x);
            cmd.dy = static_cast<int>(sy * y);
            each(cmd);
            continue;
        }
        static constexpr std::string_view letters = "udlrefgh";
        static constexpr int step_x[] = {0, 0, -1, 1, 1, 1, -1, -1};
        static constexpr int step_y[] = {-1, 1, 0, 0, -1, 1, 1, -1};
        // The place of the letter indexes both step tables, so the three must keep the same order.
        // "e3" finds place 4, steps 1 and -1, and gives (3, -3).
        const std::size_t dir = letters.find(c);
        if (dir == std::string_view::npos) {
            error = std::string("unknown command '") + c + "' at position " + std::to_string(at + 1);
            return false;
        }
        if (!s.count(n)) {
            error = "count too large at position " + std::to_string(at + 1);
            return false;
        }
        cmd.dx = static_cast<int>(step_x[dir] * n);
        cmd.dy = static_cast<int>(step_y[dir] * n);
        each(cmd);
    }
    if (blank) {
        error = "blank mark without a move at the end";
        return false;
    }
    return true;
}

bool parse_pen_moves(std::string_view text, std::vector<PenCommand>& out, std::string& error) {
    out.clear();
    // On failure out keeps the commands read before the error: "u2 x" returns false with one move
    // in it.
    return for_each_pen_move(text, [&out](const PenCommand& c) { out.push_back(c); }, error);
}

}  // namespace replay_format
