/** @file station_a_drawing.cpp The fixed drawing data of station A's panel: label offsets, platforms, link pieces. */
#include "screen/panel.h"

namespace sim {

namespace {

// The first number is not a track number: it runs up to 64, while the station has 48 tracks.
const LabelOffset label_offsets[] = {
    {2, 0, -12}, {5, 0, 2}, {6, 0, -14}, {7, -3, 0}, {30, 0, -14},
    {33, 13, 6}, {47, -5, 0}, {48, -5, 0}, {54, 0, -14}, {64, 0, 12},
};

// The last point repeats the first, which closes the outline. Keep it so when points are changed,
// as the shape is meant to be filled.
const Point platform_1[] = {{362, 160}, {402, 160}, {402, 164}, {432, 164}, {432, 160}, {459, 160}, {459, 180},
                            {432, 180}, {432, 178}, {427, 178}, {427, 172}, {414, 172}, {414, 178}, {411, 178},
                            {411, 184}, {390, 184}, {390, 180}, {362, 180}, {362, 160}};
// Has the same x values as platform_1, but is 28 pixels taller: its upper points lie 84 pixels
// higher and its lower ones 56.
const Point platform_2[] = {{362, 76},  {402, 76},  {402, 80},  {432, 80},  {432, 76},  {459, 76},  {459, 124},
                            {432, 124}, {432, 122}, {427, 122}, {427, 116}, {414, 116}, {414, 122}, {411, 122},
                            {411, 128}, {390, 128}, {390, 124}, {362, 124}, {362, 76}};
// Upper and lower side mirror each other about y = 46, with a cut of 4 pixels on both between x =
// 402 and 432.
const Point platform_3[] = {{379, 34}, {402, 34}, {402, 38}, {432, 38}, {432, 34}, {459, 34}, {459, 58},
                            {432, 58}, {432, 54}, {402, 54}, {402, 58}, {379, 58}, {379, 34}};
// The point beside each outline lies one pixel inside its top left corner, as (363, 161) for the
// corner (362, 160); it has to move along with the outline.
const FilledShape platforms[] = {{platform_1, {363, 161}}, {platform_2, {363, 77}}, {platform_3, {380, 35}}};

// Track "10" runs on beyond its window towards the top of the diagram.
const Point track_10_line[] = {{403, 18}, {344, 18}, {340, 22}, {340, 42}, {336, 46}, {293, 46}};

// From here on each link is an open line through its points. Slanted pieces go 4 pixels across and
// 4 up or down, so that all bends look alike.
const Point link_5[] = {{107, 164}, {107, 151}};
const Point link_10[] = {{126, 130}, {127, 130}, {131, 126}, {131, 92}};
const Point link_11[] = {{110, 116}, {113, 116}, {117, 112}, {117, 92}};
const Point link_13[] = {{63, 102}, {76, 102}, {80, 106}, {80, 108}};
// Carries on the upright of link_10 at x = 131, overlapping it by a pixel at y = 92 and 93. They
// are separate because each switch end is drawn in its own colour; link_11 and link_16 join
// likewise at x = 117.
const Point link_15[] = {{131, 93}, {131, 78}, {135, 74}, {137, 74}};
const Point link_16[] = {{117, 93}, {117, 64}, {121, 60}, {140, 60}};
const Point link_19[] = {{162, 38}, {162, 36}, {166, 32}, {177, 32}};
const Point link_20[] = {{153, 193}, {153, 196}, {157, 200}, {177, 200}};
const Point link_23[] = {{245, 39}, {245, 24}};
const Point link_32[] = {{285, 172}, {289, 168}, {289, 162}, {293, 158}, {300, 158}};
const Point link_33[] = {{301, 150}, {301, 168}, {305, 172}, {314, 172}};
const Point link_34[] = {{329, 178}, {329, 176}, {325, 172}, {316, 172}};
const Point link_37[] = {{315, 178}, {315, 162}, {319, 158}};
const Point link_38[] = {{302, 158}, {306, 158}, {310, 154}, {310, 150}};
const Point link_41[] = {{300, 130}, {278, 130}, {274, 126}, {274, 81}};
const Point link_47[] = {{332, 122}, {332, 102}};
// Follows directly on link_47, which stops at y = 102, so the two form one upright without a gap.
const Point link_48[] = {{332, 101}, {332, 80}};
const Point link_51[] = {{354, 53}, {354, 36}, {358, 32}, {370, 32}};
const Point link_60[] = {{490, 178}, {490, 176}, {494, 172}, {496, 172}};
const Point link_61[] = {{490, 150}, {490, 148}, {486, 144}, {466, 144}};
const Point link_62[] = {{503, 164}, {503, 162}, {499, 158}, {497, 158}};
const Point link_63[] = {{492, 122}, {492, 78}, {488, 74}, {486, 74}};
const Point link_64[] = {{492, 53}, {492, 36}, {488, 32}, {466, 32}};
const Point link_68[] = {{506, 53}, {506, 24}};
const Point link_75[] = {{528, 165}, {528, 134}, {524, 130}, {520, 130}};
const Point link_76[] = {{549, 165}, {549, 64}, {545, 60}, {540, 60}};
const Point link_79[] = {{145, 96}, {145, 92}, {149, 88}, {177, 88}};
const Point link_82[] = {{217, 88}, {246, 88}, {250, 92}, {250, 95}};

// Pairs each switch end with its line; a link defined above but not entered here would not reach
// the layout.
const SwitchLink switch_links[] = {
    {5, link_5},   {10, link_10}, {11, link_11}, {13, link_13}, {15, link_15}, {16, link_16}, {19, link_19},
    {20, link_20}, {23, link_23}, {32, link_32}, {33, link_33}, {34, link_34}, {37, link_37}, {38, link_38},
    {41, link_41}, {47, link_47}, {48, link_48}, {51, link_51}, {60, link_60}, {61, link_61}, {62, link_62},
    {63, link_63}, {64, link_64}, {68, link_68}, {75, link_75}, {76, link_76}, {79, link_79}, {82, link_82},
};

}  // namespace

// draw_track() consults this on each call: it returns at once for the hidden track, and for track
// 27 it adds the extra line in the colour of the track's own line.
const PanelLayout& panel_layout()
{
    static const PanelLayout layout{
        .label_offsets = label_offsets,
        .platforms = platforms,
        .switch_links = switch_links,
        .hidden_track = 31,  // the second row of track "7", shown by track 30's window
        .extra_line_track = 27,
        .extra_line = track_10_line,
        .long_movement_range = 8000,
    };
    return layout;
}

}  // namespace sim
