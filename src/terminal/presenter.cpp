#include "terminal/presenter.hpp"

#include <utility>

namespace diarkes {
namespace {

bool tooSmall(WindowSize window) {
  return window.rows < screenRows || window.columns < screenColumns;
}

}  // namespace

Presenter::Presenter(TerminalCapabilities capabilities, TextEncoding encoding,
                     Colours colours, std::string_view cp737Notice,
                     WindowSize window)
    : capabilities_(std::move(capabilities)),
      encoding_(encoding),
      notice_(cp737Notice),
      frames_{capabilities_, encoding_, colours, window, {}, {}},
      small_(tooSmall(window)) {}

std::string_view Presenter::show(const ScreenModel& model) {
  keep(model);
  if (small_) {
    return noticeShown_ ? std::string_view() : notice();
  }
  return renderFrame(frames_, last_);
}

std::string_view Presenter::redraw(WindowSize window) {
  frames_.window = window;
  small_ = tooSmall(window);
  invalidate(frames_.shown);
  if (small_) {
    return notice();
  }
  noticeShown_ = false;
  return hasModel_ ? renderFrame(frames_, last_) : std::string_view();
}

std::string_view Presenter::lastWithCursor() {
  if (!hasModel_ || small_) {
    return {};
  }
  ScreenModel withCursor = last_;
  withCursor.cursorVisible = true;
  return renderFrame(frames_, withCursor);
}

std::string_view Presenter::notice() {
  noticeShown_ = true;
  return renderNotice(frames_, notice_);
}

}  // namespace diarkes
