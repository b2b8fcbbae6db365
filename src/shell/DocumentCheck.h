#pragma once
// A document class whose movie lacks the children it cannot work without says so once it is built; the
// shell then keeps the page it shows instead of trading it for one the user would be stuck on.
#include <string>

namespace textbook {

class DocumentCheck {
  public:
    virtual ~DocumentCheck() = default;
    // Empty when the movie can start; otherwise what it lacks, for the trace.
    virtual std::string missingParts() const = 0;
};

}  // namespace textbook
