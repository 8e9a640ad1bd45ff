// Build-time converter: turns the PC console fonts (PSF with a Unicode table) into the code page 437 glyph tables.
//
// Usage: fontgen FONT8.psf.gz FONT14.psf.gz FONT16.psf.gz OUTPUT.cpp
// Each code of code page 437 takes the font glyph of its Unicode character; 0 and 32 are blank, and a
// character the font lacks takes the glyph of '?'.
#include <zlib.h>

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
