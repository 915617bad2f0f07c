// libFuzzer target for replay files (quillmart --replay): any file is refused with a reason or
// read whole, every event of a read file decodes or stops with a reason, nothing read is out of
// its bounds (finite positions, known ops, slots >= 0), and a read header writes back to a header
// that reads the same.
#include <cmath>
#include <string>

#include "engine/replay/ReplayEvents.h"
#include "engine/replay/ReplayFile.h"
#include "fuzz/FuzzData.h"

using namespace qm;
using namespace qm::replay;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ReadResult r = readReplay(fuzz::text(data, size), fuzz::kReplayVersion);
    fuzz::check(r.file.has_value() == r.error.empty());
    if (!r.file) return 0;
    const ReadResult again = readReplay(fileStart() + encodeHeader(r.file->header), fuzz::kReplayVersion);
    fuzz::check(again.file && again.file->header == r.file->header);
    for (const std::string& payload : r.file->events) {
        EventReader events(payload);
        for (Item it; events.next(it);) {
            if (it.kind == Item::Kind::Steps) fuzz::check(it.steps > 0 && std::isfinite(it.dt) && it.dt >= 0);
            if (it.kind != Item::Kind::Input) continue;
            fuzz::check(it.slot >= 0 && it.input.op < InputOp::Count);
            fuzz::check(std::isfinite(it.input.a) && std::isfinite(it.input.b) && std::isfinite(it.input.c));
        }
    }
    return 0;
}
