// Random bytes, cut into random reads with the Esc wait passing between
// some of them: the decoder must never crash, and must give well-formed keys.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/terminal/key_decoder.hpp"
#include "console/terminal/text_encoding.hpp"

using diarkes::Key;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static const auto utf8 = diarkes::TextEncoding::utf8();
  static const auto greek = diarkes::TextEncoding::forCodeset("ISO-8859-7");
  if (size == 0) {
    return 0;
  }
  // The first byte picks the encoding and VERASE.
  diarkes::KeyDecoder decoder({{"\x1bOA", Key{0, 72}},
                               {"\x1b[M", Key{0, 82}},
                               {"\x9b"
                                "D",
                                Key{0, 75}}},
                              static_cast<unsigned char>(data[0] >> 1),
                              (data[0] & 1) ? greek : utf8);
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
    if (control & 0x80) {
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
  }
  return 0;
}
