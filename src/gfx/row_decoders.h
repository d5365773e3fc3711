// The two run-length row decoders behind every Read...Line routine, taking
// their destination as a span of the frame.
#pragma once

#include "gfx/frame_span.h"
#include "platform/image.h"

namespace gfx {

// One PCX run-length row of `width` pixels from position `loop`; returns the
// position after the row, or image.size when the data ends first.
int DecodePcxRow(const FrameSpan& row, int loop, ImageData image, int width);

// One (count, value) pair row of `width` pixels; the same contract.
int DecodePairRow(const FrameSpan& row, int loop, ImageData image, int width);

}  // namespace gfx
