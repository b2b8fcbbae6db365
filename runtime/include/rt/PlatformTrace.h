#pragma once
// Where the platform services (opener, printing) report what went wrong: a line sink the host points at
// its trace channel. Without one, lines go to standard error.
#include <functional>
#include <string_view>

namespace rt {

using PlatformTraceSink = std::function<void(std::string_view line)>;

// A null sink restores standard error.
void setPlatformTraceSink(PlatformTraceSink sink);
void platformTrace(std::string_view line);

}  // namespace rt
