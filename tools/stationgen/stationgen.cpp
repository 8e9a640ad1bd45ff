/** @file stationgen.cpp Generates a station's compiled-in table rows from its readable description.
 *
 * The description lists the fixed rows (buttons, section groups, tab edges, tracks, signals, switch ends), the
 * joints between track ends, switch legs and section groups (G1.L, G1.R; "join_on" for a port that ends on
 * another's line), the diamond crossings that lie on two joints, the tracks a route may pass, extra flank rules
 * ("flank_rule 261 271": a path group that demands a flank group), line ends drawn elsewhere than their row says
 * ("port T27.L 293,46"), drawn crossings where two joined ends face each other over a third line ("cross 301,158"),
 * ports that end on purpose ("dead_end"), and the route and composite keys in table order. Route paths are found by search between the two tracks, flank groups by the crossover rule,
 * composite vias by search over the allowed route directions; a key may pin its values. The tool also checks
 * the layout (start signals, joints that meet on the screen) and can render the panel geometry to a PNG.
 *
 * usage: stationgen DESCRIPTION OUTPUT.cpp [--check] [--png FILE]
 *   --check  compare with OUTPUT.cpp instead of writing it; exit 1 when it differs or a check fails.
 */
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Track {
    int x = 0, y = 0, left = 0, right = 0, low = 0, high = 0;
    std::string name, row;
    bool passable = false;
};
struct Signal {
    int number = 0, x = 0, y = 0, dir = 0, mast = 0;
    std::string row;
};
struct Switch {
    int x = 0, y = 0, ce = 0, se = 0, dx = 0, dy = 0, link = 0;
    std::string name, row;
    std::vector<std::pair<int, int>> polyline;
};
struct RouteKey {
    int from = 0, to = 0;
    std::string path, flank;  // pinned when not empty
};
struct CompositeKey {
    int from = 0, to = 0;
    std::string via;
};
struct Shape {
    std::vector<std::pair<int, int>> points;
    int seed_x = 0, seed_y = 0;
};

struct Station {
    std::string name;
    std::vector<std::string> buttons, sections, tab_rows;
    std::vector<Track> tracks{1};
    std::vector<Signal> signals{1};
    std::vector<Switch> switches{1};
    std::vector<std::pair<std::string, std::string>> joints;
    std::vector<std::string> dead_ends;  // ports whose end meets nothing on purpose
    std::set<std::size_t> joints_on;     // joints where the second port ends on the first port's line
    /** A diamond crossing: each of its two arms lies on a joint, given by that joint's two ports. */
    struct Diamond {
        int index = 0;
        std::string arm[2][2];
    };
    std::vector<Diamond> diamonds;
    /** Flank groups a path group demands of a switch end that the path does not pass. */
    std::vector<std::pair<std::string, std::string>> flank_rules;
    std::vector<RouteKey> routes;
    std::vector<CompositeKey> composites;
    std::string route_end, composite_end;
    std::vector<Shape> platforms;
    std::map<int, std::pair<int, int>> label_offsets;
    std::map<int, std::vector<std::pair<int, int>>> extra_lines;
    std::map<std::string, std::pair<int, int>> port_positions;  // ports whose line ends elsewhere than the row says
    std::vector<std::pair<int, int>> crossings;                 // drawn crossings of two lines without a joint
    int switch_vertical_from = 1000;  // switch ends from this index on are drawn vertically
} st;

int errors = 0;
void error(const std::string& text)
{
    std::cerr << "stationgen: " << text << "\n";
    ++errors;
}

std::vector<std::string> split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

int num(const std::string& s) { return std::atoi(s.c_str()); }

std::vector<std::pair<int, int>> points(std::istringstream& in)
{
    std::vector<std::pair<int, int>> out;
    std::string p;
    while (in >> p) {
        const auto xy = split(p, ',');
        if (xy.size() == 2) out.push_back({num(xy[0]), num(xy[1])});
    }
    return out;
}

/** The row text of a description line: everything after the keyword and one blank. */
std::string rest_of(const std::string& line, const std::string& word) { return line.substr(word.size() + 1); }

void parse_key(const std::string& key, int& from, int& to)
{
    const auto parts = split(key, '/');
    from = num(parts[0]);
    to = parts.size() > 1 ? num(parts[1]) : 0;
}

void read_description(const std::string& file)
{
    std::ifstream in(file);
    if (!in) {
        error("cannot read " + file);
        std::exit(2);
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "station") {
            words >> st.name;
        } else if (word == "button") {
            st.buttons.push_back(rest_of(line, word));
        } else if (word == "section") {
            st.sections.push_back(rest_of(line, word));
        } else if (word == "tabs") {
            st.tab_rows.push_back(rest_of(line, word));
        } else if (word == "track") {
            Track t;
            t.row = rest_of(line, word);
            const auto f = split(t.row, ',');
            t.x = num(f[0]), t.y = num(f[1]), t.left = num(f[2]), t.right = num(f[3]);
            t.name = f[4].substr(1, f[4].size() - 2);
            t.low = num(f[5]), t.high = num(f[6]);
            st.tracks.push_back(t);
        } else if (word == "signal") {
            Signal s;
            s.row = rest_of(line, word);
            const auto f = split(s.row, ',');
            s.number = num(f[0]), s.x = num(f[1]), s.y = num(f[2]), s.dir = num(f[3]), s.mast = num(f[4]);
            st.signals.push_back(s);
        } else if (word == "switch") {
            Switch s;
            s.row = rest_of(line, word);
            const auto f = split(s.row, ',');
            s.x = num(f[0]), s.y = num(f[1]), s.ce = num(f[2]), s.se = num(f[3]), s.dx = num(f[4]);
            s.dy = num(f[5]), s.link = num(f[6]);
            s.name = f[7];
            st.switches.push_back(s);
        } else if (word == "vertical_from") {
            words >> st.switch_vertical_from;
        } else if (word == "link") {
            std::string name;
            words >> name;
            bool found = false;
            for (Switch& s : st.switches)
                if (s.name == name) s.polyline = points(words), found = true;
            if (!found) error("link for unknown switch end " + name);
        } else if (word == "join") {
            std::string a, b;
            words >> a >> b;
            st.joints.push_back({a, b});
        } else if (word == "join_on") {
            std::string a, b;
            words >> a >> b;
            st.joints_on.insert(st.joints.size());
            st.joints.push_back({a, b});
        } else if (word == "diamond") {
            Station::Diamond d;
            words >> d.index >> d.arm[0][0] >> d.arm[0][1] >> d.arm[1][0] >> d.arm[1][1];
            st.diamonds.push_back(d);
        } else if (word == "flank_rule") {
            std::string when, then;
            words >> when >> then;
            st.flank_rules.push_back({when, then});
        } else if (word == "port") {
            std::string name;
            words >> name;
            const auto p = points(words);
            if (p.size() == 1) st.port_positions[name] = p[0];
            else error("port needs one point: " + line);
        } else if (word == "cross") {
            for (const auto& p : points(words)) st.crossings.push_back(p);
        } else if (word == "dead_end") {
            std::string a;
            words >> a;
            st.dead_ends.push_back(a);
        } else if (word == "pass") {
            int t;
            while (words >> t) st.tracks.at(t).passable = true;
        } else if (word == "route") {
            RouteKey r;
            std::string key;
            words >> key >> r.path >> r.flank;
            parse_key(key, r.from, r.to);
            st.routes.push_back(r);
        } else if (word == "composite") {
            CompositeKey c;
            std::string key;
            words >> key >> c.via;
            parse_key(key, c.from, c.to);
            st.composites.push_back(c);
        } else if (word == "route_end") {
            st.route_end = rest_of(line, word);
        } else if (word == "composite_end") {
            st.composite_end = rest_of(line, word);
        } else if (word == "platform") {
            Shape s;
            std::string seed;
            auto pts = points(words);
            s.seed_x = pts.back().first, s.seed_y = pts.back().second;
            pts.pop_back();
            s.points = pts;
            st.platforms.push_back(s);
        } else if (word == "label") {
            int i, dx, dy;
            words >> i >> dx >> dy;
            st.label_offsets[i] = {dx, dy};
        } else if (word == "extra_line") {
            int t;
            words >> t;
            st.extra_lines[t] = points(words);
        } else {
            error("unknown line: " + line);
        }
    }
}

// --- the track graph ---------------------------------------------------------------------------------------------
// A port is a track end (T13.L, T13.R) or a switch leg (21a.C, 21a.S, 21a.D). Joints join ports; inside an
// element a train passes common <-> straight (group kind 0), common <-> diverging (1), or a passable track (2).

struct Port {
    bool track = false;
    int index = 0;
    char leg = 0;  // L, R for tracks and section groups; C, S, D for switch ends; A, B, C, D for a diamond
    char kind = 0;  // 'T' track, 'W' switch end, 'G' section group, 'X' diamond crossing
};

int switch_index(const std::string& name)
{
    for (std::size_t i = 1; i < st.switches.size(); ++i)
        if (st.switches[i].name == name) return static_cast<int>(i);
    return 0;
}

bool parse_port(const std::string& text, Port& p)
{
    const std::size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot + 2 != text.size()) return false;
    const std::string element = text.substr(0, dot);
    p.leg = text[dot + 1];
    if (element.size() > 1 && element[0] == 'T' && std::isdigit(static_cast<unsigned char>(element[1]))) {
        p.track = true;
        p.kind = 'T';
        p.index = num(element.substr(1));
        return p.index >= 1 && p.index < static_cast<int>(st.tracks.size()) && (p.leg == 'L' || p.leg == 'R');
    }
    if (element.size() > 1 && element[0] == 'G' && std::isdigit(static_cast<unsigned char>(element[1]))) {
        p.kind = 'G';
        p.index = num(element.substr(1));
        return p.index >= 1 && p.index <= static_cast<int>(st.sections.size()) && (p.leg == 'L' || p.leg == 'R');
    }
    p.kind = 'W';
    p.index = switch_index(element);
    return p.index > 0 && (p.leg == 'C' || p.leg == 'S' || p.leg == 'D');
}

// Port ids: tracks from 0, switch ends from 1000, section groups from 5000, diamonds from 6000, four per element.
int port_id(const Port& p)
{
    if (p.kind == 'X') return 6000 + p.index * 4 + (p.leg - 'A');
    const int base = p.track ? 0 : p.kind == 'G' ? 5000 : 1000;
    return base + p.index * 4 + (p.leg == 'L' || p.leg == 'C' ? 0 : p.leg == 'R' || p.leg == 'S' ? 1 : 2);
}

std::map<int, std::vector<int>> joined;  // port id -> joined port ids
std::map<int, int> partner;              // switch end -> the end whose diverging leg meets its own

void join_ports(int a, int b)
{
    joined[a].push_back(b);
    joined[b].push_back(a);
}

/** The diamond arm (diamond index * 2 + arm) that lies on the joint of ports a and b; -1 none. */
int diamond_arm(const std::string& a, const std::string& b)
{
    for (const Station::Diamond& d : st.diamonds)
        for (int arm = 0; arm < 2; ++arm)
            if ((d.arm[arm][0] == a && d.arm[arm][1] == b) || (d.arm[arm][0] == b && d.arm[arm][1] == a))
                return d.index * 2 + arm;
    return -1;
}

void build_graph()
{
    for (const auto& [a, b] : st.joints) {
        Port pa, pb;
        if (!parse_port(a, pa)) error("bad port " + a);
        if (!parse_port(b, pb)) error("bad port " + b);
        const int arm = diamond_arm(a, b);
        if (arm >= 0) {
            // A joint over a diamond arm runs a -> one side of the diamond, the other side -> b.
            const Port in{false, arm / 2, static_cast<char>('A' + 2 * (arm % 2)), 'X'};
            const Port out{false, arm / 2, static_cast<char>('B' + 2 * (arm % 2)), 'X'};
            join_ports(port_id(pa), port_id(in));
            join_ports(port_id(out), port_id(pb));
            continue;
        }
        join_ports(port_id(pa), port_id(pb));
        if (!pa.track && !pb.track && pa.leg == 'D' && pb.leg == 'D') {
            partner[pa.index] = pb.index;
            partner[pb.index] = pa.index;
        }
    }
}

/** A step of a path: an element passed (switch end in a position, or a track) as its three-character group. */
std::string group(int element, int kind)
{
    char buffer[24];  // room for any two ints, so nothing is ever cut off
    std::snprintf(buffer, sizeof buffer, "%02d%d", element, kind);
    return buffer;
}

/** The shortest passage from track lo to track hi, entering at lo's right end and arriving at hi's left end;
 *  empty when there is none. The result is the list of groups in order lo -> hi. */
std::vector<std::string> find_path(int lo, int hi)
{
    // Search state: the port through which a train leaves an element (then it crosses a joint).
    struct Node {
        int port;
        int previous;
        std::string group;
    };
    std::vector<Node> nodes;
    std::deque<int> queue;
    std::set<int> seen;
    nodes.push_back({port_id({true, lo, 'R'}), -1, ""});
    queue.push_back(0);
    seen.insert(nodes[0].port);
    const int goal = port_id({true, hi, 'L'});
    while (!queue.empty()) {
        const int n = queue.front();
        queue.pop_front();
        for (int entered : joined[nodes[n].port]) {
            if (entered == goal) {
                std::vector<std::string> out;
                for (int k = n; k > 0; k = nodes[k].previous) out.push_back(nodes[k].group);
                std::reverse(out.begin(), out.end());
                return out;
            }
            std::vector<std::pair<int, std::string>> exits;
            const int base = entered - entered % 4;
            const int leg = entered % 4;
            if (entered >= 6000) {
                // A diamond arm is passed straight through: A <-> B, C <-> D.
                const int d = (entered - 6000) / 4;
                exits.push_back({base + (leg % 2 == 0 ? leg + 1 : leg - 1), group(d, 9)});
            } else if (entered >= 5000) {
                const int sg = (entered - 5000) / 4;
                exits.push_back({base + 1 - leg, group(sg, 3)});
            } else if (entered >= 1000) {
                const int sw = (entered - 1000) / 4;
                if (leg == 0) {
                    exits.push_back({base + 1, group(sw, 0)});
                    exits.push_back({base + 2, group(sw, 1)});
                } else {
                    exits.push_back({base, group(sw, leg == 1 ? 0 : 1)});
                }
            } else {
                const int t = entered / 4;
                if (leg == 0 && st.tracks[t].passable) exits.push_back({base + 1, group(t, 2)});
            }
            for (const auto& [port, g] : exits) {
                if (seen.count(port)) continue;
                seen.insert(port);
                nodes.push_back({port, n, g});
                queue.push_back(static_cast<int>(nodes.size()) - 1);
            }
        }
    }
    return {};
}

/** The flank groups of a path in path order: for a switch end passed straight, its crossover partner lying
 *  straight; then what the station's flank rules demand of switch ends the path does not pass. */
std::string flank_for(const std::vector<std::string>& path)
{
    std::set<int> in_path;
    for (const std::string& g : path)
        if (g[2] == '0' || g[2] == '1') in_path.insert(num(g.substr(0, 2)));
    std::string flank;
    for (const std::string& g : path) {
        const auto it = partner.find(num(g.substr(0, 2)));
        if (g[2] == '0' && it != partner.end() && !in_path.count(it->second)) flank += group(it->second, 0);
        for (const auto& [when, then] : st.flank_rules)
            if (g == when && !in_path.count(num(then.substr(0, 2)))) flank += then;
    }
    return flank.empty() ? "000" : flank;
}

struct RouteRow {
    int from, to;
    std::string path, flank;
};
std::vector<RouteRow> route_rows;
std::vector<std::pair<CompositeKey, std::string>> composite_rows;

void make_routes()
{
    for (const RouteKey& key : st.routes) {
        const int lo = std::abs(key.from), hi = std::abs(key.to);
        std::vector<std::string> path = find_path(lo, hi);
        std::string joined_path;
        for (const auto& g : path) joined_path += g;
        bool has_switch = false;
        for (const auto& g : path) has_switch |= g[2] == '0' || g[2] == '1' || g[2] == '3';
        RouteRow row{key.from, key.to, joined_path, flank_for(path)};
        if (!key.path.empty()) {
            if (!joined_path.empty() && joined_path != key.path)
                std::cerr << "stationgen: note: route " << key.from << "/" << key.to << " pinned " << key.path
                          << ", search gives " << joined_path << "\n";
            row.path = key.path;
            row.flank = key.flank;
        } else if (path.empty() || !has_switch) {
            error("route " + std::to_string(key.from) + "/" + std::to_string(key.to) +
                  (path.empty() ? " has no path" : " passes no switch end"));
        }
        route_rows.push_back(row);
    }
}

/** Start signal of a departure from track f toward track t. */
int start_signal(int f, int t) { return t < f ? st.tracks[f].low : st.tracks[f].high; }

void check_route_signals()
{
    for (const RouteRow& r : route_rows) {
        const int lo = std::abs(r.from), hi = std::abs(r.to);
        if (r.to > 0 && start_signal(lo, hi) == 0)
            std::cerr << "stationgen: note: no start signal " << lo << "->" << hi << "\n";
        if (r.from > 0 && start_signal(hi, lo) == 0)
            std::cerr << "stationgen: note: no start signal " << hi << "->" << lo << "\n";
    }
}

/** True when a route may be requested from a to b. */
bool allowed(int a, int b)
{
    for (const RouteRow& r : route_rows) {
        const int lo = std::abs(r.from), hi = std::abs(r.to);
        if (lo == std::min(a, b) && hi == std::max(a, b)) return (b == lo ? r.from : r.to) > 0;
    }
    return false;
}

/** The shortest chain of allowed routes from a to b through at least one intermediate track, the index rising
 *  (or falling) all along when `monotone`. */
std::string find_via(int a, int b, bool monotone)
{
    const int n = static_cast<int>(st.tracks.size());
    std::vector<int> previous(n, -1);
    std::deque<int> queue{a};
    previous[a] = a;
    const int dir = b > a ? 1 : -1;
    while (!queue.empty()) {
        const int t = queue.front();
        queue.pop_front();
        for (int u = 1; u < n; ++u) {
            if (previous[u] != -1 || !allowed(t, u)) continue;
            if (monotone && (u - t) * dir <= 0) continue;
            if (u == b && t == a) continue;  // a composite has at least one intermediate track
            previous[u] = t;
            if (u == b) {
                std::vector<int> chain;
                for (int k = previous[b]; k != a; k = previous[k]) chain.push_back(k);
                std::reverse(chain.begin(), chain.end());
                std::string via;
                char buffer[4];
                for (int k : chain) std::snprintf(buffer, sizeof buffer, "%02d", k), via += buffer;
                return via;
            }
            queue.push_back(u);
        }
    }
    return "";
}

void make_composites()
{
    std::set<std::pair<int, int>> seen;
    for (const CompositeKey& key : st.composites) {
        // A later row for a pair already listed is never used: it keeps its given via unchecked.
        if (!seen.insert({key.from, key.to}).second && !key.via.empty()) {
            composite_rows.push_back({key, key.via});
            continue;
        }
        std::string via = key.via;
        if (via.empty()) via = find_via(key.from, key.to, true);
        if (via.empty()) {
            via = find_via(key.from, key.to, false);
            if (!via.empty())
                std::cerr << "stationgen: note: composite " << key.from << "/" << key.to << " reverses: " << via << "\n";
        }
        if (via.empty()) error("composite " + std::to_string(key.from) + "/" + std::to_string(key.to) + " has no via");
        int at = key.from;
        for (std::size_t i = 0; i + 2 <= via.size() + 2; i += 2) {
            const int next = i < via.size() ? num(via.substr(i, 2)) : key.to;
            if (!allowed(at, next))
                error("composite " + std::to_string(key.from) + "/" + std::to_string(key.to) + " leg " +
                      std::to_string(at) + "->" + std::to_string(next) + " is no allowed route");
            at = next;
            if (i >= via.size()) break;
        }
        composite_rows.push_back({key, via});
    }
}

// --- output ------------------------------------------------------------------------------------------------------

std::string quoted(const std::string& row)
{
    std::string out = "\"";
    for (char c : row) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string generate(const std::string& description)
{
    std::vector<std::string> rows;
    std::vector<std::size_t> first;
    auto table = [&](const std::vector<std::string>& r) {
        first.push_back(rows.size());
        rows.insert(rows.end(), r.begin(), r.end());
    };
    table(st.buttons);
    table(st.sections);
    std::vector<std::string> r;
    for (std::size_t i = 1; i < st.tracks.size(); ++i) r.push_back(st.tracks[i].row);
    table(r);
    r.clear();
    for (std::size_t i = 1; i < st.signals.size(); ++i) r.push_back(st.signals[i].row);
    table(r);
    r.clear();
    for (std::size_t i = 1; i < st.switches.size(); ++i) r.push_back(st.switches[i].row);
    table(r);
    r.clear();
    for (const RouteRow& row : route_rows)
        r.push_back(std::to_string(row.from) + "," + std::to_string(row.to) + "," + row.path + "," + row.flank);
    r.push_back(st.route_end);
    table(r);
    r.clear();
    for (const auto& [key, via] : composite_rows)
        r.push_back(std::to_string(key.from) + "," + std::to_string(key.to) + "," + via);
    r.push_back(st.composite_end);
    table(r);
    table(st.tab_rows);

    std::ostringstream out;
    out << "/** @file " << st.name << "_tables.cpp The compiled-in station tables, generated by stationgen from "
        << description << "; do not edit. */\n";
    out << "#include \"model/station.h\"\n\nnamespace sim {\n\nnamespace {\nconst char* const rows[] = {\n";
    for (const std::string& row : rows) out << "    " << quoted(row) << ",\n";
    out << "};\n}  // namespace\n\nextern const StationTableText " << st.name << "_tables;\n";
    out << "const StationTableText " << st.name << "_tables{rows, " << rows.size() << ", {";
    for (std::size_t i = 0; i < first.size(); ++i) out << (i ? ", " : "") << first[i];
    out << "}};\n\n}  // namespace sim\n";
    return out.str();
}

// --- rendering and the geometry check ------------------------------------------------------------------------------
// A simple rasteriser of the panel's fixed geometry by the drawing rules; every pixel remembers which element
// painted it, so that the check can ask whether line ends meet and whether lamp boxes or labels cover others.

constexpr int W = 640, H = 230;
struct Pixel {
    int owner = 0;  // 0 empty; element ids: 1000+track, 2000+signal, 3000+switch, 4000+platform, 5000 label
    unsigned char r = 0, g = 0, b = 0;
};
std::vector<Pixel> canvas(W* H);
std::vector<std::string> overlaps;

void put(int x, int y, int owner, int colour, bool covering = false)
{
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    Pixel& p = canvas[y * W + x];
    static const unsigned char palette[][3] = {{0, 0, 0}, {150, 150, 150}, {90, 90, 90}, {220, 220, 60}, {230, 230, 230}, {60, 200, 60}, {200, 60, 60}};
    if (covering && p.owner != 0 && p.owner != owner && p.owner / 1000 != 4)
        overlaps.push_back(std::to_string(owner) + " covers " + std::to_string(p.owner) + " at " + std::to_string(x) + "," + std::to_string(y));
    p.owner = owner;
    p.r = palette[colour][0], p.g = palette[colour][1], p.b = palette[colour][2];
}

void line(int x1, int y1, int x2, int y2, int owner, int colour)
{
    const int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= n; ++i) {
        const int x = n ? x1 + (x2 - x1) * i / n : x1;
        const int y = n ? y1 + (y2 - y1) * i / n : y1;
        put(x, y, owner, colour);
    }
}

void box(int x1, int y1, int x2, int y2, int owner, int colour, bool covering)
{
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) put(x, y, owner, colour, covering);
}

void frame(int x1, int y1, int x2, int y2, int owner, int colour)
{
    line(x1, y1, x2, y1, owner, colour), line(x2, y1, x2, y2, owner, colour);
    line(x2, y2, x1, y2, owner, colour), line(x1, y2, x1, y1, owner, colour);
}

void polyline(const std::vector<std::pair<int, int>>& p, int owner, int colour)
{
    for (std::size_t i = 1; i < p.size(); ++i) line(p[i - 1].first, p[i - 1].second, p[i].first, p[i].second, owner, colour);
}

void flood(int x, int y, int owner)
{
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [px, py] = stack.back();
        stack.pop_back();
        if (px < 1 || py < 1 || px >= W - 1 || py > 214 || canvas[py * W + px].owner != 0) continue;
        put(px, py, owner, 2);
        stack.push_back({px + 1, py}), stack.push_back({px - 1, py});
        stack.push_back({px, py + 1}), stack.push_back({px, py - 1});
    }
}

/** Where each port's line ends on the screen. */
std::pair<int, int> port_end(const Port& p, const std::string& name)
{
    if (st.port_positions.count(name)) return st.port_positions[name];
    if (p.kind == 'G') {
        const auto f = split(st.sections[p.index - 1], ',');
        return {num(f[p.leg == 'L' ? 0 : 1]), num(f[2])};
    }
    if (p.track) {
        const Track& t = st.tracks[p.index];
        return p.leg == 'L' ? std::pair{t.left, t.y + 2} : std::pair{t.right, t.y + 2};
    }
    const Switch& s = st.switches[p.index];
    const bool vertical = p.index >= st.switch_vertical_from;
    const char link_leg = s.link == 1 ? 'C' : s.link == 2 ? 'S' : 'D';
    std::pair<int, int> base;
    if (!vertical) {
        if (p.leg == 'C') base = {s.ce, s.y};
        else if (p.leg == 'S') base = s.se > 0 ? std::pair{s.se, s.y} : std::pair{s.x + 3 * s.dx, s.y};
        else base = {s.x + 4 * s.dx, s.y + 7 * s.dy};
    } else {
        if (p.leg == 'C') base = {s.x, s.ce};
        else if (p.leg == 'S') base = {s.x, s.y + 10 * s.dx};
        else base = {s.se, s.y + 4 * s.dx};
    }
    if (s.link > 0 && p.leg == link_leg && !s.polyline.empty()) {
        auto d = [&](std::pair<int, int> q) { return std::abs(q.first - base.first) + std::abs(q.second - base.second); };
        return d(s.polyline.front()) > d(s.polyline.back()) ? s.polyline.front() : s.polyline.back();
    }
    return base;
}

/** True when pixel q lies on the line drawn for port p: a track's or section group's line, a switch leg and the
 *  link piece that continues it. */
bool on_port_line(const Port& p, const std::string& name, std::pair<int, int> q)
{
    std::vector<std::pair<int, int>> corners;
    if (p.kind == 'G' || p.track) {
        const Port other{p.track, p.index, p.leg == 'L' ? 'R' : 'L', p.kind};
        corners = {port_end(p, name), port_end(other, "")};
    } else {
        const Switch& s = st.switches[p.index];
        if (p.leg == 'C') corners = {{s.ce, s.y}, {s.x, s.y}};
        if (p.leg == 'S') corners = {{s.x + 4 * s.dx, s.y}, {s.se, s.y}};
        if (p.leg == 'D') corners = {{s.x + s.dx, s.y + s.dy}, {s.x + 4 * s.dx, s.y + 4 * s.dy}, {s.x + 4 * s.dx, s.y + 7 * s.dy}};
        const char link_leg = s.link == 1 ? 'C' : s.link == 2 ? 'S' : 'D';
        if (s.link > 0 && p.leg == link_leg) {
            for (std::size_t i = 1; i < s.polyline.size(); ++i) {
                const auto [x1, y1] = s.polyline[i - 1];
                const auto [x2, y2] = s.polyline[i];
                const int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
                for (int k = 0; k <= n; ++k)
                    if ((n ? x1 + (x2 - x1) * k / n : x1) == q.first && (n ? y1 + (y2 - y1) * k / n : y1) == q.second) return true;
            }
        }
    }
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const auto [x1, y1] = corners[i - 1];
        const auto [x2, y2] = corners[i];
        const int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        for (int k = 0; k <= n; ++k)
            if ((n ? x1 + (x2 - x1) * k / n : x1) == q.first && (n ? y1 + (y2 - y1) * k / n : y1) == q.second) return true;
    }
    return false;
}

void render_and_check(const std::string& png_file)
{
    for (const Shape& s : st.platforms) {
        std::vector<std::pair<int, int>> closed = s.points;
        polyline(closed, 4000, 2);
        if (closed.front() != closed.back()) error("platform outline not closed");
        flood(s.seed_x, s.seed_y, 4000);
    }
    for (std::size_t i = 1; i < st.signals.size(); ++i) {
        const Signal& s = st.signals[i];
        const int owner = 2000 + static_cast<int>(i);
        const std::string text = std::to_string(s.number);
        int gx = s.x - (s.dir < 0 ? 3 * static_cast<int>(text.size()) : 0);
        int gy = s.y + 6 * s.dir;
        if (st.label_offsets.count(static_cast<int>(i))) gx += st.label_offsets[static_cast<int>(i)].first, gy += st.label_offsets[static_cast<int>(i)].second;
        box(gx, gy, gx + 4 * static_cast<int>(text.size()) - 2, gy + 4, 5000 + static_cast<int>(i), 1, true);
        const int h = 2 * s.mast;
        line(s.x, s.y, s.x, s.y + 4, owner, 6);
        line(s.x, s.y + 2, s.x + 3 * s.dir, s.y + 2, owner, 6);
        box(s.x + (h + 2) * s.dir, s.y, s.x + (h + 6) * s.dir, s.y + 4, owner, 6, true);
    }
    for (std::size_t i = 1; i < st.tracks.size(); ++i) {
        const Track& t = st.tracks[i];
        if (i > 1 && t.row == st.tracks[i - 1].row) continue;  // a second row for a track already drawn
        const int owner = 1000 + static_cast<int>(i), y = t.y + 2;
        box(t.x - 1, t.y - 1, t.x + 23, t.y + 5, owner, 0, true);
        frame(t.x - 2, t.y - 2, t.x + 24, t.y + 6, owner, 1);
        if (t.left > 0) line(t.left, y, t.x - 2, y, owner, 1);
        if (t.left == -1) line(t.x - 2, y, t.x - 10, y, owner, 1), line(t.x - 10, t.y - 2, t.x - 10, t.y + 6, owner, 1);
        if (t.right > 0) line(t.x + 25, y, t.right, y, owner, 1);
        if (t.right == -1) line(t.x + 25, y, t.x + 35, y, owner, 1), line(t.x + 35, t.y - 2, t.x + 35, t.y + 6, owner, 1);
        if (st.extra_lines.count(static_cast<int>(i))) polyline(st.extra_lines[static_cast<int>(i)], owner, 1);
        for (std::size_t c = 0; c < t.name.size(); ++c) box(t.x + 8 + 4 * static_cast<int>(c), t.y, t.x + 10 + 4 * static_cast<int>(c), t.y + 4, owner, 4, false);
    }
    for (std::size_t i = 1; i < st.switches.size(); ++i) {
        const Switch& s = st.switches[i];
        const int o = 3000 + static_cast<int>(i);
        const int x = s.x, y = s.y, dx = s.dx, dy = s.dy;
        if (static_cast<int>(i) < st.switch_vertical_from) {
            box(x - 2 * dx, y + 2 * dy, x, y + 4 * dy, o, 0, true);
            if (s.ce > 0) line(s.ce, y, x, y, o, 1);
            line(x + dx, y, x + 3 * dx, y, o, 3);
            if (s.se > 0) line(x + 4 * dx, y, s.se, y, o, 1);
            line(x + dx, y + dy, x + 3 * dx, y + 3 * dy, o, 1);
            line(x + 4 * dx, y + 4 * dy, x + 4 * dx, y + 7 * dy, o, 1);
        } else {
            box(x - 2 * dx, y + 2 * dy, x, y + 4 * dy, o, 0, true);
            line(x, y, x, s.ce, o, 1);
            line(x, y + dx, x, y + 3 * dx, o, 3);
            line(x, y + 4 * dx, x, y + 10 * dx, o, 1);
            line(x + dy, y + dx, x + 3 * dy, y + 3 * dx, o, 1);
            line(x + 4 * dy, y + 4 * dx, s.se, y + 4 * dx, o, 1);
        }
        if (s.link > 0) polyline(s.polyline, o, 1);
    }
    for (std::size_t i = 0; i < st.sections.size(); ++i) {
        const auto f = split(st.sections[i], ',');
        line(num(f[0]), num(f[2]), num(f[1]), num(f[2]), 4000 + 100 + static_cast<int>(i), 1);
    }
    // Every joint meets on the screen: the two ports end on the same or neighbouring pixels, or for a joint "on"
    // a line, the second port ends on the line of the first.
    for (std::size_t j = 0; j < st.joints.size(); ++j) {
        const auto& [a, b] = st.joints[j];
        Port pa, pb;
        if (!parse_port(a, pa) || !parse_port(b, pb)) continue;
        const auto ea = port_end(pa, a), eb = port_end(pb, b);
        if (st.joints_on.count(j)) {
            if (!on_port_line(pa, a, eb)) error("joint " + a + " " + b + ": " + b + " does not end on the line of " + a);
            continue;
        }
        if (ea.first >= 638 || eb.first >= 638 || ea.first <= 0 || eb.first <= 0) continue;  // beyond the screen edge
        const auto near = [](std::pair<int, int> p, std::pair<int, int> q, int d) {
            return std::abs(p.first - q.first) <= d && std::abs(p.second - q.second) <= d;
        };
        bool across = false;  // the two ends face each other over a drawn crossing
        for (const auto& c : st.crossings) across |= near(ea, c, 1) && near(eb, c, 1);
        if (!near(ea, eb, 1) && !across)
            error("joint " + a + " " + b + " does not meet: " + std::to_string(ea.first) + "," + std::to_string(ea.second) + " / " +
                  std::to_string(eb.first) + "," + std::to_string(eb.second));
    }
    // Every switch leg and track line end is joined somewhere, or declared a dead end or a buffer stop.
    std::set<std::string> ports;
    for (const auto& [a, b] : st.joints) ports.insert(a), ports.insert(b);
    for (const auto& d : st.dead_ends) ports.insert(d);
    for (std::size_t i = 1; i < st.switches.size(); ++i)
        for (const char* leg : {".C", ".S", ".D"})
            if (!ports.count(st.switches[i].name + leg)) error("switch leg " + st.switches[i].name + leg + " meets nothing");
    for (std::size_t i = 1; i < st.tracks.size(); ++i) {
        const Track& t = st.tracks[i];
        if (i > 1 && t.row == st.tracks[i - 1].row) continue;
        if (t.left > 0 && !ports.count("T" + std::to_string(i) + ".L")) error("track " + std::to_string(i) + " left end meets nothing");
        if (t.right > 0 && t.right < 638 && !ports.count("T" + std::to_string(i) + ".R")) error("track " + std::to_string(i) + " right end meets nothing");
    }
    for (const std::string& o : overlaps) std::cerr << "stationgen: cover: " << o << "\n";
    if (png_file.empty()) return;
    FILE* f = std::fopen(png_file.c_str(), "wb");
    if (!f) return error("cannot write " + png_file);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    const int scale = 2;
    png_set_IHDR(png, info, W * scale, H * scale, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<unsigned char> row(W * scale * 3);
    for (int y = 0; y < H * scale; ++y) {
        for (int x = 0; x < W * scale; ++x) {
            const Pixel& p = canvas[(y / scale) * W + x / scale];
            row[x * 3] = p.r, row[x * 3 + 1] = p.g, row[x * 3 + 2] = p.b;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: stationgen DESCRIPTION OUTPUT.cpp [--check] [--png FILE]\n";
        return 2;
    }
    bool check = false;
    std::string png;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") check = true;
        if (a == "--png" && i + 1 < argc) png = argv[++i];
    }
    read_description(argv[1]);
    build_graph();
    make_routes();
    check_route_signals();
    make_composites();
    render_and_check(png);
    std::string description = argv[1];
    if (description.rfind('/') != std::string::npos) description = description.substr(description.rfind('/') + 1);
    const std::string text = generate(description);
    if (check) {
        std::ifstream in(argv[2]);
        std::stringstream current;
        current << in.rdbuf();
        if (current.str() != text) error(std::string(argv[2]) + " is out of date with " + argv[1]);
    } else {
        std::ofstream(argv[2]) << text;
    }
    return errors ? 1 : 0;
}
