#pragma once
namespace qm {

class TouchInput;

// A backend that feeds the touch layer. pump() runs at the start of every frame, just before
// the layer settles that frame's state.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void pump(TouchInput& input, float realDt) = 0;
};

}  // namespace qm
