#pragma once
// The window of a benchmark, drawn as the desktop host draws it: a 1024x768 picture of the 800x600 stage,
// brought up to date with what changed since the last picture.
#include <cairo.h>

#include <vector>

#include "rt/Renderer.h"
#include "rt/Stage.h"

struct FrameWindow {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
    rt::FrameRenderer frames;
    const rt::Matrix fit = rt::Matrix::scaling(1024 / 800.0, 768 / 600.0);
    double area = 0;                   // pixels redrawn, all pictures together
    std::vector<rt::PixelRect> drawn;  // what the pictures drew, until cleared

    FrameWindow() = default;
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;
    ~FrameWindow() { cairo_surface_destroy(surface); }
    void draw(rt::Stage& stage) {
        for (const auto& r : frames.draw(surface, stage, fit)) {
            area += double(r.w) * r.h;
            drawn.push_back(r);
        }
        if (drawn.size() > 4096) drawn.clear();
    }
};
