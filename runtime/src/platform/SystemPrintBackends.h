#pragma once
// The real print backend. GTK stays inside GtkPrintBackend.cpp; nothing else includes its headers.
#include <memory>

#include "rt/PrintBackend.h"

namespace rt::platform {

// The desktop's print dialog, when a display is present and GTK can open it; null otherwise.
std::unique_ptr<PrintBackend> makeGtkPrintBackend();

}  // namespace rt::platform
