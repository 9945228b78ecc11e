// Newline conversion below the converters, and the removal of one trailing ^Z.
#include <cstring>

#include "engine/newline_scan.h"
#include "engine/engine.h"

namespace zel {

NewlineKind Engine::FirstNewline(const std::uint8_t* bytes, std::size_t n) {
  std::size_t i = NoNewlinePrefix(bytes, n);
  if (i == n) return NewlineKind::None;
  if (bytes[i] == 0x0A) return NewlineKind::Lf;
  if (i + 1 == n) return NewlineKind::None;  // a CR whose follower is unknown
  return bytes[i + 1] == 0x0A ? NewlineKind::CrLf : NewlineKind::Cr;
}

void Engine::DecideNewlineMode(bool binary) {
  auto wanted = static_cast<NewlineKind>(settings_.OutputNewlineCode);
  if (settings_.ForceNewlineConv) {
    NewlineMode = wanted;
  } else if (binary || wanted == NewlineKind::None) {
    NewlineMode = NewlineKind::None;
  } else {
    NewlineKind first = FirstNewline(BlockStart, LastReadCount);
    NewlineMode = (first == NewlineKind::None || first == wanted) ? NewlineKind::None : wanted;
  }
}

namespace {
// Shared body of ToCrLf and ToSingleNewline: `newline` holds the bytes written
// for each newline of the block.
template <std::size_t NewlineLength>
std::size_t ConvertNewlines(const std::uint8_t* block, std::size_t n, std::uint8_t* out,
                            const std::uint8_t (&newline)[NewlineLength], bool& pendingCR) {
  std::size_t i = 0;
  if (pendingCR) {
    pendingCR = false;
    if (n > 0 && block[0] == 0x0A) i = 1;  // completes the CR LF split by the block boundary
  }
  std::uint8_t* o = out;
  while (i < n) {
    std::size_t run = NoNewlinePrefix(block + i, n - i);
    std::memcpy(o, block + i, run);
    o += run;
    i += run;
    if (i == n) break;
    std::uint8_t b = block[i++];
    std::memcpy(o, newline, NewlineLength);
    o += NewlineLength;
    if (b == 0x0D) {
      if (i == n) {
        pendingCR = true;
      } else if (block[i] == 0x0A) {
        ++i;
      }
    }
  }
  return static_cast<std::size_t>(o - out);
}
}  // namespace

std::size_t Engine::ToCrLf(const std::uint8_t* block, std::size_t n) {
  static constexpr std::uint8_t kCrLf[2] = {0x0D, 0x0A};
  return ConvertNewlines(block, n, NewlineBuffer.get(), kCrLf, PendingCR);
}

std::size_t Engine::ToSingleNewline(const std::uint8_t* block, std::size_t n, std::uint8_t t) {
  const std::uint8_t single[1] = {t};
  return ConvertNewlines(block, n, NewlineBuffer.get(), single, PendingCR);
}

void Engine::RemoveTrailingCtrlZ() { OutputFile->CutTrailingByteIf(0x1A); }

}  // namespace zel
