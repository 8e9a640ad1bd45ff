// The window backend: SDL2 window, keyboard and mouse events, presentation at the display rate, square-wave tones.
#include "sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

#include "backend.h"
#include "internal.h"

namespace plat::sdl {

using namespace plat::detail;

namespace {

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texture_width = 0, texture_height = 0;
    Uint32 last_present = 0;
    std::vector<Uint32> shown_pixels;  ///< the picture last copied into the texture, one colour per pixel
    bool whole_frame = true;           ///< the next presentation copies and renders everything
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

void push_extended(int scan)
{
    machine.keys.push_back(std::string{'\0', static_cast<char>(scan)});
}

// The PC code of a key that sends no text: true when the key was one of ours.
bool key_down(const SDL_KeyboardEvent& e)
{
    const SDL_Keycode k = e.keysym.sym;
    const Uint16 mods = e.keysym.mod;
    const bool num_lock = (mods & KMOD_NUM) != 0;
    switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: push_key(13); return true;
    case SDLK_ESCAPE: push_key(27); return true;
    case SDLK_BACKSPACE: push_key(8); return true;
    case SDLK_TAB:
        if (mods & KMOD_SHIFT) {
            push_extended(0x0F);
        } else {
            push_key(9);
        }
        return true;
    case SDLK_F1: case SDLK_F2: case SDLK_F3: case SDLK_F4: case SDLK_F5:
    case SDLK_F6: case SDLK_F7: case SDLK_F8: case SDLK_F9: case SDLK_F10:
        push_extended(scan::f1 + static_cast<int>(k - SDLK_F1));
        return true;
    case SDLK_F11: push_extended(scan::f11); return true;
    case SDLK_F12: push_extended(scan::f12); return true;
    case SDLK_HOME: push_extended(scan::home); return true;
    case SDLK_UP: push_extended(scan::up); return true;
    case SDLK_PAGEUP: push_extended(scan::page_up); return true;
    case SDLK_LEFT: push_extended(scan::left); return true;
    case SDLK_RIGHT: push_extended(scan::right); return true;
    case SDLK_END: push_extended(scan::end); return true;
    case SDLK_DOWN: push_extended(scan::down); return true;
    case SDLK_PAGEDOWN: push_extended(scan::page_down); return true;
    case SDLK_INSERT: push_extended(scan::insert); return true;
    case SDLK_DELETE: push_extended(scan::del); return true;
    default: break;
    }
    if (!num_lock) {
        // Without NumLock the keypad is the cursor block, as on a PC; with it, the digits come as text.
        switch (k) {
        case SDLK_KP_7: push_extended(scan::home); return true;
        case SDLK_KP_8: push_extended(scan::up); return true;
        case SDLK_KP_9: push_extended(scan::page_up); return true;
        case SDLK_KP_4: push_extended(scan::left); return true;
        case SDLK_KP_6: push_extended(scan::right); return true;
        case SDLK_KP_1: push_extended(scan::end); return true;
        case SDLK_KP_2: push_extended(scan::down); return true;
        case SDLK_KP_3: push_extended(scan::page_down); return true;
        case SDLK_KP_0: push_extended(scan::insert); return true;
        case SDLK_KP_PERIOD: push_extended(scan::del); return true;
        default: break;
        }
    }
    if ((mods & KMOD_CTRL) && !(mods & KMOD_ALT) && k >= SDLK_a && k <= SDLK_z) {
        push_key(static_cast<int>(k - SDLK_a) + 1);  // Ctrl+A .. Ctrl+Z are codes 1 .. 26
        return true;
    }
    return false;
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
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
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
    exit_program(no_window_exit);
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

void open_window(std::string_view title)
{
    if (const std::string why = display_missing(process_env); !why.empty()) no_window(title, why);
    const std::string display = display_named(process_env);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
    if (!win.window || !win.renderer) no_window(title, display + ": " + SDL_GetError());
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

void present_now()
{
    if (!win.renderer) return;
    make_texture();
    if (!win.texture) return;
    Uint32 colours[palette_size];
    for (int i = 0; i < palette_size; ++i) {
        std::uint8_t r = 0, g = 0, b = 0;
        rgb8(i, r, g, b);
        colours[i] = 0xFF000000u | (Uint32{r} << 16) | (Uint32{g} << 8) | b;
    }
    // Only the rows whose colours differ from the picture shown go to the texture; an unchanged picture is not
    // presented at all.
    const std::size_t width = static_cast<std::size_t>(screen.width);
    const std::size_t count = width * static_cast<std::size_t>(screen.height);
    if (win.shown_pixels.size() != count) {
        win.shown_pixels.assign(count, 0);
        win.whole_frame = true;
    }
    int first = win.whole_frame ? 0 : screen.height, last = win.whole_frame ? screen.height - 1 : -1;
    for (int y = 0; y < screen.height; ++y) {
        const std::uint8_t* source = &screen.pixels[static_cast<std::size_t>(y) * width];
        Uint32* row = &win.shown_pixels[static_cast<std::size_t>(y) * width];
        bool differs = false;
        for (std::size_t x = 0; x < width; ++x) {
            const Uint32 c = colours[source[x] & (palette_size - 1)];
            differs = differs || row[x] != c;
            row[x] = c;
        }
        if (differs) {
            first = std::min(first, y);
            last = std::max(last, y);
        }
    }
    screen.changed = false;
    if (first > last) return;
    const SDL_Rect rows{0, first, screen.width, last - first + 1};
    SDL_UpdateTexture(win.texture, &rows, &win.shown_pixels[static_cast<std::size_t>(first) * width],
                      static_cast<int>(width * sizeof(Uint32)));
    win.whole_frame = false;
    // As large as the window allows with the screen's own proportions, centred between black bars.
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(win.renderer, &out_w, &out_h);
    const PictureRect shown = picture_rect(out_w, out_h, screen.width, screen.height);
    const SDL_Rect target_rect{shown.x, shown.y, shown.width, shown.height};
    SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    SDL_RenderClear(win.renderer);
    SDL_RenderCopy(win.renderer, win.texture, nullptr, &target_rect);
    SDL_RenderPresent(win.renderer);
    screen.changed = false;
    win.last_present = SDL_GetTicks();
}

MouseState window_mouse();

}  // namespace

void take_events()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) take_event(e);
    if (screen.changed && SDL_GetTicks() - win.last_present >= frame_ms) present_now();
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

MouseState window_mouse()
{
    int wx = 0, wy = 0;
    const Uint32 b = SDL_GetMouseState(&wx, &wy);
    MouseState state;
    state.buttons = ((b & SDL_BUTTON(SDL_BUTTON_LEFT)) ? 1 : 0) | ((b & SDL_BUTTON(SDL_BUTTON_RIGHT)) ? 2 : 0);
    if (!win.window || !win.renderer) return state;
    // Window coordinates to output pixels (they differ on high-density displays), then to screen pixels.
    int ww = 1, wh = 1, out_w = 1, out_h = 1;
    SDL_GetWindowSize(win.window, &ww, &wh);
    SDL_GetRendererOutputSize(win.renderer, &out_w, &out_h);
    const double ox = (wx + 0.5) * out_w / std::max(ww, 1);
    const double oy = (wy + 0.5) * out_h / std::max(wh, 1);
    output_to_picture(picture_rect(out_w, out_h, screen.width, screen.height), screen.width, screen.height, ox, oy,
                      state.x, state.y);
    return state;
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
