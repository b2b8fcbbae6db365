#include "rt/PrintJob.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "SystemPrintBackends.h"
#include "rt/DisplayObjectContainer.h"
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

bool finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// The scale that brings `area` onto a printable width by height: 1, or less where the paper is smaller. A
// side the printing system gives no size for sets no limit.
double fitScale(const Rect& area, PrintJob::Fit fit, double width, double height) {
    double scale = 1;
    if (width > 0) scale = std::min(scale, width / area.width);
    if (fit == PrintJob::Fit::Page && height > 0) scale = std::min(scale, height / area.height);
    return scale;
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

bool PrintJob::addPage(const DisplayObject& obj, const Sheet& sheet) {
    if (!finite(sheet.area)) return false;
    return addPage([&obj, sheet](cairo_t* cr, double width, double height) {
        const Rect& area = sheet.area;
        if (area.isEmpty()) return;
        const double scale = fitScale(area, sheet.fit, width, height);
        cairo_scale(cr, scale, scale);
        cairo_rectangle(cr, 0, 0, area.width, area.height);
        cairo_clip(cr);
        cairo_translate(cr, -area.x, -area.y);
        if (sheet.space == Space::Object) {
            Renderer().render(cr, obj);
            return;
        }
        const Matrix toStage = obj.parent() ? obj.parent()->concatenatedMatrix() : Matrix{};
        const double det = toStage.determinant();
        if (det == 0 || !std::isfinite(det)) return;  // shown at no size on the stage
        const cairo_matrix_t m{toStage.a, toStage.b, toStage.c, toStage.d, toStage.tx, toStage.ty};
        cairo_transform(cr, &m);
        drawObject(cr, obj);
    });
}

}  // namespace rt
