/** @file station_a_geometry.h A raster of the panel's fixed geometry, drawn from the loaded tables by the drawing
 *  rules, in which every pixel remembers which elements paint it. */
#pragma once

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "screen/panel.h"
#include "model/state.h"

namespace stationa {

using sim::g;

// Element ids: the kind times 1000 plus the index.
constexpr int track_lines = 1000;   // track line, buffer stops, window frame, extra line
constexpr int track_window = 2000;  // the cleared window interior
constexpr int signal_shape = 3000;  // mast, head and the two markers (painted black at rest)
constexpr int signal_label = 4000;  // the cells of the number label
constexpr int switch_legs = 5000;   // legs and fixed link pieces
constexpr int switch_lamp = 6000;   // the lamp box (painted black at rest)
constexpr int platform = 7000;

inline int kind_of(int id) { return id / 1000 * 1000; }

struct Pixel {
    int x, y;
};

/** An open end of a drawn line: the pixel where an element's line stops and another element must go on. */
struct End {
    int element;
    Pixel at;
    std::string what;
};

struct Raster {
    static constexpr int width = 640, height = 215;
    std::vector<std::vector<int>> owners = std::vector<std::vector<int>>(width * height);
    std::vector<End> ends;

    void put(int x, int y, int id)
    {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        std::vector<int>& o = owners[static_cast<std::size_t>(y * width + x)];
        if (std::find(o.begin(), o.end(), id) == o.end()) o.push_back(id);
    }
    const std::vector<int>& at(int x, int y) const { return owners[static_cast<std::size_t>(y * width + x)]; }
    void line(int x1, int y1, int x2, int y2, int id)
    {
        const int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        for (int i = 0; i <= n; ++i) put(n ? x1 + (x2 - x1) * i / n : x1, n ? y1 + (y2 - y1) * i / n : y1, id);
    }
    void box(int x1, int y1, int x2, int y2, int id)
    {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) put(x, y, id);
    }
    void polyline(std::span<const sim::Point> p, int id)
    {
        for (std::size_t i = 1; i < p.size(); ++i) line(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, id);
    }
    /** True when element `id` paints a pixel within one pixel of p. */
    bool touches(int id, Pixel p) const
    {
        for (int y = p.y - 1; y <= p.y + 1; ++y)
            for (int x = p.x - 1; x <= p.x + 1; ++x)
                if (x >= 0 && y >= 0 && x < width && y < height) {
                    const std::vector<int>& o = at(x, y);
                    if (std::find(o.begin(), o.end(), id) != o.end()) return true;
                }
        return false;
    }
    bool is_end_of(int id, Pixel p) const
    {
        for (const End& e : ends)
            if (e.element == id && std::abs(e.at.x - p.x) <= 1 && std::abs(e.at.y - p.y) <= 1) return true;
        return false;
    }
};

inline int whole(double v) { return static_cast<int>(v); }

/** The far end of an end's link polyline, seen from the leg end it continues. */
inline Pixel link_end(int s, Pixel leg_end)
{
    for (const sim::SwitchLink& link : sim::panel_layout().switch_links) {
        if (link.end != s || link.polyline.empty()) continue;
        const sim::Point a = link.polyline.front(), b = link.polyline.back();
        const int da = std::abs(a.x - leg_end.x) + std::abs(a.y - leg_end.y);
        const int db = std::abs(b.x - leg_end.x) + std::abs(b.y - leg_end.y);
        return da > db ? Pixel{a.x, a.y} : Pixel{b.x, b.y};
    }
    return leg_end;
}

/** The three leg ends of switch end s (common, straight, diverging), links followed to their far ends. */
inline std::vector<Pixel> leg_ends(int s)
{
    const int x = whole(g.switch_x[s]), y = whole(g.switch_y[s]), dx = whole(g.switch_dx[s]), dy = whole(g.switch_dy[s]);
    const int ce = whole(g.switch_common_end[s]), se = whole(g.switch_straight_end[s]);
    std::vector<Pixel> legs;
    if (s < 77) {
        legs = {{ce > 0 ? ce : x, y}, {se > 0 ? se : x + 3 * dx, y}, {x + 4 * dx, y + 7 * dy}};
    } else {
        legs = {{x, ce}, {x, y + 10 * dx}, {se, y + 4 * dx}};
    }
    const int kind = whole(g.switch_link_kind[s]);
    if (kind > 0) legs[static_cast<std::size_t>(kind - 1)] = link_end(s, legs[static_cast<std::size_t>(kind - 1)]);
    return legs;
}

inline Pixel track_end(int t, bool right)
{
    if (t == sim::panel_layout().extra_line_track && !right) {
        const auto& line = sim::panel_layout().extra_line;
        return {line.back().x, line.back().y};
    }
    return {whole(right ? g.track_right_end[t] : g.track_left_end[t]), whole(g.track_window_y[t]) + 2};
}

/** Draws every track, signal, label, switch end and platform of the loaded tables. */
inline Raster draw_station()
{
    Raster r;
    const sim::PanelLayout& layout = sim::panel_layout();
    for (std::size_t k = 0; k < layout.platforms.size(); ++k) r.polyline(layout.platforms[k].outline, platform + static_cast<int>(k));
    for (int s = 1; s <= g.signal_count; ++s) {
        const int x = whole(g.signal_x[s]), y = whole(g.signal_y[s]), d = whole(g.signal_dir[s]);
        const int h = 2 * whole(g.signal_mast[s]);
        const int id = signal_shape + s;
        r.box(x - 2 * d, y, x - 4 * d, y + 4, id);
        r.box(x + (h + 8) * d, y, x + (h + 10) * d, y + 4, id);
        r.line(x, y, x, y + 4, id);
        r.line(x, y + 2, x + 3 * d, y + 2, id);
        r.box(x + (h + 2) * d, y, x + (h + 6) * d, y + 4, id);
        double ldx = 0, ldy = 0;
        for (const sim::LabelOffset& o : layout.label_offsets)
            if (o.signal == s) ldx = o.dx, ldy = o.dy;
        const int digits = static_cast<int>(std::to_string(whole(g.signal_number[s])).size());
        const int gx = x - (d < 0 ? 3 * digits : 0) + whole(ldx), gy = y + 6 * d + whole(ldy);
        for (int c = 0; c < digits; ++c) r.box(gx + 4 * c, gy, gx + 4 * c + 2, gy + 4, signal_label + s);
    }
    for (int t = 1; t <= g.track_count; ++t) {
        if (t == layout.hidden_track) continue;
        const int x = whole(g.track_window_x[t]), y = whole(g.track_window_y[t]);
        const int left = whole(g.track_left_end[t]), right = whole(g.track_right_end[t]);
        const int id = track_lines + t;
        r.box(x - 1, y - 1, x + 23, y + 5, track_window + t);
        r.line(x - 2, y - 2, x + 24, y - 2, id);
        r.line(x - 2, y + 6, x + 24, y + 6, id);
        r.line(x - 2, y - 2, x - 2, y + 6, id);
        r.line(x + 24, y - 2, x + 24, y + 6, id);
        if (left > 0) {
            r.line(left, y + 2, x - 2, y + 2, id);
            r.ends.push_back({id, {left, y + 2}, "left end"});
        } else if (left == -1) {
            r.line(x - 2, y + 2, x - 10, y + 2, id);
            r.line(x - 10, y - 2, x - 10, y + 6, id);
        }
        if (right > 0) {
            r.line(x + 25, y + 2, right, y + 2, id);
            if (right < 638) r.ends.push_back({id, {right, y + 2}, "right end"});
        } else if (right == -1) {
            r.line(x + 25, y + 2, x + 35, y + 2, id);
            r.line(x + 35, y - 2, x + 35, y + 6, id);
        }
        if (t == layout.extra_line_track) {
            r.polyline(layout.extra_line, id);
            r.ends.push_back({id, track_end(t, false), "extra line"});
        }
    }
    for (int s = 1; s <= g.switch_count; ++s) {
        const int x = whole(g.switch_x[s]), y = whole(g.switch_y[s]), dx = whole(g.switch_dx[s]), dy = whole(g.switch_dy[s]);
        const int ce = whole(g.switch_common_end[s]), se = whole(g.switch_straight_end[s]);
        const int id = switch_legs + s;
        r.box(x - 2 * dx, y + 2 * dy, x, y + 4 * dy, switch_lamp + s);
        if (s < 77) {
            if (ce > 0) r.line(ce, y, x, y, id);
            r.line(x + dx, y, x + 3 * dx, y, id);
            if (se > 0) r.line(x + 4 * dx, y, se, y, id);
            r.line(x + dx, y + dy, x + 3 * dx, y + 3 * dy, id);
            r.line(x + 4 * dx, y + 4 * dy, x + 4 * dx, y + 7 * dy, id);
        } else {
            r.line(x, y, x, ce, id);
            r.line(x, y + dx, x, y + 3 * dx, id);
            r.line(x, y + 4 * dx, x, y + 10 * dx, id);
            r.line(x + dy, y + dx, x + 3 * dy, y + 3 * dx, id);
            r.line(x + 4 * dy, y + 4 * dx, se, y + 4 * dx, id);
        }
        for (const sim::SwitchLink& link : layout.switch_links)
            if (link.end == s) r.polyline(link.polyline, id);
        const char* names[] = {"common leg", "straight leg", "diverging leg"};
        const std::vector<Pixel> legs = leg_ends(s);
        for (std::size_t k = 0; k < 3; ++k) r.ends.push_back({id, legs[k], names[k]});
    }
    return r;
}

/** True when switch end s touches the line end of track t on either side. */
inline bool touches_track_end(int s, int t)
{
    const Raster r = draw_station();
    return r.touches(switch_legs + s, track_end(t, false)) || r.touches(switch_legs + s, track_end(t, true));
}

}  // namespace stationa
