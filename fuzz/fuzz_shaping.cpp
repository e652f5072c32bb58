// libFuzzer target: contextual shaping of base letter codes. The pass must
// stay inside its buffers for any codes, give no more than five codes for
// one and give the same result when run again on the same input.
#include "fuzz_support.h"
#include "reference/contextual_shaping.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text = fuzz::bytesOf(data, size);
    const QByteArray shaped = reference::contextualShaping(text);
    FUZZ_CHECK(shaped.size() <= 5 * text.size() + 8);
    FUZZ_CHECK(reference::contextualShaping(text) == shaped);
    return 0;
}
