#pragma once
// "custom19": the arrangement board that shows a piece at its natural size from its pick-up on, and at its
// authored size again when it is sent back.
#include "exercises/drop/Custom13.h"

namespace textbook {

class Custom19 : public Custom13 {
  public:
    explicit Custom19(ContentPage& host) : Custom13(host, Scale::NaturalWhileMoved) {}
};

}  // namespace textbook
