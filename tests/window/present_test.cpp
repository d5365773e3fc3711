// The presenter in a real window: a change offered within a refresh of the
// last present waits for that refresh and then shows whole, an unchanged
// picture is not drawn again, and a lost window is drawn at once; on the
// software renderer and on GL, so that the rows uploaded alone land where
// they belong.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "machine/window/window_presenter.h"
#include "window/xvfb_display.h"

namespace {

using pc::window::WindowPresenter;
using window_testing::Capture;
using window_testing::XvfbServer;

constexpr int64_t kMs = 1000000;

// The X window of the one window titled `title`.
std::string WindowId(const XvfbServer& x, const std::string& title) {
  SDL_PumpEvents();
  std::string id = x.Shell("xdotool search --name '^" + title + "$'");
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

TEST(Presenter, ChangeShowsWithinOneRefreshOnEveryRenderer) {
  XvfbServer x;
  if (!x.ok()) GTEST_SKIP() << "Xvfb is not available";
  setenv("DISPLAY", x.display().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");  // a Wayland session's display goes first
  // "": the renderer the presenter picks; "opengl": SDL's GL renderer.
  for (const char* driver : {"", "opengl"}) {
    SCOPED_TRACE(std::string("SDL_RENDER_DRIVER=") + driver);
    if (*driver) {
      setenv("SDL_RENDER_DRIVER", driver, 1);
    } else {
      unsetenv("SDL_RENDER_DRIVER");
    }
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("present test", 0, 0, 640, 480, 0);
    ASSERT_NE(window, nullptr);
    pc::window::RealtimeClock clock;
    WindowPresenter presenter(clock, pc::window::ScaleMode::kSharp);
    ASSERT_TRUE(presenter.Open(window)) << SDL_GetError();
    const std::string id = WindowId(x, "present test");
    ASSERT_FALSE(id.empty());

    // Palette entry 1 red, 2 green; a red picture.
    std::vector<uint8_t> frame(pc::kFrameBytes, 1);
    std::vector<uint8_t> dac(pc::kDacBytes, 0);
    dac[1 * 3] = 63;
    dac[2 * 3 + 1] = 63;
    pc::ScreenView view;
    view.mode = pc::kModeVga;
    view.frame = frame.data();
    view.dac = dac.data();
    view.generation = 1;
    const auto shown = [&] {
      SDL_PumpEvents();
      return CaptureWindow(x, id);
    };
    const int all = 640 * 480;

    EXPECT_EQ(presenter.NextPresentDueNs(), INT64_MAX);
    presenter.Offer(view);
    EXPECT_TRUE(presenter.PresentIfDue(100 * kMs));  // the first: at once
    EXPECT_GT(shown().Count(255, 0, 0), all * 9 / 10);

    // Rows 50 to 99 turn green a millisecond later: held to the refresh.
    std::memset(frame.data() + 50 * pc::kScreenWidth, 2, 50 * pc::kScreenWidth);
    presenter.Offer(view);
    EXPECT_FALSE(presenter.PresentIfDue(101 * kMs));
    EXPECT_GT(shown().Count(255, 0, 0), all * 9 / 10);
    const int64_t due = presenter.NextPresentDueNs();
    EXPECT_GT(due, 101 * kMs);
    EXPECT_LE(due, 100 * kMs + 17 * kMs);
    EXPECT_TRUE(presenter.PresentIfDue(due));
    Capture banded = shown();
    // A quarter of the picture's rows, at 4:3 a quarter of the window.
    EXPECT_GT(banded.Count(0, 255, 0), all * 23 / 100);
    EXPECT_LT(banded.Count(0, 255, 0), all * 26 / 100);
    EXPECT_GT(
        banded.Count(0, 255, 0, 8, 480 * 50 / 200 + 2, 480 * 100 / 200 - 2),
        640 * (480 * 50 / 200 - 4) * 99 / 100);

    // Offered again unchanged: nothing to draw, nothing pending.
    presenter.Offer(view);
    EXPECT_FALSE(presenter.PresentIfDue(due + 100 * kMs));
    EXPECT_EQ(presenter.NextPresentDueNs(), INT64_MAX);
    // The window lost its content: drawn at once, refresh or not.
    presenter.Invalidate();
    EXPECT_TRUE(presenter.PresentIfDue(due + 100 * kMs + 1));

    presenter.Close();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  unsetenv("SDL_RENDER_DRIVER");
}

}  // namespace
