/** @file station_b_drawing.cpp The fixed drawing data of station B's panel: label offsets, the road over the
 *  line, two blocks between the number windows, link pieces, and the barriers drawn with the switch ends. */
#include "stations/station_b/level_crossing.h"
#include "screen/panel.h"

namespace sim {

namespace {

const LabelOffset label_offsets[] = {{26, 0, 12}};

// The edges of the road over the crossing, and the blocks below "1" and between "2" and "3".
const Point road_west[] = {{184, 35}, {184, 145}};
const Point road_east[] = {{187, 35}, {187, 145}};
const std::span<const Point> decoration_lines[] = {road_west, road_east};
const Box decoration_boxes[] = {{{208, 136}, {234, 142}}, {{208, 108}, {234, 110}}};

const Point link_7[] = {{107, 95}, {107, 78}, {111, 74}, {124, 74}};
const Point link_5[] = {{121, 122}, {121, 126}, {125, 130}, {135, 130}};
const Point link_9[] = {{121, 95}, {121, 92}, {125, 88}, {201, 88}};
const Point link_11[] = {{166, 67}, {166, 64}, {170, 60}, {171, 60}};
const Point link_13[] = {{177, 53}, {177, 50}, {181, 46}, {201, 46}};
const Point link_15[] = {{177, 137}, {177, 140}, {173, 144}, {148, 144}};
const Point link_31[] = {{255, 53}, {255, 50}, {251, 46}, {241, 46}};
const Point link_53b[] = {{424, 87}, {427, 84}, {427, 36}, {431, 32}, {453, 32}};
const Point link_43[] = {{441, 109}, {441, 50}, {445, 46}, {453, 46}};
const Point link_57[] = {{455, 123}, {455, 126}, {451, 130}, {442, 130}};
const Point link_63[] = {{498, 123}, {498, 126}, {502, 130}, {512, 130}};

const SwitchLink switch_links[] = {
    {5, link_7},   {6, link_5},   {7, link_9},   {8, link_11},  {9, link_13},  {10, link_15},
    {11, link_31}, {25, link_53b}, {26, link_43}, {27, link_57}, {34, link_63},
};

}  // namespace

const PanelLayout& panel_layout()
{
    static const PanelLayout layout{
        .label_offsets = label_offsets,
        .platforms = {},
        .switch_links = switch_links,
        .hidden_track = 0,
        .extra_line_track = 0,
        .extra_line = {},
        .long_movement_range = 20000,
        .decoration_lines = decoration_lines,
        .decoration_boxes = decoration_boxes,
        .before_each_switch = draw_level_crossing,
        .keep_switch_positions = true,
    };
    return layout;
}

}  // namespace sim
