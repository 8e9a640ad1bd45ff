/** @file panel.cpp The operating panel painted once at start-up: frames, bands, platforms, labels and elements. */
#include "screen/panel.h"

#include <string>

#include "screen/glyphs.h"
#include "screen/message_line.h"
#include "platform.h"
#include "screen/signal_drawing.h"
#include "model/state.h"
#include "screen/switch_drawing.h"
#include "model/text_util.h"
#include "screen/track_drawing.h"

namespace sim {

namespace {

void colour(double c) { plat::set_colour(static_cast<int>(c)); }

void draw_frames_and_bands()
{
    colour(g.colour_black);
    plat::fill_box(1, 1, 639, 229);
    colour(g.colour_white);
    plat::box(0, 0, 639, 479);
    plat::box(0, 215, 639, 230);
    plat::box(0, 230, 639, 245);
    colour(g.colour_rest);
    plat::fill_box(1, 216, 638, 229);  // the route band
    plat::fill_box(1, 231, 61, 244);   // the label part of the status band
    plat::fill_box(1, 246, 638, 478);  // tab bar and lower window
}

/** Each platform outline is filled solid while the diagram around it is still black. */
void draw_platforms()
{
    for (const FilledShape& shape : panel_layout().platforms) {
        draw_polyline(shape.outline);
        plat::flood_fill(shape.seed.x, shape.seed.y);
    }
}

/** The station's fixed lines and boxes, in the colour left by the bands. */
void draw_decorations()
{
    for (const auto& line : panel_layout().decoration_lines) draw_polyline(line);
    for (const Box& box : panel_layout().decoration_boxes) plat::fill_box(box.from.x, box.from.y, box.to.x, box.to.y);
}

/** The signal's number in label glyphs, 6 pixels below the signal point for direction +1 and 6 above it for -1,
 *  ending at the signal point for a leftward signal, moved by the station's offset for the signal. */
void draw_signal_label(int i)
{
    const std::string text = number_text(g.signal_number[i]);
    double glyph_x = g.signal_x[i];
    if (g.signal_dir[i] < 0) glyph_x -= 3.0 * static_cast<double>(text.size());
    double dx = 0;
    double dy = 0;
    for (const LabelOffset& offset : panel_layout().label_offsets)
        if (offset.signal == i) {
            dx = offset.dx;
            dy = offset.dy;
        }
    const int y = static_cast<int>(g.signal_y[i] + 6 * g.signal_dir[i] + dy);
    for (char c : text) {
        plat::put_block(static_cast<int>(glyph_x + dx), y, g.label_glyphs[glyph_code(c)]);
        glyph_x += 4;
    }
}

}  // namespace

void draw_polyline(std::span<const Point> points)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        plat::line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}

void draw_panel()
{
    draw_frames_and_bands();
    draw_platforms();
    draw_decorations();

    colour(g.colour_white);
    plat::set_text_background(static_cast<int>(g.colour_rest));
    plat::print_at(5, 241, "Status:");
    plat::print_at(5, 226, "Rijweg:");

    show_message_line();
    show_prompt_line();

    colour(g.colour_white);
    plat::set_text_background(static_cast<int>(g.colour_rest));
    plat::print_at(10, 257, "Procesplan  Verhinderingen  Storingen  Communicatie  Help  Simulatie");

    for (int i = 1; i <= g.signal_count; ++i) {
        draw_signal_label(i);
        draw_signal(i);
    }
    for (int i = 1; i <= static_cast<int>(g.section_group_count); ++i) draw_section_group(i);
    for (int t = 1; t <= g.track_count; ++t) {
        g.track_colour[t] = g.colour_rest;
        draw_track(t);
    }
    const PanelLayout& layout = panel_layout();
    for (int s = 1; s <= g.switch_count; ++s) {
        if (layout.before_each_switch != nullptr) layout.before_each_switch();
        if (!layout.keep_switch_positions) g.switch_position[s] = 0;
        draw_switch(s);
    }
}

}  // namespace sim
