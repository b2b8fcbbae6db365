#pragma once
// A print backend for tests: scripted answers, and every page kept as a pixel image of what was drawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "rt/PrintBackend.h"

namespace rt {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// One printed page at one pixel per point, on a transparent background, in straight (not premultiplied)
// RGBA.
struct FakePrintedPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    Rgba pixel(int x, int y) const;  // transparent outside the page
};

struct FakePrintScript {
    bool startResult = true;
    bool addResult = true;  // false: every page fails to be added, as when the printing system cannot draw it
    bool sendResult = true;
    double pageWidth = 540;
    double pageHeight = 780;
};

struct FakePrintJobRecord {
    bool started = false;
    bool sent = false;
    std::vector<FakePrintedPage> pages;
};

// Shared by the test and every fake it installs; one record per job that called start().
struct FakePrintLog {
    FakePrintScript script;
    std::vector<FakePrintJobRecord> jobs;
};

class FakePrintBackend : public PrintBackend {
  public:
    explicit FakePrintBackend(std::shared_ptr<FakePrintLog> log);

    // Makes every new PrintJob use a fake writing into the returned log.
    static std::shared_ptr<FakePrintLog> install(FakePrintScript script = {});

    bool start() override;
    double pageWidth() const override;
    double pageHeight() const override;
    bool addPage(const PagePainter& painter) override;
    bool send() override;

  private:
    FakePrintJobRecord* record();
    std::shared_ptr<FakePrintLog> log_;
    std::size_t index_ = 0;
    bool started_ = false;
};

}  // namespace rt
