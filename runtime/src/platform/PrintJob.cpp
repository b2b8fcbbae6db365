#include "rt/PrintJob.h"

#include <cairo.h>

#include <cmath>
#include <mutex>

#include "SystemPrintBackends.h"
#include "rt/Player.h"
#include "rt/Renderer.h"
#include "rt/Trace.h"

namespace rt {
namespace {

std::mutex gMutex;
PrintBackendFactory gFactory;

// Printing goes through the desktop's dialog, so that the user sees and chooses what is printed where.
std::unique_ptr<PrintBackend> makeSystemBackend() {
    auto gtk = platform::makeGtkPrintBackend();
    if (!gtk) trace("print: no display to show the print dialog on, nothing printed");
    return gtk;
}

}  // namespace

PrintJob::PrintJob() = default;
PrintJob::~PrintJob() = default;

void PrintJob::setBackendFactory(PrintBackendFactory factory) {
    std::lock_guard lock(gMutex);
    gFactory = std::move(factory);
}

bool PrintJob::start() {
    if (state_ != State::New) return false;
    state_ = State::Done;
    PrintBackendFactory factory;
    {
        std::lock_guard lock(gMutex);
        factory = gFactory;
    }
    backend_ = factory ? factory() : makeSystemBackend();
    // The dialog is modal: the pointer must be free for it.
    if (backend_)
        if (Player* player = Player::current()) player->beforeModalDialog();
    if (!backend_ || !backend_->start()) {
        backend_.reset();
        return false;
    }
    state_ = State::Started;
    return true;
}

double PrintJob::pageWidth() const {
    return state_ == State::Started ? backend_->pageWidth() : 0;
}

double PrintJob::pageHeight() const {
    return state_ == State::Started ? backend_->pageHeight() : 0;
}

bool PrintJob::addPage(const PagePainter& painter) {
    if (state_ != State::Started || !painter) return false;
    bool added = false;
    if (!runGuarded("drawing a printed page", [&] { added = backend_->addPage(painter); }) || !added)
        return false;
    ++pages_;
    return true;
}

bool PrintJob::send() {
    if (state_ != State::Started || pages_ == 0) return false;
    state_ = State::Done;
    bool sent = backend_->send();
    backend_.reset();
    return sent;
}

bool PrintJob::addPage(const DisplayObject& obj, double scale) {
    if (!std::isfinite(scale) || scale <= 0) scale = 1.0;
    return addPage([&obj, scale](cairo_t* cr, double, double) {
        cairo_scale(cr, scale, scale);
        drawObject(cr, obj);
    });
}

}  // namespace rt
