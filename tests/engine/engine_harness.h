#pragma once
// Runs the shipped engine over bytes in memory.
#include <cstdint>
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

// The whole stream conversion, as zel's filter does it.
inline Bytes RunFilter(const Bytes& input, ConvSettings settings) {
  Engine engine(settings);
  engine.AllocateBuffers();
  MemorySource source(input);
  MemorySink sink;
  ConvertStream(engine, source, sink);
  return sink.Bytes();
}

// One converter over the input, with no newline conversion.
inline Bytes RunConverter(const Bytes& input, CodeKind fileCode, ConvSettings settings) {
  settings.ApplyEscapeSequence();
  Engine engine(settings);
  engine.AllocateBuffers();
  MemorySource source(input);
  MemorySink sink;
  engine.BeginInput(source);
  engine.BeginOutput(sink);
  engine.FileCode = fileCode;
  engine.Dispatch();
  engine.FlushOutput();
  return sink.Bytes();
}

}  // namespace zel::testing
