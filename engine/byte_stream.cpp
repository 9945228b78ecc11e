// The buffered input and output of the engine: the slow paths that run once a block.
#include <new>

#include "engine/engine.h"

namespace zel {

void Engine::AllocateBuffers() {
  InputBuffer.reset(new std::uint8_t[kInputBufferSize]);
  OutputBuffer.reset(new std::uint8_t[kOutputBufferSize]);
  NewlineBuffer.reset(new std::uint8_t[kNewlineBufferSize]);
  OutEnd = OutputBuffer.get() + kOutputBufferSize;
  // All three input pointers start equal, so the input looks empty until ReadBlock fills it.
  BlockStart = InCur = InEnd = InputBuffer.get();
  OutCur = OutputBuffer.get();
}

void Engine::FreeBuffers() {
  InputBuffer.reset();
  OutputBuffer.reset();
  NewlineBuffer.reset();
  BlockStart = InCur = InEnd = nullptr;
  OutCur = OutEnd = nullptr;
}

void Engine::BeginInput(ByteSource& source) {
  InputFile = &source;
  TotalRead = 0;
  LastReadCount = 0;
  // The cursors go back to the engine's buffer, because a source that holds its own bytes may have
  // left them pointing into its memory.
  BlockStart = InCur = InEnd = InputBuffer.get();
}

void Engine::BeginOutput(ByteSink& sink) {
  OutputFile = &sink;
  PendingCR = false;
  OutCur = OutputBuffer.get();
}

bool Engine::ReadBlock() {
  const std::uint8_t* data = nullptr;
  std::size_t got = InputFile->NextBlock(data, InputBuffer.get(), kInputBufferSize);
  LastReadCount = got;
  // Returns true at the end of input; the cursors keep the previous block and LastReadCount drops
  // to 0.
  if (got == 0) return true;
  TotalRead += got;
  // BlockStart keeps the start of this block for ClassifyInput to examine.
  BlockStart = InCur = data;
  InEnd = InCur + got;
  return false;
}

void Engine::FlushOutput() {
  std::size_t n = static_cast<std::size_t>(OutCur - OutputBuffer.get());
  if (n == 0) return;
  const std::uint8_t* block = OutputBuffer.get();
  // Each newline mode rewrites the block into NewlineBuffer and writes from there, with n becoming
  // the rewritten length; None writes the output buffer as it is.
  switch (NewlineMode) {
    case NewlineKind::CrLf:
      n = ToCrLf(block, n);
      block = NewlineBuffer.get();
      break;
    case NewlineKind::Lf:
      n = ToSingleNewline(block, n, 0x0A);
      block = NewlineBuffer.get();
      break;
    case NewlineKind::Cr:
      n = ToSingleNewline(block, n, 0x0D);
      block = NewlineBuffer.get();
      break;
    case NewlineKind::None:
      break;
  }
  if (n != 0) OutputFile->Write(block, n);
  OutCur = OutputBuffer.get();
}

}  // namespace zel
