#include "machine/core/gamepad/gamepad_input.h"

#include <algorithm>
#include <cmath>

namespace pc {

namespace {

// Keys the pad sends (set-1 scan code, character code).
constexpr int kEscScan = 1;
constexpr int kEscCharacter = 27;
constexpr int kEnterScan = 28;
constexpr int kEnterCharacter = 13;
constexpr int kYScan = 21;
constexpr int kNScan = 49;
// The keys 1 to 4 of the main row: scan 2 to 5.
constexpr int kFirstPadScan = 2;

// A stick counts from here (its rest is seldom exactly 0)...
constexpr double kDeadZone = 0.2;
// ...and as a d-pad press past this, released again below kStickRelease.
constexpr double kStickPress = 0.6;
constexpr double kStickRelease = 0.3;
// A stall of the host is not taken as a long push.
constexpr int64_t kLongestStepNs = 50 * 1000000;

constexpr int kMouseStepX = 2;  // driver X units per pixel in mode 13h

bool IsClickButton(PadButton b) {
  return b == PadButton::kSouth || b == PadButton::kLeftShoulder ||
         b == PadButton::kRightShoulder || b == PadButton::kLeftTrigger ||
         b == PadButton::kRightTrigger;
}

// The stick's deflection past the dead zone, 0..1, on a curve that gives
// fine control near the middle.
double Push(double x, double y, double& dx, double& dy) {
  const double length = std::hypot(x, y);
  if (length <= kDeadZone) return dx = dy = 0, 0;
  const double past = std::min(1.0, (length - kDeadZone) / (1 - kDeadZone));
  dx = x / length;
  dy = y / length;
  return past * past;
}

}  // namespace

void GamepadInput::Observe(const ScreenView& screen) {
  if (screen.focus_changes != focus_changes_) {
    // Another stretch of reading: whatever field or prompt the pad was
    // working on is gone.
    focus_changes_ = screen.focus_changes;
    focus_ = screen.input_focus;
    clock_read_ = screen.clock_read_since_input;
    dial_.Reset();
    quit_asked_ = false;
  }
  if (screen.files_written != files_written_) {
    // The name entry stored its name: no quit prompt came.
    files_written_ = screen.files_written;
    quit_asked_ = false;
  }
  // The mouse moved the arrow (or the pad's own moves arrived): the pad
  // goes on from there. A view that has not changed may be older than
  // the pad's last moves, so it is not taken again.
  const bool arrow_moved =
      screen.mouse.x != seen_x_ || screen.mouse.y != seen_y_;
  seen_x_ = screen.mouse.x;
  seen_y_ = screen.mouse.y;
  if (arrow_moved && !moving_arrow()) {
    sent_x_ = seen_x_;
    sent_y_ = seen_y_;
    arrow_x_ = seen_x_ / kMouseStepX + 0.5;
    arrow_y_ = seen_y_ + 0.5;
  }
}

void GamepadInput::Button(PadButton button, bool down, Output& out) {
  const size_t i = static_cast<size_t>(button);
  if (i >= held_.size() || held_[i] == down) return;
  held_[i] = down;
  if (down) {
    Press(button, out);
  } else if (clicking_[i]) {
    Click(button, false, out);
  }
}

void GamepadInput::Click(PadButton button, bool down, Output& out) {
  const size_t i = static_cast<size_t>(button);
  clicking_[i] = down;
  if (down && clicks_held_++ == 0) out.LeftButton(true);
  if (!down && --clicks_held_ == 0) out.LeftButton(false);
}

void GamepadInput::Press(PadButton button, Output& out) {
  const PadAction action = bindings_.action[static_cast<size_t>(button)];
  if (!reading_keys()) {
    if (IsClickButton(button)) Click(button, true, out);
    return;
  }
  if (quit_asked_ && waiting_on_keys() &&
      (button == PadButton::kSouth || button == PadButton::kEast)) {
    quit_asked_ = false;
    out.Key(button == PadButton::kSouth ? kYScan : kNScan,
            button == PadButton::kSouth ? 'y' : 'n');
    return;
  }
  switch (button) {
    case PadButton::kUp:
      return Steer(Direction::kUp, out);
    case PadButton::kDown:
      return Steer(Direction::kDown, out);
    case PadButton::kLeft:
      return Steer(Direction::kLeft, out);
    case PadButton::kRight:
      return Steer(Direction::kRight, out);
    default:
      break;
  }
  if (action != PadAction::kNone) {
    Act(action, out);
  } else if (IsClickButton(button)) {
    Click(button, true, out);
  }
}

void GamepadInput::Act(PadAction action, Output& out) {
  if (action == PadAction::kEscape) {
    // Only to a program waiting for it: Enter typed ahead would end a
    // name entry that has not begun.
    if (!waiting_on_keys()) return;
    quit_asked_ = !dial_.used();
    dial_.Reset();
    out.Key(kEscScan, kEscCharacter);
    out.Key(kEnterScan, kEnterCharacter);
    return;
  }
  const int pad = static_cast<int>(action) - static_cast<int>(PadAction::kBlue);
  out.Key(kFirstPadScan + pad, '1' + pad);
  dial_.Fix();
}

void GamepadInput::Steer(Direction direction, Output& out) {
  // Letters typed while the program is busy would be taken by a name
  // entry that follows; on the quit prompt a letter could be Y or N.
  if (!waiting_on_keys() || quit_asked_) return;
  const NameDial::TypeKey type = [&out](int scan, int character) {
    out.Key(scan, character);
  };
  switch (direction) {
    case Direction::kUp:
      dial_.Turn(+1, type);
      break;
    case Direction::kDown:
      dial_.Turn(-1, type);
      break;
    case Direction::kLeft:
      dial_.Erase(type);
      break;
    case Direction::kRight:
      dial_.Fix();
      break;
    case Direction::kNone:
      break;
  }
}

void GamepadInput::Axis(PadAxis axis, double value, Output& out) {
  const size_t i = static_cast<size_t>(axis);
  if (i >= axis_.size()) return;
  axis_[i] = std::clamp(value, -1.0, 1.0);
  StickDirection(out);
}

// The left stick as a d-pad, for the keyboard's uses: a push past
// kStickPress along its longer axis is one press.
void GamepadInput::StickDirection(Output& out) {
  const double x = axis_[static_cast<size_t>(PadAxis::kLeftX)];
  const double y = axis_[static_cast<size_t>(PadAxis::kLeftY)];
  if (stick_direction_ != Direction::kNone) {
    if (std::fabs(x) < kStickRelease && std::fabs(y) < kStickRelease) {
      stick_direction_ = Direction::kNone;
    }
    return;
  }
  if (std::max(std::fabs(x), std::fabs(y)) < kStickPress) return;
  if (std::fabs(x) > std::fabs(y)) {
    stick_direction_ = x > 0 ? Direction::kRight : Direction::kLeft;
  } else {
    stick_direction_ = y > 0 ? Direction::kDown : Direction::kUp;
  }
  if (reading_keys()) Steer(stick_direction_, out);
}

bool GamepadInput::StickHeld() const {
  for (const PadAxis stick : {PadAxis::kLeftX, PadAxis::kRightX}) {
    const size_t i = static_cast<size_t>(stick);
    if (std::hypot(axis_[i], axis_[i + 1]) > kDeadZone) return true;
  }
  return false;
}

bool GamepadInput::moving_arrow() const {
  if (reading_keys()) return false;
  return StickHeld() || held_[static_cast<size_t>(PadButton::kUp)] ||
         held_[static_cast<size_t>(PadButton::kDown)] ||
         held_[static_cast<size_t>(PadButton::kLeft)] ||
         held_[static_cast<size_t>(PadButton::kRight)];
}

void GamepadInput::Advance(int64_t elapsed_ns, Output& out) {
  if (!moving_arrow()) return;
  const double seconds =
      static_cast<double>(std::clamp<int64_t>(elapsed_ns, 0, kLongestStepNs)) /
      1e9;
  double vx = 0;
  double vy = 0;
  for (const PadAxis stick : {PadAxis::kLeftX, PadAxis::kRightX}) {
    const size_t i = static_cast<size_t>(stick);
    double dx = 0;
    double dy = 0;
    const double push = Push(axis_[i], axis_[i + 1], dx, dy);
    vx += dx * push * kStickPixelsPerSecond;
    vy += dy * push * kStickPixelsPerSecond;
  }
  const auto held = [&](PadButton b) {
    return held_[static_cast<size_t>(b)] ? 1.0 : 0.0;
  };
  vx +=
      (held(PadButton::kRight) - held(PadButton::kLeft)) * kDpadPixelsPerSecond;
  vy += (held(PadButton::kDown) - held(PadButton::kUp)) * kDpadPixelsPerSecond;
  arrow_x_ = std::clamp(arrow_x_ + vx * seconds, 0.0, 319.999);
  arrow_y_ = std::clamp(arrow_y_ + vy * seconds, 0.0, 199.999);
  const int x = static_cast<int>(arrow_x_) * kMouseStepX;
  const int y = static_cast<int>(arrow_y_);
  if (x == sent_x_ && y == sent_y_) return;
  sent_x_ = x;
  sent_y_ = y;
  out.Move(x, y);
}

void GamepadInput::KeyboardKey(int scan) {
  if (scan == kEscScan && waiting_on_keys()) {
    // As for Start: Esc in a name being spelled is no question.
    quit_asked_ = !dial_.used();
  } else if (scan == kYScan || scan == kNScan) {
    quit_asked_ = false;
  }
  dial_.Typed(scan);
}

void GamepadInput::ReleaseAll(Output& out) {
  for (size_t i = 0; i < held_.size(); ++i) {
    if (held_[i]) Button(static_cast<PadButton>(i), false, out);
  }
  axis_.fill(0);
  stick_direction_ = Direction::kNone;
}

}  // namespace pc
