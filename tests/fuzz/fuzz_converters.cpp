// libFuzzer target: the shipped engine and the byte-at-a-time reference must
// agree on every input and every setting, and neither may crash.
#include <cstdlib>

#include "engine_harness.h"
#include "reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first two bytes choose the settings; the rest is the file.
  zel::ConvSettings s;
  s.InputKanjiCode = data[0] & 3;
  s.OutputKanjiCode = (data[0] >> 2) % 3;
  s.EscapeSequence = (data[0] >> 4) & 3;
  s.SevenBitMode = data[0] & 0x40;
  s.ForceNewlineConv = data[0] & 0x80;
  s.OutputNewlineCode = data[1] & 3;
  s.RemoveCtrlZ = data[1] & 4;
  // Repeating the body lets short inputs reach the 32 KiB block boundaries.
  const std::size_t repeat = (data[1] & 8) ? 4096 / (size - 1) + 1 : 1;
  zel::testing::Bytes input;
  for (std::size_t i = 0; i < repeat; ++i) input.insert(input.end(), data + 2, data + size);
  if (zel::testing::RunFilter(input, s) != zel::reference::Filter(input, s)) std::abort();
  return 0;
}
