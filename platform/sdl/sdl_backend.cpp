// The window backend: SDL2 window, keyboard and mouse events, presentation at the display rate, square-wave tones.
#include "sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

#include "backend.h"
#include "internal.h"
#include "key_map.h"

namespace plat::sdl {

using namespace plat::detail;

namespace {

struct Window {
    SDL_Window* window = nullptr;
    // With a graphics processor the picture goes to a streaming texture that the renderer scales; without one
    // (no renderer) the changed rows are scaled straight into the window's surface and only those bands sent.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texture_width = 0, texture_height = 0;
    Uint32 last_present = 0;
    std::vector<Uint32> shown_pixels;  ///< the picture last presented, one colour per pixel in the output's format
    Uint32 shown_format = 0;           ///< the pixel format of shown_pixels
    bool whole_frame = true;           ///< the next presentation copies and renders everything
    PictureRect mapped;                ///< where the picture lay in the window surface when the maps were made
    std::vector<int> source_x, source_y;  ///< for each output column and row of the picture, its picture pixel
    int pressed_unread = 0;            ///< buttons pressed since the last mouse read (1 left, 2 right)
    SDL_AudioDeviceID audio = 0;
    int audio_rate = 44100;
    std::atomic<int> tone_hz{0};
    double phase = 0;  ///< audio thread only
};
Window win;

constexpr Uint32 frame_ms = static_cast<Uint32>(window_frame_ms);

void audio_callback(void*, Uint8* stream, int length)
{
    auto* samples = reinterpret_cast<Sint16*>(stream);
    const int count = length / static_cast<int>(sizeof(Sint16));
    const int hz = win.tone_hz.load();
    for (int i = 0; i < count; ++i) {
        if (hz <= 0) {
            samples[i] = 0;
            continue;
        }
        win.phase += static_cast<double>(hz) / win.audio_rate;
        if (win.phase >= 1.0) win.phase -= static_cast<int>(win.phase);
        samples[i] = static_cast<Sint16>(win.phase < 0.5 ? 2500 : -2500);
    }
}

void push_key(int character)
{
    machine.keys.push_back(std::string(1, static_cast<char>(character)));
}

// The key map's numbers are SDL's own.
static_assert(keys::enter == SDLK_RETURN && keys::escape == SDLK_ESCAPE && keys::backspace == SDLK_BACKSPACE &&
              keys::tab == SDLK_TAB && keys::del == SDLK_DELETE && keys::letter_a == SDLK_a && keys::letter_z == SDLK_z);
static_assert(keys::f1 == SDLK_F1 && keys::f10 == SDLK_F10 && SDLK_F10 - SDLK_F1 == 9 && keys::f11 == SDLK_F11 &&
              keys::f12 == SDLK_F12);
static_assert(keys::insert == SDLK_INSERT && keys::home == SDLK_HOME && keys::page_up == SDLK_PAGEUP &&
              keys::end == SDLK_END && keys::page_down == SDLK_PAGEDOWN && keys::right == SDLK_RIGHT &&
              keys::left == SDLK_LEFT && keys::down == SDLK_DOWN && keys::up == SDLK_UP);
static_assert(keys::keypad_enter == SDLK_KP_ENTER && keys::keypad_1 == SDLK_KP_1 && keys::keypad_9 == SDLK_KP_9 &&
              SDLK_KP_9 - SDLK_KP_1 == 8 && keys::keypad_0 == SDLK_KP_0 && keys::keypad_period == SDLK_KP_PERIOD);
static_assert(keys::shift == KMOD_SHIFT && keys::ctrl == KMOD_CTRL && keys::alt == KMOD_ALT &&
              keys::num_lock == KMOD_NUM);

// A key that sends no text into the key queue as its PC code.
void key_down(const SDL_KeyboardEvent& e)
{
    std::string key = keys::pc_key(e.keysym.sym, e.keysym.mod);
    if (!key.empty()) machine.keys.push_back(std::move(key));
}

void present_now();

void make_texture()
{
    if (win.texture && win.texture_width == screen.width && win.texture_height == screen.height) return;
    if (win.texture) SDL_DestroyTexture(win.texture);
    win.texture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, screen.width,
                                    screen.height);
    win.texture_width = screen.width;
    win.texture_height = screen.height;
    win.whole_frame = true;
}

// Takes one event into the key queue or the window state.
void take_event(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT: push_key(27); break;  // closing the window asks to stop, as Escape does
    case SDL_KEYDOWN: key_down(e.key); break;
    case SDL_TEXTINPUT: {
        // Characters typed with Ctrl come through key_down already.
        if (SDL_GetModState() & KMOD_CTRL) break;
        for (const char c : cp437(e.text.text)) push_key(static_cast<unsigned char>(c));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        // A press is kept until a mouse read has seen it, so that a click whose release comes in the same batch
        // of events still reaches the program.
        if (e.button.button == SDL_BUTTON_LEFT) win.pressed_unread |= 1;
        if (e.button.button == SDL_BUTTON_RIGHT) win.pressed_unread |= 2;
        machine.mouse_changed = true;
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP: machine.mouse_changed = true; break;
    case SDL_WINDOWEVENT:
        screen.changed = true;
        win.whole_frame = true;
        break;
    default: break;
    }
}

// Milliseconds with their fraction on the steady clock. SDL's ticks are whole milliseconds: a wait timed on them
// could end up to a millisecond short of its length.
double precise_ms()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Sleeps in the event queue until an event comes or `until_ms` (precise_ms) is reached; presents a changed
// screen when its frame is due and wakes for the frame still to come. False when the time was reached.
bool sleep_for_event(double until_ms)
{
    if (screen.changed && SDL_GetTicks() - win.last_present >= frame_ms) present_now();
    double left = until_ms - precise_ms();
    if (!(left > 0)) return false;
    if (screen.changed) left = std::min(left, static_cast<double>(win.last_present + frame_ms) - SDL_GetTicks());
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(std::clamp(std::ceil(left), 1.0, 1000.0))) != 0) {
        take_event(e);
        return true;
    }
    return precise_ms() < until_ms;
}

// Standard error sent to /dev/null for as long as it lives: the sound libraries under SDL write their
// complaints about missing devices there, which would bury the one line that matters.
class QuietStderr {
public:
    QuietStderr()
    {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr()
    {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

[[noreturn]] void no_window(std::string_view title, const std::string& why)
{
    std::fprintf(stderr, "%s\n", no_window_line(title, why).c_str());
    exit_program(exit_status::no_window);
}

// Opens the sound device for the tones; without one the program plays silently and says so once.
void open_audio(std::string_view title)
{
    std::string failure;
    {
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{}, have{};
            want.freq = 44100;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = 512;
            want.callback = audio_callback;
            win.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
            if (win.audio != 0) win.audio_rate = have.freq;  // paused until a tone sounds
        }
        if (win.audio == 0) failure = SDL_GetError();
    }
    if (win.audio == 0) {
        std::fprintf(stderr, "%s: no sound device (%s); playing silently\n", std::string(title).c_str(),
                     failure.empty() ? "none found" : failure.c_str());
    }
}

// True when `renderer` draws on the processor: SDL's software renderer, or OpenGL on a software rasteriser (a
// display without a graphics processor, such as a virtual X server).
bool renders_in_software(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
    if (std::string_view(info.name).substr(0, 6) != "opengl") return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get_string) return false;
    constexpr unsigned int gl_renderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(get_string(gl_renderer));
    if (!name) return false;
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* software : {"llvmpipe", "softpipe", "software", "swrast", "lavapipe"})
        if (lower.find(software) != std::string::npos) return true;
    return false;
}

void open_window(std::string_view title)
{
    if (const std::string why = display_missing(process_env); !why.empty()) no_window(title, why);
    const std::string display = display_named(process_env);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A window surface of its own kind (on X11 shared memory images), not one drawn through a renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    bool video = false;
    {
        const QuietStderr quiet;
        video = SDL_Init(SDL_INIT_VIDEO) == 0;
    }
    if (!video) no_window(title, display + ": " + SDL_GetError());
    // When no display answers, SDL falls back on a driver that draws into memory only.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") no_window(title, display + " does not answer");
    const std::string name(title);
    // Opened hidden first, to learn which display it lands on; then sized to fit that display's usable area.
    win.window = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                  SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (win.window) win.renderer = SDL_CreateRenderer(win.window, -1, 0);
    if (win.window && (!win.renderer || renders_in_software(win.renderer))) {
        // Without a graphics processor, scaling the whole frame through the renderer costs more than drawing
        // the changed rows into the window's own surface.
        if (win.renderer) SDL_DestroyRenderer(win.renderer);
        win.renderer = nullptr;
        if (!SDL_GetWindowSurface(win.window)) win.renderer = SDL_CreateRenderer(win.window, -1, 0);
    }
    if (!win.window || (!win.renderer && !SDL_GetWindowSurface(win.window))) {
        no_window(title, display + ": " + SDL_GetError());
    }
    const int display_index = std::max(0, SDL_GetWindowDisplayIndex(win.window));
    SDL_Rect usable{0, 0, 640, 480};
    if (SDL_GetDisplayUsableBounds(display_index, &usable) != 0) SDL_GetDisplayBounds(display_index, &usable);
    const int scale = window_scale(usable.w, usable.h);
    SDL_SetWindowSize(win.window, 640 * scale, 480 * scale);
    SDL_SetWindowPosition(win.window, SDL_WINDOWPOS_CENTERED_DISPLAY(display_index),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display_index));
    SDL_ShowWindow(win.window);
    SDL_ShowCursor(SDL_ENABLE);
    SDL_StartTextInput();
    open_audio(title);
    screen.changed = true;
    present_now();
}

void close_window()
{
    if (win.audio) SDL_CloseAudioDevice(win.audio);
    win.audio = 0;
    if (win.texture) SDL_DestroyTexture(win.texture);
    if (win.renderer) SDL_DestroyRenderer(win.renderer);
    if (win.window) SDL_DestroyWindow(win.window);
    win.texture = nullptr;
    win.renderer = nullptr;
    win.window = nullptr;
    SDL_Quit();
}

// A run of adjacent picture rows that changed, with the columns that changed in any of them.
struct Band {
    int y1, y2, x1, x2;
};

// Copies the screen through `colours` into shown_pixels and returns where it differs from the picture shown
// before: all of it for a whole frame, nothing for an unchanged one.
std::vector<Band> take_changes(const Uint32 (&colours)[palette_size], Uint32 format)
{
    const std::size_t width = static_cast<std::size_t>(screen.width);
    const std::size_t count = width * static_cast<std::size_t>(screen.height);
    if (win.shown_pixels.size() != count || win.shown_format != format) {
        win.shown_pixels.assign(count, 0);
        win.shown_format = format;
        win.whole_frame = true;
    }
    std::vector<Band> bands;
    for (int y = 0; y < screen.height; ++y) {
        const std::uint8_t* source = &screen.pixels[static_cast<std::size_t>(y) * width];
        Uint32* row = &win.shown_pixels[static_cast<std::size_t>(y) * width];
        int x1 = screen.width, x2 = -1;
        for (std::size_t x = 0; x < width; ++x) {
            const Uint32 c = colours[source[x] & (palette_size - 1)];
            if (row[x] == c) continue;
            x1 = std::min(x1, static_cast<int>(x));
            x2 = static_cast<int>(x);
            row[x] = c;
        }
        if (x2 < 0) continue;
        // Rows a few apart go in one band: one update instead of several small ones.
        if (!bands.empty() && y - bands.back().y2 <= 4) {
            Band& band = bands.back();
            band.y2 = y;
            band.x1 = std::min(band.x1, x1);
            band.x2 = std::max(band.x2, x2);
        } else {
            bands.push_back(Band{y, y, x1, x2});
        }
    }
    if (win.whole_frame) bands.assign(1, Band{0, screen.height - 1, 0, screen.width - 1});
    return bands;
}

// The renderer's way: the changed rows into the texture, then the whole window rendered between black bars.
void present_rendered(const std::vector<Band>& bands)
{
    const std::size_t width = static_cast<std::size_t>(screen.width);
    const int first = bands.front().y1, last = bands.back().y2;
    const SDL_Rect rows{0, first, screen.width, last - first + 1};
    SDL_UpdateTexture(win.texture, &rows, &win.shown_pixels[static_cast<std::size_t>(first) * width],
                      static_cast<int>(width * sizeof(Uint32)));
    // As large as the window allows with the screen's own proportions, centred between black bars.
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(win.renderer, &out_w, &out_h);
    const PictureRect shown = picture_rect(out_w, out_h, screen.width, screen.height);
    const SDL_Rect target_rect{shown.x, shown.y, shown.width, shown.height};
    SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    SDL_RenderClear(win.renderer);
    SDL_RenderCopy(win.renderer, win.texture, nullptr, &target_rect);
    SDL_RenderPresent(win.renderer);
}

// The first and one past the last output pixel along an axis whose picture pixels lie in [from, to].
std::pair<int, int> output_span(const std::vector<int>& source, int from, int to)
{
    const auto begin = std::lower_bound(source.begin(), source.end(), from);
    const auto end = std::upper_bound(begin, source.end(), to);
    return {static_cast<int>(begin - source.begin()), static_cast<int>(end - source.begin())};
}

// The surface's way: each changed band scaled into the window's surface, and only those rectangles sent.
void present_on_surface(SDL_Surface* surface, const std::vector<Band>& bands)
{
    const PictureRect shown = picture_rect(surface->w, surface->h, screen.width, screen.height);
    bool whole = win.whole_frame;
    if (shown.x != win.mapped.x || shown.y != win.mapped.y || shown.width != win.mapped.width ||
        shown.height != win.mapped.height || win.source_y.size() != static_cast<std::size_t>(shown.height) ||
        win.source_x.size() != static_cast<std::size_t>(shown.width)) {
        win.mapped = shown;
        win.source_x.resize(static_cast<std::size_t>(shown.width));
        win.source_y.resize(static_cast<std::size_t>(shown.height));
        for (int i = 0; i < shown.width; ++i)
            win.source_x[static_cast<std::size_t>(i)] = picture_source(i, shown.width, screen.width);
        for (int i = 0; i < shown.height; ++i)
            win.source_y[static_cast<std::size_t>(i)] = picture_source(i, shown.height, screen.height);
        whole = true;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const Band all{0, screen.height - 1, 0, screen.width - 1};
    const std::vector<Band>& drawn = whole ? std::vector<Band>{all} : bands;
    std::vector<SDL_Rect> rects;
    const std::size_t width = static_cast<std::size_t>(screen.width);
    auto* base = static_cast<Uint8*>(surface->pixels);
    for (const Band& band : drawn) {
        const auto [row1, row2] = output_span(win.source_y, band.y1, band.y2);
        const auto [col1, col2] = output_span(win.source_x, band.x1, band.x2);
        if (row1 >= row2 || col1 >= col2) continue;
        const std::size_t run = static_cast<std::size_t>(col2 - col1) * sizeof(Uint32);
        for (int r = row1; r < row2; ++r) {
            auto* out = reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(shown.y + r) * surface->pitch) +
                        shown.x;
            const int source_row = win.source_y[static_cast<std::size_t>(r)];
            if (r > row1 && source_row == win.source_y[static_cast<std::size_t>(r - 1)]) {
                // The same picture row again, as every row is at a whole multiple: copied from the one above.
                std::memcpy(out + col1, reinterpret_cast<Uint8*>(out) - surface->pitch + col1 * sizeof(Uint32), run);
                continue;
            }
            const Uint32* in = &win.shown_pixels[static_cast<std::size_t>(source_row) * width];
            for (int c = col1; c < col2; ++c) out[c] = in[win.source_x[static_cast<std::size_t>(c)]];
        }
        rects.push_back(SDL_Rect{shown.x + col1, shown.y + row1, col2 - col1, row2 - row1});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole) {
        SDL_UpdateWindowSurface(win.window);
    } else if (!rects.empty()) {
        SDL_UpdateWindowSurfaceRects(win.window, rects.data(), static_cast<int>(rects.size()));
    }
}

void present_now()
{
    if (!win.window) return;
    SDL_Surface* surface = nullptr;
    if (win.renderer) {
        make_texture();
        if (!win.texture) return;
    } else {
        surface = SDL_GetWindowSurface(win.window);
        if (!surface || surface->format->BytesPerPixel != 4) return;
    }
    Uint32 colours[palette_size];
    for (int i = 0; i < palette_size; ++i) {
        std::uint8_t r = 0, g = 0, b = 0;
        rgb8(i, r, g, b);
        colours[i] = surface ? SDL_MapRGB(surface->format, r, g, b)
                             : 0xFF000000u | (Uint32{r} << 16) | (Uint32{g} << 8) | b;
    }
    // Only what differs from the picture shown is sent on; an unchanged picture is not presented at all.
    const Uint32 format = surface ? surface->format->format : Uint32{SDL_PIXELFORMAT_ARGB8888};
    const std::vector<Band> bands = take_changes(colours, format);
    screen.changed = false;
    if (bands.empty()) return;
    if (surface) {
        present_on_surface(surface, bands);
    } else {
        present_rendered(bands);
    }
    win.whole_frame = false;
    win.last_present = SDL_GetTicks();
}

}  // namespace

void take_events()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) take_event(e);
    if (screen.changed && SDL_GetTicks() - win.last_present >= frame_ms) present_now();
}

MouseState window_mouse()
{
    int wx = 0, wy = 0;
    const Uint32 b = SDL_GetMouseState(&wx, &wy);
    MouseState state;
    state.buttons = ((b & SDL_BUTTON(SDL_BUTTON_LEFT)) ? 1 : 0) | ((b & SDL_BUTTON(SDL_BUTTON_RIGHT)) ? 2 : 0) |
                    win.pressed_unread;
    win.pressed_unread = 0;
    if (!win.window) return state;
    // Window coordinates to output pixels (they differ on high-density displays), then to screen pixels.
    int ww = 1, wh = 1, out_w = 1, out_h = 1;
    SDL_GetWindowSize(win.window, &ww, &wh);
    if (win.renderer) {
        SDL_GetRendererOutputSize(win.renderer, &out_w, &out_h);
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(win.window)) {
        out_w = surface->w;
        out_h = surface->h;
    }
    const double ox = (wx + 0.5) * out_w / std::max(ww, 1);
    const double oy = (wy + 0.5) * out_h / std::max(wh, 1);
    output_to_picture(picture_rect(out_w, out_h, screen.width, screen.height), screen.width, screen.height, ox, oy,
                      state.x, state.y);
    return state;
}

void pass_real_time(double ms, int hz)
{
    const double until = precise_ms() + ms;
    if (hz > 0 && win.audio) {
        win.tone_hz.store(hz);
        SDL_PauseAudioDevice(win.audio, 0);
    }
    // Events keep flowing into the key queue meanwhile and the screen keeps its frame rate.
    do take_events();
    while (sleep_for_event(until));
    if (hz > 0 && win.audio) {
        win.tone_hz.store(0);
        SDL_PauseAudioDevice(win.audio, 1);  // a paused device costs nothing between tones
    }
}

namespace {

// Presents a changed screen, then sleeps in the event queue until input comes or the deadline passes.
void idle_until_input(double deadline_ms)
{
    for (;;) {
        take_events();
        if (!machine.keys.empty()) return;
        if (machine.mouse_changed) {
            machine.mouse_changed = false;  // seen once: a program that does not read the mouse sleeps on
            return;
        }
        const double left = deadline_ms - plat::clock_ms();
        if (!(left > 0)) return;
        if (!sleep_for_event(precise_ms() + std::min(left, 3600000.0))) return;
    }
}

// The window on the real clock; every call reaches the window through the functions above.
class SdlBackend final : public Backend {
public:
    SdlBackend() : start_ms_(start_real_clock()), started_at_(std::chrono::steady_clock::now()) {}

    double clock_ms() override
    {
        const auto elapsed = std::chrono::steady_clock::now() - started_at_;
        return start_ms_ + std::chrono::duration<double, std::milli>(elapsed).count();
    }

    void poll() override { take_events(); }
    // A program that finds no key sleeps through idle_until, so a poll alone does not rest.
    void rest() override {}
    void wait_for_input() override { idle_until_input(std::numeric_limits<double>::infinity()); }
    void idle_poll() override { pass_real_time(window_frame_ms, 0); }

    int idle_until(double deadline_ms) override
    {
        idle_until_input(deadline_ms);
        return 0;  // the real clock takes no counted steps
    }

    void pass_time(double ms, int hz) override { pass_real_time(ms, hz); }

    MouseState mouse() override
    {
        take_events();
        return window_mouse();
    }

    void present() override
    {
        if (screen.changed) present_now();
    }
    void close() override { close_window(); }
    bool scripted() const override { return false; }

private:
    double start_ms_;
    std::chrono::steady_clock::time_point started_at_;
};

std::unique_ptr<Backend> open_sdl_backend(std::string_view title)
{
    auto backend = std::make_unique<SdlBackend>();
    open_window(title);
    return backend;
}

// Linked into a program, this library makes init() open a window when no script is given.
[[maybe_unused]] const bool registered = register_window_opener(&open_sdl_backend);

}  // namespace

}  // namespace plat::sdl
