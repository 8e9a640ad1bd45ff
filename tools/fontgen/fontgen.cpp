// Build-time converter: turns the PC console fonts (PSF with a Unicode table) into the code page 437 glyph tables.
//
// Usage: fontgen FONT8.psf.gz FONT14.psf.gz FONT16.psf.gz OUTPUT.cpp
// Each code of code page 437 takes the font glyph of its Unicode character; 0 and 32 are blank, and a
// character the font lacks takes the glyph of '?'. The line-drawing and block characters (codes 176-223) are
// and the solid triangles 16, 17, 30 and 31 are drawn here instead, because the console fonts show the
// double lines as single ones, the triangles as arrows or not at all, and lack some blocks.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform.h"

namespace {

struct Font {
    int height = 0;
    int bytes_per_row = 1;
    std::vector<std::vector<std::uint8_t>> glyphs;  // one byte a row: the leftmost 8 pixels, bit 7 on the left
    std::map<char32_t, int> glyph_of;               // Unicode character -> glyph number
};

bool read_gz(const std::string& file_name, std::vector<std::uint8_t>& data)
{
    gzFile f = gzopen(file_name.c_str(), "rb");
    if (!f) return false;
    std::uint8_t buffer[16384];
    int n = 0;
    while ((n = gzread(f, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + n);
    const bool ok = n == 0;
    gzclose(f);
    return ok;
}

std::uint32_t le32(const std::vector<std::uint8_t>& d, std::size_t at)
{
    return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}

// Decodes one UTF-8 character at d[at], advancing at.
char32_t utf8_at(const std::vector<std::uint8_t>& d, std::size_t& at)
{
    const std::uint8_t lead = d[at++];
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t u = extra == 3 ? lead & 0x07 : extra == 2 ? lead & 0x0F : extra == 1 ? lead & 0x1F : lead;
    while (extra-- > 0 && at < d.size()) u = (u << 6) | (d[at++] & 0x3F);
    return u;
}

bool load_font(const std::string& file_name, Font& font, std::string& error)
{
    std::vector<std::uint8_t> d;
    if (!read_gz(file_name, d)) {
        error = "cannot read " + file_name;
        return false;
    }
    std::size_t glyph_count = 0, glyph_bytes = 0, glyphs_at = 0, width = 8;
    bool psf2 = false;
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        glyph_count = (d[2] & 0x01) ? 512 : 256;
        font.height = d[3];
        glyph_bytes = d[3];
        glyphs_at = 4;
        if (!(d[2] & 0x02)) {
            error = file_name + " has no Unicode table";
            return false;
        }
    } else if (d.size() >= 32 && le32(d, 0) == 0x864AB572u) {
        psf2 = true;
        glyphs_at = le32(d, 8);
        glyph_count = le32(d, 16);
        glyph_bytes = le32(d, 20);
        font.height = static_cast<int>(le32(d, 24));
        width = le32(d, 28);
        if (!(le32(d, 12) & 0x01)) {
            error = file_name + " has no Unicode table";
            return false;
        }
    } else {
        error = file_name + " is not a PSF font";
        return false;
    }
    font.bytes_per_row = static_cast<int>((width + 7) / 8);
    if (width < 8 || font.height <= 0 || glyphs_at + glyph_count * glyph_bytes > d.size()) {
        error = file_name + " is damaged or not 8 pixels wide";
        return false;
    }
    for (std::size_t g = 0; g < glyph_count; ++g) {
        std::vector<std::uint8_t> rows;
        for (int r = 0; r < font.height; ++r) rows.push_back(d[glyphs_at + g * glyph_bytes + r * font.bytes_per_row]);
        font.glyphs.push_back(rows);
    }
    std::size_t at = glyphs_at + glyph_count * glyph_bytes;
    for (std::size_t g = 0; g < glyph_count && at < d.size(); ++g) {
        if (psf2) {
            // UTF-8 characters; 0xFE starts a sequence (ignored), 0xFF ends the glyph's entry.
            bool in_sequence = false;
            while (at < d.size() && d[at] != 0xFF) {
                if (d[at] == 0xFE) {
                    in_sequence = true;
                    ++at;
                    continue;
                }
                const char32_t u = utf8_at(d, at);
                if (!in_sequence) font.glyph_of.emplace(u, static_cast<int>(g));
            }
            ++at;
        } else {
            // 16-bit values; 0xFFFE starts a sequence (ignored), 0xFFFF ends the glyph's entry.
            bool in_sequence = false;
            while (at + 1 < d.size()) {
                const unsigned u = d[at] | (d[at + 1] << 8);
                at += 2;
                if (u == 0xFFFF) break;
                if (u == 0xFFFE) {
                    in_sequence = true;
                    continue;
                }
                if (!in_sequence) font.glyph_of.emplace(static_cast<char32_t>(u), static_cast<int>(g));
            }
        }
    }
    return true;
}

// The arms of the line-drawing characters 179-218: up, down, left, right; 0 none, 1 single, 2 double.
struct Arms {
    int up, down, left, right;
};
constexpr Arms line_arms[40] = {
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 2, 0}, {2, 2, 2, 0}, {2, 2, 0, 0},  // B3
    {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0}, {0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1},  // BB
    {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2}, {2, 2, 0, 1}, {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2},  // C3
    {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2}, {1, 0, 2, 2}, {2, 0, 1, 1}, {0, 1, 2, 2}, {0, 2, 1, 1},  // CB
    {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 2, 0, 1}, {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},  // D3
};

// Draws the line-drawing character with the given arms into `rows` (8 columns, height h). A single vertical
// line is columns 3-4, a single horizontal line row m; a double line is a band (columns 2-6, rows m-1 .. m+1)
// with its middle (column 4, row m) taken out, so that double lines join as the code page shows them.
void draw_lines(const Arms& a, int h, std::vector<std::uint8_t>& rows)
{
    const int m = h == 8 ? 4 : 7;
    auto set = [&](int x1, int x2, int y1, int y2, bool on) {
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                const auto bit = static_cast<std::uint8_t>(0x80 >> x);
                auto& row = rows[static_cast<std::size_t>(y)];
                row = static_cast<std::uint8_t>(on ? row | bit : row & ~bit);
            }
        }
    };
    const bool both_h_double = a.left == 2 && a.right == 2, any_h_double = a.left == 2 || a.right == 2;
    const bool both_v_double = a.up == 2 && a.down == 2, any_v_double = a.up == 2 || a.down == 2;
    // Where an arm meets the crossing axis: at its near line when that axis runs through double, past its far
    // line when the crossing axis is a double corner or end, else at the middle.
    const int down_from = both_h_double ? m + 1 : any_h_double ? m - 1 : m;
    const int up_to = both_h_double ? m - 1 : any_h_double ? m + 1 : m;
    const int right_from = both_v_double ? 5 : any_v_double ? 2 : 3;
    const int left_to = both_v_double ? 2 : any_v_double ? 6 : 4;
    // Double arms first: all their bands, then the middles taken out of them.
    const int left_band_to = both_v_double ? 3 : any_v_double ? 6 : 4;
    const int right_band_from = both_v_double ? 5 : any_v_double ? 2 : 4;
    if (a.up == 2) set(2, 6, 0, up_to, true);
    if (a.down == 2) set(2, 6, down_from, h - 1, true);
    if (a.left == 2) set(0, left_band_to, m - 1, m + 1, true);
    if (a.right == 2) set(right_band_from, 7, m - 1, m + 1, true);
    if (a.up == 2) set(4, 4, 0, std::min(up_to, m), false);
    if (a.down == 2) set(4, 4, std::max(down_from, m), h - 1, false);
    if (a.left == 2) set(0, std::min(left_band_to, 4), m, m, false);
    if (a.right == 2) set(std::max(right_band_from, 4), 7, m, m, false);
    // Single arms last: a single line running straight through crosses the middle of a double band.
    if (a.up == 1) set(3, 4, 0, a.down == 1 ? m : up_to, true);
    if (a.down == 1) set(3, 4, a.up == 1 ? m : down_from, h - 1, true);
    if (a.left == 1) set(0, a.right == 1 ? 4 : left_to, m, m, true);
    if (a.right == 1) set(a.left == 1 ? 3 : right_from, 7, m, m, true);
}

// The block and shade characters 176-178 and 219-223.
void draw_block(int c, int h, std::vector<std::uint8_t>& rows)
{
    for (int y = 0; y < h; ++y) {
        std::uint8_t bits = 0;
        switch (c) {
        case 0xB0: bits = y % 2 == 0 ? 0x88 : 0x22; break;  // light shade: a quarter of the pixels
        case 0xB1: bits = y % 2 == 0 ? 0xAA : 0x55; break;  // medium shade: every other pixel
        case 0xB2: bits = y % 2 == 0 ? 0x77 : 0xDD; break;  // dark shade: three quarters
        case 0xDB: bits = 0xFF; break;
        case 0xDC: bits = y >= h / 2 ? 0xFF : 0x00; break;
        case 0xDD: bits = 0xF0; break;
        case 0xDE: bits = 0x0F; break;
        case 0xDF: bits = y < h / 2 ? 0xFF : 0x00; break;
        default: break;
        }
        rows[static_cast<std::size_t>(y)] = bits;
    }
}

// The solid triangles 16 (right), 17 (left), 30 (up) and 31 (down), which the console fonts lack or show as
// arrows: seven steps of two pixels, centred on the middle row.
void draw_triangle(int c, int h, std::vector<std::uint8_t>& rows)
{
    static constexpr std::uint8_t pointing_right[7] = {0xC0, 0xF0, 0xFC, 0xFF, 0xFC, 0xF0, 0xC0};
    static constexpr std::uint8_t pointing_up[7] = {0x18, 0x18, 0x3C, 0x3C, 0x7E, 0x7E, 0xFF};
    const int top = (h == 8 ? 4 : 7) - 3;
    rows.assign(rows.size(), 0);
    for (int i = 0; i < 7; ++i) {
        std::uint8_t bits = 0;
        if (c == 16) bits = pointing_right[i];
        if (c == 17) {
            for (int b = 0; b < 8; ++b) bits = static_cast<std::uint8_t>(bits | (((pointing_right[i] >> b) & 1) << (7 - b)));
        }
        if (c == 30) bits = pointing_up[i];
        if (c == 31) bits = pointing_up[6 - i];
        rows[static_cast<std::size_t>(top + i)] = bits;
    }
}

void write_table(std::ofstream& out, const Font& font, const char* name)
{
    const auto question = font.glyph_of.find(U'?');
    out << "const std::uint8_t " << name << "[256][" << font.height << "] = {\n";
    for (int c = 0; c < 256; ++c) {
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(font.height), 0);
        const char32_t u = plat::cp437_to_unicode(static_cast<unsigned char>(c));
        if (c != 0 && c != 32) {
            auto found = font.glyph_of.find(u);
            if (found == font.glyph_of.end()) found = question;
            if (found != font.glyph_of.end()) rows = font.glyphs[static_cast<std::size_t>(found->second)];
        }
        if (c >= 0xB3 && c <= 0xDA) {
            rows.assign(rows.size(), 0);
            draw_lines(line_arms[c - 0xB3], font.height, rows);
        }
        if ((c >= 0xB0 && c <= 0xB2) || (c >= 0xDB && c <= 0xDF)) draw_block(c, font.height, rows);
        if (c == 16 || c == 17 || c == 30 || c == 31) draw_triangle(c, font.height, rows);
        out << "    {";
        for (int r = 0; r < font.height; ++r) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", rows[static_cast<std::size_t>(r)]);
            out << hex << (r + 1 < font.height ? "," : "");
        }
        out << "},  // " << c << "\n";
    }
    out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: fontgen FONT8 FONT14 FONT16 OUTPUT.cpp\n");
        return 2;
    }
    const int heights[3] = {8, 14, 16};
    const char* names[3] = {"font8", "font14", "font16"};
    Font fonts[3];
    for (int i = 0; i < 3; ++i) {
        std::string error;
        if (!load_font(argv[i + 1], fonts[i], error)) {
            std::fprintf(stderr, "fontgen: %s\n", error.c_str());
            return 1;
        }
        if (fonts[i].height != heights[i]) {
            std::fprintf(stderr, "fontgen: %s is %d pixels high, expected %d\n", argv[i + 1], fonts[i].height, heights[i]);
            return 1;
        }
    }
    std::ofstream out(argv[4], std::ios::binary);
    out << "// Generated by fontgen from the console fonts: code page 437 glyphs, one byte a row, bit 7 on the left.\n";
    out << "#include \"font_data.h\"\n\nnamespace plat::fonts {\n\n";
    for (int i = 0; i < 3; ++i) write_table(out, fonts[i], names[i]);
    out << "}  // namespace plat::fonts\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
