#pragma once
// The real print backends. GTK stays inside GtkPrintBackend.cpp; nothing else includes its headers.
#include <memory>

#include "rt/PrintBackend.h"

namespace rt::platform {

// The desktop's print dialog, when a display is present and GTK can open it; null otherwise.
std::unique_ptr<PrintBackend> makeGtkPrintBackend();

// The default CUPS printer through lp, without a dialog.
std::unique_ptr<PrintBackend> makeLpPrintBackend();

}  // namespace rt::platform
