// Random bytes, cut into random reads with the Esc wait passing between
// some of them: the decoder must never crash, must give well-formed keys,
// and once the wait has passed must hold nothing that could swallow or
// change the next key typed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "terminal/key_decoder.hpp"
#include "text/text_encoding.hpp"

using diarkes::Key;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static const auto utf8 = diarkes::TextEncoding::utf8();
  static const auto greek = diarkes::TextEncoding::forCodeset("ISO-8859-7");
  if (size == 0) {
    return 0;
  }
  // The first byte picks the encoding, VERASE and one of two sets of the
  // terminal's own key strings: xterm-like ones, and ones that take the
  // place of a control string and of a mouse report.
  static const std::vector<std::pair<std::string, Key>> xtermKeys = {
      {"\x1bOA", Key{0, 72}},
      {"\x1b[1;2R", Key{0, 61}},
      {"\x9b"
       "D",
       Key{0, 75}}};
  static const std::vector<std::pair<std::string, Key>> otherKeys = {
      {"\x1bP", Key{0, 59}}, {"\x1b[M", Key{0, 82}}};
  diarkes::KeyDecoder decoder((data[0] & 2) != 0 ? otherKeys : xtermKeys,
                              static_cast<unsigned char>(data[0] >> 1),
                              (data[0] & 1) != 0 ? greek : utf8);
  std::size_t at = 1;
  while (at < size) {
    // A read is one to eight bytes; its length byte also says whether the
    // wait passes after it.
    const std::uint8_t control = data[at++];
    const std::size_t length =
        std::min<std::size_t>(1 + control % 8, size - at);
    decoder.feed(
        std::string_view(reinterpret_cast<const char*>(data + at), length));
    at += length;
    const bool waitPasses = (control & 0x80) != 0;
    if (waitPasses) {
      decoder.expire();
      if (decoder.holdsPartial()) {
        std::abort();
      }
    }
    while (const auto key = decoder.nextKey()) {
      if (key->code != 0 && key->scanCode != 0) {
        std::abort();  // a key has a character or a scan code, never both
      }
    }
    if (waitPasses) {
      decoder.feed("x");
      const auto key = decoder.nextKey();
      if (!key || *key != Key{'x', 0} || decoder.nextKey() ||
          decoder.holdsPartial()) {
        std::abort();
      }
    }
  }
  return 0;
}
