// The buffered streams: block sizes, end of input and flush points.
#include <gtest/gtest.h>

#include "engine_harness.h"

namespace zel {
namespace {

// Remembers the size of every block the engine writes.
class RecordingSink final : public ByteSink {
public:
  void Write(const std::uint8_t*, std::size_t count) override { writes.push_back(count); }
  void CutTrailingByteIf(std::uint8_t) override {}
  std::vector<std::size_t> writes;
};

TEST(ByteStreams, FileOfExactlyOneBlock) {
  ConvSettings s;
  Engine e(s);
  e.AllocateBuffers();
  testing::Bytes data(32768, 'a');
  MemorySource src(data);
  e.BeginInput(src);
  std::size_t delivered = 0;
  while (e.GetByte() != Engine::EndOfInput) ++delivered;
  EXPECT_EQ(delivered, 32768u);
  EXPECT_EQ(e.LastReadCount, 0u);  // the second read delivered nothing
  EXPECT_EQ(e.TotalRead, 32768u);
  // After the end every GetByte keeps answering EndOfInput.
  EXPECT_EQ(e.GetByte(), Engine::EndOfInput);
  EXPECT_EQ(e.GetByte(), Engine::EndOfInput);
}

TEST(ByteStreams, EmptyInputEndsAtOnce) {
  ConvSettings s;
  Engine e(s);
  e.AllocateBuffers();
  MemorySource src(nullptr, 0);
  e.BeginInput(src);
  EXPECT_TRUE(e.ReadBlock());
  EXPECT_EQ(e.TotalRead, 0u);
}

TEST(ByteStreams, FlushWritesFullBlocksThenTheRest) {
  for (std::size_t size : {std::size_t{32768}, std::size_t{32769}, std::size_t{0}}) {
    ConvSettings s;
    Engine e(s);
    e.AllocateBuffers();
    testing::Bytes data(size, 'a');
    MemorySource src(data);
    RecordingSink sink;
    e.BeginInput(src);
    e.BeginOutput(sink);
    e.CopyThrough();
    std::vector<std::size_t> beforeFinal = sink.writes;
    e.FlushOutput();
    e.FlushOutput();  // an empty buffer writes nothing
    if (size == 32768) {
      EXPECT_TRUE(beforeFinal.empty());
      EXPECT_EQ(sink.writes, (std::vector<std::size_t>{32768}));
    } else if (size == 32769) {
      EXPECT_EQ(beforeFinal, (std::vector<std::size_t>{32768}));
      EXPECT_EQ(sink.writes, (std::vector<std::size_t>{32768, 1}));
    } else {
      EXPECT_TRUE(sink.writes.empty());
    }
  }
}

}  // namespace
}  // namespace zel
