#include "machine/window/window_presenter.h"

#include <algorithm>
#include <cstring>

namespace pc::window {

namespace {

// About one display refresh: the least time between two text presents.
constexpr int64_t kTextPresentIntervalNs = 16 * 1000000;

}  // namespace

bool WindowPresenter::Open(SDL_Window* window) {
  window_ = window;
  renderer_ = SDL_CreateRenderer(
      window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_ || !CreateTextures()) {
    Close();
    return false;
  }
  render_targets_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
  pixels_.resize(kTextPixelWidth * kTextPixelHeight);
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
}

bool WindowPresenter::CreateTextures() {
  graphics_texture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                        SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  text_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING,
                                    kTextPixelWidth, kTextPixelHeight);
  if (!graphics_texture_ || !text_texture_) return false;
  SDL_SetTextureScaleMode(graphics_texture_, SDL_ScaleModeNearest);
  SDL_SetTextureScaleMode(text_texture_, SDL_ScaleModeNearest);
  return true;
}

void WindowPresenter::DestroyTextures() {
  for (SDL_Texture** t : {&graphics_texture_, &text_texture_, &prescaled_}) {
    if (*t) SDL_DestroyTexture(*t);
    *t = nullptr;
  }
  prescaled_w_ = prescaled_h_ = 0;
}

void WindowPresenter::RecreateTextures() {
  DestroyTextures();
  CreateTextures();
  Invalidate();
}

void WindowPresenter::Present(const ScreenView& screen, bool hold_back_text) {
  if (!renderer_) return;
  need_present_ = false;
  if (screen.mode == kModeVga) {
    const bool cursor = screen.mouse_visible;
    const MouseState mouse = screen.mouse;
    const bool same =
        !dirty_ && shown_graphics_ && cursor == shown_cursor_ &&
        (!cursor || (mouse.x == shown_mouse_.x && mouse.y == shown_mouse_.y)) &&
        screen.generation == shown_generation_ &&
        std::memcmp(screen.frame, shown_frame_.data(), kFrameBytes) == 0;
    if (same) return;
    std::memcpy(shown_frame_.data(), screen.frame, kFrameBytes);
    shown_generation_ = screen.generation;
    shown_cursor_ = cursor;
    shown_mouse_ = mouse;
    ComposeGraphics(screen.frame, screen.dac, cursor, mouse, pixels_.data());
    SDL_UpdateTexture(graphics_texture_, nullptr, pixels_.data(),
                      kScreenWidth * 4);
    shown_graphics_ = true;
    dirty_ = false;
    Draw(graphics_texture_, kScreenWidth, kScreenHeight, screen.mode);
    return;
  }
  TextScreen text = TextScreenOf(screen);
  // The cursor stays on rather than blinking as on the VGA: every blink
  // would be a present, and a software renderer spends several
  // milliseconds on each, which the start-up click wait cannot afford.
  text.blink_on = true;
  if (!dirty_ && !shown_graphics_ && SameTextPicture(text, shown_text_)) return;
  // Text arrives a piece at a time (the loading writes a dot per block),
  // and a software renderer takes tens of milliseconds a present: show it
  // at most once per display refresh. What is held back shows at the next
  // pump or at the latest when the program waits.
  if (hold_back_text &&
      clock_.NowNs() - last_present_ns_ < kTextPresentIntervalNs) {
    need_present_ = true;
    return;
  }
  shown_text_ = text;
  ComposeText(text, pixels_.data());
  SDL_UpdateTexture(text_texture_, nullptr, pixels_.data(),
                    kTextPixelWidth * 4);
  shown_graphics_ = false;
  dirty_ = false;
  Draw(text_texture_, kTextPixelWidth, kTextPixelHeight, screen.mode);
}

bool WindowPresenter::PresentIfDue(int64_t host_ns) {
  if (!offer_pending_ && !need_present_) return false;
  if (!dirty_ && host_ns - last_present_host_ns_ < kTextPresentIntervalNs) {
    return false;
  }
  offer_pending_ = false;
  const int64_t before = last_present_ns_;
  Present(offered_, false);
  if (last_present_ns_ == before) return false;
  last_present_host_ns_ = host_ns;
  return true;
}

int64_t WindowPresenter::NextPresentDueNs() const {
  if (!offer_pending_ && !need_present_) return INT64_MAX;
  return dirty_ ? 0 : last_present_host_ns_ + kTextPresentIntervalNs;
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

void WindowPresenter::Draw(SDL_Texture* source, int source_w, int source_h,
                           int mode) {
  const PictureLayout layout = Layout(mode);
  SDL_Texture* shown = source;
  const bool prescale = layout.prescale_w != source_w ||
                        layout.prescale_h != source_h;
  if (prescale && render_targets_) {
    // Nearest to the whole multiple, then linear to the window.
    if (!prescaled_ || prescaled_w_ != layout.prescale_w ||
        prescaled_h_ != layout.prescale_h) {
      if (prescaled_) SDL_DestroyTexture(prescaled_);
      prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_TARGET,
                                     layout.prescale_w, layout.prescale_h);
      prescaled_w_ = layout.prescale_w;
      prescaled_h_ = layout.prescale_h;
      if (prescaled_) SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
    }
    if (prescaled_ && SDL_SetRenderTarget(renderer_, prescaled_) == 0) {
      SDL_RenderCopy(renderer_, source, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      shown = prescaled_;
    }
  }
  if (shown == source) {
    // Straight from the source: sharp when the scale is whole, smooth
    // otherwise (a renderer without render targets).
    const bool whole = layout.dest.w % source_w == 0 &&
                       layout.dest.h % source_h == 0;
    SDL_SetTextureScaleMode(
        source, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect dest{layout.dest.x, layout.dest.y, layout.dest.w,
                      layout.dest.h};
  SDL_RenderCopy(renderer_, shown, nullptr, &dest);
  SDL_RenderPresent(renderer_);
  if (shown == source) SDL_SetTextureScaleMode(source, SDL_ScaleModeNearest);
  last_present_ns_ = clock_.NowNs();
}

}  // namespace pc::window
