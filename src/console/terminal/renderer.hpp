// The diff renderer: from the frame the terminal shows and the next screen
// model, the bytes that make the terminal show the model, for one write.
// Pure: it knows terminfo strings and the text encoding, but does no I/O.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "console/screen_model.hpp"
#include "console/terminal/terminal_capabilities.hpp"
#include "console/terminal/text_encoding.hpp"

namespace diarkes {

struct WindowSize {
  int rows = screenRows;
  int columns = screenColumns;
};

// What the terminal shows, as far as the renderer knows: the cells of the
// 80x25 screen in its top-left corner, the cursor, the attribute and the
// cursor mark. Whatever is unknown is sent in full the next time.
struct ShownFrame {
  enum class Mark { unknown, hidden, shown };

  // No cell shows code 0 (it shows a blank), so 0 marks a cell not known.
  static constexpr unsigned char unknownCell = 0;
  // Code page 737 code of what each cell shows, or unknownCell.
  std::array<std::array<unsigned char, screenColumns>, screenRows> cells{};
  bool cellsKnown = false;
  // Rows that may hold cells not known, bit row - 1: only these can look
  // alike to a model row without showing it.
  std::uint32_t unknownRows = 0;
  int cursorRow = 0;  // 1-based; 0 when unknown
  int cursorColumn = 0;
  bool attributeSet = false;
  Mark mark = Mark::unknown;
};

// The bytes of a frame, built in place. The caller keeps one across frames,
// so that its room is made once, not allocated and copied every frame.
// Appending checks the room and copies, nothing more.
class FrameBytes {
 public:
  FrameBytes() = default;
  FrameBytes(const FrameBytes&) = delete;
  FrameBytes& operator=(const FrameBytes&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {data_.get(), size_}; }
  void clear() { size_ = 0; }
  // Forgets the bytes from size on.
  void truncate(std::size_t size) { size_ = size; }

  void put(char byte) {
    reserve(1);
    data_[size_++] = byte;
  }
  void put(std::string_view text) {
    reserve(text.size());
    std::memcpy(data_.get() + size_, text.data(), text.size());
    size_ += text.size();
  }
  void set(std::size_t at, char byte) { data_[at] = byte; }
  // Room for count bytes at the end, to be written through the pointer
  // (kept in a register, where the size in memory would be read back after
  // every byte) and taken by commit with the pointer past the last.
  char* room(std::size_t count) {
    reserve(count);
    return data_.get() + size_;
  }
  void commit(const char* end) {
    size_ = static_cast<std::size_t>(end - data_.get());
  }

 private:
  void reserve(std::size_t count) {
    if (capacity_ - size_ < count) {
      grow(count);
    }
  }
  void grow(std::size_t count);

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Forgets everything shown (after a resize, a resume, or foreign output):
// the next frame is a full repaint.
void invalidate(ShownFrame& shown);

// The bytes that turn the shown frame into next (only the changed cells,
// cursor moves by the cheapest of the terminal's strings), and shown updated
// to match. On an exactly 80x25 window with automatic margins the
// bottom-right cell is never written: it would scroll the terminal.
// The bytes are made in out (cleared first) and viewed from it.
std::string_view renderFrame(ShownFrame& shown, const ScreenModel& next,
                             const TerminalCapabilities& capabilities,
                             const TextEncoding& encoding, WindowSize window,
                             FrameBytes& out);
// The same bytes as a string of their own.
std::string renderFrame(ShownFrame& shown, const ScreenModel& next,
                        const TerminalCapabilities& capabilities,
                        const TextEncoding& encoding, WindowSize window);

// The bytes that blank the window and show a code page 737 notice from its
// top-left corner, wrapped at blanks to the window's width; the frame is
// invalidated, so the screen comes back in full afterwards.
std::string renderNotice(ShownFrame& shown, std::string_view cp737Notice,
                         const TerminalCapabilities& capabilities,
                         const TextEncoding& encoding, WindowSize window);

// What a cell shows: code 0 a blank, other control codes (1 to 31, 127) a
// visible stand-in, every other code its character in the encoding.
std::string_view cellText(unsigned char code, const TextEncoding& encoding);

}  // namespace diarkes
