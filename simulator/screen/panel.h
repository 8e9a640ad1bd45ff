/** @file panel.h The operating panel painted once at start-up, and the station's fixed drawing data. */
#pragma once

#include <span>

namespace sim {

/** A screen point in pixels. */
struct Point {
    int x;
    int y;
};

/** A signal whose number label stands off its usual place by (dx, dy) pixels. */
struct LabelOffset {
    int signal;
    double dx;
    double dy;
};

/** A closed outline filled from a seed point inside it. */
struct FilledShape {
    std::span<const Point> outline;  ///< the last point repeats the first
    Point seed;
};

/** A filled box given by two corners, both included. */
struct Box {
    Point from;
    Point to;
};

/** Fixed link pieces of one switch end: a polyline joining its legs to the neighbouring track lines. */
struct SwitchLink {
    int end;
    std::span<const Point> polyline;
};

/** The fixed drawing data of one station's panel, compiled in with its tables. */
struct PanelLayout {
    std::span<const LabelOffset> label_offsets;
    std::span<const FilledShape> platforms;
    std::span<const SwitchLink> switch_links;
    int hidden_track;                  ///< a track shown by another track's window and never drawn; 0 none
    int extra_line_track;              ///< a track with an extra fixed line in its line colour; 0 none
    std::span<const Point> extra_line;
    int long_movement_range;           ///< the random part of the rare long switch movement, in ms
    /** Fixed lines and filled boxes drawn in the rest colour before the elements. */
    std::span<const std::span<const Point>> decoration_lines = {};
    std::span<const Box> decoration_boxes = {};
    /** Drawn before every switch end of the panel (a level crossing beside the switches); none: nothing. */
    void (*before_each_switch)() = nullptr;
    /** Whether the switch ends keep their positions when the panel is painted (else they are set to 0). */
    bool keep_switch_positions = false;
};

/** The drawing data of the station this program is built for. */
const PanelLayout& panel_layout();

/** Draws the points joined in order by straight lines in the current colour. */
void draw_polyline(std::span<const Point> points);

/** Paints the whole panel: frames, bands, platforms, labels, tab titles and every signal, section group, track
 *  and switch end (each switch end set back to position 0). */
void draw_panel();

}  // namespace sim
