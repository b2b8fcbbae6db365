/*
 * Passes init and exit straight to the stepping helper, in its plain form with no tool-kind
 * callback.
 */
#include "exercises/Custom15.h"

namespace textbook {

Custom15::Custom15(ContentPage& host) : ActivityComponent(host) {}

void Custom15::init(const ActivityArgs&) {
    stepping_.init(*_nowThis, {SubPageStepping::Call::Plain, SubPageStepping::TraceForm::KindLabel, {}});
}

void Custom15::exit() {
    stepping_.exit();
}

}  // namespace textbook
