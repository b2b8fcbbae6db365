// Prints to the default CUPS destination with the command-line client: lpstat names the destination,
// lp takes the finished PDF.
#include <unistd.h>

#include <optional>
#include <string>
#include <string_view>

#include "PdfPageWriter.h"
#include "Process.h"
#include "SystemPrintBackends.h"
#include "rt/Trace.h"

namespace rt::platform {
namespace {

constexpr auto kQueryTimeout = std::chrono::seconds(10);
constexpr auto kSubmitTimeout = std::chrono::seconds(60);

// "system default destination: NAME" (C locale); any other answer means there is no default printer.
std::optional<std::string> defaultDestination(const std::string& lpstat) {
    ProcessResult r = runProcess({lpstat, "-d"}, kQueryTimeout);
    if (!r.started || r.timedOut || r.exitCode != 0) return std::nullopt;
    constexpr std::string_view kPrefix = "system default destination:";
    std::string_view out = r.output;
    std::size_t at = out.find(kPrefix);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = out.substr(at + kPrefix.size());
    rest = rest.substr(0, rest.find('\n'));
    std::size_t first = rest.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    std::size_t last = rest.find_last_not_of(" \t\r");
    return std::string(rest.substr(first, last - first + 1));
}

class LpPrintBackend : public PrintBackend {
  public:
    LpPrintBackend() : writer_(defaultPaperLayout()) {}

    bool start() override {
        auto lpstat = findProgram("lpstat");
        auto lp = findProgram("lp");
        if (!lpstat || !lp) {
            trace("print: no CUPS client (lp, lpstat) found");
            return false;
        }
        auto destination = defaultDestination(*lpstat);
        if (!destination) {
            trace("print: no default printer");
            return false;
        }
        lp_ = *lp;
        destination_ = *destination;
        return true;
    }

    double pageWidth() const override { return writer_.layout().width; }
    double pageHeight() const override { return writer_.layout().height; }

    bool addPage(const PagePainter& painter) override { return writer_.addPage(painter); }

    bool send() override {
        std::string error;
        auto file = writer_.finish(&error);
        if (!file) {
            trace("print: " + error);
            return false;
        }
        // lp copies the file into the spooler before it exits, so the writer may remove it afterwards.
        ProcessResult r = runProcess({lp_, "-d", destination_, *file}, kSubmitTimeout);
        if (!r.started || r.timedOut || r.exitCode != 0) {
            trace("print: lp did not accept the job for " + destination_);
            return false;
        }
        return true;
    }

  private:
    PdfPageWriter writer_;
    std::string lp_;
    std::string destination_;
};

}  // namespace

std::unique_ptr<PrintBackend> makeLpPrintBackend() {
    return std::make_unique<LpPrintBackend>();
}

}  // namespace rt::platform
