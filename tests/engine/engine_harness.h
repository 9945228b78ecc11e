#pragma once
// Runs the shipped engine over bytes in memory.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/byte_io.h"
#include "engine/conv_settings.h"
#include "engine/convert_stream.h"
#include "engine/engine.h"

namespace zel::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Bytes_(std::initializer_list<int> values) {
  Bytes b;
  for (int v : values) b.push_back(static_cast<std::uint8_t>(v));
  return b;
}

// The input in an allocation of exactly its size, so that the sanitizers see
// any read past its end (the engine reads a memory source in place).
struct ExactCopy {
  explicit ExactCopy(const Bytes& input)
      : bytes(std::make_unique<std::uint8_t[]>(input.size())), size(input.size()) {
    std::copy(input.begin(), input.end(), bytes.get());
  }
  std::unique_ptr<std::uint8_t[]> bytes;
  std::size_t size;
};

// The whole stream conversion, as zel's filter does it.
inline Bytes RunFilter(const Bytes& input, ConvSettings settings) {
  Engine engine(settings);
  engine.AllocateBuffers();
  ExactCopy exact(input);
  MemorySource source(exact.bytes.get(), exact.size);
  MemorySink sink;
  ConvertStream(engine, source, sink);
  return sink.Bytes();
}

// One converter over the input, with no newline conversion.
inline Bytes RunConverter(const Bytes& input, CodeKind fileCode, ConvSettings settings) {
  settings.ApplyEscapeSequence();
  Engine engine(settings);
  engine.AllocateBuffers();
  ExactCopy exact(input);
  MemorySource source(exact.bytes.get(), exact.size);
  MemorySink sink;
  engine.BeginInput(source);
  engine.BeginOutput(sink);
  engine.FileCode = fileCode;
  engine.Dispatch();
  engine.FlushOutput();
  return sink.Bytes();
}

}  // namespace zel::testing
