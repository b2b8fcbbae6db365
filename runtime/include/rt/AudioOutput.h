#pragma once
// Where the mixer's sound goes. A device output pulls from the mixer on its own thread; a clock-driven
// output moves the mixer along with a clock whenever the engine is about to look at or change voices.
namespace rt {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Brings the mixer up to date before the engine reads positions or starts and stops voices.
    virtual void sync() {}
    // True when the mixer moves only in sync(): the engine then arms timers so that ends are seen on time.
    virtual bool followsClock() const = 0;
};

}  // namespace rt
