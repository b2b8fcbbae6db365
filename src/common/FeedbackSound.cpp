/*
 * Plays a sound as a one-shot or through the exclusive player, and replaces the remembered channel
 * only on success, so a failed play keeps the earlier one.
 */
#include "common/FeedbackSound.h"

namespace textbook {

bool FeedbackSound::play(const rt::DisplayObject& page, const std::string& exportName) {
    if (mode_ == Mode::OneShot) {
        auto channel = playOneShot(page, exportName, ending_);
        if (!channel) return false;
        latest_ = std::move(channel);
        return true;
    }
    const bool stopFirst = mode_ == Mode::ExclusiveStopFirst;
    if (!exclusive_.play(page, exportName, ending_, stopFirst)) return false;
    latest_ = exclusive_.channel();
    return true;
}

}  // namespace textbook
