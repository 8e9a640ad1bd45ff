// The modal alert box and the edit field, drawn with the platform's own primitives.
#include <algorithm>
#include <limits>

#include "internal.h"

namespace plat {

using detail::screen;

namespace {

// The drawing state a dialog changes and gives back untouched.
struct SavedState {
    int colour, background, origin_x, origin_y, view_x1, view_y1, view_x2, view_y2, col, row;
};

SavedState save_state()
{
    // The values are matched to the fields by position, so this order must stay that of the
    // struct.
    return SavedState{screen.colour,  screen.background, screen.origin_x, screen.origin_y, screen.view_x1,
                      screen.view_y1, screen.view_x2,    screen.view_y2,  screen.col,      screen.row};
}

void restore_state(const SavedState& s)
{
    screen.colour = s.colour;
    screen.background = s.background;
    screen.origin_x = s.origin_x;
    screen.origin_y = s.origin_y;
    screen.view_x1 = s.view_x1;
    screen.view_y1 = s.view_y1;
    screen.view_x2 = s.view_x2;
    screen.view_y2 = s.view_y2;
    screen.col = s.col;
    screen.row = s.row;
}

// Gives at least one part, an empty one for an empty text, and keeps empty parts between
// separators. The alert relies on this for having at least one button.
std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// Breaks `text` into lines at its line ends and, where a line is longer than `width` characters, at its
// last blank that fits (or in the middle of a word that is too long by itself).
std::vector<std::string> wrap(std::string_view text, std::size_t width)
{
    std::vector<std::string> lines;
    for (std::string rest : split(text, '\n')) {
        while (rest.size() > width) {
            // The search starts at index `width` itself, as a blank there still leaves a line of
            // exactly `width` characters. With width 10, "hello world foo" is cut at 5 into
            // "hello" and "world foo".
            std::size_t cut = rest.rfind(' ', width);
            // A cut at 0 would give an empty line, so a leading blank counts as no blank. With a
            // width of at least 1 each pass shortens the rest, which ends the loop.
            if (cut == std::string::npos || cut == 0) cut = width;
            lines.push_back(rest.substr(0, cut));
            // The blank at the cut is dropped; a cut inside a word loses nothing.
            rest.erase(0, rest[cut] == ' ' ? cut + 1 : cut);
        }
        lines.push_back(rest);
    }
    return lines;
}

// The alert's colours: only entries that no program animates.
constexpr int ink = 0, icon_face = 1, face = 7, highlight = 59, white = 63;

// Both corners belong to the button, in drawing as in the mouse test.
struct Button {
    int x1, y1, x2, y2;
    std::string label;
};

void draw_button(const Button& b, bool highlighted)
{
    set_colour(highlighted ? highlight : face);
    fill_box(b.x1, b.y1, b.x2, b.y2);
    set_colour(ink);
    box(b.x1, b.y1, b.x2, b.y2);
    if (highlighted) box(b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1);
    set_colour(ink);
    set_text_background(highlighted ? highlight : face);
    // Characters are 8 pixels wide, so half a label is 4 per character: a button from 100 to 163
    // with "OK" starts its label at 124, leaving 24 pixels on either side.
    const int label_x = (b.x1 + b.x2 + 1) / 2 - 4 * static_cast<int>(b.label.size());
    print_at(label_x, b.y2 - 4, b.label);
}

void draw_icon(int icon, int x, int y)
{
    set_colour(icon_face);
    fill_box(x, y, x + 31, y + 31);
    set_colour(ink);
    box(x, y, x + 31, y + 31);
    set_colour(white);
    box(x + 1, y + 1, x + 30, y + 30);
    set_text_background(icon_face);
    const char* symbol = icon == 1 ? "i" : icon == 2 ? "!" : "?";
    print_at(x + 12, y + 16 + screen.char_height / 2 - 1, symbol);
}

// Returns the button's number counted from 1, as `current` and `chosen` count, or 0 when the
// pointer is on none.
int button_at(const std::vector<Button>& buttons, const MouseState& m)
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Button& b = buttons[i];
        if (m.x >= b.x1 && m.x <= b.x2 && m.y >= b.y1 && m.y <= b.y2) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace

int alert(int icon, std::string_view text, int default_button, std::string_view button_labels)
{
    const SavedState saved = save_state();
    reset_viewport();
    const int h = screen.char_height;
    // On a screen 640 pixels wide this allows 70 characters. The lower bound of 1 matters, because
    // wrap() would not end with a width of 0.
    const std::vector<std::string> lines = wrap(text, static_cast<std::size_t>(std::max(1, (screen.width - 80) / 8)));
    std::vector<std::string> labels = split(button_labels, '|');
    std::size_t longest = 0;
    for (const auto& l : lines) longest = std::max(longest, l.size());
    const int text_w = 8 * static_cast<int>(longest);
    const int text_h = h * static_cast<int>(lines.size());
    const int button_h = h + 8;
    int buttons_w = 0;
    std::vector<int> widths;
    for (const auto& l : labels) {
        widths.push_back(std::max(64, 8 * static_cast<int>(l.size()) + 16));
        buttons_w += widths.back() + 12;
    }
    // Takes back the gap added after the last button.
    buttons_w -= 12;
    const int box_w = std::min(screen.width, std::max(16 + 32 + 12 + text_w + 16, buttons_w + 32));
    const int body_h = std::max(32, text_h);
    const int box_h = std::min(screen.height, 12 + body_h + 16 + button_h + 12);
    const int x0 = (screen.width - box_w) / 2, y0 = (screen.height - box_h) / 2;
    const int x1 = x0 + box_w - 1, y1 = y0 + box_h - 1;
    // Must be taken before the first drawing, as it is what put_block gives back at the end.
    const Block under = get_block(x0, y0, x1, y1);

    set_colour(face);
    fill_box(x0, y0, x1, y1);
    set_colour(ink);
    box(x0, y0, x1, y1);
    set_colour(white);
    line(x0 + 1, y1 - 1, x0 + 1, y0 + 1);
    line(x0 + 1, y0 + 1, x1 - 1, y0 + 1);
    draw_icon(icon, x0 + 16, y0 + 12);
    set_colour(ink);
    set_text_background(face);
    const int text_top = y0 + 12 + (body_h - text_h) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        print_at(x0 + 16 + 32 + 12, text_top + h * static_cast<int>(i + 1) - 1, lines[i]);
    }
    std::vector<Button> buttons;
    int bx = x0 + (box_w - buttons_w) / 2;
    const int by = y1 - 12 - button_h + 1;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        buttons.push_back(Button{bx, by, bx + widths[i] - 1, by + button_h - 1, labels[i]});
        bx += widths[i] + 12;
    }
    const int count = static_cast<int>(buttons.size());
    // A default outside the buttons goes to the nearest one, so the indexing by `current - 1`
    // below stays in range.
    int current = std::clamp(default_button, 1, count);
    for (int i = 0; i < count; ++i) draw_button(buttons[static_cast<std::size_t>(i)], i + 1 == current);

    int chosen = 0;
    // A press the program saw before the alert opened chooses nothing when it is released.
    bool held = detail::machine.last_buttons != 0;
    // The button on which the present press began, 0 when it began elsewhere or before the alert
    // opened.
    int pressed_on = 0;
    while (chosen == 0) {
        const int key = key_code(read_key());
        const int before = current;
        if (key == 13) chosen = current;
        // Escape takes the last button, whatever is highlighted.
        if (key == 27) chosen = count;
        // Both directions wrap round: with 3 buttons, right from 3 gives 3 % 3 + 1 = 1, and left
        // from 1 gives (1 + 3 - 2) % 3 + 1 = 3.
        if (key == 9 || key == scan::right * 256) current = current % count + 1;
        if (key == scan::left * 256) current = (current + count - 2) % count + 1;
        if (current != before) {
            draw_button(buttons[static_cast<std::size_t>(before - 1)], false);
            draw_button(buttons[static_cast<std::size_t>(current - 1)], true);
        }
        // No key: sleep until input comes, then look at the mouse.
        if (key == 0) idle_until(std::numeric_limits<double>::infinity());
        const MouseState m = mouse();
        // Only the start of a left press sets the button; moving while it is held changes nothing.
        if ((m.buttons & 1) && !held) {
            held = true;
            pressed_on = button_at(buttons, m);
        } else if (m.buttons == 0) {
            // A click counts when it is released on the button where it began, so sliding off
            // before letting go cancels it.
            if (held && pressed_on != 0 && button_at(buttons, m) == pressed_on) chosen = pressed_on;
            held = false;
            pressed_on = 0;
        }
    }
    // Return only when every mouse button is up, so the click does not reach the program.
    while (mouse().buttons != 0) detail::idle_poll();

    // x0 and y0 were worked out for the reset viewport, so the block goes back before the
    // program's own viewport is restored.
    reset_viewport();
    put_block(x0, y0, under);
    restore_state(saved);
    detail::trace_line("alert " + utf8(text) + " -> " + std::to_string(chosen));
    return chosen;
}

std::string edit_field(int max_len, std::string_view initial)
{
    // A negative length becomes 0 here; converted directly to an unsigned size it would be huge.
    const std::size_t limit = static_cast<std::size_t>(std::max(0, max_len));
    std::string text(initial.substr(0, std::min(initial.size(), limit)));
    std::size_t pos = 0;  // the cursor starts on the first cell, and typing overwrites
    bool inserting = false;
    const int col = screen.col, row = screen.row;
    const int h = screen.char_height;
    // The cell after the field shows the cursor when it stands at the end; its pixels are given back afterwards.
    const int after_x = 8 * (col - 1 + static_cast<int>(limit)), top = h * (row - 1);
    const Block after = get_block(after_x, top, after_x + 7, top + h - 1);

    auto show = [&](bool cursor) {
        locate(col, row);
        // The blanks wipe characters left by a longer text. The subtraction cannot wrap below
        // zero, since the text is kept within `limit`.
        print(text + std::string(limit - text.size(), ' '));
        // Comes before the cursor is drawn, so that a cursor which has moved back from the end
        // leaves no trace in this cell.
        put_block(after_x, top, after);
        if (cursor) {
            const int cx = 8 * (col - 1 + static_cast<int>(pos));
            fill_box(cx, top + h - 2, cx + 7, top + h - 1);
        }
    };
    show(true);
    for (;;) {
        const std::string key = read_key();
        if (key.empty()) {
            idle_until(std::numeric_limits<double>::infinity());
            continue;
        }
        const int code = key_code(key);
        if (code == 13) break;
        // Escape does not cancel the edit: it ends the program with the normal status.
        if (code == 27) {
            set_mode(Mode::text80x25);
            exit_program(exit_status::normal);
        }
        if (code == 8 && pos > 0) {
            // `pos` steps back first, so the character before the cursor goes. At the first cell
            // Backspace matches no branch and is ignored.
            text.erase(--pos, 1);
        } else if (code == scan::del * 256 && pos < text.size()) {
            text.erase(pos, 1);
        } else if (code == scan::left * 256 && pos > 0) {
            --pos;
        } else if (code == scan::right * 256 && pos < text.size()) {
            ++pos;
        } else if (code == scan::home * 256) {
            pos = 0;
        } else if (code == scan::end * 256) {
            pos = text.size();
        } else if (code == scan::insert * 256) {
            inserting = !inserting;
        } else if (code >= 32 && code < 256 && code != 127) {
            // In a full field "abc" of limit 3 with the cursor on "b", typing x overwrites to
            // "axc"; when inserting, or at the end, the key is dropped.
            if (inserting || pos == text.size()) {
                if (text.size() < limit) text.insert(pos++, 1, static_cast<char>(code));
            } else {
                text[pos++] = static_cast<char>(code);
            }
        } else {
            // Keys without effect skip the redraw.
            continue;
        }
        show(true);
    }
    show(false);
    // The text position ends just past the whole field, however short the text is.
    locate(col + static_cast<int>(limit), row);
    return text;
}

}  // namespace plat
