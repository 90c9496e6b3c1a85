/*
 * Opens an SDL window that is both the view play draws on and the source of its keys. open_window
 * builds the window, renderer and texture, then hands them to one object that frees them. Screens
 * go out through a texture with one texel per calculator pixel, which the renderer stretches to
 * the window. Keys come in through SDL's event queue: named keys as key presses, printable
 * characters as text input. keys() must be called before next(), because next() looks keys up in
 * the table that keys() stores.
 */
#include "play_sdl.h"

#include <SDL2/SDL.h>

#include <vector>

#include "test_png.h"

namespace kiv::tool {
namespace {

// Letters, digits and signs fall to the default on purpose: they arrive again as text input, so
// mapping them here too would press their key twice.
std::optional<HostKey> host_key(SDL_Keycode k) {
  switch (k) {
    case SDLK_UP: return HostKey::Up;
    case SDLK_DOWN: return HostKey::Down;
    case SDLK_LEFT: return HostKey::Left;
    case SDLK_RIGHT: return HostKey::Right;
    case SDLK_RETURN: case SDLK_KP_ENTER: return HostKey::Enter;
    case SDLK_ESCAPE: return HostKey::Escape;
    case SDLK_BACKSPACE: return HostKey::Backspace;
    case SDLK_DELETE: return HostKey::Delete;
    case SDLK_TAB: return HostKey::Tab;
    case SDLK_INSERT: return HostKey::Insert;
    case SDLK_HOME: return HostKey::Home;
    case SDLK_END: return HostKey::End;
    case SDLK_F1: return HostKey::F1;
    case SDLK_F2: return HostKey::F2;
    case SDLK_F3: return HostKey::F3;
    case SDLK_F4: return HostKey::F4;
    case SDLK_F5: return HostKey::F5;
    default: return std::nullopt;
  }
}

class SdlWindow : public Window, public EventSource {
 public:
  // Takes over the three SDL handles. Text input is switched on because next() reads printable
  // characters only from those events.
  SdlWindow(SDL_Window* w, SDL_Renderer* r, SDL_Texture* t, int width, int height)
      : window_(w), renderer_(r), texture_(t), width_(width), height_(height) {
    SDL_StartTextInput();
  }
  // Frees in the reverse order of creation, and shuts SDL down last.
  ~SdlWindow() override {
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  void show(const emu::Machine&, const Screen& s) override {
    std::vector<uint32_t> pixels(static_cast<size_t>(width_) * height_);
    // Both bounds are tested, so a screen of another size than the window's is cut off rather than
    // read or written out of range.
    for (int row = 0; row < s.height && row < height_; ++row)
      for (int x = 0; x < s.width && x < width_; ++x)
        pixels[static_cast<size_t>(row) * width_ + x] = s.on(x, row) ? 0xFF202020 : 0xFFC8C8C8;
    // The pitch is in bytes, four to an ARGB pixel: a row 96 pixels wide takes 384.
    SDL_UpdateTexture(texture_, nullptr, pixels.data(), width_ * 4);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }
  void print(const emu::Machine& m, const Screen& s) override { show(m, s); }

  EventSource& keys(const KeyTable& table) override {
    // Only the address is kept, so the table must live as long as keys are read.
    table_ = &table;
    return *this;
  }

  PlayEvent next() override {
    SDL_Event e;
    // Events that press no calculator key are dropped within the call. The first that does ends it
    // and leaves the rest queued, so quick typing is spread over the following frames.
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) return {PlayEvent::Kind::Quit, 0, 0};
      std::optional<uint8_t> key;
      if (e.type == SDL_KEYDOWN) {
        if (std::optional<HostKey> k = host_key(e.key.keysym.sym))
          key = calculator_key(*k, 0, *table_);
      } else if (e.type == SDL_TEXTINPUT && e.text.text[0] && !e.text.text[1]) {
        key = calculator_key(HostKey::Character, e.text.text[0], *table_);
      }
      if (key) return {PlayEvent::Kind::Key, *key, 0};
    }
    return {};
  }
  bool real_time() const override { return true; }

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  int width_, height_;
  const KeyTable* table_ = nullptr;
};

}  // namespace

std::unique_ptr<Window> open_window(const std::string& title, int width, int height,
                                    std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   width * kScreenScale, height * kScreenScale, 0);
  // Each step runs only if the one before succeeded, so a null texture stands for a failure of any
  // of the three.
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
  SDL_Texture* t = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         width, height)
                     : nullptr;
  if (!t) {
    // The message is fetched before the cleanup, whose own SDL calls could replace it.
    error = std::string("cannot open a window: ") + SDL_GetError();
    if (r) SDL_DestroyRenderer(r);
    if (w) SDL_DestroyWindow(w);
    SDL_Quit();
    return nullptr;
  }
  return std::make_unique<SdlWindow>(w, r, t, width, height);
}

}  // namespace kiv::tool
