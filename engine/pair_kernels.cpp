/*
 * Sends Shift-JIS/EUC chunk conversion to the AVX2 kernels when the build has them, the processor
 * reports AVX2 and tests have not set BaselineKernelsOnly. Otherwise it uses the 128-bit
 * instantiation. Without SSE2 both return 0, so the callers' byte loops convert everything.
 */
#include "engine/pair_kernels.h"

#include "engine/vector_ops_sse2.h"

namespace zel {

namespace {
// The AVX2 kernels, when this build has them and the processor runs them.
bool UseAvx2() {
#if defined(ZEL_HAVE_AVX2_KERNELS)
  // The processor is queried once, on the first call. The test flag is read on every call, so it
  // can be changed between runs.
  static const bool supported = __builtin_cpu_supports("avx2");
  return supported && !detail::BaselineKernelsOnly;
#else
  return false;
#endif
}
}  // namespace

namespace detail {
bool BaselineKernelsOnly = false;
}

std::size_t SjisToEucChunks(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out, std::size_t outRoom) {
#if defined(ZEL_HAVE_AVX2_KERNELS)
  if (UseAvx2()) return detail::SjisToEucChunksAvx2(in, inLen, out, outRoom);
#endif
#if defined(__SSE2__)
  using namespace simd;
  return ConvertChunks<Ops128, SjisToEucCode<Ops128>>(in, inLen, out, outRoom);
#else
  (void)UseAvx2;
  return 0;
#endif
}

std::size_t EucToSjisChunks(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out, std::size_t outRoom) {
#if defined(ZEL_HAVE_AVX2_KERNELS)
  if (UseAvx2()) return detail::EucToSjisChunksAvx2(in, inLen, out, outRoom);
#endif
#if defined(__SSE2__)
  using namespace simd;
  return ConvertChunks<Ops128, EucToSjisCode<Ops128>>(in, inLen, out, outRoom);
#else
  return 0;
#endif
}

}  // namespace zel
