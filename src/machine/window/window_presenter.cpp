#include "machine/window/window_presenter.h"

#include <glob.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "machine/present/mouse_arrow.h"

namespace pc::window {

namespace {

// True when OpenGL on this host would be drawn by the CPU: Mesa is told
// so, or there is no graphics card's render node (and no NVIDIA device)
// to draw with. Mesa's software GL then costs far more CPU per present,
// and over 100 ms at start-up to load and compile, than SDL's own
// software renderer writing straight to the X server.
bool HostGlIsSoftware() {
  const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (forced && *forced && std::strcmp(forced, "0") != 0 &&
      std::strcmp(forced, "false") != 0) {
    return true;
  }
  if (access("/dev/nvidia0", F_OK) == 0) return false;
  glob_t nodes{};
  const bool card =
      glob("/dev/dri/renderD*", 0, nullptr, &nodes) == 0 && nodes.gl_pathc > 0;
  globfree(&nodes);
  return !card;
}

// SDL's software renderer, its window surface shared with the X server
// rather than drawn through GL; null when it cannot be made.
SDL_Renderer* SoftwareRenderer(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0 || !HostGlIsSoftware()) {
    return nullptr;
  }
  // A setting in the environment (SDL_FRAMEBUFFER_ACCELERATION,
  // SDL_RENDER_DRIVER) still wins over these.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, nullptr);
  return renderer;
}

}  // namespace

bool WindowPresenter::Open(SDL_Window* window) {
  window_ = window;
  renderer_ = SoftwareRenderer(window_);
  if (!renderer_) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_ || !CreateTextures()) {
    Close();
    return false;
  }
  SDL_DisplayMode mode{};
  schedule_.SetRefreshRate(
      SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0);
  graphics_.pixels.resize(kFrameBytes);
  text_.pixels.resize(kTextPixelWidth * kTextPixelHeight);
  return true;
}

void WindowPresenter::ClearToBlack() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

void WindowPresenter::Close() {
  DestroyTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  window_ = nullptr;
  changes_.Forget();
}

bool WindowPresenter::CreateTextures() {
  for (Texture* t : {&graphics_texture_, &text_texture_}) {
    const bool graphics = t == &graphics_texture_;
    t->width = graphics ? kScreenWidth : kTextPixelWidth;
    t->height = graphics ? kScreenHeight : kTextPixelHeight;
    t->texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                          SDL_TEXTUREACCESS_STREAMING, t->width, t->height);
    if (!t->texture) return false;
    SDL_SetTextureScaleMode(t->texture, SDL_ScaleModeNearest);
    t->current = false;
  }
  return true;
}

void WindowPresenter::DestroyTextures() {
  for (Texture* t : {&graphics_texture_, &text_texture_, &sharp_texture_}) {
    if (t->texture) SDL_DestroyTexture(t->texture);
    *t = Texture{};
  }
  sharp_source_ = nullptr;
}

void WindowPresenter::RecreateTextures() {
  DestroyTextures();
  CreateTextures();
  Invalidate();
}

// -------------------------------------------------------------- timing

void WindowPresenter::Offer(const ScreenView& screen) {
  offered_ = screen;
  has_offer_ = true;
  schedule_.Offer();
}

bool WindowPresenter::PresentIfDue(int64_t host_ns) {
  if (!renderer_ || !has_offer_ || !schedule_.Due(host_ns)) return false;
  if (!DrawPending()) {
    schedule_.Unchanged();
    return false;
  }
  schedule_.Drew(host_ns);
  return true;
}

// ------------------------------------------------------------- drawing

bool WindowPresenter::DrawPending() {
  int first = 0;
  int end = 0;
  if (offered_.mode == kModeVga) {
    ComposeGraphicsChanges(first, end);
    if (first >= end && !schedule_.forced()) return false;
    Draw(graphics_, offered_.mode, first, end);
  } else {
    ComposeTextChanges(first, end);
    if (first >= end && !schedule_.forced()) return false;
    Draw(text_, offered_.mode, first, end);
  }
  return true;
}

void WindowPresenter::ComposeGraphicsChanges(int& first, int& end) {
  const ScreenView& screen = offered_;
  GraphicsChange change = changes_.TakeGraphics(screen);
  // The arrow is drawn into the picture: its rows change with it.
  change.frame.Widen(change.arrow.first, change.arrow.end);
  first = change.frame.first;
  end = change.frame.end;
  if (change.frame.empty()) return;
  ComposeGraphicsRows(screen.frame, screen.dac, screen.mouse_visible,
                      screen.mouse, first, end, graphics_.pixels.data());
}

void WindowPresenter::ComposeTextChanges(int& first, int& end) {
  const TextChange change = changes_.TakeText(offered_);
  first = change.rows.first;
  end = change.rows.end;
  if (change.rows.empty()) return;
  ComposeTextRows(change.text, first, end, text_.pixels.data());
  first *= kGlyphHeight;
  end *= kGlyphHeight;
}

PictureLayout WindowPresenter::Layout(int mode) const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const bool graphics = mode == kModeVga;
  return LayoutPicture(w, h, graphics ? kScreenWidth : kTextPixelWidth,
                       graphics ? kScreenHeight : kTextPixelHeight, scale_);
}

void WindowPresenter::WindowPointToDriverUnits(int window_x, int window_y,
                                               int mode, int& driver_x,
                                               int& driver_y) const {
  // Window points to renderer pixels (they differ on high-density screens).
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const int px = static_cast<int>(int64_t{window_x} * ow / std::max(ww, 1));
  const int py = static_cast<int>(int64_t{window_y} * oh / std::max(wh, 1));
  WindowPointToDriver(Layout(mode), px, py, driver_x, driver_y);
}

void WindowPresenter::PrescaleRows(const Picture& picture, int first, int end) {
  const int kx = sharp_texture_.width / picture.width;
  const int ky = sharp_texture_.height / picture.height;
  const SDL_Rect rect{0, first * ky, sharp_texture_.width, (end - first) * ky};
  void* locked = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(sharp_texture_.texture, &rect, &locked, &pitch) != 0) {
    return;
  }
  auto* out = static_cast<uint8_t*>(locked);
  const size_t row_bytes = static_cast<size_t>(sharp_texture_.width) * 4;
  for (int y = first; y < end; ++y) {
    const uint32_t* in =
        picture.pixels.data() + static_cast<size_t>(y * picture.width);
    auto* row = reinterpret_cast<uint32_t*>(out);
    for (int x = 0; x < picture.width; ++x) {
      for (int i = 0; i < kx; ++i) *row++ = in[x];
    }
    const uint8_t* widened = out;
    out += pitch;
    for (int i = 1; i < ky; ++i, out += pitch) {
      std::memcpy(out, widened, row_bytes);
    }
  }
  SDL_UnlockTexture(sharp_texture_.texture);
}

void WindowPresenter::Draw(Picture& picture, int mode, int first, int end) {
  const PictureLayout layout = Layout(mode);
  // The sharp scaling is nearest to the whole multiple, then linear to the
  // window. The whole-multiple step is done here on the rows that changed,
  // so a present is one upload and one linear copy; a multiple that is the
  // window's size already is drawn straight from the picture.
  const bool sharp = scale_ == ScaleMode::kSharp &&
                     (layout.prescale_w != layout.dest.w ||
                      layout.prescale_h != layout.dest.h) &&
                     (layout.prescale_w != picture.width ||
                      layout.prescale_h != picture.height);
  // The other texture of this picture falls behind by the changed rows.
  const bool changed = first < end;
  Texture* drawn = picture.plain;
  if (sharp) {
    if (!sharp_texture_.texture || sharp_texture_.width != layout.prescale_w ||
        sharp_texture_.height != layout.prescale_h) {
      if (sharp_texture_.texture) SDL_DestroyTexture(sharp_texture_.texture);
      sharp_texture_.texture = SDL_CreateTexture(
          renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
          layout.prescale_w, layout.prescale_h);
      sharp_texture_.width = layout.prescale_w;
      sharp_texture_.height = layout.prescale_h;
      sharp_texture_.current = false;
      if (sharp_texture_.texture) {
        SDL_SetTextureScaleMode(sharp_texture_.texture, SDL_ScaleModeLinear);
      }
    }
    if (sharp_source_ != &picture) sharp_texture_.current = false;
    if (sharp_texture_.texture) {
      drawn = &sharp_texture_;
      if (!sharp_texture_.current) {
        PrescaleRows(picture, 0, picture.height);
      } else if (changed) {
        PrescaleRows(picture, first, end);
      }
      sharp_texture_.current = true;
      sharp_source_ = &picture;
      if (changed) picture.plain->current = false;
    }
  }
  if (drawn == picture.plain) {
    if (!picture.plain->current) {
      first = 0;
      end = picture.height;
    }
    if (first < end) {
      const SDL_Rect rect{0, first, picture.width, end - first};
      SDL_UpdateTexture(
          picture.plain->texture, &rect,
          picture.pixels.data() + static_cast<size_t>(first * picture.width),
          picture.width * 4);
    }
    picture.plain->current = true;
    if (changed && sharp_source_ == &picture) sharp_texture_.current = false;
    // Straight from the picture: sharp at a whole scale, else smooth (the
    // sharp texture could not be made).
    const bool whole =
        scale_ != ScaleMode::kSharp || (layout.dest.w % picture.width == 0 &&
                                        layout.dest.h % picture.height == 0);
    SDL_SetTextureScaleMode(picture.plain->texture,
                            whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  const SDL_Rect dest{layout.dest.x, layout.dest.y, layout.dest.w,
                      layout.dest.h};
  int output_w = 0;
  int output_h = 0;
  SDL_GetRendererOutputSize(renderer_, &output_w, &output_h);
  // Black bars only where the picture leaves room: a software renderer
  // pays for every pixel it fills.
  if (dest.x > 0 || dest.y > 0 || dest.w < output_w || dest.h < output_h) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_RenderCopy(renderer_, drawn->texture, nullptr, &dest);
  SDL_RenderPresent(renderer_);
  last_present_ns_ = clock_.NowNs();
}

}  // namespace pc::window
